#include <gtest/gtest.h>

#include <cmath>

#include "engine/refraction.h"

using namespace orva::engine;

namespace {

// A cornea of 7.80/7.80 with a lens fitted on K: the tear lens is zero.
TBrefdaten onK(double sph, double cyl, double axis, double hsa = 12) {
    TBrefdaten b;
    b.r0flHH = b.r0stHH = 7.8;
    b.rrfl = b.rrst = 7.8;
    b.sphue = sph;
    b.cylue = cyl;
    b.axisue = axis;
    b.hsaue = hsa;
    return b;
}

}  // namespace

TEST(VertexConvert, OnlyFromThreeDioptresOnTheQuarterGrid) {
    struct Case { double sph, cyl, hsa, sph0, cyl0, exact; };
    const Case cases[] = {
        {-2.75, 0, 12, -2.75, 0, -2.75},                       // below 3: kept
        {-3.00, 0, 12, -3.00, 0, -3.0 / 1.036},                // -2.8958: remainder 0.1458 rounds up
        {+3.00, 0, 12, +3.00, 0, 3.0 / 0.964},                 // +3.112 down to 3.00
        {-2.00, -1.00, 12, -2.00, -1.00, -2.0},                // m = -3 converts (-2.8958), s does not
        {-6.00, -2.00, 12, -5.50, -1.75, -6.0 / 1.072},        // -5.597 / -7.299
        {-1.125, 0, 0, -1.25, 0, -1.125},                      // halves away from zero
    };
    for (const auto& c : cases) {
        TBrefdaten b = onK(c.sph, c.cyl, 0, c.hsa);
        vertexConvert(b);
        EXPECT_EQ(b.sph0, c.sph0) << c.sph << "/" << c.cyl;
        EXPECT_EQ(b.cyl0, c.cyl0) << c.sph << "/" << c.cyl;
        EXPECT_NEAR(b.sph0exakt, c.exact, 1e-12) << c.sph << "/" << c.cyl;
        EXPECT_EQ(b.sphue, c.sph);  // the refraction itself stays
    }
}

TEST(ToMinusCylinder, TransposesPlusCylinderOnly) {
    TBrefdaten b = onK(-2.0, 1.0, 100);
    toMinusCylinder(b);
    EXPECT_EQ(b.sphue, -1.0);
    EXPECT_EQ(b.cylue, -1.0);
    EXPECT_EQ(b.axisue, 10.0);
    b = onK(-2.0, 1.0, 80);
    toMinusCylinder(b);
    EXPECT_EQ(b.axisue, 170.0);
    b = onK(-2.0, -1.0, 100);
    toMinusCylinder(b);
    EXPECT_EQ(b.sphue, -2.0);
    EXPECT_EQ(b.cylue, -1.0);
    EXPECT_EQ(b.axisue, 100.0);
}

TEST(PowerStepUp, AQuarterMoreBeyondPointNineInBothDirections) {
    struct Case { double x, want; };
    const Case cases[] = {{-3.0, -2.75}, {-0.75, -0.75}, {1.0, 1.25}, {0.9, 0.9}, {-0.9, -0.9}, {-0.91, -0.66}, {0, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(powerStepUp(c.x), c.want) << c.x;
}

TEST(TrialLens, SphericalBackSurfaceWithTearLensAndStepUp) {
    struct Case { double sph, rrfl, sphe; };
    const Case cases[] = {
        {-3.00, 7.8, -2.75},  // tear 0, stepped up
        {-0.75, 7.8, -0.75},
        {+1.00, 7.8, +1.25},
        // Lens 0.1 flatter than K: tear -0.336*(1/7.8-1/7.9)*1000 = -0.5453
        {-2.00, 7.9, -2.00 + 0.336 * (1 / 7.8 - 1 / 7.9) * 1000 + 0.25},
    };
    for (const auto& c : cases) {
        TBrefdaten b = onK(c.sph, 0, 0);
        b.rrfl = b.rrst = c.rrfl;
        const auto out = refractionCalc(2, b);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(b.typbest, DesignType::rotSymm);
        EXPECT_NEAR(b.sphe, c.sphe, 1e-12) << c.sph;
        EXPECT_TRUE(out.messages.empty());
    }
}

TEST(TrialLens, ResidualAstigmatismInformation) {
    // Refraction cylinder -1.00 at 180 on a spherical cornea: all of it is left.
    TBrefdaten b = onK(-2.0, -1.0, 180);
    auto out = refractionCalc(2, b);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].id, "_CONFIRM_RestAstig");
    EXPECT_EQ(out.messages[0].german,
              "Die Berechnung ergibt eine VPT (Restzylinder von -1,00 dpt). \n\rBei ACL-Bestellung bitte Prisma auswählen.");
    EXPECT_NEAR(out.residual.value, 1.0, 1e-12);
    EXPECT_EQ(b.typbest, DesignType::rotSymm);
    EXPECT_EQ(residualAstigText(1.125, '.'), "Die Berechnung ergibt eine VPT (Restzylinder von -1.13 dpt). \n\rBei ACL-Bestellung bitte Prisma auswählen.");

    // The same cylinder matched by corneal astigmatism along the same axis mostly cancels.
    b = onK(-2.0, -1.0, 180);
    b.r0stHH = 7.6;
    b.axisHH = 0;
    out = refractionCalc(2, b);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_NEAR(out.residual.value, 337.5 / 7.6 - 337.5 / 7.8 - 1.0, 1e-9);
    // Across the axis it adds up.
    b.axisHH = 90;
    out = refractionCalc(2, b);
    EXPECT_EQ(out.messages.size(), 1u);
    EXPECT_NEAR(out.residual.value, 337.5 / 7.6 - 337.5 / 7.8 + 1.0, 1e-9);
}

TEST(TrialLens, ToricBackSurfaceRtOrBtc) {
    struct Case { double axis, rst, cyl; int type; };
    const Case cases[] = {
        {90, 7.5, -1.0, DesignType::RT},   // axis 60..120
        {60, 7.5, -1.0, DesignType::RT},
        {120, 7.5, -1.0, DesignType::RT},
        {10, 7.5, -1.0, DesignType::BTC},  // |cyl0| 1.00 <= astigHH 1.73
        {10, 7.5, -2.5, DesignType::RT},   // |cyl0| above astigHH
        {59, 7.5, -1.0, DesignType::BTC},
    };
    for (const auto& c : cases) {
        TBrefdaten b = onK(-2.0, c.cyl, c.axis);
        b.r0stHH = c.rst;
        b.rrst = 7.7;  // rrfl - rrst = 0.10: toric back surface
        ASSERT_TRUE(refractionCalc(2, b).ok);
        EXPECT_EQ(b.typbest, c.type) << c.axis << " " << c.cyl;
        EXPECT_EQ(b.sphe, -1.75);
        if (c.type == DesignType::BTC) {
            const double k = 1 / 7.7 - 1 / 7.8;
            EXPECT_NEAR(b.cyle, k * -0.4289 * 1000 - k * -0.0929 * 1000, 1e-12);
            EXPECT_EQ(b.ffle, b.sphe);
            EXPECT_NEAR(b.fste, b.sphe + b.cyle, 1e-15);
        } else {
            EXPECT_EQ(b.fste, 0);  // RT leaves the steep power alone
        }
    }
}

TEST(TrialLens, BackSurfaceCountsAsSphericalUpToNineHundredths) {
    TBrefdaten b = onK(-2.0, -0.5, 10);
    b.rrfl = 7.80;
    b.rrst = 7.71;  // 0.09 apart in decimal, a hair below in the stored doubles
    refractionCalc(2, b);
    EXPECT_EQ(b.typbest, DesignType::rotSymm);
    b = onK(-2.0, -0.5, 10);
    b.rrst = 7.7;
    refractionCalc(2, b);
    EXPECT_NE(b.typbest, DesignType::rotSymm);
}

namespace {

// A worn trial lens of radii 7.80/7.50 and a new lens with the same radii,
// so the trial lens brings no cylinder of its own (e = 0).
TBrefdaten toricOverRefraction(double sph0, double cyl0, double axis, int trialType = DesignType::RT) {
    TBrefdaten b;
    b.typml = trialType;
    b.rflml = 7.8;
    b.rstml = 7.5;
    b.briml = 1.4289;
    b.rrfl = 7.8;
    b.rrst = 7.5;
    b.bribest = 1.4289;
    b.sph0 = sph0;
    b.cyl0 = cyl0;
    b.axisue = axis;
    return b;
}

}  // namespace

TEST(FinalLens, ToricBranchTypes) {
    const double u = (1.336 - 1.4289) * (1 / 7.5 - 1 / 7.8) * 1000;  // -0.476

    TBrefdaten b = toricOverRefraction(-1.0, -0.5, 90);  // cylinder close to u at 90
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::BTC);
    EXPECT_EQ(b.axise, 90);
    EXPECT_NEAR(b.ffle, -1.5, 1e-12);
    EXPECT_NEAR(b.fste, u - 1.0, 1e-12);

    b = toricOverRefraction(-1.0, -1.5, 90);  // far from u: BT
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::BT);
    EXPECT_NEAR(b.ffle, -2.5, 1e-12);

    b = toricOverRefraction(-1.0, -1.5, 0);
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::BT);
    EXPECT_NEAR(b.ffle, -1.0, 1e-12);
    EXPECT_NEAR(b.fste, u - 2.5, 1e-12);

    b = toricOverRefraction(-1.0, -0.25, 0);  // too small a cylinder: RT with the sphere as flat power
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::RT);
    EXPECT_NEAR(b.ffle, -1.0, 1e-12);

    b = toricOverRefraction(-1.0, -2.0, 45);  // oblique
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::BTX);
    const double h = std::sqrt(u * u + 4.0);
    EXPECT_NEAR(b.ffle, (h + u - 2.0) / 2 - 1.0, 1e-12);
    EXPECT_NEAR(b.fste, b.ffle - h, 1e-12);
    EXPECT_NEAR(b.axise, std::atan2(-2.0, u) * 90 / M_PI + 90, 1e-9);

    b = toricOverRefraction(-1.0, -1.0, 7);  // close to 0: snapped onto the meridian
    finalLensCalc(b);
    EXPECT_EQ(b.axise, 0);
    EXPECT_EQ(b.typbest, DesignType::BT);
}

TEST(FinalLens, TrialLensCylinderCombinesWithTheRefraction) {
    // A spherical trial lens on a toric new back surface: the new lens brings
    // -u of cylinder at 90, which crosses a refraction cylinder at 0.
    TBrefdaten b = toricOverRefraction(-1.0, -1.0, 0, DesignType::rotSymm);
    b.rstml = 7.8;
    finalLensCalc(b);
    const double u = (1.336 - 1.4289) * (1 / 7.5 - 1 / 7.8) * 1000;
    // e = -u > 0 turns into sphere -u and cylinder u at 90; against -1 at 0 that leaves -(1 + u) at 0.
    EXPECT_EQ(b.typbest, DesignType::BT);
    EXPECT_EQ(b.axise, 0);
    EXPECT_NEAR(b.cyle, -(1.0 + u), 1e-12);
    EXPECT_NEAR(b.sphe, -1.0 - u + (u + -1.0 + (1.0 + u)) / 2, 1e-12);

    // A dropped cylinder near 90 moves half of itself into the sphere.
    b = toricOverRefraction(-1.0, -0.25, 0, DesignType::rotSymm);
    b.rstml = 7.8;
    finalLensCalc(b);  // -0.25 at 0 against u at 90 leaves 0.226 at 90
    const double j = -u - 0.25;
    EXPECT_EQ(b.cyle, 0);
    EXPECT_EQ(b.axise, 90);
    EXPECT_EQ(b.typbest, DesignType::RT);
    EXPECT_NEAR(b.sphe, -u + (u - 0.25 + j) / 2 - 1.0 - j / 2, 1e-12);
    EXPECT_EQ(b.ffle, b.sphe);
}

TEST(FinalLens, SphericalBackSurface) {
    TBrefdaten b = toricOverRefraction(-2.0, 0, 0, DesignType::rotSymm);
    b.rrst = b.rstml = 7.8;
    b.sphmel = -3.0;
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::rotSymm);
    EXPECT_EQ(b.sphe, -5.0);
    b.rrfl = b.rrst = 7.9;  // ordered flatter than the trial lens: a minus tear lens
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::rotSymm);
    EXPECT_NEAR(b.sphe, -5.0 - 0.336 * (1 / 7.9 - 1 / 7.8) * 1000, 1e-12);
    EXPECT_EQ(b.ffle, b.sphe);

    b = toricOverRefraction(-2.0, -1.0, 30, DesignType::rotSymm);
    b.rrst = b.rstml = 7.8;
    b.rrfl = b.rrst = 7.9;  // a flatter new lens adds a minus tear lens change
    b.inklml = 40;
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::VPT);
    EXPECT_NEAR(b.sphe, -2.0 - 0.336 * (1 / 7.9 - 1 / 7.8) * 1000, 1e-12);
    EXPECT_EQ(b.cyle, -1.0);
    EXPECT_EQ(b.axise, 170);  // 30 - 40 + 180
    EXPECT_NEAR(b.fste, b.sphe - 1.0, 1e-12);

    b.cyl0 = -0.1;  // counts as no cylinder
    b.typml = DesignType::RT;
    finalLensCalc(b);
    EXPECT_EQ(b.typbest, DesignType::VP);
    EXPECT_EQ(b.cyle, 0);
}

TEST(RefractionCalc, FinalModeTakesTheCorneaAsTrialLens) {
    TBrefdaten b = onK(-3.0, -1.5, 10);
    b.r0stHH = 7.5;
    b.rrst = 7.6;
    TBrefdaten explicitIndex = b;
    explicitIndex.bribest = kDefaultLensIndex;
    ASSERT_TRUE(refractionCalc(3, b).ok);
    ASSERT_TRUE(refractionCalc(3, explicitIndex).ok);
    EXPECT_EQ(b, explicitIndex);  // no index given: the default one
    EXPECT_EQ(b.briml, 1.336);
    EXPECT_EQ(b.rflml, 7.8);
    EXPECT_EQ(b.rstml, 7.5);
    EXPECT_EQ(b.typml, DesignType::BTC);  // what the trial decision chose
    // The corneal toricity against the new back surface leaves an oblique cylinder.
    EXPECT_EQ(b.typbest, DesignType::BTX);

    TBrefdaten other = onK(-3.0, -1.5, 10);
    other.r0stHH = 7.5;
    other.rrst = 7.6;
    other.bribest = 1.5;
    refractionCalc(3, other);
    EXPECT_NE(other.fste, b.fste);
}

TEST(RefractionCalc, FinalModeSphericalLensKeepsTheTearLens) {
    // Fitted 0.1 flatter than K: final mode gives the trial power without the step-up.
    TBrefdaten b = onK(-2.0, 0, 0);
    b.rrfl = b.rrst = 7.9;
    refractionCalc(3, b);
    EXPECT_EQ(b.typbest, DesignType::rotSymm);
    EXPECT_NEAR(b.sphe, -2.0 + 0.336 * (1 / 7.8 - 1 / 7.9) * 1000, 1e-12);
}

TEST(RefractionCalc, RefusesWhatItCannotCompute) {
    TBrefdaten b = onK(-3.0, 0, 0);
    b.rrst = 0;
    const TBrefdaten before = b;
    auto out = refractionCalc(2, b);
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].id, "_ERR_RefractionRadius");
    EXPECT_EQ(b, before);
    b = onK(-3.0, 0, 0);
    EXPECT_FALSE(refractionCalc(1, b).ok);
    EXPECT_EQ(designTypeName(DesignType::VPT), "VPT");
    EXPECT_EQ(designTypeName(DesignType::rotSymm), "Rot.-symm.");
    EXPECT_EQ(designTypeName(7), "");
}
