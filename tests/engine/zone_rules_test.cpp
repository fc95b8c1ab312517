#include <gtest/gtest.h>

#include "engine/zone_rules.h"

using namespace orva::engine;

namespace {

TScrolldaten lensWith(double dg, double r0 = 7.8) {
    TScrolldaten l;
    l.dg = dg;
    l.r0 = r0;
    return l;
}

ToricLensRecord toricWith(double dg, double rfl = 7.8, double rst = 7.4) {
    ToricLensRecord t;
    t.dg = dg;
    t.rfl = rfl;
    t.rst = rst;
    return t;
}

}  // namespace

// Each row boundary belongs to the row above; table B has its own lower rows.
TEST(ZoneTables, OpticZoneByDiameterRow) {
    struct Case { double dg, a, b, c; };
    const Case cases[] = {
        {11.0, 9.5, 9.0, 9.5}, {10.55, 9.5, 9.0, 9.5}, {10.5, 8.9, 8.5, 9.0}, {10.05, 8.9, 8.5, 9.0},
        {10.0, 8.4, 8.0, 8.5}, {9.6, 8.4, 8.0, 8.5},   {9.55, 8.4, 8.0, 8.5}, {9.5, 7.9, 7.5, 8.0},
        {9.05, 7.9, 7.5, 8.0}, {9.0, 7.4, 7.0, 7.5},   {8.55, 7.4, 7.0, 7.5}, {8.5, 6.9, 6.5, 7.0},
        {8.05, 6.9, 6.5, 7.0}, {8.0, 6.4, 6.5, 6.5},   {7.95, 6.4, 6.5, 6.5}, {7.94, 6.4, 6.0, 6.5},
        {7.55, 6.4, 6.0, 6.5}, {7.5, 5.9, 6.0, 6.0},   {7.45, 5.9, 6.0, 6.0}, {7.44, 5.9, 5.5, 6.0},
        {7.05, 5.9, 5.5, 6.0}, {7.0, 5.4, 5.5, 6.0},   {6.0, 5.4, 5.5, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dg);
        TScrolldaten a = lensWith(c.dg), b = lensWith(c.dg);
        zoneTableA(a);
        zoneTableB(b);
        ToricLensRecord ta = toricWith(c.dg), tb = toricWith(c.dg), tc = toricWith(c.dg);
        zoneTableA(ta);
        zoneTableB(tb);
        zoneTableC(tc);
        EXPECT_EQ(a.d0, c.a);
        EXPECT_EQ(ta.d0, c.a);
        EXPECT_EQ(b.d0, c.b);
        EXPECT_EQ(tb.d0, c.b);
        EXPECT_EQ(tc.d0, c.c);
        // The dependent zones: A d1 = d2 = d0 + 0.2; B d0 + 0.4 and dg - 0.8; C d1 = d2 = d0 + 0.1.
        EXPECT_DOUBLE_EQ(a.d1, c.a + 0.2);
        EXPECT_EQ(a.d2, a.d1);
        EXPECT_EQ(ta.d1, a.d1);
        EXPECT_EQ(ta.d2, a.d2);
        EXPECT_DOUBLE_EQ(b.d1, c.b + 0.4);
        EXPECT_DOUBLE_EQ(b.d2, c.dg - 0.8);
        EXPECT_EQ(tb.d2, b.d2);
        EXPECT_DOUBLE_EQ(tc.d1, c.c + 0.1);
        EXPECT_EQ(tc.d2, tc.d1);
    }
    TScrolldaten l = lensWith(9.6);
    zoneTableA(l);
    EXPECT_EQ(l.d1, 8.6);  // lands exactly on the grid value
}

TEST(ShrinkZones, CascadesInwardsOnlyWhereCrowded) {
    struct Case { double dg, d0, d1, d2, step, w0, w1, w2; };
    const Case cases[] = {
        {9.3, 8.4, 8.6, 8.6, -0.1, 8.4, 8.5, 8.5},  // d2 and d1 follow, d0 has room
        {9.3, 8.6, 8.6, 8.6, -0.1, 8.5, 8.5, 8.5},  // all three move
        {10.0, 8.0, 8.4, 8.6, -0.1, 8.0, 8.4, 8.6}, // room everywhere: nothing moves
        // Each condition looks only at its own pair: a table-A lens (d1 = d2)
        // loses the width of its second zone even where d2 stays.
        {10.0, 8.4, 8.6, 8.6, -0.1, 8.4, 8.5, 8.6},
        {9.5, 8.4, 8.6, 8.8, -0.1, 8.4, 8.6, 8.7},  // d2 moves away from d1, d1 stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dg << " " << c.d0 << " " << c.d1 << " " << c.d2);
        TScrolldaten l = lensWith(c.dg);
        l.d0 = c.d0, l.d1 = c.d1, l.d2 = c.d2;
        ToricLensRecord t = toricWith(c.dg);
        t.d0 = c.d0, t.d1 = c.d1, t.d2 = c.d2;
        shrinkZones(l, c.step);
        shrinkZones(t, c.step);
        EXPECT_DOUBLE_EQ(l.d0, c.w0);
        EXPECT_DOUBLE_EQ(l.d1, c.w1);
        EXPECT_DOUBLE_EQ(l.d2, c.w2);
        EXPECT_EQ(t.d0, l.d0);
        EXPECT_EQ(t.d1, l.d1);
        EXPECT_EQ(t.d2, l.d2);
    }
}

TEST(StandardZoneRadii, FlatMeridianSteps) {
    TScrolldaten l = lensWith(9.6, 7.8);
    standardZoneRadii(l);
    EXPECT_DOUBLE_EQ(l.r1, 8.2);
    EXPECT_DOUBLE_EQ(l.r2, 8.4);
    EXPECT_DOUBLE_EQ(l.r3, 8.6);
    ToricLensRecord t = toricWith(9.6, 7.7, 7.2);
    standardZoneRadii(t);
    EXPECT_DOUBLE_EQ(t.r1fl, 8.1);
    EXPECT_DOUBLE_EQ(t.r2fl, 8.3);
    EXPECT_DOUBLE_EQ(t.r3fl, 8.5);
    EXPECT_EQ(t.r1st, 0.0);  // the steep meridian is left to its own rule
}

// The step count of d2 is Trunc((dg - 10.2) * 5) taken in extended precision:
// dg 10.6 gives one step. Plain double arithmetic gives two there (and at 11.6,
// 12.0 ...); this table keeps the formula from being "simplified".
TEST(ReverseZoneDefaults, SecondZoneStepTable) {
    struct Case { double dg, d2; };
    const Case cases[] = {
        {10.2, 9.2},  {10.3, 9.2}, {10.4, 9.3}, {10.5, 9.3},  {10.6, 9.3},  {10.7, 9.4},  {10.8, 9.5},
        {10.9, 9.5},  {11.0, 9.6}, {11.1, 9.6}, {11.2, 9.6},  {11.3, 9.7},  {11.4, 9.8},  {11.5, 9.8},
        {11.6, 9.8},  {11.7, 9.9}, {11.8, 10.0}, {11.9, 10.0}, {12.0, 10.1},
        // Below 10.2 the count turns negative (truncated toward zero) and the
        // edge clearance dg - 0.8 takes over once d2 comes too close.
        {10.1, 9.2},  {10.0, 9.2}, {9.9, 9.1},  {9.8, 9.0},   {9.4, 8.6},
    };
    for (const auto& c : cases) {
        TScrolldaten l = lensWith(c.dg);
        reverseZoneDefaults(l, 2);
        EXPECT_DOUBLE_EQ(l.d2, c.d2) << "dg " << c.dg;
        EXPECT_EQ(l.dg, c.dg);
    }
}

TEST(ReverseZoneDefaults, SphericalModes) {
    TScrolldaten l = lensWith(9.6, 7.8);
    reverseZoneDefaults(l, 0);
    EXPECT_EQ(l.dg, 10.2);
    EXPECT_EQ(l.d0, 7.8);
    EXPECT_EQ(l.d1, 8.2);
    EXPECT_DOUBLE_EQ(l.d2, 9.2);
    EXPECT_DOUBLE_EQ(l.r1, 7.4);  // steeper than the optic zone
    EXPECT_EQ(l.r2, 7.8);
    EXPECT_DOUBLE_EQ(l.r3, 9.0);

    l = lensWith(9.0, 7.8);
    reverseZoneDefaults(l, 1);
    EXPECT_EQ(l.dg, 9.0);
    EXPECT_EQ(l.d0, 7.8);  // 9.0 - 7.8 is not below 1.2
    EXPECT_DOUBLE_EQ(l.d1, 7.9);
    EXPECT_DOUBLE_EQ(l.d2, 8.2);
    EXPECT_DOUBLE_EQ(l.r1, 7.4);

    l = lensWith(8.8, 7.8);
    l.r1 = 1, l.r2 = 2, l.r3 = 3;
    reverseZoneDefaults(l, 2);
    EXPECT_DOUBLE_EQ(l.d0, 7.6);
    EXPECT_EQ(l.r1, 1.0);  // mode 2 keeps the radii
    EXPECT_EQ(l.r3, 3.0);
}

TEST(ReverseZoneDefaults, ToricPlacesZonesFromOpticZoneAndDiameter) {
    ToricLensRecord t = toricWith(9.6, 7.8);
    reverseZoneDefaults(t, 0);
    EXPECT_EQ(t.dg, 9.6);
    EXPECT_DOUBLE_EQ(t.r1fl, 7.4);
    EXPECT_EQ(t.r2fl, 7.8);
    EXPECT_DOUBLE_EQ(t.r3fl, 9.0);
    EXPECT_EQ(t.d0, 7.8);
    EXPECT_DOUBLE_EQ(t.d1, 8.2);
    EXPECT_DOUBLE_EQ(t.d2, 8.6);

    t = toricWith(9.0, 7.8);
    reverseZoneDefaults(t, 1);
    EXPECT_EQ(t.dg, 10.2);
    EXPECT_EQ(t.r1fl, 0.0);  // mode 1 sets the diameter, not the radii
    EXPECT_EQ(t.d0, 7.8);
    EXPECT_DOUBLE_EQ(t.d2, 9.2);

    t = toricWith(8.8, 7.8);
    reverseZoneDefaults(t, 2);
    EXPECT_DOUBLE_EQ(t.d0, 7.6);
    EXPECT_DOUBLE_EQ(t.d1, 8.0);
    EXPECT_DOUBLE_EQ(t.d2, 7.8);
}

// Reference values from an independent double-precision evaluation of the
// construction (cornea point less clearance at dg, lens point at d1).
TEST(KovaSecondRadius, CircleThroughLensAndCorneaPoint) {
    EXPECT_NEAR(kovaSecondRadius(0.3, 9.6, 8.6, 8.2, 8.3, 7.8), 9.531698266431114, 1e-6);
    EXPECT_NEAR(kovaSecondRadius(0.45, 9.6, 8.6, 8.2, 8.25, 7.75), 10.013879618613437, 1e-6);
    EXPECT_NEAR(kovaSecondRadius(0.3, 10.0, 9.0, 8.6, 8.3, 7.8), 9.471137152449717, 1e-6);
    // A falling chord (D <= 0) takes the fixed -100 instead of dividing.
    EXPECT_NEAR(kovaSecondRadius(0.3, 11.6, 10.6, 10.2, 5.25, 5.25), 554.9445450907903, 1e-5);
}

// The same construction evaluated by the extended-arithmetic rule, written
// out independently: the model height at g + 0.01 takes its semi-chord as a
// stored double. Keeping that sum extended moves r2 by 300 units in the last
// place (9.531698266430633).
TEST(KovaSecondRadius, FollowsTheExtendedArithmeticExactly) {
    EXPECT_EQ(kovaSecondRadius(0.3, 9.6, 8.6, 8.2, 8.3, 7.8), 9.53169826643116);
}

TEST(KovaZoneDefaults, NAndFVariants) {
    TScrolldaten n = lensWith(9.6, 7.8);
    kovaZoneDefaults(n, false);
    EXPECT_DOUBLE_EQ(n.d0, 8.2);
    EXPECT_DOUBLE_EQ(n.d1, 8.6);
    EXPECT_EQ(n.eps, 0.3);
    EXPECT_EQ(n.r0, 7.8);
    EXPECT_DOUBLE_EQ(n.r1, 8.3);
    EXPECT_NEAR(n.r2, 9.531698266431114, 1e-6);

    TScrolldaten f = lensWith(9.6, 7.8);
    kovaZoneDefaults(f, true);
    EXPECT_EQ(f.eps, 0.45);
    EXPECT_DOUBLE_EQ(f.r0, 7.75);
    EXPECT_DOUBLE_EQ(f.r1, 8.25);
    EXPECT_NEAR(f.r2, 10.013879618613437, 1e-6);

    ToricLensRecord t = toricWith(9.6, 7.8, 7.3);
    kovaZoneDefaults(t, true);
    EXPECT_DOUBLE_EQ(t.rfl, 7.75);
    EXPECT_DOUBLE_EQ(t.rst, 7.25);
    EXPECT_DOUBLE_EQ(t.r1fl, 8.25);
    EXPECT_DOUBLE_EQ(t.r1st, 7.75);
    EXPECT_DOUBLE_EQ(t.d0, 8.2);
    EXPECT_DOUBLE_EQ(t.d1, 8.6);
    EXPECT_EQ(t.r2fl, f.r2);  // each meridian like a spherical lens of its radius
    EXPECT_EQ(t.r2st, kovaSecondRadius(0.45, 9.6, t.d1, t.d0, t.r1st, t.rst));
}

TEST(ZrToricFromSpherical, ZonesGoThroughTheSphericalRecord) {
    TScrolldaten s = lensWith(9.6, 7.8);
    ToricLensRecord t = toricWith(10.0, 7.7, 7.2);
    zrToricFromSpherical(s, t, true);
    EXPECT_EQ(s.dg, 10.0);
    EXPECT_DOUBLE_EQ(s.d0, 7.9);  // table A 8.4, less 0.5
    EXPECT_DOUBLE_EQ(s.d1, 8.3);
    EXPECT_DOUBLE_EQ(s.d2, 9.2);
    EXPECT_DOUBLE_EQ(s.r1, 8.2);
    EXPECT_DOUBLE_EQ(s.r3, 8.6);
    EXPECT_DOUBLE_EQ(t.r1fl, 8.1);
    EXPECT_DOUBLE_EQ(t.r2fl, 8.3);
    EXPECT_DOUBLE_EQ(t.r3fl, 8.5);
    EXPECT_EQ(t.d0, s.d0);
    EXPECT_EQ(t.d1, s.d1);
    EXPECT_EQ(t.d2, s.d2);

    s = lensWith(10.6, 7.8);
    t = toricWith(10.0, 7.7, 7.2);
    zrToricFromSpherical(s, t, false);
    EXPECT_EQ(s.dg, 10.6);
    EXPECT_EQ(t.dg, 10.0);  // the toric diameter is not touched
    EXPECT_DOUBLE_EQ(t.d0, 9.0);
    EXPECT_DOUBLE_EQ(t.d1, 9.4);
    EXPECT_DOUBLE_EQ(t.d2, 9.8);
}

TEST(AxisAndVariant, Boundaries) {
    struct Case { double axis; bool horizontal; };
    const Case cases[] = {
        {0, true},     {45, true},     {45.1, false}, {90, false},   {134.9, false}, {135, true},
        {180, true},   {225, true},    {225.1, false}, {270, false}, {314.9, false}, {315, true}, {360, true},
    };
    for (const auto& c : cases) EXPECT_EQ(horizontalFlatAxis(c.axis), c.horizontal) << c.axis;
    EXPECT_FALSE(isVariantF(0.501));
    EXPECT_TRUE(isVariantF(0.5011));
    EXPECT_FALSE(isVariantF(0.45));
}

TEST(ToricAdvice, DeviceFigureElseCornealToricityByAxis) {
    struct Case { double ra, rb, axis, v; int want; };
    const Case cases[] = {
        {7.8, 7.8, 0, 40, 1},      // the device's figure decides regardless of the radii
        {7.9, 7.0, 90, 38.5, 0},
        {7.8, 7.8, 0, 46, 2},
        {7.8, 7.8, 0, 45.999, 1},
        {7.9, 7.0, 0, -1, 0},       // -1 counts as delivered
        {7.9, 7.5, 0, -2, 1},       // dR 0.4, flat axis horizontal
        {7.9, 7.5, 90, -2, 2},      // the same toricity against the rule
        {7.5, 7.9, 170, -2, 1},     // order of the radii does not matter; 170 folds to 10
        {7.9, 7.3, 180, -2, 2},
        {7.8, 7.5, 100, -2, 1},     // folds to 80: vertical class, dR 0.3
        {7.8, 7.6, 100, -2, 0},
        {7.8, 7.5, 135, -2, 0},     // folds to 45: still horizontal
        {7.8, 7.5, 226, -2, 1},     // folds to 46
        {7.8, 7.8, 90, -2, 0},
    };
    for (const auto& c : cases) {
        TRadSatz cornea{};
        cornea[rad::centralA] = c.ra;
        cornea[rad::centralB] = c.rb;
        cornea[rad::flatAxis] = c.axis;
        cornea[rad::toricity] = c.v;
        EXPECT_EQ(toricAdvice(cornea), c.want) << c.ra << "/" << c.rb << " axis " << c.axis << " v " << c.v;
    }
}
