/*
 * Tests FileFill, which writes a language file template from live Qt windows. The template holds
 * one key per translatable text of each component under the window's section. It also holds a
 * RESSOURCE section with every catalogue entry, line breaks written as "*|*". The tests read the
 * file back through IniFile and reload it through the Translator for FillProps. They also check
 * that an existing file keeps its other lines and that an unwritable folder gives an error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "localisation/qt/file_fill.h"
#include "localisation/qt/fill_props.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "test_window.h"

using namespace orva::localisation;
using orva::testing::TempDir;
using orva::testing::TestWindow;

namespace {

// A failed load records a test failure and returns an empty file, so the key checks that follow
// fail one by one instead of stopping.
orva::platform::IniFile readTemplate(const Translator& t, const char* name) {
    auto ini = orva::platform::IniFile::load(t.languageFilePath(name));
    EXPECT_TRUE(ini.has_value());
    return ini.value_or(orva::platform::IniFile{});
}

}  // namespace

TEST(FileFill, TemplateHoldsTheWindowsAndTheMessages) {
    TempDir dir;
    Translator t;
    t.setLanguageFolder(dir.path());
    TestWindow w;
    std::string error;
    ASSERT_TRUE(FileFill(t, "Default", {&w.window}, &error)) << error;
    const auto ini = readTemplate(t, "Default");
    struct Case { const char* key; const char* value; };
    // A null value means the key must be absent. Indexed keys number items, columns, pages, page
    // buttons and memo lines from 0. EditKunde.Caption comes from the label whose buddy is the
    // edit.
    const Case cases[] = {
        {"FormLT.Caption", "TALEN-ANPASSUNG"},
        {"FormLT.LabelLinsenart.Caption", "Linsenart wählen:"},
        {"FormLT.LabelLinsenart.Hint", "Art der Linse"},
        {"FormLT.RadioGroupOZ.Items[2]", "oval 1,0"},
        {"FormLT.ComboBox1.Items[1]", "oval 0,5"},
        {"FormLT.AnpassGrid.Columns[0]", "Anpasser :"},
        {"FormLT.OrderGrid.Columns[2]", "Typ"},
        {"FormLT.EditKunde.Caption", "Kundenname:"},
        {"FormLT.EditKunde.Text", "Müller"},
        {"FormLT.MemoHinweis.Lines[1]", "Zeile 2"},
        {"FormLT.JvOutlookBar1.Pages[1]", "Einstellungen"},
        {"FormLT.TabSheetStamm.Caption", "Stammdaten"},
        {"FormLT.JvOutlookBar1.Pages[0].Button[0]", "offene Bestellungen"},
        {"FormLT.JvOutlookBar1.Pages[1].Button[0]", nullptr},  // a page without buttons
        {"FormLT.MemoHinweis.Lines[2]", nullptr},              // the memo's own name ends its lines
        {"FormLT.outRadius.Caption", nullptr},                 // program output is not translated
    };
    for (const auto& c : cases) {
        if (c.value) EXPECT_EQ(ini.readString("FormLT", c.key, "<missing>"), c.value) << c.key;
        else EXPECT_FALSE(ini.valueExists("FormLT", c.key)) << c.key;
    }
    // No key of any kind may name the output label.
    for (const auto& key : ini.keys("FormLT")) EXPECT_EQ(key.find("outRadius"), std::string::npos) << key;

    EXPECT_EQ(ini.readString("RESSOURCE", "_ERR_Radius"), "Fehler bei den Radien!");
    EXPECT_EQ(ini.readString("RESSOURCE", "_t_inf_CSPInfo"),
              "Bitte an Spaltlampe beurteilen!*|*Liegt ausserhalb des*|*Messbereiches");
    EXPECT_EQ(ini.readString("RESSOURCE", "EXtx42"), "r1 zu klein - Fertigung nicht möglich");
    // German line breaks are written as "*|*", and the spaces around them are kept.
    EXPECT_EQ(ini.readString("RESSOURCE", "_t_err_noCostumerIDFound"),
              "Bitte geben Sie ihre Kundennummer in *|* --> Einstellungen --> Stammdaten *|* ein!  Vielen Dank");
    // Every catalogue entry must appear, not only the ones checked by value above.
    for (const auto& e : textCatalogue()) EXPECT_TRUE(ini.valueExists("RESSOURCE", e.id)) << e.id;
}

TEST(FileFill, TemplateRoundTripsThroughFillProps) {
    TempDir dir;
    Translator t;
    t.setLanguageFolder(dir.path());
    TestWindow original;
    ASSERT_TRUE(FileFill(t, "Default", {&original.window}));

    // A window whose every text was changed gets the template's texts back.
    TestWindow changed;
    // want is taken before any change, so it holds the texts as TestWindow builds them, which are
    // also what the template holds.
    const QStringList want = changed.texts();
    changed.window.setWindowTitle("x");
    changed.caption->setText("x");
    changed.caption->setToolTip("x");
    changed.group->setTitle("x");
    for (auto* b : changed.group->findChildren<QRadioButton*>()) b->setText("x");
    changed.combo->setItemText(0, "x");
    changed.list->item(1)->setText("x");
    changed.grid->setHorizontalHeaderLabels({"x", "x"});
    changed.model.setHorizontalHeaderLabels({"x", "x", "x"});
    changed.editLabel->setText("x");
    changed.edit->setText("x");
    changed.bar->setItemText(0, "x");
    changed.pageButton->setText("x");
    changed.button->setText("x");
    changed.tabs->setTabText(0, "x");
    changed.memo->setPlainText(original.memo->toPlainText());  // memo lines are never read back
    const auto file = t.FileLoad("Default");
    ASSERT_TRUE(file.has_value());
    // FillProps sets every text from the loaded template; a key that was missing or misnamed would
    // leave its text at "x".
    FillProps({&changed.window}, *file);
    EXPECT_EQ(changed.texts(), want);
}

TEST(FileFill, ExistingFileKeepsItsOtherLines) {
    TempDir dir;
    Translator t;
    t.setLanguageFolder(dir.path());
    {
        // The braces close the stream, so the file is on disk before FileFill reads it.
        std::ofstream(dir / "English.HLD", std::ios::binary)
            << "; translated by hand\r\n[FormLT]\r\nFormLT.Caption=TALEN FITTING\r\nFormLT.Gone.Caption=kept\r\n";
    }
    TestWindow w;
    ASSERT_TRUE(FileFill(t, "English", {&w.window}));
    const auto text = orva::platform::readBinaryFile(dir / "English.HLD").value_or("");
    // The comment line and the key for a component the window lacks stay as written.
    // FormLT.Caption is replaced by the window's current title.
    EXPECT_TRUE(text.starts_with("; translated by hand\r\n[FormLT]\r\nFormLT.Caption=TALEN-ANPASSUNG\r\n"
                                 "FormLT.Gone.Caption=kept\r\n"))
        << text.substr(0, 200);
}

TEST(FileFill, UnwritableFolderIsAnError) {
    TempDir dir;
    {
        std::ofstream(dir / "file") << "x";
    }
    Translator t;
    // Nothing can be created below a file, so FileFill returns false and fills the error text.
    t.setLanguageFolder(dir / "file");  // a file, not a folder
    TestWindow w;
    std::string error;
    EXPECT_FALSE(FileFill(t, "Default", {&w.window}, &error));
    EXPECT_FALSE(error.empty());
}
