/*
 * Tests how message texts are put together. formatText fills printf-like placeholders from string
 * arguments. A Translator turns a catalogue text with nested values into German, or into its
 * translation once a language file is loaded. Message parts in a vector are joined, and values are
 * put in only after the text lookup.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "localisation/message_text.h"
#include "localisation/translator.h"

using namespace orva::localisation;
using orva::testing::TempDir;

TEST(FormatText, PlaceholdersTakeTheArgumentsInOrder) {
    struct Case {
        std::string_view pattern;
        std::vector<std::string> args;
        std::string want;
    };
    // Placeholders take the arguments in order, and the results are never read again. %% gives one
    // percent sign and a missing argument gives nothing. Spare arguments are dropped. A lone
    // trailing % and an unknown %x both stay as written.
    const Case cases[] = {
        {"Datei \"%s\": %s", {"a.txt", "kein Platz"}, "Datei \"a.txt\": kein Platz"},
        {"(von %f bis %f)", {"-8,00", "8,00"}, "(von -8,00 bis 8,00)"},
        {"%d von %.2f", {"3", "4,50"}, "3 von 4,50"},
        {"100 %% sicher: %s", {"ja"}, "100 % sicher: ja"},
        {"fehlt: %s und %s", {"eins"}, "fehlt: eins und "},  // never a literal "%s"
        {"ohne", {"zu viel"}, "ohne"},
        {"am Ende %", {}, "am Ende %"},
        {"%x bleibt", {"a"}, "%x bleibt"},
        {"Wert %s", {"50 %s"}, "Wert 50 %s"},  // values are not formatted again
    };
    for (const auto& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.want) << c.pattern;
}

TEST(MessageText, LooksTheTextUpFirstAndPutsTheValuesInAfter) {
    TempDir dir;
    std::ofstream(dir / "English.HLD", std::ios::binary)
        << "[RESSOURCE]\r\n"
           "_ERR_OutOfRange=Data field (%s) out of range*|*(from %f to %f)\r\n"
           "_Label_AXIS=Axis\r\n"
           "EXtx30=Keratoconus stage\r\n"
           "EXtx4=Confirm keratoconus fitting\r\n";
    // The first argument is itself a catalogue text, so the label is translated before it fills
    // the first placeholder.
    const auto range = catalogueText(tid("_ERR_OutOfRange"), {catalogueText(tid("_Label_AXIS")), value("0,00"),
                                                              value("180,00")});
    const std::vector<MessageText> question = {catalogueText(tid("EXtx30")), value(" 2-3\n\r"),
                                               catalogueText(tid("EXtx4"))};
    // A text this file lacks stays German, values in; an empty box would help nobody.
    const auto missing = catalogueTextWith(tid("_ERR_FileWrite"), {"LDATEN.TXT", "voll"});

    // A Translator without a language folder uses the German catalogue texts. The next lines show
    // the German line break as "\n\r" and the whole result equal to germanText.
    Translator german;
    EXPECT_EQ(german.text(range), "Datenfeld (Achse) ausserhalb des zulässigen Bereichs !...\n\r(von 0,00 bis 180,00)");
    EXPECT_EQ(german.text(question), "Keratokonus Stadium 2-3\n\rKC-Anpassung betätigen");
    EXPECT_EQ(german.text(question), germanText(question));

    Translator english;
    // In the English file "*|*" separates lines, and the expected output shows each one as "\r\n".
    english.setLanguageFolder(dir.path());
    english.setCurrent(english.FileLoad("English"));
    EXPECT_EQ(english.text(range), "Data field (Axis) out of range\r\n(from 0,00 to 180,00)");
    EXPECT_EQ(english.text(question), "Keratoconus stage 2-3\n\rConfirm keratoconus fitting");
    EXPECT_EQ(english.text(missing), "Die Datei \"LDATEN.TXT\" kann nicht geschrieben werden: voll");
    // A plain value containing a placeholder passes through as written.
    EXPECT_EQ(english.text(value("%s bleibt")), "%s bleibt");
}
