/*
 * Puts language-file texts into windows, reading the keys FileFill writes. Texts go into widgets
 * through the widget_texts helpers. Only non-empty values are applied, and only to texts, items
 * and columns that already exist. Each filled window is marked with a dynamic property that
 * windowFilled reads.
 */
#include "localisation/qt/fill_props.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QToolBox>
#include <QWidget>

#include "localisation/qt/widget_texts.h"

namespace orva::localisation {

namespace {

class WindowTexts {
public:
    WindowTexts(const LanguageFile& file, const QString& window) : file_(file), section_(window.toStdString()) {}

    // The value of key <window>.<rest>, or a null QString when it is missing or empty.
    QString get(const QString& rest) const {
        // The key repeats the window name after the section, as in the template; LanguageFile
        // ignores the case of both.
        const auto v = file_.value(section_, section_ + "." + rest.toStdString());
        if (!v || v->empty()) return {};
        // Template values keep their line breaks as "*|*".
        return QString::fromStdString(*v).replace(QLatin1String("*|*"), QLatin1String("\n"));
    }

private:
    const LanguageFile& file_;
    std::string section_;
};

void fillComponent(QWidget* window, QObject* c, const WindowTexts& texts) {
    const QString name = c->objectName();
    // Each of the three texts applies only where the component has it, and SetProp routes it to
    // the right Qt property.
    for (const char* prop : {"Caption", "Hint", "Text"}) {
        const QString key = QString::fromLatin1(prop);
        if (!HasProperty(c, key)) continue;
        if (const QString v = texts.get(name + "." + key); !v.isNull()) SetProp(c, key, v);
    }
    if (hasItems(c)) {
        const auto current = items(c);
        // The index runs over the current entries only, so surplus Items keys in the file are
        // ignored and no entry is added.
        for (int i = 0; i < current.size(); ++i) {
            if (const QString v = texts.get(name + ".Items[" + QString::number(i) + "]"); !v.isNull()) setItem(c, i, v);
        }
    }
    if (hasColumns(c)) {
        const auto titles = columnTitles(c);
        for (int i = 0; i < titles.size(); ++i) {
            if (const QString v = texts.get(name + ".Columns[" + QString::number(i) + "]"); !v.isNull())
                setColumnTitle(c, i, v);
        }
    }
    // A labelled line edit's Caption goes to its buddy label; the loop above skips it, as a line
    // edit reports no Caption.
    if (QLabel* label = editLabel(window, c)) {
        if (const QString v = texts.get(name + ".Caption"); !v.isNull()) label->setText(v);
    }
    if (QToolBox* bar = navigationBar(c)) {
        for (int i = 0; i < bar->count(); ++i) {
            const QString page = name + ".Pages[" + QString::number(i) + "]";
            if (const QString v = texts.get(page); !v.isNull()) bar->setItemText(i, v);
            const auto buttons = navigationButtons(bar, i);
            for (int j = 0; j < buttons.size(); ++j) {
                if (const QString v = texts.get(page + ".Button[" + QString::number(j) + "]"); !v.isNull())
                    buttons[j]->setText(v);
            }
        }
    }
}

constexpr const char* kFilledProperty = "orvaLanguageFilled";

}  // namespace

bool windowFilled(const QWidget* window) { return window && window->property(kFilledProperty).toBool(); }

void FillProps(const QList<QWidget*>& windows, const LanguageFile& file) {
    for (QWidget* window : windows) {
        if (!window || window->objectName().isEmpty()) continue;
        // The mark is set before filling, so even a window with no matching keys counts as filled.
        window->setProperty(kFilledProperty, true);
        const WindowTexts texts(file, window->objectName());
        if (const QString v = texts.get("Caption"); !v.isNull()) window->setWindowTitle(v);
        for (QObject* c : windowComponents(window)) fillComponent(window, c, texts);
    }
}

}  // namespace orva::localisation
