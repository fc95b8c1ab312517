/*
 * Tests IniFile against Windows profile-file rules: section and key names match regardless of
 * case, values are trimmed, and the first match wins among duplicate keys and sections. Integers
 * are parsed with hex prefixes, and writes change only the lines they touch. Text comes from
 * fromText or from a file, and toText or save writes back every line, comments and CR LF included.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "temp_dir.h"

using namespace orva::platform;
using orva::testing::TempDir;

namespace {

// The sample holds the cases the rules depend on: a comment line, blanks around key and value, a
// duplicate Count, a line with no "=", and a second section named path in a different case.
const char* const kOrvaIni =
    "; ORVA configuration\r\n"
    "[PATH]\r\n"
    "DB=\\DB\r\n"
    "  Templates = \\Templates  \r\n"
    "\r\n"
    "[Parameter]\r\n"
    "; shown in the title\r\n"
    "Title=ORVA Anpassmodul, Version 1,2\r\n"
    "Count=0x1F\r\n"
    "Flag=2\r\n"
    "Count=7\r\n"
    "Plain\r\n"
    "\r\n"
    "[path]\r\n"
    "DB=second section of the same name is never read\r\n";

}  // namespace

TEST(IniFile, WindowsLookupRules) {
    const auto ini = IniFile::fromText(kOrvaIni);
    EXPECT_EQ(ini.readString("path", "db"), "\\DB");                          // names ignore case
    EXPECT_EQ(ini.readString("PATH", "templates"), "\\Templates");             // blanks around dropped
    EXPECT_EQ(ini.readString("PARAMETER", "Title"), "ORVA Anpassmodul, Version 1,2");  // commas verbatim
    // The first Count is 0x1F, read as 31. The later Count=7 is never reached.
    EXPECT_EQ(ini.readInteger("Parameter", "Count", -1), 31);                  // first match wins, hex
    EXPECT_EQ(ini.readString("Parameter", "Missing", "fb"), "fb");
    EXPECT_TRUE(ini.valueExists("parameter", "PLAIN"));
    // A line without "=" counts as a key with an empty value, not as missing, so the fallback is
    // not used.
    EXPECT_EQ(ini.readString("parameter", "plain", "fb"), "");
    EXPECT_FALSE(ini.valueExists("Parameter", "; shown in the title"));
    EXPECT_FALSE(ini.valueExists("Nope", "DB"));
    EXPECT_TRUE(ini.sectionExists("pArAmEtEr"));
    // The later [path] is not listed, since it has the same name as PATH once case is ignored.
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"PATH", "Parameter"}));
    // keys keeps duplicate keys and their order as they stand in the section.
    EXPECT_EQ(ini.keys("PARAMETER"), (std::vector<std::string>{"Title", "Count", "Flag", "Count", "Plain"}));
    const auto values = ini.sectionValues("path");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"Templates", "\\Templates"}));
}

TEST(IniFile, IntegerAndBoolFollowDelphi) {
    struct Case { const char* value; int want; };
    const Case cases[] = {
        {"42", 42}, {"-7", -7}, {"+3", 3}, {"0x10", 16}, {"0X1f", 31}, {"$ff", 255},
        {"0xFFFFFFFF", -1}, {"2147483647", 2147483647}, {"2147483648", -99}, {"12abc", -99},
        {"abc", -99}, {"", -99}, {"0x", -99}, {"1.5", -99}, {"1 2", -99},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.writeString("S", "K", c.value);
        EXPECT_EQ(ini.readInteger("S", "K", -99), c.want) << '"' << c.value << '"';
    }
    IniFile ini;
    ini.writeString("S", "two", "2");
    ini.writeString("S", "zero", "0");
    ini.writeString("S", "word", "true");  // no integer: the fallback
    // readBool reads an integer and any nonzero value is true. A value that is not an integer
    // gives the fallback.
    EXPECT_TRUE(ini.readBool("S", "two", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    EXPECT_FALSE(ini.readBool("S", "word", false));
    EXPECT_TRUE(ini.readBool("S", "word", true));
    EXPECT_TRUE(ini.readBool("S", "missing", true));
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
    auto ini = IniFile::fromText(kOrvaIni);
    ini.writeString("parameter", "COUNT", "9");      // first Count, its spelling kept
    ini.writeInteger("PATH", "Export", 5);            // new key at the end of its section
    ini.writeBool("Neu", "On", true);                 // new section at the end
    ini.deleteKey("Parameter", "Flag");
    // The new key goes after the section's last key line, before the blank line. The new section
    // follows a blank line at the end. Deleting Flag removes only its line, and the later [path]
    // is untouched.
    const std::string want =
        "; ORVA configuration\r\n"
        "[PATH]\r\n"
        "DB=\\DB\r\n"
        "  Templates = \\Templates  \r\n"
        "Export=5\r\n"
        "\r\n"
        "[Parameter]\r\n"
        "; shown in the title\r\n"
        "Title=ORVA Anpassmodul, Version 1,2\r\n"
        "Count=9\r\n"
        "Count=7\r\n"
        "Plain\r\n"
        "\r\n"
        "[path]\r\n"
        "DB=second section of the same name is never read\r\n"
        "\r\n"
        "[Neu]\r\n"
        "On=1\r\n";
    EXPECT_EQ(ini.toText(), want);

    // sectionExists("path") turning false shows that the second [path] section is erased along
    // with PATH.
    ini.eraseSection("PATH");
    EXPECT_FALSE(ini.sectionExists("path"));
    EXPECT_EQ(ini.readString("Parameter", "Title"), "ORVA Anpassmodul, Version 1,2");
}

TEST(IniFile, FileRoundTrip) {
    TempDir dir;
    const auto path = dir / "ORVA.INI";
    {
        std::ofstream(path, std::ios::binary) << kOrvaIni;
    }
    auto ini = IniFile::load(path);
    ASSERT_TRUE(ini.has_value());
    ini->writeString("PATH", "DB", "\\Daten");
    std::string error;
    ASSERT_TRUE(ini->save(path, &error)) << error;
    const auto again = IniFile::load(path);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->readString("Path", "DB"), "\\Daten");
    std::string expected = kOrvaIni;
    // The expected file is the sample with only that one value changed. 6 is the length of the old
    // text DB=\DB.
    expected.replace(expected.find("DB=\\DB"), 6, "DB=\\Daten");
    EXPECT_EQ(readBinaryFile(path).value_or(""), expected);  // comments and CR LF kept
}

TEST(IniFile, LoadDecodesHostTextAndTreatsMissingAsEmpty) {
    TempDir dir;
    {
        // The bytes after "Gr" are not valid UTF-8. load decodes them as the single-byte
        // characters that the expected string gives.
        std::ofstream(dir / "English.HLD", std::ios::binary) << "[FormLT]\r\nCaption=Gr\xF6\xDF" "e\r\n";
    }
    const auto latin = IniFile::load(dir / "English.HLD");
    ASSERT_TRUE(latin.has_value());
    EXPECT_EQ(latin->readString("formlt", "caption"), "Gr\u00F6\u00DF" "e");

    // A missing file loads as an empty IniFile rather than a failure. A folder is an error with a
    // message.
    const auto missing = IniFile::load(dir / "none.ini");
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->sectionNames().empty());

    std::string error;
    EXPECT_FALSE(IniFile::load(dir.path(), &error).has_value());  // a folder cannot be read
    EXPECT_FALSE(error.empty());
}
