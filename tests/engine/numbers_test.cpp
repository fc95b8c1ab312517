#include <gtest/gtest.h>

#include "engine/numbers.h"

using namespace orva::engine;

TEST(Rounding, HalfUpAgainstTiesToEven) {
    EXPECT_EQ(roundTo01(0.25), 0.3);
    EXPECT_EQ(roundBankers01(0.25), 0.2);
    EXPECT_EQ(roundBankers01(0.75), 0.8);  // a true tie goes to the even neighbour
    EXPECT_EQ(roundBankers01(0.35), 0.3);  // the double 0.35 lies below the tie
    EXPECT_EQ(roundTo005(7.82), 7.8);
    EXPECT_EQ(roundTo005(7.825), 7.85);  // the double 7.825 lies above 7.825
    EXPECT_EQ(roundTo0001(0.0005), 0.001);
    EXPECT_EQ(roundBankers001(9.125), 9.12);
}

TEST(Rounding, RoundToStepHalvesAwayFromZero) {
    struct Case { double step, x, want; };
    const Case cases[] = {
        {0.25, 1.125, 1.25}, {0.25, -1.125, -1.25}, {0.25, 1.1, 1.0}, {0.25, 0.0, 0.0},
        {0.5, -0.74, -0.5}, {0.5, 0.75, 1.0}, {0.25, 2.874, 2.75},
    };
    for (const auto& c : cases) EXPECT_EQ(roundToStep(c.step, c.x), c.want) << c.step << " " << c.x;
}

// Magnitudes no integer type holds: the result stays the value itself, with
// its sign, and the text shows it (the old integer round trip turned 1e20
// into -2305843009213690000).
TEST(Rounding, AbsurdMagnitudesKeepValueAndSign) {
    EXPECT_EQ(roundToStep(0.25, 1e20), 1e20);
    EXPECT_EQ(roundToStep(0.25, -1e20), -1e20);
    EXPECT_EQ(roundToStep(0.25, 1e300), 1e300);
    EXPECT_EQ(roundBankers01(1e300), 1e300);
    EXPECT_EQ(roundBankers01(-1e300), -1e300);
    EXPECT_EQ(roundBankers001(-9.3e18), -9.3e18);
    EXPECT_EQ(formatStepped("1e20", 2, 1, 0.25, false, ','), "100000000000000000000,00");
}

TEST(Rounding, IntegerConversionsAreCheckedOrSaturated) {
    int i = 7;
    EXPECT_TRUE(toInteger(2147483647.0L, i));
    EXPECT_EQ(i, 2147483647);
    EXPECT_FALSE(toInteger(2147483648.0L, i));
    EXPECT_FALSE(toInteger(-2147483649.0L, i));
    EXPECT_FALSE(toInteger(std::numeric_limits<ext>::quiet_NaN(), i));
    EXPECT_EQ(i, 2147483647);  // a refused value leaves the target alone
    EXPECT_EQ(pTrunc(1e30L), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(pRound(-1e30L), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(pTrunc(std::numeric_limits<ext>::quiet_NaN()), 0);
    EXPECT_EQ(pTruncTo<int>(4294967298.0L), std::numeric_limits<int>::max());  // not 2
    EXPECT_EQ(pRoundTo<std::int32_t>(-2.5L), -2);
}

TEST(NumberFromText, PointFirstThenComma) {
    struct Case { const char* text; double value; bool error; };
    const Case cases[] = {
        {"7.85", 7.85, false}, {"7,85", 7.85, false}, {" -1.5 ", -1.5, false}, {"+2", 2, false},
        {"1e2", 100, false}, {"", 0, true}, {"abc", 0, true}, {"1,2,3", 0, true}, {"1.2.3", 0, true},
        {"-", 0, true}, {".5", 0.5, false}, {"5.", 5, false}, {"1,000.5", 0, true},
    };
    for (const auto& c : cases) {
        const auto n = numberFromText(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.error, c.error) << c.text;
    }
}

TEST(FormatFixed, DigitStringRoundsHalfAwayFromZero) {
    struct Case { long double v; int prec, dec; const char* want; };
    const Case cases[] = {
        {2.5L, 15, 0, "3"},           // printf would say "2"
        {0.125L, 15, 2, "0.13"},      // printf would say "0.12"
        {-0.004L, 15, 2, "0.00"},     // no minus on zero
        {-0.005L, 15, 2, "-0.01"},
        {7.8, 5, 2, "7.80"},
        {123.456L, 5, 2, "123.46"},
        {1234.567L, 5, 2, "1234.60"},  // significant digits cap, padded
        {9.995L, 15, 2, "10.00"},
        {0.0L, 15, 3, "0.000"},
        {1.0L / 3.0L, 15, 3, "0.333"},
        {-12.0L, 4, 1, "-12.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.v, c.prec, c.dec, '.'), c.want) << static_cast<double>(c.v);
    EXPECT_EQ(formatFixed(7.85L, 5, 2, ','), "7,85");
}

TEST(FormatStepped, StepsSignsAndErrors) {
    EXPECT_EQ(formatStepped(1.125, 2, 1, 0.25, true, '.'), "+1.25");
    EXPECT_EQ(formatStepped(-1.125, 2, 1, 0.25, true, ','), "-1,25");
    EXPECT_EQ(formatStepped(0.0, 2, 1, 0.25, true, '.'), "0.00");
    EXPECT_EQ(formatStepped(0.7, 1, 10, 1, false, '.'), "7.0");
    EXPECT_EQ(formatStepped("2,3", 2, 1, 0.25, false, '.'), "2.25");
    EXPECT_EQ(formatStepped("x", 2, 1, 0.25, false, '.'), "ERROR");
}

TEST(FormatStepped, PlusFollowsTheValueAndSevenDigitsAreKept) {
    // A positive value whose text rounds to zero still carries the plus.
    EXPECT_EQ(formatStepped(0.001, 2, 1, 1, true, '.'), "+0.00");
    EXPECT_EQ(formatStepped(-0.001, 2, 1, 1, true, '.'), "0.00");
    EXPECT_EQ(formatStepped(0.1, 2, 1, 0.25, true, '.'), "0.00");  // stepped to 0: no sign
    EXPECT_EQ(formatStepped(123456.789, 3, 1, 1, false, ','), "123456,800");
    EXPECT_EQ(formatStepped(12.3456789, 6, 1, 1, false, '.'), "12.345680");
}
