/*
 * Exercises proposeFourZone and proposeFourZoneKC, which fill a ToricLensRecord, and partly the
 * TScrolldaten passed beside it, from a TRadSatz of corneal values. Fixed keratoconic, regular,
 * toric and oblate corneas are run through both functions. The results are compared either with
 * fixed numbers or with what proposeSpherical and proposeToric give on the same cornea, so the
 * tests pin which of those proposals the four-zone lens starts from. With the trailing integer at
 * 3, the radii already on the record are adjusted rather than proposed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/cornea_model.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"

using namespace orva::engine;

namespace {

// Steep, strongly toric cornea; its ninth value, 100, comes back as t.axisCopy and makes
// proposeFourZoneKC report a non-horizontal lens.
TRadSatz keratoconusCornea() {
    return {6.40, 5.85, 6.90, 6.30, 7.10, 6.20, 11.5, -1, 100, -2, -1, -11, -11, -11, -11};
}
// Almost spherical cornea, so proposeFourZone is expected to take the ZR spherical proposal for
// both meridians.
TRadSatz regularCornea() {
    return {7.8, 7.7, 8.0, 7.9, 8.1, 7.95, 11.8, -1, 175, -2, -1, -11, -11, -11, -11};
}
// 0.6 mm toricity, flat meridian horizontal.
TRadSatz toricCornea() {
    // The first two values differ by 0.6, enough for the back-toric proposal to be chosen.
    return {8.0, 7.4, 8.3, 7.6, 8.35, 7.65, 12.0, -1, 0, -2, -1, -11, -11, -11, -11};
}
// Flatter centre than periphery, as after refractive surgery.
TRadSatz oblateCornea() {
    // Central values flatter than the later ones, which yields negative quadrant eccentricities
    // when they are allowed.
    return {8.4, 8.3, 8.1, 8.0, 8.2, 8.3, 11.8, -1, 10, -2, -1, -11, -11, -11, -11};
}

// Stage value 6 lies above 3, so proposeFourZoneKC builds the F zones; the second test in
// ProposeFourZoneKC sets 3 to get the N zones.
TScrolldaten keratoconusLens(const TRadSatz& cornea) {
    TScrolldaten s;
    s.epshh = meanEccentricity(cornea);
    s.kerazahl = 6;  // stage "2-3"
    return s;
}

// Each asw field must equal its eccentricity times ten, rounded half away from zero by
// std::lround: 0.6 gives 6 and -0.3 gives -3.
void expectQuadrants(const ToricLensRecord& t, std::array<double, 4> eps) {
    EXPECT_DOUBLE_EQ(t.eps, eps[0]);
    EXPECT_DOUBLE_EQ(t.eps2, eps[1]);
    EXPECT_DOUBLE_EQ(t.eps3, eps[2]);
    EXPECT_DOUBLE_EQ(t.eps4, eps[3]);
    EXPECT_EQ(t.asw1, std::lround(eps[0] * 10));
    EXPECT_EQ(t.asw2, std::lround(eps[1] * 10));
    EXPECT_EQ(t.asw3, std::lround(eps[2] * 10));
    EXPECT_EQ(t.asw4, std::lround(eps[3] * 10));
}

}  // namespace

TEST(ProposeFourZone, KeratoconusSample) {
    const TRadSatz cornea = keratoconusCornea();
    ToricLensRecord t;
    TScrolldaten s = keratoconusLens(cornea);
    // The fifth argument is true only for this keratoconus cornea, and the iris-derived 9.2 is
    // then written back into s.dg as well as t.dg.
    proposeFourZone(cornea, t, s, false, true, 0);
    EXPECT_EQ(s.dg, 9.2);
    EXPECT_DOUBLE_EQ(s.r0, 6.15);
    // Both meridians get the same r0, so the lens starts out rotationally symmetric.
    EXPECT_EQ(t.rfl, s.r0);
    EXPECT_EQ(t.rst, s.r0);
    EXPECT_EQ(t.dg, 9.2);
    EXPECT_EQ(t.d0, 4.0);  // small enough for the steep radius
    EXPECT_EQ(t.ovalzone, 0.5);
    EXPECT_EQ(t.axisCopy, 100);
    // One central radius (the mean, 6.125) for all quadrants of a rotationally symmetric lens.
    expectQuadrants(t, {1.0, 0.6, 1.1, 0.4});
    // Both lift-off radii from 6.5 at least.
    EXPECT_EQ(t.lor1, 9.0);
    EXPECT_EQ(t.lor2, 9.0);
    // Quadrants 3 and 4 repeat the lift-off radii of quadrants 1 and 2.
    EXPECT_EQ(t.lor3, t.lor1);
    EXPECT_EQ(t.lor4, t.lor2);
}

TEST(ProposeFourZone, CorneaChoosesBetweenSphericalAndToricStart) {
    // Little toricity: the ZR proposal's r0 for both meridians.
    {
        const TRadSatz cornea = regularCornea();
        ToricLensRecord t;
        TScrolldaten s;
        // A negative dg on input is replaced by 9.6 from the iris value.
        s.dg = -4;
        TScrolldaten expected = s;
        int family = FamilyPage::zr;
        // The ZR spherical proposal, run on a copy, gives the r0 that both meridians must take.
        proposeSpherical(cornea, expected, 0, false, family);
        proposeFourZone(cornea, t, s, false, false, 0);
        EXPECT_EQ(t.dg, 9.6);  // from the iris
        EXPECT_EQ(t.rfl, expected.r0);
        EXPECT_EQ(t.rst, expected.r0);
        expectQuadrants(t, {0.6, 0.5, 0.7, 0.5});  // all on the mean radius 7.75
    }
    // 0.6 mm toricity: the back-toric proposal, each quadrant on its own meridian's radius.
    {
        const TRadSatz cornea = toricCornea();
        ToricLensRecord t;
        TScrolldaten s;
        ToricLensRecord expected;
        expected.dg = 9.6;
        expected.ovalzone = 0.5;
        expected.d0 = 7.0;
        int family = FamilyPage::pemtro;
        // The reference toric proposal needs dg, ovalzone and d0 set first; proposeFourZone must
        // reach the same rfl and rst from an empty record.
        proposeToric(cornea, expected, 0, false, family);
        proposeFourZone(cornea, t, s, false, false, 0);
        EXPECT_EQ(t.rfl, expected.rfl);
        EXPECT_EQ(t.rst, expected.rst);
        // The tolerance covers the rounding error of subtracting two doubles that should differ by
        // exactly 0.3.
        EXPECT_GE(t.rfl - t.rst, 0.3 - 1e-12);
        expectQuadrants(t, {0.6, 0.6, 0.7, 0.6});
    }
}

TEST(ProposeFourZone, NegativeQuadrantsOnlyWhenAllowed) {
    const TRadSatz cornea = oblateCornea();
    ToricLensRecord t;
    TScrolldaten s;
    s.dg = -4;
    proposeFourZone(cornea, t, s, false, false, 0);
    expectQuadrants(t, {0, 0, 0, 0});
    // Both records are reset so that the second run differs from the first only in the flag that
    // allows negative quadrants; even then the fourth quadrant stays 0.
    t = ToricLensRecord{};
    s = TScrolldaten{};
    s.dg = -4;
    proposeFourZone(cornea, t, s, true, false, 0);
    expectQuadrants(t, {-0.3, -0.4, -0.2, 0});
}

// Type 3 runs no proposal: the radii given are shaped by the difference
// limits, the optic zone rule and the lift-off rounding alone.
TEST(ProposeFourZone, RadiusLimitsOpticZoneAndLiftOff) {
    // Each case gives the input radii and flat axis, then the expected steep radius, the first two
    // lift-off radii and the optic zone d0.
    struct Case { double rfl, rst, axis, wantRst, lor1, lor2, d0; };
    const Case cases[] = {
        {7.5, 7.0, 0, 7.0, 10.0, 9.5, 5.8},     // d0 7.0 shrinks to 5.8 on rst 7.0
        {7.5, 7.0, 90, 7.0, 9.5, 10.0, 5.8},    // vertical flat axis swaps the lift-offs
        {7.5, 7.35, 0, 7.2, 10.0, 9.75, 5.9},   // at least 0.3 apart
        {10.0, 7.5, 0, 8.0, 12.5, 10.5, 6.6},   // at most 2 apart; G at most 10
        {10.5, 8.5, 0, 8.5, 12.5, 11.0, 7.0},   // exactly 2 stays
        {7.125, 6.0, 0, 6.0, 9.5, 9.0, 4.9},    // quarter steps tie to even; F at least 6.5
        {7.3, 7.3, 0, 7.3, 9.75, 9.75, 6.0},    // equal radii stay equal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rfl << "/" << c.rst << " axis " << c.axis);
        TRadSatz cornea = regularCornea();
        // Only the flat axis varies between cases; every other corneal value stays as in
        // regularCornea.
        cornea[rad::flatAxis] = c.axis;
        ToricLensRecord t;
        t.rfl = c.rfl;
        t.rst = c.rst;
        t.dg = 9.6;
        TScrolldaten s;
        proposeFourZone(cornea, t, s, false, false, 3);
        // Type 3 never touches rfl or dg; only rst is pulled into the allowed difference.
        EXPECT_EQ(t.rfl, c.rfl);
        EXPECT_DOUBLE_EQ(t.rst, c.wantRst);
        EXPECT_DOUBLE_EQ(t.lor1, c.lor1);
        EXPECT_DOUBLE_EQ(t.lor2, c.lor2);
        // d0 comes from arithmetic on the radii, so it is compared with a tolerance.
        EXPECT_NEAR(t.d0, c.d0, 1e-9);
        EXPECT_EQ(t.dg, 9.6);
    }
}

TEST(ProposeFourZoneKC, KeratoconusRingsFromTheConeFreeProposal) {
    const TRadSatz cornea = keratoconusCornea();
    ToricLensRecord t;
    TScrolldaten s = keratoconusLens(cornea);
    // horizontal is an in/out flag; the call overwrites it from the corneal axis, here 100, so it
    // comes back false.
    bool horizontal = true;
    proposeFourZoneKC(cornea, t, s, horizontal, true, 0, 0);
    EXPECT_EQ(t.dg, 9.2);
    EXPECT_EQ(s.dg, 9.2);
    EXPECT_DOUBLE_EQ(t.rfl, 6.15);
    EXPECT_DOUBLE_EQ(t.rst, 6.15);
    // Stage above 3: the F zones of the keratoconus lens.
    EXPECT_DOUBLE_EQ(t.d0, 5.9);
    EXPECT_DOUBLE_EQ(t.d1, 6.6);
    EXPECT_DOUBLE_EQ(t.d2, 8.0);
    EXPECT_FALSE(horizontal);  // axis 100
    // All four quadrants of a ring hold one radius, since this keratoconus proposal has rfl equal
    // to rst.
    const double rings[3] = {7.15, 8.2, 9.2};
    for (std::size_t k = 0; k < 3; ++k)
        for (double r : t.zr4Radii[k]) EXPECT_DOUBLE_EQ(r, rings[k]) << "ring " << k + 1;

    s = keratoconusLens(cornea);
    s.kerazahl = 3;  // N zones
    t = ToricLensRecord{};
    proposeFourZoneKC(cornea, t, s, horizontal, true, 0, 0);
    EXPECT_DOUBLE_EQ(t.r3fl, 8.6);
    EXPECT_DOUBLE_EQ(t.d2, 8.2);
}

TEST(ProposeFourZoneKC, ToricFromTheCornealMeridians) {
    const TRadSatz cornea = toricCornea();
    ToricLensRecord t;
    TScrolldaten s;
    bool horizontal = false;
    // horizontal goes in false and must come back true, because this cornea's axis value is 0.
    proposeFourZoneKC(cornea, t, s, horizontal, false, 1, 0);
    EXPECT_EQ(t.dg, 9.6);
    EXPECT_DOUBLE_EQ(t.rfl, 8.1);
    EXPECT_DOUBLE_EQ(t.rst, 7.65);  // 80 % of 0.6 in whole 0.05 steps
    EXPECT_DOUBLE_EQ(t.d0, 7.9);
    EXPECT_DOUBLE_EQ(t.d1, 8.3);
    EXPECT_DOUBLE_EQ(t.d2, 8.8);
    EXPECT_TRUE(horizontal);
    // Quadrants 1 and 3 carry the flat ring radius and 2 and 4 the steep one, as the flat meridian
    // lies horizontal.
    const std::array<double, 4> want[3] = {{8.5, 8.0, 8.5, 8.0}, {8.7, 8.15, 8.7, 8.15}, {8.9, 8.35, 8.9, 8.35}};
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(t.zr4Radii[k][j], want[k][j]) << k << "," << j;
}

TEST(ProposeFourZoneKC, RingsOnlyKeepTheRadiiAndFollowTheAxis) {
    for (double axis : {0.0, 90.0}) {
        SCOPED_TRACE(axis);
        TRadSatz cornea = regularCornea();
        cornea[rad::flatAxis] = axis;
        ToricLensRecord t;
        // The comma operator sets the three fields in turn.
        t.rfl = 7.8, t.rst = 7.3, t.dg = 9.6;
        TScrolldaten s;
        s.dg = 9.6;
        bool horizontal = false;
        // With the last argument 3, rfl and rst as given are kept and only the rings are built.
        proposeFourZoneKC(cornea, t, s, horizontal, false, 0, 3);
        EXPECT_EQ(t.rfl, 7.8);
        EXPECT_EQ(t.rst, 7.3);
        EXPECT_EQ(horizontal, axis == 0.0);
        const double fl[3] = {8.2, 8.4, 8.6}, stp[3] = {7.65, 7.8, 7.95};
        for (std::size_t k = 0; k < 3; ++k) {
            // Which radius quadrant 0 carries follows horizontal: with axis 0 the flat radii come
            // first, with 90 the steep ones.
            const double first = horizontal ? fl[k] : stp[k];
            const double second = horizontal ? stp[k] : fl[k];
            EXPECT_DOUBLE_EQ(t.zr4Radii[k][0], first);
            EXPECT_DOUBLE_EQ(t.zr4Radii[k][1], second);
            EXPECT_DOUBLE_EQ(t.zr4Radii[k][2], first);
            EXPECT_DOUBLE_EQ(t.zr4Radii[k][3], second);
        }
    }
}
