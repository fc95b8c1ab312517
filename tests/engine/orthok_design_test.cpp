#include <gtest/gtest.h>

#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/corneal_profile.h"
#include "engine/numbers.h"
#include "engine/orthok_design.h"

using namespace orva::engine;

namespace {

TRadSatz cornea(double rA, double rB, double ecc, double iris = 12.0, double axis = 0.0) {
    TRadSatz c{};
    c[rad::centralA] = rA;
    c[rad::centralB] = rB;
    c[rad::periphA1] = c[rad::periphA2] = rA;
    c[rad::periphB1] = c[rad::periphB2] = rB;
    c[rad::iris] = iris;
    c[rad::flatAxis] = axis;
    for (int k = 0; k < 4; ++k) c[static_cast<std::size_t>(rad::eccA1 + k)] = ecc;
    return c;
}

SagProfile eyeModel(const TRadSatz& c) {
    SagProfile p{};
    buildModelProfile(!flatAxisHorizontal(c[rad::flatAxis]), scleralDataFromModel(c, "", ""), p);
    return p;
}

// A fresh lumaNox lens as the type selection leaves it.
TScrolldaten freshLens(double dpt) {
    TScrolldaten l;
    l.dpt = dpt;
    l.eps = -1;
    return l;
}

// The lens designed on `c` with its eye-model profile.
TScrolldaten designed(const TRadSatz& c, double dpt, bool aspheric, Messages* messages = nullptr) {
    TScrolldaten l = freshLens(dpt);
    auto m = orthoKDesign(c, l, true, eyeModel(c), false, aspheric, false);
    if (messages) *messages = m;
    return l;
}

}  // namespace

TEST(OrthoK, OpticZoneRadiusFromTheWantedCorrection) {
    EXPECT_EQ(r0FromTarget(cornea(7.8, 7.6, 0.5), -3.0), 8.55);
    EXPECT_EQ(r0FromTarget(cornea(7.6, 7.8, 0.5), -3.0), 8.55);  // the flatter radius counts
    EXPECT_EQ(r0FromTarget(cornea(7.8, 7.6, 0.5), 0.0), 7.95);    // 0.75 dpt over-correction
    EXPECT_EQ(r0ForMaxCorrection(cornea(7.8, 7.6, 0.5)), r0FromTarget(cornea(7.8, 7.6, 0.5), -4.5));
    EXPECT_EQ(r0ForMaxCorrection(cornea(7.8, 7.6, 0.5)), 8.9);
}

TEST(OrthoK, ReverseZoneTooSteep) {
    struct Case {
        double r0, r1, d1;
        bool tooSteep;
    } cases[] = {
        {8.6, 6.0, 7.3, true},    // 2.6 steeper than the optic zone
        {8.5, 6.0, 7.3, false},   // exactly 2.5 is allowed
        {8.6, 7.0, 7.3, false},   // meets the optic zone at 58.6 degrees
        {6.0, 4.3, 7.3, true},    // 32 degrees: too steep an angle
        {0.1, 0.05, 0.01, true},  // no reverse zone at all
        {6.0, 3.6, 7.3, true},    // d1 wider than the zone's sphere
    };
    for (const Case& c : cases) EXPECT_EQ(r1TooSteep(c.r0, c.r1, c.d1), c.tooSteep) << c.r0 << " " << c.r1;
}

TEST(OrthoK, NewDesignDefaultsFollowTheIris) {
    struct Case {
        double iris;
        double dg, d0, d1, d2, rb;
    } cases[] = {
        {12.0, 11.0, 6.9, 8.1, 9.1, 12.0},
        {12.5, 11.5, 7.4, 8.6, 9.6, 12.5},
        {10.0, 9.6, 5.5, 6.7, 7.7, 12.0},   // small iris: the standard 9.6
        {13.6, 12.0, 7.9, 9.1, 10.1, 12.5}, // at most 12.0
        {11.27, 10.3, 6.2, 7.4, 8.4, 12.0}, // 10.27 goes to the 0.1 grid
    };
    for (const Case& c : cases) {
        const TScrolldaten l = designed(cornea(7.8, 7.7, 0.5, c.iris), -2.0, false);
        EXPECT_EQ(l.dg, c.dg) << c.iris;
        EXPECT_NEAR(l.d0, c.d0, 1e-12) << c.iris;
        EXPECT_NEAR(l.d1, c.d1, 1e-12) << c.iris;
        EXPECT_NEAR(l.d2, c.d2, 1e-12) << c.iris;
        EXPECT_EQ(l.bb, 0.6);
        EXPECT_EQ(l.rb, c.rb) << c.iris;
        EXPECT_EQ(l.eps, 0.4);  // -1 asks for the standard aspheric optic zone
        EXPECT_EQ(l.asw, 4);
    }
    // The aspheric periphery runs to the edge.
    EXPECT_EQ(designed(cornea(7.8, 7.7, 0.5), -2.0, true).d2, 11.0);
}

TEST(OrthoK, PeripheralAsValueDefaultsFromTheCorneaWithinItsRange) {
    struct Case {
        double ecc, epsper;
    } cases[] = {{0.5, 0.6}, {0.0, 0.3}, {0.95, 0.9}, {0.33, 0.4}};
    for (const Case& c : cases) {
        const TScrolldaten l = designed(cornea(7.8, 7.7, c.ecc), -2.0, false);
        EXPECT_EQ(l.epshh, meanEccentricity(cornea(7.8, 7.7, c.ecc)));
        EXPECT_EQ(l.epsper, c.epsper) << c.ecc;
    }
}

TEST(OrthoK, CentralAsValueLandsOnItsGrid) {
    struct Case {
        double eps, rounded;
        int asw;
    } cases[] = {{0.45, 0.4, 4}, {0.39, 0.4, 4}, {-0.25, -0.2, -2}, {-0.31, -0.3, -3}, {-0.39, -0.4, -4}, {0.0, 0.0, 0}};
    for (const Case& c : cases) {
        TScrolldaten l = freshLens(-2.0);
        l.eps = c.eps;
        const TRadSatz k = cornea(7.8, 7.7, 0.5);
        orthoKDesign(k, l, true, eyeModel(k), false, false, false);
        EXPECT_EQ(l.eps, c.rounded) << c.eps;
        EXPECT_EQ(l.asw, c.asw) << c.eps;
    }
}

TEST(OrthoK, OpticZoneShrinksUntilTheReverseZoneCanBeMade) {
    // A strong correction on an average cornea: the default 6.9 mm optic zone
    // would need a reverse zone too steep to make.
    const TRadSatz k = cornea(7.8, 7.7, 0.0);
    Messages messages;
    const TScrolldaten l = designed(k, -4.5, false, &messages);
    EXPECT_LT(l.d0, 6.85);
    EXPECT_GT(l.d0, 4.01);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(r1TooSteep(l.r0, roundTo005(l.r1), l.d1));
    // One step wider the reverse zone to the same touch-down point was too steep.
    TScrolldaten wider = l;
    wider.d0 = st(l.d0 + 0.1L);
    wider.scht = st(profileSagAt(k, eyeModel(k), l.d1).flat + 0.007L);
    refitR1AfterD0(wider);
    EXPECT_TRUE(r1TooSteep(l.r0, roundTo005(wider.r1), l.d1));
}

TEST(OrthoK, ReverseZoneThatStaysTooSteepIsReportedAndKept) {
    // An optic zone radius far flatter than the cornea: no optic zone helps.
    const TRadSatz k = cornea(7.8, 7.7, 0.5);
    TScrolldaten l = freshLens(-2.0);
    l.r0 = 11.5;
    const auto messages = orthoKDesign(k, l, true, eyeModel(k), false, false, true);
    EXPECT_EQ(l.r0, 11.5);
    EXPECT_NEAR(l.d0, 4.0, 1e-9);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, "EXtx42");
    EXPECT_EQ(messages[0].german, "r1 zu klein - Fertigung nicht möglich");
    EXPECT_GT(l.r1, 0.0);  // the geometry is still calculated
}

TEST(OrthoK, EdgeClearanceFlattensTheAlignmentZoneStepByStep) {
    // With the aspheric periphery the alignment zone starts at the measured
    // radius of the flat meridian at d1; each step flattens it by 0.05 until
    // the lens edge no longer stands off the cornea by more than 0.007 mm.
    int stepped = 0;
    for (double r : {6.5, 7.0, 9.2})
        for (double ecc : {-0.8, 0.0}) {
            const TRadSatz k = cornea(r, r - 0.1, ecc);
            const SagProfile p = eyeModel(k);
            const TScrolldaten l = designed(k, -4.5, true);
            const double start = meridianRadiusAt(true, l.d1, p, l, k[0]);
            const double steps = (l.r2 - start) / 0.05;
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
            EXPECT_GE(steps, 0.0);
            EXPECT_LE(steps, 7.0);
            if (std::round(steps) > 0 && std::round(steps) < 7) {
                ++stepped;
                EXPECT_LE(l.scht2 - l.HHST.schtd2f, 0.007);
                TScrolldaten before = l;
                before.r2 = st(l.r2 - 0.05L);
                orthoKDesign(k, before, false, p, true, true, false);
                EXPECT_GT(before.scht2 - before.HHST.schtd2f, 0.007) << r << " " << ecc;
            }
        }
    EXPECT_GT(stepped, 2);
}

TEST(OrthoK, EdgeClearanceGivesUpAfterSevenSteps) {
    // A profile without heights: the cornea seems to lie at 0 everywhere, so the
    // edge always stands off; r2 is flattened 7 times and no more. The zones
    // come from the cornea model, r3 stays 11.0 for a low peripheral AS value.
    const TRadSatz k = cornea(7.8, 7.7, 0.05);
    const SagProfile flat{};
    TScrolldaten l = freshLens(-2.0);
    orthoKDesign(k, l, true, flat, false, false, false);
    l.epsper = 0.2;
    orthoKDesign(k, l, false, flat, false, false, false);
    ASSERT_EQ(l.epsper, 0.2);
    const double modelR2 = roundTo005(modelRadiusAt(st((l.d1 + static_cast<ext>(l.d2)) / 4.0L), l.epshh, 7.8));
    EXPECT_NEAR(l.r2, modelR2 + 0.35, 1e-9);
    EXPECT_EQ(l.r3, 11.0);
    EXPECT_GT(l.scht2 - l.HHST.schtd2f, 0.007);
}

TEST(OrthoK, LensSagittasFollowTheZones) {
    const TRadSatz k = cornea(7.8, 7.6, 0.5);
    const SagProfile p = eyeModel(k);
    const TScrolldaten l = designed(k, -2.0, false);
    // The lens touches down 7 microns above the cornea at d1.
    EXPECT_NEAR(l.scht, profileSagAt(k, p, l.d1).flat + 0.007, 1e-12);
    EXPECT_EQ(l.HHST.schtd1f, profileSagAt(k, p, l.d1).flat);
    EXPECT_EQ(l.HHST.schtd1s, profileSagAt(k, p, l.d1).steep);
    EXPECT_EQ(l.schtd0, modelSag(l.d0, l.eps, l.r0));
    EXPECT_GT(l.scht3, l.scht2);
    EXPECT_GT(l.scht2, l.scht);
    // Recomputing only the sagittas leaves the geometry and the result alone.
    TScrolldaten again = l;
    EXPECT_TRUE(orthoKDesign(k, again, true, p, true, false, false).empty());
    EXPECT_EQ(again, l);
}

TEST(OrthoKToric, AutomaticOvalTakesTheFirstZoneThatCanBeMade) {
    struct Case {
        double rA, rB, ecc, iris, dpt;
    } cases[] = {
        {7.05, 6.21, 0.11, 12.4, -0.5},
        {8.11, 7.85, 0.62, 12.0, -0.5},
        {7.21, 6.37, 0.57, 11.1, -3.0},
        {8.22, 7.75, 0.03, 11.0, -3.0},
    };
    int steppedCases = 0;
    for (const Case& c : cases) {
        const TRadSatz k = cornea(c.rA, c.rB, c.ecc, c.iris);
        const SagProfile p = eyeModel(k);
        const TScrolldaten start = designed(k, c.dpt, true);
        auto run = [&](int code, ToricLensRecord& t, Messages& messages) {
            TScrolldaten l = start;
            messages = orthoKToricDesign(k, l, t, true, p, code, false, true, true, false);
            return code;
        };
        ToricLensRecord chosen;
        Messages messages;
        const int code = run(-1, chosen, messages);
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 3);
        const double ovals[4] = {0.0, 0.5, 1.0, 1.5};
        EXPECT_EQ(chosen.ovalzone, ovals[code]);
        for (int earlier = 0; earlier < code; ++earlier) {
            ToricLensRecord t;
            Messages m;
            EXPECT_EQ(run(earlier, t, m), earlier);
            EXPECT_TRUE(r1TooSteep(t.rst, roundTo005(t.r1st), st(start.d1 - ovals[earlier]))) << earlier;
        }
        const bool made = !r1TooSteep(chosen.rst, roundTo005(chosen.r1st), st(start.d1 - ovals[code]));
        EXPECT_TRUE(made || code == 3);
        EXPECT_EQ(messages.empty(), made);
        if (!made) {
            EXPECT_EQ(messages.back().id, "EXtx41");
        }
        // A chosen zone is taken as it is.
        ToricLensRecord fixed;
        Messages m;
        EXPECT_EQ(run(code, fixed, m), code);
        EXPECT_EQ(fixed.r1st, chosen.r1st);
        if (code > 0) ++steppedCases;
    }
    EXPECT_GT(steppedCases, 0);
}

TEST(OrthoKToric, SteepMeridianSagittasAndClearance) {
    const TRadSatz k = cornea(7.9, 7.5, 0.4);
    const SagProfile p = eyeModel(k);
    TScrolldaten l = designed(k, -1.0, true);
    ToricLensRecord t;
    t.eps3 = -1;
    int code = 0;
    const auto messages = orthoKToricDesign(k, l, t, false, p, code, false, true, false, false);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t.rfl, l.r0);
    EXPECT_EQ(t.rst, l.r0);
    EXPECT_EQ(t.eps3, 0.5);  // steep meridian eccentricity 0.4 + 0.1
    // The steep meridian sits deeper: its lens sagittas exceed the flat ones.
    EXPECT_GT(t.afterAxis[0], l.scht);
    EXPECT_EQ(t.afterAxis[2], modelSag(l.d0, l.eps, l.r0));
    EXPECT_GT(t.afterAxis[3], t.afterAxis[1]);
    EXPECT_LE(t.afterAxis[1] - l.HHST.schtd2s, -0.003 + 1e-12);
    EXPECT_EQ(l.HHST.schtd0s, profileSagAt(k, p, l.d0).steep);
}

TEST(OrthoKToric, BothMessagesInOrder) {
    // An optic zone radius far flatter than the cornea in both meridians.
    const TRadSatz k = cornea(7.8, 6.8, 0.5);
    TScrolldaten l = designed(k, -2.0, false);
    l.r0 = 11.5;
    ToricLensRecord t;
    int code = 0;
    const auto messages = orthoKToricDesign(k, l, t, false, eyeModel(k), code, false, false, true, false);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (Message{"EXtx42", "r1 zu klein"}));
    EXPECT_EQ(messages[1], (Message{"EXtx41", "r1st zu klein"}));
}

TEST(OrthoKRefit, ChangingD0KeepsTheSagittaAtD1) {
    const TRadSatz k = cornea(7.9, 7.5, 0.4);
    const SagProfile p = eyeModel(k);
    TScrolldaten l = designed(k, -2.0, true);
    ToricLensRecord t;
    int code = 0;
    orthoKToricDesign(k, l, t, false, p, code, false, true, false, false);
    const double scht = l.scht, steepAtD1 = t.afterAxis[0];
    for (double step : {-0.3, 0.2}) {
        TScrolldaten moved = l;
        ToricLensRecord mt = t;
        moved.d0 = st(l.d0 + static_cast<ext>(step));
        refitR1stAfterD0(moved, mt);
        EXPECT_NE(moved.r1, l.r1);
        int c = code;
        orthoKToricDesign(k, moved, mt, false, p, c, true, true, false, false);
        EXPECT_NEAR(moved.scht, scht, 1e-12) << step;
        EXPECT_NEAR(mt.afterAxis[0], steepAtD1, 1e-12) << step;
    }
}

TEST(OrthoKRefit, RadiiFollowTheClearanceFoundAtAChord) {
    const TRadSatz k = cornea(7.9, 7.5, 0.4);
    const SagProfile p = eyeModel(k);
    TScrolldaten l = designed(k, -2.0, true);
    ToricLensRecord t;
    int code = 0;
    orthoKToricDesign(k, l, t, false, p, code, false, true, false, false);

    // At d1 itself nothing changes.
    TScrolldaten same = l;
    ToricLensRecord sameT = t;
    refitRadiiToChord(same, sameT, true, l.d1, p, k);
    EXPECT_NEAR(same.r1, l.r1, 1e-9);
    EXPECT_NEAR(same.r2, l.r2, 1e-12);
    EXPECT_NEAR(sameT.r1st, t.r1st, 1e-9);
    EXPECT_NEAR(sameT.r2st, t.r2st, 1e-12);

    // After d1 moved out by 0.2, the clearance found at the old d1 is kept at the new one.
    TScrolldaten moved = l;
    moved.d1 = st(l.d1 + 0.2L);
    ToricLensRecord movedT = t;
    refitRadiiToChord(moved, movedT, false, l.d1, p, k);
    EXPECT_EQ(movedT, t);  // not toric: the steep meridian stays
    orthoKDesign(k, moved, false, p, true, true, false);
    EXPECT_NEAR(moved.scht - moved.HHST.schtd1f, l.scht - l.HHST.schtd1f, 1e-9);

    // No chord (or one inside the optic zone) means dg - 2.9.
    TScrolldaten a = moved, b = moved;
    ToricLensRecord ta = t, tb = t;
    refitRadiiToChord(a, ta, true, -1, p, k);
    refitRadiiToChord(b, tb, true, st(l.dg - 2.9L), p, k);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ta, tb);
}
