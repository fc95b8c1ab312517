#pragma once
// Small pieces the refraction dialogs build and fill their controls with.

#include <QComboBox>
#include <QEvent>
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

// A caption that is shown while its field is and hidden with it, so that no
// caption stands over an empty place.
class CaptionOfField : public QObject {
public:
    CaptionOfField(QWidget* caption, QWidget* field) : QObject(field), caption_(caption), field_(field) {
        field->installEventFilter(this);
        caption_->setVisible(!field_->isHidden());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            caption_->setVisible(!field_->isHidden());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* caption_;
    QWidget* field_;
};

// Both keep their room while hidden: the other columns stay where they are.
inline QLabel* captionOf(QWidget* field, QLabel* caption) {
    for (QWidget* w : {field, static_cast<QWidget*>(caption)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    new CaptionOfField(caption, field);
    return caption;
}

}  // namespace orva::ui::dialog
