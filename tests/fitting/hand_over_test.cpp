/*
 * Checks how hand-over lines become the fitting state. Radii, iris, axis and AS values go into the
 * cornea array, the other lines go into patient and host fields, and missing or refused values
 * take defaults. Alongside, small tables check the keratoconus stage code, the transliteration of
 * the commission and the comparison with the remembered hand-over.
 */
#include <gtest/gtest.h>

#include "fitting/hand_over.h"

namespace orva::fitting {
namespace {

std::vector<std::string> normalLines() {
    return {"7.80", "7.70", "7.95", "7.85", "7.96", "7.84", "DEU", "11.8", "3", "2-3", "0.55", "0", "0", "0",
            "175", "R", "0.45", "0.40", "-11", "0.42", "44.1", "0.3", "X", "Müller, Anna", "12031975",
            "13122026", "101500"};
}

TEST(HandOverLines, FullHandOverFillsCorneaAndPatient) {
    FittingState s;
    const auto r = takeHandOverLines(normalLines(), s);
    EXPECT_FALSE(r.radiusError);
    const TRadSatz expected{7.80, 7.70, 7.95, 7.85, 7.96, 7.84, 11.8, 0.55, 175, 44.1, 0.3, 0.45, 0.40, -11, 0.42};
    EXPECT_EQ(s.cornea, expected);
    EXPECT_EQ(s.hostLanguage, "DEU");
    EXPECT_EQ(s.hostCounter, 3);
    EXPECT_EQ(s.kcStageText, "2-3");
    // The stage text 2-3 gives kerazahl 6, the same code that keratoconusStageCode gives.
    EXPECT_EQ(s.lens.kerazahl, 6);
    EXPECT_EQ(s.eyeSide, "R");
    EXPECT_EQ(s.storedLensRecord, "X");
    EXPECT_EQ(s.commission, "Mueller, Anna");
    EXPECT_EQ(s.birthDate, "12031975");
    EXPECT_EQ(s.fittingDate, "13122026");
    EXPECT_EQ(s.fittingTime, "101500");
}

TEST(HandOverLines, SevenLinesTakeEveryDefault) {
    FittingState s;
    s.kcStageText = "kept";
    s.lens.kerazahl = 5;
    // With only radii and language, every later cornea entry takes its default, while the stage
    // text and kerazahl keep what the state already held.
    const auto r = takeHandOverLines({"7.60", "7.45", "7.70", "7.55", "7.72", "7.54", "DEU"}, s);
    EXPECT_FALSE(r.radiusError);
    EXPECT_EQ(s.cornea[6], 12.1);
    EXPECT_EQ(s.cornea[7], -1);
    EXPECT_EQ(s.cornea[8], 0);
    EXPECT_EQ(s.cornea[9], -2);
    EXPECT_EQ(s.cornea[10], -1);
    for (int i = 11; i < 15; ++i) EXPECT_EQ(s.cornea[static_cast<std::size_t>(i)], -11) << i;
    EXPECT_EQ(s.hostCounter, 0);
    EXPECT_EQ(s.kcStageText, "kept");  // a missing stage line leaves the stage alone
    EXPECT_EQ(s.lens.kerazahl, 5);
    EXPECT_EQ(s.eyeSide, "-");
    EXPECT_EQ(s.storedLensRecord, "X");
    EXPECT_EQ(s.commission, "");
    EXPECT_EQ(s.birthDate, "01012999");
    EXPECT_EQ(s.fittingDate, "01011999");
    EXPECT_EQ(s.fittingTime, "000000");
}

TEST(HandOverLines, BadRadiiAndIrisAreReportedAndTheRestIsRead) {
    struct Case {
        const char* name;
        std::size_t line;
        const char* text;
        bool error;
        double value;  // what the cornea holds at that line's index afterwards
    };
    // Comma decimals and surrounding blanks are accepted. An iris below 0.5 falls back to 12.1
    // without error, but unreadable iris text is also reported as an error.
    const Case cases[] = {
        {"garbage radius", 1, "abc", true, 0},
        {"radius with comma", 2, "7,95", false, 7.95},
        {"radius with blanks", 3, " 7.85 ", false, 7.85},
        {"iris below 0.5", 7, "0.3", false, 12.1},
        {"iris garbage", 7, "elf", true, 12.1},
        {"empty radius", 0, "", true, 0},
    };
    for (const auto& c : cases) {
        auto lines = normalLines();
        lines[c.line] = c.text;
        FittingState s;
        const auto r = takeHandOverLines(lines, s);
        EXPECT_EQ(r.radiusError, c.error) << c.name;
        EXPECT_EQ(s.cornea[c.line == 7 ? 6 : c.line], c.value) << c.name;
        EXPECT_EQ(s.cornea[8], 175) << c.name;
        EXPECT_EQ(s.fittingTime, "101500") << c.name;
    }
}

// An impossible number is reported with its line and value and replaced by
// what a missing line gives; the rest of the hand-over is read as usual.
TEST(HandOverLines, ImpossibleValuesAreReportedAndTakeTheirDefault) {
    struct Case {
        const char* name;
        std::size_t line;
        const char* text;
        std::size_t index;  // where the value lands in the cornea
        double value;       // what it holds afterwards
        bool radiusError;
    };
    const Case cases[] = {
        {"AS value 44.1", 17, "44.1", 12, -11, false},
        {"AS value 2.5", 16, "2.5", 11, -11, false},
        {"AS value just below not delivered", 19, "-9.9", 14, -11, false},
        {"axis 1e30", 14, "1e30", 8, 0, false},
        {"axis beyond a full turn", 14, "361", 8, 0, false},
        {"central radius 0.4", 0, "0.4", 0, 0, true},
        {"peripheral radius 1e300", 5, "1e300", 5, 0, true},
        {"iris 200", 7, "200", 6, 12.1, false},
        {"toricity 1e9", 20, "1e9", 9, -2, false},
        {"host value -5000", 10, "-5000", 7, -1, false},
    };
    for (const auto& c : cases) {
        auto lines = normalLines();
        lines[c.line] = c.text;
        FittingState s;
        const auto r = takeHandOverLines(lines, s);
        EXPECT_EQ(s.cornea[c.index], c.value) << c.name;
        EXPECT_EQ(r.radiusError, c.radiusError) << c.name;
        ASSERT_EQ(r.refused.size(), 1u) << c.name;
        const std::string& entry = r.refused[0];
        EXPECT_NE(entry.find("Zeile " + std::to_string(c.line + 1) + ":"), std::string::npos) << entry;
        EXPECT_NE(entry.find(std::string("\"") + c.text + "\""), std::string::npos) << entry;
        EXPECT_EQ(s.commission, "Mueller, Anna") << c.name;
    }
}

TEST(HandOverLines, ValuesAtTheEdgesOfPossibleAreTaken) {
    auto lines = normalLines();
    lines[0] = "4.5";    // keratoconus
    lines[1] = "12.5";   // flat after surgery
    lines[7] = "0.3";    // "not measured", as before
    lines[14] = "-30";   // the same meridian as 150
    lines[16] = "-1.5";  // oblate
    lines[17] = "-11";   // not delivered
    lines[18] = "-99";   // not delivered either
    lines[19] = "1.9";
    FittingState s;
    const auto r = takeHandOverLines(lines, s);
    // The streamed refused entry is evaluated only when the expectation fails, so an empty list is
    // never indexed.
    EXPECT_TRUE(r.refused.empty()) << r.refused[0];
    EXPECT_FALSE(r.radiusError);
    EXPECT_EQ(s.cornea[0], 4.5);
    // An iris of 0.3 is taken without a refusal and still turned into the default 12.1.
    EXPECT_EQ(s.cornea[6], 12.1);
    EXPECT_EQ(s.cornea[8], -30);
    EXPECT_EQ(s.cornea[13], -99);
    EXPECT_EQ(s.cornea[14], 1.9);
}

// Text lines go into XML later; a control character is made visible here
// and reported, instead of vanishing from the saved and ordered text.
TEST(HandOverLines, CharactersXmlCannotHoldAreReplacedAndReported) {
    auto lines = normalLines();
    lines[23] = "M\x01ller, \x1B" "Anna";
    lines[15] = "R\x7F";  // DEL is a valid XML character and stays
    FittingState s;
    const auto r = takeHandOverLines(lines, s);
    EXPECT_EQ(s.commission, "M?ller, ?Anna");
    EXPECT_EQ(s.eyeSide, "R\x7F");
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_NE(r.refused[0].find("Zeile 24"), std::string::npos);
    EXPECT_NE(r.refused[0].find("U+0001"), std::string::npos);
}

TEST(HandOverLines, MissingRadiusLinesAreAnErrorNotACrash) {
    FittingState s;
    // With only two lines, the first radius is kept, the missing radii stay 0 and the iris takes
    // its default.
    EXPECT_TRUE(takeHandOverLines({"7.8", "7.7"}, s).radiusError);
    EXPECT_EQ(s.cornea[0], 7.8);
    EXPECT_EQ(s.cornea[5], 0);
    EXPECT_EQ(s.cornea[6], 12.1);
    // An empty list resets cornea[0] from 7.8 to 0, so values from an earlier read do not survive.
    EXPECT_TRUE(takeHandOverLines({}, s).radiusError);
    EXPECT_EQ(s.cornea[0], 0);
}

TEST(HandOverLines, OptionalLinesThatAreNoNumberTakeTheirDefault) {
    auto lines = normalLines();
    lines[8] = "x";
    lines[14] = "?";
    lines[16] = "";
    lines[20] = "n/a";
    FittingState s;
    // Non-numeric counter, axis, AS and toricity lines give 0, 0, -11 and -2, with no radius
    // error.
    EXPECT_FALSE(takeHandOverLines(lines, s).radiusError);
    EXPECT_EQ(s.hostCounter, 0);
    EXPECT_EQ(s.cornea[8], 0);
    EXPECT_EQ(s.cornea[11], -11);
    EXPECT_EQ(s.cornea[9], -2);
}

TEST(KeratoconusStage, CodeFromFirstAndThirdCharacter) {
    // Only the first and third characters count, so Mild equals M, Beginnend equals B and 1-3
    // equals 1. A lowercase m, a dash or empty text give 0.
    const std::pair<const char*, int> cases[] = {
        {"M", 1}, {"Mild", 1}, {"B", 2}, {"Beginnend", 2}, {"1-2", 4}, {"1-3", 3}, {"1", 3},
        {"2-3", 6}, {"2", 5}, {"3-4", 8}, {"3", 7}, {"4", 9}, {"(x)", 10}, {"m", 0}, {"-", 0}, {"", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(keratoconusStageCode(text), code) << text;
}

TEST(Commission, TransliteratesTheTableAndKeepsOtherLetters) {
    // Umlauts and ß become lowercase two-letter forms, and the listed accented letters lose their
    // accent, also in lowercase. ¤ is dropped, while Ñ, ú, ñ and Ç are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Müller, Anna", "Mueller, Anna"},
        {"ÄäÖöÜüß", "aeaeoeoeueuess"},
        {"ÁÂáâã|Éé|ç|ó", "aaaaa|ee|c|o"},
        {"Ünal Ñúñez", "uenal Ñúñez"},
        {"Preis 5¤", "Preis 5"},
        {"Çelik", "Çelik"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(transliterateCommission(in), out) << in;
}

TEST(HandOverMemory, ComparesTheRadiusIrisStageAndHostLines) {
    const auto lines = normalLines();
    EXPECT_TRUE(sameAsLastHandOver(lines, lines));
    auto counterChanged = lines;
    counterChanged[8] = "4";
    counterChanged[22] = "h#a#";
    EXPECT_TRUE(sameAsLastHandOver(counterChanged, lines));
    for (std::size_t i : {0u, 5u, 7u, 9u, 10u}) {
        auto changed = lines;
        changed[i] += "1";
        EXPECT_FALSE(sameAsLastHandOver(changed, lines)) << i;
    }
    // Lines only one of the files has are not compared.
    const std::vector<std::string> shortPrevious(lines.begin(), lines.begin() + 7);
    auto irisChanged = lines;
    irisChanged[7] = "12.5";
    // A seven-line previous file has no iris line, so a change to the iris alone still matches.
    EXPECT_TRUE(sameAsLastHandOver(irisChanged, shortPrevious));
}

}  // namespace
}  // namespace orva::fitting
