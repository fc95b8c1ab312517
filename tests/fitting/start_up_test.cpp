/*
 * Checks the fitting start-up helpers against tables of inputs and expected outputs. It covers
 * axis snapping and classification, the mapping of language codes for order texts, the
 * command-line order-list switch, which stored record kinds survive, per-language adjustments, and
 * the lookups between family pages, letters, button tags and top pages. Each test calls plain
 * functions and needs no files or shared state.
 */
#include <gtest/gtest.h>

#include "fitting/fitting_state.h"
#include "fitting/start_up.h"

namespace orva::fitting {
namespace {

// Each row gives an input, then the expected axis, class and horizontal flag. The rows pin the
// edges of the snapping. 44.41 becomes 44 while 44.4 stays, and 45.59 becomes 45.6. The same pull
// shows up near 225 and 315, where 225.2 becomes 225.6 and 315.3 becomes 315.6.
TEST(AxisPreparation, SnapsNearTheDiagonalsAndClassifies) {
    struct Case {
        double in, axis;
        int axisClass;
        bool horizontal;
    };
    const Case cases[] = {
        {44.9, 44, 0, true},      {45.3, 45.6, 2, false},   {45.005, 45.005, 2, false},
        {45.8, 45.8, 2, false},   {134.5, 134, 2, false},   {44.4, 44.4, 0, true},
        {44.41, 44, 0, true},     {45.59, 45.6, 2, false},  {225.2, 225.6, 2, false},
        {315.3, 315.6, 0, true},  {0, 0, 0, true},          {90, 90, 2, false},
        {175, 175, 0, true},      {100, 100, 2, false},     {180, 180, 0, true},
        {270, 270, 2, false},     {135, 134, 0, false},      {136, 136, 0, true},
    };
    for (const auto& c : cases) {
        const auto r = prepareAxis(c.in);
        // Streaming c.in names the failing row, which the assertion line alone would not show
        // inside the loop.
        EXPECT_DOUBLE_EQ(r.axis, c.axis) << c.in;
        EXPECT_EQ(r.axisClass, c.axisClass) << c.in;
        EXPECT_EQ(r.flatMeridianHorizontal, c.horizontal) << c.in;
    }
}

TEST(OrderTextLanguage, MapsSpanishVariantsAndFallsBackToGerman) {
    // ESR and ESP collapse to ESN. Any code outside the kept set falls back to DEU, including ENU
    // and the empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"ESN", "ESN"}, {"ESR", "ESN"}, {"ESP", "ESN"}, {"ENG", "ENG"}, {"ITA", "ITA"},
        {"PLK", "PLK"}, {"ENU", "DEU"}, {"RUS", "DEU"}, {"DES", "DEU"}, {"", "DEU"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CCTransformer(in), out) << in;
}

TEST(CommandLine, OnlyTheFirstParameterOpensTheOrderList) {
    // Only an exact, case-sensitive "/ORDERLIST" in the first position turns the mode on. A later
    // position, lower case or an empty list leave it off.
    EXPECT_TRUE(orderListModeFrom({"/ORDERLIST"}));
    EXPECT_TRUE(orderListModeFrom({"/ORDERLIST", "x"}));
    EXPECT_FALSE(orderListModeFrom({"x", "/ORDERLIST"}));
    EXPECT_FALSE(orderListModeFrom({"/orderlist"}));
    EXPECT_FALSE(orderListModeFrom({}));
}

TEST(StoredRecordKind, KeepsRigidAndSoftRecordsOnly) {
    // Records starting with h#, c# or w# come back unchanged. Anything else, including s# and the
    // empty string, becomes "X".
    EXPECT_EQ(storedRecordKind("h#a#10,0#"), "h#a#10,0#");
    EXPECT_EQ(storedRecordKind("c#c#"), "c#c#");
    EXPECT_EQ(storedRecordKind("w#8#1#"), "w#8#1#");
    EXPECT_EQ(storedRecordKind("s#"), "X");
    EXPECT_EQ(storedRecordKind("X"), "X");
    EXPECT_EQ(storedRecordKind(""), "X");
}

TEST(LanguageAdjustments, SpanishPolishAndTheRest) {
    // ESP and ESN must give equal adjustments, both with soft types 3 and 2 removed.
    const auto es = languageAdjustments("ESP");
    EXPECT_EQ(es.languageFile, "Spanish");
    EXPECT_TRUE(es.kovaForOrbex);
    EXPECT_TRUE(es.removeOrbexButton);
    EXPECT_EQ(es.removedSoftTypes, (std::vector<int>{3, 2}));
    EXPECT_EQ(es.softTypeGroupHeight, 69);
    EXPECT_EQ(es.showLensCalculate, 0);
    EXPECT_FALSE(es.keepTransferPage);
    EXPECT_EQ(languageAdjustments("ESN"), es);

    const auto pl = languageAdjustments("PLK");
    EXPECT_EQ(pl.languageFile, "Polish");
    EXPECT_EQ(pl.removedSoftTypes, (std::vector<int>{3}));
    EXPECT_EQ(pl.softTypeGroupHeight, 106);
    EXPECT_TRUE(pl.hideDemoPictures);
    EXPECT_TRUE(pl.lumanoxZonesFromZr);
    EXPECT_EQ(pl.pemtroFlatMeridianLabel, "Plaski poludnik w osi");
    EXPECT_FALSE(pl.kovaForOrbex);

    EXPECT_EQ(languageAdjustments("ESR").showLensCalculate, 1);
    EXPECT_EQ(languageAdjustments("ESR").languageFile, "Peruvian");
    EXPECT_TRUE(languageAdjustments("RUS").disableOpenOrdersButton);
    EXPECT_EQ(languageAdjustments("ENG").languageFile, "English");
    // ENU must equal a default-built value with only the language file set to English, so every
    // other field keeps its default.
    LanguageAdjustments englishOnly;
    englishOnly.languageFile = "English";
    EXPECT_EQ(languageAdjustments("ENU"), englishOnly);
    EXPECT_EQ(languageAdjustments("ITA").showLensCalculate, 1);
    // DEU yields exactly the defaults, and the next line shows that keeping the transfer page is
    // one of those defaults.
    EXPECT_EQ(languageAdjustments("DEU"), LanguageAdjustments{});
    EXPECT_TRUE(languageAdjustments("DEU").keepTransferPage);
}

TEST(FamilyPages, LettersTagsAndTopPages) {
    const char letters[] = "abkcqowsa";
    // Pages 0 to 8 map to the letters in order, and page 9 is past the end and gives '\0'. The
    // letter 'a' sits at both 0 and 8, and pageFromLetter('a') is expected to return 0.
    for (int p = 0; p < 9; ++p) EXPECT_EQ(familyLetter(p), letters[p]) << p;
    EXPECT_EQ(familyLetter(9), '\0');
    EXPECT_EQ(pageFromLetter('a'), 0);
    EXPECT_EQ(pageFromLetter('q'), 4);
    EXPECT_EQ(pageFromLetter('s'), 7);
    EXPECT_EQ(pageFromLetter('x'), -1);
    // Button tags are expected at page plus one for pages 4 and 6, and -1 for page 7. Top pages
    // map 8 to itself, 9 and 10 to 7, and 7 to -1.
    EXPECT_EQ(familyButtonTag(4), 5);
    EXPECT_EQ(familyButtonTag(6), 7);
    EXPECT_EQ(familyButtonTag(7), -1);
    EXPECT_EQ(familyTopPage(8), 8);
    EXPECT_EQ(familyTopPage(9), 7);
    EXPECT_EQ(familyTopPage(10), 7);
    EXPECT_EQ(familyTopPage(7), -1);
}

}  // namespace
}  // namespace orva::fitting
