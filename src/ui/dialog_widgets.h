#pragma once
// Small pieces the refraction dialogs build and fill their controls with.

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

#include "engine/numbers.h"

namespace orva::ui::dialog {

inline double numberOf(const QString& text) { return engine::numberFromText(text.trimmed().toStdString()).value; }
inline bool isNumber(const QString& text) {
    return !text.trimmed().isEmpty() && !engine::numberFromText(text.trimmed().toStdString()).error;
}

inline QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

inline QComboBox* combo(const char* name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

// Refills a list without the change counting as the fitter's choice.
inline void setItems(QComboBox* box, const QStringList& items, int selected) {
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : selected);
}

inline void showAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (auto* w : widgets) w->setVisible(on);
}

}  // namespace orva::ui::dialog
