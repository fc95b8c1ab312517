#pragma once
// The texts of a window's components that language files address, read and
// written through Qt's property system so that any widget with the property
// takes part. The names follow the language-file keys:
//   Caption  "title" of a group box, else "text" of anything that is not an
//            edit (labels, buttons, check boxes, actions), else a "caption"
//            property a custom widget declares
//   Text     the text of an edit: "text" of a line edit, "plainText" of a
//            text edit, "currentText" of an editable combo box
//   Hint     "toolTip"
//   Items    radio buttons of a group box (in creation order), entries of a
//            list widget or a combo box
//   Columns  horizontal header titles of a table or tree view
//   Pages    pages of a tool box (the navigation bar) and their buttons
// A named page of a tab widget is a tab sheet: its Caption is its tab's text.
// A line edit whose label names it as buddy is a labelled edit: its Caption
// is that label's text.

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QObject;
class QToolBox;
class QAbstractButton;
class QWidget;

namespace orva::localisation {

// The components of a window a language file can name: every widget and
// action below it with an object name, in Qt's child order; Qt's own
// internal children ("qt_" names) are left out.
QList<QObject*> windowComponents(QWidget* window);

const char* captionProperty(const QObject* component);  // nullptr: none
// The Caption of a component, and whether it has one at all (a property or a tab).
bool hasCaption(const QObject* component);
QString caption(const QObject* component);
void setCaption(QObject* component, const QString& text);
const char* textProperty(const QObject* component);     // nullptr: none
bool hasHint(const QObject* component);

// The texts by the names language files use: "Caption", "Hint", "Text"
// (any case). A component without that text answers false / an empty text
// and ignores a write.
bool HasProperty(const QObject* component, const QString& prop);
QString GetProp(const QObject* component, const QString& prop);
void SetProp(QObject* component, const QString& prop, const QString& value);

QString readProperty(const QObject* component, const char* property);
void writeProperty(QObject* component, const char* property, const QString& value);

// Items of a radio group, list or combo box; empty for other components.
bool hasItems(const QObject* component);
QStringList items(const QObject* component);
void setItem(QObject* component, int index, const QString& text);

bool hasColumns(const QObject* component);
QStringList columnTitles(const QObject* component);
void setColumnTitle(QObject* component, int index, const QString& title);

// The label of a labelled edit, nullptr for anything else.
QLabel* editLabel(QWidget* window, const QObject* component);

QToolBox* navigationBar(QObject* component);
QList<QAbstractButton*> navigationButtons(QToolBox* bar, int page);

}  // namespace orva::localisation
