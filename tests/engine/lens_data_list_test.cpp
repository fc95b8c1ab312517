/*
 * Tests LensDataList, an ordered list of named rows each holding a text value. It pins the row
 * order, the "?" every row reads after reset, the prefix rule rowOf uses to find a row, and the
 * three-decimal text setNumber writes.
 */
#include <gtest/gtest.h>

#include "engine/lens_data_list.h"

using namespace orva::engine;

TEST(LensDataList, RowsInOrderAndAllUnsetAfterReset) {
    // names() is static, so positions are checked without an instance; moving any of these rows
    // breaks the test.
    const auto& names = LensDataList::names();
    EXPECT_EQ(names.front(), "typ");
    EXPECT_EQ(names[11], "r0");
    EXPECT_EQ(names[21], "dg");
    EXPECT_EQ(names[38], "ovdi");
    EXPECT_EQ(names.back(), "epss");
    LensDataList list;
    list.setByName("typ", "ORBEX");
    // reset clears even the row set just before it, so every value reads "?".
    list.reset();
    for (const auto& v : list.values()) EXPECT_EQ(v, "?");
}

// rowOf takes a prefix: it returns the first row whose name starts with the given text and whose
// next character is not a lower-case letter, so "r2" skips r2fl and r2st and stops at r21.
TEST(LensDataList, NameReachesTheFirstRowNotFollowedByALowerCaseLetter) {
    struct Case { const char* name; const char* row; };
    const Case cases[] = {
        {"eps", "eps"},   // eps comes before eps1
        {"eps1", "eps1"},
        {"r0", "r0"},     // never r0st or r0fl
        {"r0fl", "r0fl"},
        {"r2", "r21"},    // r2fl and r2st go on with a letter, r21 with a digit
        {"dg", "dg"},
        {"phi", "phi1"},
        {"d", "d0"},
        {"r", "r0"},
        {"r1", "r11"},    // r1fl and r1st go on with a letter
    };
    for (const auto& c : cases) {
        const int row = LensDataList::rowOf(c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(LensDataList::names()[static_cast<std::size_t>(row)], c.row) << c.name;
    }
    // Unmatched text, a different case, the empty name and a name longer than any row all give -1.
    for (const char* none : {"", "x", "TYP", "epsx", "r0flx"}) EXPECT_EQ(LensDataList::rowOf(none), -1) << none;
}

TEST(LensDataList, SetAndGet) {
    LensDataList list;
    EXPECT_EQ(list.setNumber("r0", 7.8), LensDataList::kFound);
    EXPECT_EQ(list.setNumber("phi1", -0.04), LensDataList::kFound);
    EXPECT_EQ(list.setNumber("spt", 0.333333), LensDataList::kFound);
    EXPECT_EQ(list.setNumber("dg", 9.0005), LensDataList::kFound);  // the double lies above the tie
    EXPECT_EQ(list.setByName("nosuch", "1"), LensDataList::kNoSuchRow);
    EXPECT_EQ(list.getByName("r0").value, "7.800");
    EXPECT_EQ(list.getByName("phi1").value, "-0.040");
    EXPECT_EQ(list.getByName("spt").value, "0.333");
    EXPECT_EQ(list.getByName("dg").value, "9.001");
    EXPECT_EQ(list.getByName("r0").code, LensDataList::kFound);
    // An existing but unset row reports kValueUnset with "?"; an unknown name reports kNoSuchRow
    // and also reads "?".
    EXPECT_EQ(list.getByName("r0st").code, LensDataList::kValueUnset);
    EXPECT_EQ(list.getByName("r0st").value, "?");
    EXPECT_EQ(list.getByName("nosuch").code, LensDataList::kNoSuchRow);
    EXPECT_EQ(list.getByName("nosuch").value, "?");
    list.setNumber("r1fl", -0.0001);
    EXPECT_EQ(list.getByName("r1fl").value, "0.000");  // no minus on a zero
}
