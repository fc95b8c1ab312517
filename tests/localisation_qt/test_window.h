/*
 * Builds one Qt window whose children cover each kind of component the language file tests name.
 * These include labels with tool tips, a radio group, combo and list items, and table headers from
 * both a widget and a model. There is also an edit with its buddy label, a memo, a tool box with
 * page buttons, a tab page, a button and an output label. The object names follow the keys in the
 * test language files. texts() returns every text a language file can change in a fixed order, so
 * tests can compare a whole window before and after.
 */
#pragma once
// A small window with one component of every kind a language file names.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QVBoxLayout>
#include <QWidget>

namespace orva::testing {

// Creates the QApplication once per process on the first call. argc and argv are static because
// QApplication keeps referring to them for its whole life.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "localisation_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

struct TestWindow {
    // Members are built in declaration order, so putting this member first runs ensureApplication
    // before window is constructed.
    struct ApplicationFirst {
        ApplicationFirst() { ensureApplication(); }
    } applicationFirst;  // the application must exist before the first widget
    // Every widget below is parented to window through the layouts, so window owns them and the
    // raw pointers stay valid while the TestWindow lives.
    QWidget window;
    QLabel* caption;
    QGroupBox* group;
    QComboBox* combo;
    QListWidget* list;
    QTableWidget* grid;
    QTableView* table;
    // The model is a member rather than a child widget and table only shows it, so its column
    // headers are set on the model itself.
    QStandardItemModel model;
    QLineEdit* edit;
    QLabel* editLabel;
    QPlainTextEdit* memo;
    QToolBox* bar;
    QPushButton* pageButton;
    QTabWidget* tabs;
    QWidget* tabSheet;
    QPushButton* button;
    QLabel* output;

    TestWindow() {
        window.setObjectName("FormLT");
        window.setWindowTitle("TALEN-ANPASSUNG");
        auto* layout = new QVBoxLayout(&window);
        // Names each widget, adds it to the window layout and returns it with its own type, so the
        // result fits the typed pointer.
        auto add = [&](auto* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        caption = add(new QLabel("Linsenart wählen:"), "LabelLinsenart");
        caption->setToolTip("Art der Linse");
        group = add(new QGroupBox("Optikzone"), "RadioGroupOZ");
        auto* groupLayout = new QVBoxLayout(group);
        for (const char* item : {"rund", "oval 0,5", "oval 1,0", "oval 1,5"}) groupLayout->addWidget(new QRadioButton(item));
        combo = add(new QComboBox, "ComboBox1");
        combo->addItems({"rund", "oval 0,5"});
        list = add(new QListWidget, "PEMTROHints");
        list->addItems({"Hinweis 1", "Hinweis 2"});
        grid = add(new QTableWidget(0, 2), "AnpassGrid");
        grid->setHorizontalHeaderLabels({"Anpasser :", "Aktiv"});
        model.setHorizontalHeaderLabels({"Kommission", "Auge", "Typ"});
        table = add(new QTableView, "OrderGrid");
        table->setModel(&model);
        editLabel = add(new QLabel("Kundenname:"), "LabelKunde");
        edit = add(new QLineEdit("Müller"), "EditKunde");
        // With the edit as buddy, this label's text is what the EditKunde.Caption key holds.
        editLabel->setBuddy(edit);
        // The third line equals the memo's own name, so its lines are written only up to "Zeile
        // 2".
        memo = add(new QPlainTextEdit("Zeile 1\nZeile 2\nMemoHinweis\nnicht mehr"), "MemoHinweis");
        bar = add(new QToolBox, "JvOutlookBar1");
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageButton = new QPushButton("offene Bestellungen");
        pageButton->setObjectName("NavOffen");
        pageLayout->addWidget(pageButton);
        pageLayout->addWidget(new QPushButton("erledigte Bestellungen"));
        // Page 0 holds two buttons and page 1 none, which the template test needs for its absent
        // Pages[1].Button[0] key.
        bar->addItem(page, "Bestellungen");
        bar->addItem(new QWidget, "Einstellungen");
        // The tab widget and its page have different names, and the tab text is keyed by the page
        // name, TabSheetStamm.
        tabs = add(new QTabWidget, "PageControl1");
        tabSheet = new QWidget;
        tabSheet->setObjectName("TabSheetStamm");
        tabs->addTab(tabSheet, "Stammdaten");
        button = add(new QPushButton("<< FLUO >>"), "FluoBtn");
        // outRadius holds program output; the tests expect it never to be written to a file or
        // changed.
        output = add(new QLabel("7,80 mm"), "outRadius");
    }

    // Every text a language file can change, in a fixed order.
    QStringList texts() const {
        QStringList t{window.windowTitle(), caption->text(), caption->toolTip(), group->title()};
        for (auto* b : group->findChildren<QRadioButton*>()) t << b->text();
        for (int i = 0; i < combo->count(); ++i) t << combo->itemText(i);
        for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
        for (int i = 0; i < grid->columnCount(); ++i) t << grid->model()->headerData(i, Qt::Horizontal).toString();
        for (int i = 0; i < model.columnCount(); ++i) t << model.headerData(i, Qt::Horizontal).toString();
        t << editLabel->text() << edit->text() << memo->toPlainText();
        for (int i = 0; i < bar->count(); ++i) t << bar->itemText(i);
        for (auto* b : bar->widget(0)->findChildren<QPushButton*>()) t << b->text();
        // The output label is included, so any change to it shows up as a difference.
        t << tabs->tabText(0) << button->text() << output->text();
        return t;
    }
};

}  // namespace orva::testing
