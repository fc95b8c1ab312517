/*
 * Tests how a Translator reads a language file. Without a file, every id keeps its German text.
 * With one loaded, the first entry for an id wins, and keys match regardless of case or the id's
 * leading blank. "*|*" becomes a line break, and a missing or empty value gives an empty string.
 * Further tests cover creating the language folder, case-insensitive file names and converting
 * line breaks to and from the file form.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "localisation/translator.h"

using namespace orva::localisation;
using orva::testing::TempDir;

namespace {

// Holds a repeated _ERR_Radius, an empty EXtx23 and a key whose case differs from the catalogue
// id; the cases in LoadedFileRules rely on each.
const char* const kEnglish =
    "; English texts\r\n"
    "[RESSOURCE]\r\n"
    "_ERR_Radius=Error in the radii!\r\n"
    "_t_inf_csPINFO=Please judge at the slit lamp!*|*Outside the*|*measuring range\r\n"
    "_t_err_noCostumerIDFound=Please enter your customer number\r\n"
    "EXtx23=\r\n"
    "_ERR_Radius=second entry is never read\r\n";

void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

TEST(Misc, WithoutLanguageFileTheGermanTextStays) {
    Translator t;
    EXPECT_EQ(t.Misc("Fehler bei den Radien!", "_ERR_Radius"), "Fehler bei den Radien!");
    EXPECT_EQ(t.text(tid("_t_inf_CSPInfo")), "Bitte an Spaltlampe beurteilen!\n\rLiegt ausserhalb des\n\rMessbereiches");
    // An id the catalogue lacks still returns the German text passed in.
    EXPECT_EQ(t.Misc("beliebig", "unknown id"), "beliebig");
}

TEST(Misc, LoadedFileRules) {
    TempDir dir;
    writeFile(dir / "English.HLD", kEnglish);
    Translator t;
    t.setLanguageFolder(dir.path());
    t.setCurrent(t.FileLoad("English"));
    ASSERT_TRUE(t.current().has_value());
    struct Case { std::string_view id; std::string want; const char* why; };
    const Case cases[] = {
        {"_ERR_Radius", "Error in the radii!", "first entry wins"},
        {"_t_inf_CSPInfo", "Please judge at the slit lamp!\r\nOutside the\r\nmeasuring range", "*|* is CR LF, key case"},
        {" _t_err_noCostumerIDFound", "Please enter your customer number", "the id's leading blank"},
        {"EXtx23", "", "an empty translation stays empty"},
        {"EXtx22", "", "a missing id in a loaded file is empty"},
    };
    for (const auto& c : cases) {
        const TextEntry* e = findText(c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(t.text(*e), c.want) << c.why;
    }
    // Clearing the current file brings back the German text for EXtx22, which was empty while the
    // file was loaded.
    t.setCurrent(std::nullopt);
    EXPECT_EQ(t.text(tid("EXtx22")), "Gespeicherte Anpasswerte aus Kundendatei werden eingestellt.");
}

TEST(FileLoad, FolderAndFileNames) {
    TempDir dir;
    Translator t;
    const auto folder = dir / "DB" / "Lang";
    t.setLanguageFolder(folder);  // LNGDIR creates the folder
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The folder exists but holds no file yet, so loading gives no value.
    EXPECT_FALSE(t.FileLoad("English").has_value());
    writeFile(folder / "english.hld", "[FormLT]\nFormLT.Caption=TALEN FITTING\n");
    const auto file = t.FileLoad("English");  // names from a Windows installation ignore case
    ASSERT_TRUE(file.has_value());
    // Section and key are found whatever their case.
    EXPECT_EQ(file->text("formlt", "FORMLT.CAPTION"), "TALEN FITTING");
    EXPECT_FALSE(file->value("FormLT", "FormLT.Hint").has_value());

    Translator blocked;
    writeFile(dir / "plain-file", "x");
    // This folder would sit below a plain file and cannot be created. FileLoad then gives no value
    // instead of failing.
    blocked.setLanguageFolder(dir / "plain-file" / "Lang");  // cannot be created: ignored
    EXPECT_FALSE(blocked.FileLoad("English").has_value());
}

TEST(LanguageFileValues, LinesJoinAndSplit) {
    // Each of "\n\r", "\r\n", "\n" and "\r" counts as one break. "\n\n" is two breaks, which
    // leaves an empty line between them.
    EXPECT_EQ(joinLinesForFile("a\n\rb\r\nc\nd\re"), "a*|*b*|*c*|*d*|*e");
    EXPECT_EQ(joinLinesForFile("a\n\nb\n"), "a*|**|*b*|*");
    // Splitting always writes "\r\n", whichever break was joined.
    EXPECT_EQ(splitLinesFromFile("a*|*b*|*"), "a\r\nb\r\n");
    EXPECT_EQ(splitLinesFromFile("no break"), "no break");
}
