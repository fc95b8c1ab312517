/*
 * Tests FillProps, which applies a language file to a window tree, and the property helpers it
 * builds on. Keys name a window, a component and a property, with indices for items, columns,
 * pages and page buttons. Section and key names match whatever their case. Empty or out-of-range
 * values, values in another window's section and values aimed at a property a component lacks all
 * leave the window as it was. Custom widgets with their own caption and actions take part like
 * built-in widgets.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "localisation/qt/fill_props.h"
#include "localisation/qt/widget_texts.h"
#include "platform/ini_file.h"
#include "test_window.h"

using namespace orva::localisation;
using orva::testing::TestWindow;

namespace {

// Builds a language file from ini text held in memory, so no file is needed.
LanguageFile languageFile(const char* text) { return LanguageFile(orva::platform::IniFile::fromText(text)); }

// Buttons come in child order, the order they were added in, so list positions match Items[n].
QStringList radioTexts(const TestWindow& w) {
    QStringList t;
    for (auto* b : w.group->findChildren<QRadioButton*>()) t << b->text();
    return t;
}

}  // namespace

TEST(FillProps, ReplacesEveryKindOfText) {
    TestWindow w;
    FillProps({&w.window}, languageFile(
        "[formlt]\n"
        "FormLT.Caption=TALEN FITTING\n"
        "FormLT.LabelLinsenart.Caption=Choose lens kind:\n"
        "FormLT.LabelLinsenart.Hint=Kind of lens\n"
        "FormLT.RadioGroupOZ.Caption=Optic zone\n"
        "FormLT.RadioGroupOZ.items[2]=oval 1.0\n"
        "FORMLT.RADIOGROUPOZ.ITEMS[0]=round\n"
        "FormLT.ComboBox1.Items[1]=oval 0.5\n"
        "FormLT.PEMTROHints.Items[0]=Hint 1\n"
        "FormLT.AnpassGrid.Columns[0]=Fitter :\n"
        "FormLT.OrderGrid.Columns[2]=Type\n"
        "FormLT.EditKunde.Caption=Customer name:\n"
        "FormLT.EditKunde.Text=Miller\n"
        "FormLT.JvOutlookBar1.Pages[0]=Orders\n"
        "FormLT.JvOutlookBar1.Pages[0].Button[1]=done orders\n"
        "FormLT.TabSheetStamm.Caption=Master data\n"
        "FormLT.FluoBtn.Caption=<< FLUO >>*|*hand back\n"));
    EXPECT_EQ(w.window.windowTitle(), "TALEN FITTING");
    EXPECT_EQ(w.caption->text(), "Choose lens kind:");
    EXPECT_EQ(w.caption->toolTip(), "Kind of lens");
    EXPECT_EQ(w.group->title(), "Optic zone");
    // Items[0] in upper case and items[2] in lower case both apply, while items 1 and 3 keep their
    // German text.
    EXPECT_EQ(radioTexts(w), (QStringList{"round", "oval 0,5", "oval 1.0", "oval 1,5"}));
    EXPECT_EQ(w.combo->itemText(1), "oval 0.5");
    EXPECT_EQ(w.list->item(0)->text(), "Hint 1");
    EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal).toString(), "Fitter :");
    EXPECT_EQ(w.model.headerData(2, Qt::Horizontal).toString(), "Type");
    // Columns and pages that no key names keep their text.
    EXPECT_EQ(w.model.headerData(0, Qt::Horizontal).toString(), "Kommission");
    EXPECT_EQ(w.editLabel->text(), "Customer name:");
    EXPECT_EQ(w.edit->text(), "Miller");
    EXPECT_EQ(w.bar->itemText(0), "Orders");
    EXPECT_EQ(w.bar->itemText(1), "Einstellungen");
    EXPECT_EQ(w.bar->widget(0)->findChildren<QPushButton*>()[1]->text(), "done orders");
    EXPECT_EQ(w.tabs->tabText(0), "Master data");
    // In a button caption, "*|*" becomes a single "\n".
    EXPECT_EQ(w.button->text(), "<< FLUO >>\nhand back");
}

TEST(FillProps, EmptyMissingOrOutOfRangeValuesChangeNothing) {
    TestWindow w;
    const QStringList before = w.texts();
    // An empty LanguageFile must change nothing.
    FillProps({&w.window}, LanguageFile{});
    EXPECT_EQ(w.texts(), before);

    FillProps({&w.window}, languageFile(
        "[FormLT]\n"
        "FormLT.Caption=\n"
        "FormLT.LabelLinsenart.Caption=\n"
        "FormLT.RadioGroupOZ.Items[4]=fifth item that does not exist\n"
        "FormLT.RadioGroupOZ.Items[-1]=none\n"
        "FormLT.ComboBox1.Items[7]=x\n"
        "FormLT.OrderGrid.Columns[3]=x\n"
        "FormLT.JvOutlookBar1.Pages[5]=x\n"
        "FormLT.FluoBtn.Text=a button has no text to translate\n"
        "[OtherForm]\n"
        "FormLT.FluoBtn.Caption=another window's section\n"));
    // Indices 4, -1, 7, 3 and 5 are negative or past the end. The counts below show that no item,
    // column or page was added for them.
    EXPECT_EQ(w.texts(), before);
    EXPECT_EQ(w.group->findChildren<QRadioButton*>().size(), 4);
    EXPECT_EQ(w.combo->count(), 2);
    EXPECT_EQ(w.model.columnCount(), 3);
}

TEST(FillProps, AnyComponentWithATextPropertyTakesPart) {
    TestWindow w;
    // A custom widget that declares a caption of its own, and an action.
    auto* custom = new QWidget(&w.window);
    custom->setObjectName("ColourPanel");
    custom->setProperty("caption", "Farbe");
    auto* action = new QAction("Details anzeigen", &w.window);
    action->setObjectName("DetailsItem");
    // Property names match regardless of case. A button has no Text property, so reading it gives
    // an empty string and setting it does nothing.
    EXPECT_TRUE(HasProperty(custom, "caption"));
    EXPECT_FALSE(HasProperty(custom, "Text"));
    EXPECT_FALSE(HasProperty(w.button, "Text"));
    EXPECT_TRUE(HasProperty(w.edit, "TEXT"));
    // Caption on a group box reads its title.
    EXPECT_EQ(GetProp(w.group, "Caption"), "Optikzone");
    EXPECT_EQ(GetProp(w.button, "Text"), "");
    SetProp(w.button, "Text", "ignored");
    EXPECT_EQ(w.button->text(), "<< FLUO >>");

    FillProps({&w.window}, languageFile("[FormLT]\n"
                                        "FormLT.ColourPanel.Caption=Colour\n"
                                        "FormLT.DetailsItem.Caption=Show details\n"
                                        "FormLT.DetailsItem.Hint=Details of the order\n"));
    EXPECT_EQ(custom->property("caption").toString(), "Colour");
    // Caption maps to the action's text and Hint to its tool tip.
    EXPECT_EQ(action->text(), "Show details");
    EXPECT_EQ(action->toolTip(), "Details of the order");
}
