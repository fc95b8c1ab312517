/*
 * Maps the text names of language files onto Qt widgets. It lists a window's named components and
 * picks by widget class which property holds each kind of text. It also reads and writes items,
 * column headers, tab texts, buddy labels and tool box pages. Both the template writer and the
 * filler go through these functions, so a key is read from the same place it was written.
 */
#include "localisation/qt/widget_texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeView>
#include <QVariant>

namespace orva::localisation {

namespace {

// An edit's text is user input, so captionProperty does not offer it as a Caption.
bool isEdit(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QComboBox*>(o);
}

bool hasProperty(const QObject* o, const char* name) {
    // Both declared properties and dynamic ones set at run time count.
    return o->metaObject()->indexOfProperty(name) >= 0 || o->dynamicPropertyNames().contains(name);
}

QList<QRadioButton*> radioButtons(const QGroupBox* group) {
    // Radio buttons placed inside a further child widget of the group box are not found.
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

QAbstractItemModel* headerModel(const QObject* o) {
    // Only table and tree views have Columns; a plain list view has none.
    if (!qobject_cast<const QTableView*>(o) && !qobject_cast<const QTreeView*>(o)) return nullptr;
    return static_cast<const QAbstractItemView*>(o)->model();
}

// The tab widget a page belongs to, with the page's index; nullptr when the
// component is no tab page.
QTabWidget* tabOf(const QObject* o, int* index) {
    const auto* page = qobject_cast<const QWidget*>(o);
    if (!page) return nullptr;
    // A tab page's parent is the tab widget's internal stack, whose parent is the tab widget; an
    // index of -1 means it is no page of that widget.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return nullptr;
    *index = tabs->indexOf(const_cast<QWidget*>(page));
    return *index >= 0 ? tabs : nullptr;
}

}  // namespace

QList<QObject*> windowComponents(QWidget* window) {
    QList<QObject*> out;
    for (QObject* o : window->findChildren<QObject*>()) {
        // Layouts, models and other non-widget objects are skipped.
        if (!qobject_cast<QWidget*>(o) && !qobject_cast<QAction*>(o)) continue;
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        out.append(o);
    }
    return out;
}

const char* captionProperty(const QObject* o) {
    // A group box's title is checked before the edit test and before "text".
    if (qobject_cast<const QGroupBox*>(o)) return "title";
    if (isEdit(o)) return nullptr;
    // When a widget has both, "text" wins over "title", and "title" over "caption".
    if (hasProperty(o, "text")) return "text";
    if (hasProperty(o, "title")) return "title";
    if (hasProperty(o, "caption")) return "caption";
    return nullptr;
}

const char* textProperty(const QObject* o) {
    if (qobject_cast<const QLineEdit*>(o)) return "text";
    if (qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o)) return "plainText";
    // A non-editable combo box has no Text; its entries are read as Items.
    if (const auto* combo = qobject_cast<const QComboBox*>(o); combo && combo->isEditable()) return "currentText";
    return nullptr;
}

bool hasCaption(const QObject* o) {
    int index = 0;
    // A tab page has a Caption even without a property of its own.
    return tabOf(o, &index) || captionProperty(o);
}

QString caption(const QObject* o) {
    int index = 0;
    // The tab text comes before any property of the page itself.
    if (const auto* tabs = tabOf(o, &index)) return tabs->tabText(index);
    const char* p = captionProperty(o);
    return p ? readProperty(o, p) : QString();
}

void setCaption(QObject* o, const QString& text) {
    int index = 0;
    if (auto* tabs = tabOf(o, &index)) tabs->setTabText(index, text);
    else if (const char* p = captionProperty(o)) writeProperty(o, p, text);
}

bool hasHint(const QObject* o) { return hasProperty(o, "toolTip"); }

bool HasProperty(const QObject* o, const QString& prop) {
    if (prop.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) return hasCaption(o);
    if (prop.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) return hasHint(o);
    if (prop.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) return textProperty(o) != nullptr;
    return false;
}

QString GetProp(const QObject* o, const QString& prop) {
    if (!HasProperty(o, prop)) return {};
    if (prop.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) return caption(o);
    if (prop.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) return readProperty(o, "toolTip");
    // HasProperty has already ruled out a missing text property here, so readProperty gets a name.
    return readProperty(o, textProperty(o));
}

void SetProp(QObject* o, const QString& prop, const QString& value) {
    if (!HasProperty(o, prop)) return;
    if (prop.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) setCaption(o, value);
    else if (prop.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) writeProperty(o, "toolTip", value);
    else writeProperty(o, textProperty(o), value);
}

// A missing property gives an invalid QVariant, which converts to an empty string.
QString readProperty(const QObject* o, const char* property) { return o->property(property).toString(); }

// On a name the class does not declare, setProperty creates a dynamic property.
void writeProperty(QObject* o, const char* property, const QString& value) { o->setProperty(property, value); }

bool hasItems(const QObject* o) {
    // A group box holds items only when it has radio buttons as direct children.
    if (const auto* group = qobject_cast<const QGroupBox*>(o)) return !radioButtons(group).isEmpty();
    return qobject_cast<const QListWidget*>(o) || qobject_cast<const QComboBox*>(o);
}

QStringList items(const QObject* o) {
    QStringList out;
    if (const auto* group = qobject_cast<const QGroupBox*>(o)) {
        for (const auto* b : radioButtons(group)) out << b->text();
    } else if (const auto* list = qobject_cast<const QListWidget*>(o)) {
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(o)) {
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    }
    return out;
}

void setItem(QObject* o, int index, const QString& text) {
    // Indexes outside the current entries are ignored.
    if (index < 0) return;
    if (auto* group = qobject_cast<QGroupBox*>(o)) {
        const auto buttons = radioButtons(group);
        if (index < buttons.size()) buttons[index]->setText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(o)) {
        if (index < list->count()) list->item(index)->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        if (index < combo->count()) combo->setItemText(index, text);
    }
}

bool hasColumns(const QObject* o) { return headerModel(o) != nullptr; }

QStringList columnTitles(const QObject* o) {
    QStringList out;
    if (const auto* model = headerModel(o)) {
        // Titles come from the model's horizontal header data.
        for (int i = 0; i < model->columnCount(); ++i) out << model->headerData(i, Qt::Horizontal).toString();
    }
    return out;
}

void setColumnTitle(QObject* o, int index, const QString& title) {
    auto* model = headerModel(o);
    if (!model || index < 0 || index >= model->columnCount()) return;
    // A model that does not support setHeaderData leaves the title as it was.
    model->setHeaderData(index, Qt::Horizontal, title);
}

QLabel* editLabel(QWidget* window, const QObject* o) {
    // Every label of the window is scanned; the first whose buddy is this line edit is returned.
    if (!qobject_cast<const QLineEdit*>(o)) return nullptr;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == o) return label;
    }
    return nullptr;
}

QToolBox* navigationBar(QObject* o) { return qobject_cast<QToolBox*>(o); }

QList<QAbstractButton*> navigationButtons(QToolBox* bar, int page) {
    QWidget* w = bar->widget(page);
    if (!w) return {};
    // All buttons below the page, at any depth, are returned in Qt's child order.
    return w->findChildren<QAbstractButton*>();
}

}  // namespace orva::localisation
