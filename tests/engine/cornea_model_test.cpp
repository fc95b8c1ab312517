// Corneal model. Reference values come from an independent 40-digit
// evaluation of the model's formulas (mpmath), not from this code's output.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/cornea_model.h"

using namespace orva::engine;

namespace {

TRadSatz corneaWithEccentricities(double a1, double b1, double a2, double b2) {
    TRadSatz c{};
    c[rad::centralA] = 7.8;
    c[rad::centralB] = 7.7;
    c[rad::eccA1] = a1;
    c[rad::eccB1] = b1;
    c[rad::eccA2] = a2;
    c[rad::eccB2] = b2;
    return c;
}

SagProfile missingProfile() {
    SagProfile p;
    p.fill(-1);
    return p;
}

// Sphere heights at 0.1 mm steps; rows 0/2 horizontal, 1/3 vertical.
SagProfile toricSphereProfile(double horizontalR, double verticalR) {
    SagProfile p = missingProfile();
    for (int row = 0; row < kProfileRows; ++row) {
        const double r = row % 2 == 0 ? horizontalR : verticalR;
        for (int i = 0; i < 70; ++i) profileAt(p, row, i) = sphereSag(2 * (i / 10.0), r);
    }
    return p;
}

}  // namespace

TEST(CorneaModel, ModelSagMatchesIndependentReference) {
    struct Case {
        double chord, e, r0, expected;
    } cases[] = {
        {7.0, 0.5, 7.8, 0.82484583137239562},    // prolate: a little less than the sphere
        {7.0, 0.0, 7.8, 0.82934707059687594},    // integration path, sphere to four decimals
        {7.0, -0.5, 7.8, 0.83539445898567170},   // oblate: more than the sphere
        {10.0, -0.5, 7.8, 1.9094839435321872},   // beyond y1
        {10.0, 0.0, 7.8, 1.8133876251154100},    // sphere steepened past y1 by the 0.02 term
        {9.0, 0.6, 7.6, 1.4254819897784544},
        {2.0, 0.5, 7.8, 0.23169333504722751},    // inside the cap: the cap edge height c0
    };
    for (const auto& c : cases) EXPECT_NEAR(modelSag(c.chord, c.e, c.r0), c.expected, 1e-12) << c.chord << " " << c.e;

    EXPECT_NEAR(modelSag(7.0, 0.5, 7.8), 0.8248, 0.00005);
    EXPECT_NEAR(modelSag(7.0, -0.5, 7.8), 0.8354, 0.00005);
    EXPECT_NEAR(modelSag(7.0, 0.0, 7.8), sphereSag(7.0, 7.8), 0.00005);
}

TEST(CorneaModel, ProlateCapIsFlatUpToItsEdge) {
    const EyeModel m = buildEyeModel(0.5, 30, 14, 7.8);
    EXPECT_NEAR(m.y0, 1.8869907856774082, 1e-14);
    EXPECT_NEAR(m.c0, 0.2316933350472275, 1e-14);
    for (double chord : {0.0, 1.0, 2.0, 3.0, 3.77}) EXPECT_EQ(modelSag(chord, 0.5, 7.8), m.c0) << chord;
    EXPECT_GT(modelSag(3.78, 0.5, 7.8), m.c0);
}

TEST(CorneaModel, EccentricityExactlyAtThresholdIsThePlainSphere) {
    EXPECT_NEAR(modelSag(7.0, 0.0001, 7.8), sphereSag(7.0, 7.8), 1e-15);
    EXPECT_EQ(modelSag(7.0, 0.0001, 7.8), 7.8 - legOf(3.5, 7.8));
    // Just below the threshold the integrated model answers: close to, but not, the sphere.
    EXPECT_NE(modelSag(7.0, 0.0, 7.8), sphereSag(7.0, 7.8));
    EXPECT_NE(modelSag(7.0, 0.00011, 7.8), modelSag(7.0, 0.0001, 7.8));
}

TEST(CorneaModel, OblateEquivalent) {
    EXPECT_NEAR(oblateEquivalent(-0.5, 7.8), 0.52522329586193574, 1e-14);
    EXPECT_EQ(oblateEquivalent(0.0, 7.8), 0.0);
    // Never above 1.6, also where the formula has no real value.
    for (double e : {-1.5, -1.8, -1.95, -2.5, 3.0}) {
        const double E = oblateEquivalent(e, 7.8);
        EXPECT_LE(E, 1.6) << e;
        EXPECT_FALSE(std::isnan(E)) << e;
    }
    EXPECT_EQ(oblateEquivalent(-1.95, 7.8), 1.6);
}

TEST(CorneaModel, AbsurdChordsEndInsteadOfStalling) {
    // A chord from outside (orva-calc, a broken record) must come back, not
    // integrate for hours; the answer is meaningless but finite or NaN.
    EXPECT_FALSE(std::isinf(modelSag(1e12, -0.5, 7.8)));
    EXPECT_TRUE(std::isnan(modelSag(std::numeric_limits<double>::infinity(), -0.5, 7.8)));
    EXPECT_TRUE(std::isnan(modelSag(std::numeric_limits<double>::quiet_NaN(), 0.0, 7.8)));
}

TEST(CorneaModel, RadiusForSagWalksAndStops) {
    // Reference walks emulate the search's extended steps independently.
    const double steeper = modelSag(8.6, 0.5, 7.73);
    const double flatter = modelSag(8.6, 0.5, 7.93);
    EXPECT_DOUBLE_EQ(radiusForSag(7.8, 8.6, 0.5, steeper), 7.73);
    EXPECT_DOUBLE_EQ(radiusForSag(7.8, 8.6, 0.5, flatter), 7.93);
    // The target met exactly returns the start radius unchanged.
    EXPECT_EQ(radiusForSag(7.8, 8.6, 0.5, modelSag(8.6, 0.5, 7.8)), 7.8);
    // Unreachable targets stop at the first radius outside (4.8, 11).
    EXPECT_NEAR(radiusForSag(7.8, 8.6, 0.5, 0.1), 11.01, 1e-9);
    EXPECT_NEAR(radiusForSag(7.8, 8.6, 0.5, 3.0), 4.79, 1e-9);
    // A start radius already outside takes no step.
    // (a too small sagitta has dir +1: the radius would walk down, the answer is start + 0.01)
    EXPECT_DOUBLE_EQ(radiusForSag(4.8, 8.6, 0.5, 3.0), 4.81);
    EXPECT_DOUBLE_EQ(radiusForSag(4.8, 8.6, 0.5, 0.1), 4.79);
    EXPECT_DOUBLE_EQ(radiusForSag(11.0, 8.6, 0.5, 3.0), 11.01);
    EXPECT_DOUBLE_EQ(radiusForSag(11.0, 8.6, 0.5, 0.1), 10.99);
}

TEST(CorneaModel, EccForSagWalksWithinItsRange) {
    EXPECT_DOUBLE_EQ(eccForSag(0.4, 8.6, 7.8, modelSag(8.6, 0.62, 7.8)), 0.61);
    EXPECT_NEAR(eccForSag(0.5, 8.6, 7.8, 0.1), 0.93, 1e-9);
    EXPECT_DOUBLE_EQ(eccForSag(0.38, 8.6, 7.8, 0.1), 0.37);  // no step from the range edge
}

TEST(CorneaModel, ModelRadiusAt) {
    EXPECT_NEAR(modelRadiusAt(3.5, 0.5, 7.8), 7.9366215427880646, 1e-10);
    EXPECT_NEAR(modelRadiusAt(4.0, -0.5, 7.8), 7.5173690129525645, 1e-10);
    // Inside the cap the model is flat (slope 0): the vertex radius stands.
    EXPECT_EQ(modelRadiusAt(0.5, 0.5, 7.8), 7.8);
}

TEST(CorneaModel, MeanEccentricityZeroesAtMostTwoNegatives) {
    EXPECT_DOUBLE_EQ(meanEccentricity(corneaWithEccentricities(-0.2, 0.4, 0.5, 0.6)), 0.375);
    EXPECT_DOUBLE_EQ(meanEccentricity(corneaWithEccentricities(-0.2, -0.3, -0.4, 0.5)), -0.1);
    EXPECT_DOUBLE_EQ(meanEccentricity(corneaWithEccentricities(-0.2, -0.3, 0.4, 0.5)), 0.225);

    // Not delivered (-11, or -10 exactly): from the central and the peripheral radius.
    TRadSatz c = corneaWithEccentricities(-11, -11, -10, 0.5);
    c[rad::periphA1] = 8.1;
    c[rad::periphB1] = 7.7;  // same as central: 0
    c[rad::periphA2] = 7.6;  // steeper periphery: negative
    const double a1 = 2 * std::sqrt(1 - (7.8 / 8.1) * (7.8 / 8.1));
    EXPECT_NEAR(meanEccentricity(c), (a1 + 0 + 0 + 0.5) / 4, 1e-15);
}

TEST(CorneaModel, EccentricityFromRadii) {
    EXPECT_NEAR(eccentricityFromRadii(7.8, 8.1), 2 * std::sqrt(1 - (7.8 / 8.1) * (7.8 / 8.1)), 1e-15);
    EXPECT_NEAR(eccentricityFromRadii(7.8, 7.6), -2 * std::sqrt((7.8 / 7.6) * (7.8 / 7.6) - 1), 1e-15);
    EXPECT_EQ(eccentricityFromRadii(7.8, 7.8), 0.0);
    EXPECT_EQ(eccentricityFromRadii(7.8, 0.0), 0.0);  // missing peripheral radius
}

TEST(CorneaModel, MeridianEccentricitiesFlatFirst) {
    // A (7.8) is flatter: halves 0.4/0.6 -> 0.5; B: -0.2 and 0.6 -> half the prolate one.
    MeridianEccentricities m = meridianEccentricities(corneaWithEccentricities(0.4, -0.2, 0.6, 0.6));
    EXPECT_DOUBLE_EQ(m.flat, 0.5);
    EXPECT_DOUBLE_EQ(m.steep, 0.3);
    // Both halves oblate: their mean stands.
    TRadSatz c = corneaWithEccentricities(0.4, -0.2, 0.6, -0.4);
    c[rad::centralA] = 7.5;  // now B is the flatter meridian
    m = meridianEccentricities(c);
    EXPECT_DOUBLE_EQ(m.flat, -0.3);
    EXPECT_DOUBLE_EQ(m.steep, 0.5);
}

TEST(CorneaModel, EccentricityClassesAtTheirBoundaries) {
    struct Case {
        double e;
        int normal, wide;
    } cases[] = {
        {-0.26, 2, 2},  {-0.25, 1, 1},   {0.194, 1, 1},   {0.195, -1, 1},   {0.199, -1, -1},
        {0.498, -1, -1}, {0.499, 0, -1}, {0.5001, 0, -2}, {0.6498, 0, -2},  {0.6499, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eccClassNormal(c.e), c.normal) << c.e;
        EXPECT_EQ(eccClassWide(c.e), c.wide) << c.e;
    }
}

TEST(CorneaModel, SmallGeometryHelpers) {
    EXPECT_EQ(legOf(8.0, 7.8), 0.0);
    EXPECT_EQ(legOf(7.8, 7.8), 0.0);
    EXPECT_DOUBLE_EQ(legOf(3.0, 5.0), 4.0);
    EXPECT_EQ(sphereSag(16.0, 7.8), 7.8);  // chord wider than the sphere
    EXPECT_DOUBLE_EQ(sphereSag(8.0, 5.0), 2.0);
    EXPECT_DOUBLE_EQ(weightedRadius(7.5, 7.8), (7.5 + 2 * 7.8) / 3);
    EXPECT_DOUBLE_EQ(weightedRadius(7.8, 7.5), (7.5 + 2 * 7.8) / 3);
    struct Iris {
        double hvid, dg;
    } iris[] = {{11.18, 9.2}, {11.19, 9.6}, {12.2, 9.6}, {12.201, 10.0}, {12.6, 10.0}, {12.601, 10.4}};
    for (const auto& c : iris) EXPECT_EQ(diameterFromIris(c.hvid), c.dg) << c.hvid;
    EXPECT_TRUE(nearlyEqual(7.8, 7.80009));
    EXPECT_FALSE(nearlyEqual(7.8, 7.80011));
    EXPECT_NEAR(tanOf(0.5), std::tan(0.5), 1e-15);
    EXPECT_EQ(tanOf(M_PI / 2), 1e30);
    EXPECT_EQ(arcSinOf(1.5), 99999.0);
    EXPECT_DOUBLE_EQ(arcSinOf(-1.0), -M_PI / 2);
    EXPECT_NEAR(arcSinOf(0.5), M_PI / 6, 1e-15);
}

TEST(CorneaModel, ProfileRadiusNeedsTwoDistinctMeasuredHeights) {
    const SagProfile p = toricSphereProfile(7.8, 7.8);
    EXPECT_NEAR(profileRadius(p, 0, 3.5, 3.0), 7.7951491301766998, 1e-10);
    SagProfile q = p;
    profileAt(q, 1, 35) = -1;
    EXPECT_EQ(profileRadius(q, 1, 3.5, 3.0), -1);  // a missing height
    EXPECT_EQ(profileRadius(p, 0, 0.3, 0.2), -1);   // heights 0.0032 apart: too close
    EXPECT_EQ(profileRadius(p, 0, 3.0, 3.0), -1);   // no distance
    EXPECT_EQ(profileRadius(p, 0, 20.0, 3.0), -1);  // outside the profile
}

TEST(CorneaModel, ProfileMeridians) {
    // Horizontal steeper (larger sagitta) than vertical.
    const SagProfile p = toricSphereProfile(7.6, 7.9);
    EXPECT_TRUE(steeperMeridianAt(p, 3.0));
    EXPECT_FALSE(steeperMeridianAt(toricSphereProfile(7.9, 7.6), 3.0));

    TRadSatz c{};
    c[rad::centralA] = 7.6;
    c[rad::centralB] = 7.9;
    const ProfileSag s = profileSagAt(c, p, 7.05);  // between entries 35 and 36
    const double f = 35.25 - 35;
    auto lerp = [&](double r) {
        return sphereSag(7.0, r) + f * (sphereSag(7.2, r) - sphereSag(7.0, r));
    };
    EXPECT_NEAR(s.flat, lerp(7.9), 1e-14);
    EXPECT_NEAR(s.steep, lerp(7.6), 1e-14);
    EXPECT_EQ(s.flatRadius, 7.9);
}

TEST(CorneaModel, MeridianRadiusMeasuredOrModelled) {
    const SagProfile p = toricSphereProfile(7.6, 7.9);
    TScrolldaten lens;
    lens.epshh = 0.5;
    lens.d2 = 9.6;
    lens.epsper = 0.1;
    // Measured: secant radii of the flat (vertical) or steep (horizontal) rows, on the 0.05 grid.
    EXPECT_EQ(meridianRadiusAt(true, 6.0, p, lens, 7.9), 7.9);
    EXPECT_EQ(meridianRadiusAt(false, 6.0, p, lens, 7.9), 7.6);
    // Nothing measured: the model at (chord + d2)/4, or at chord/2 for an eccentric periphery.
    const SagProfile none = missingProfile();
    EXPECT_DOUBLE_EQ(meridianRadiusAt(true, 6.0, none, lens, 7.8), 8.0);  // model 8.0234 at 3.9
    lens.epsper = 0.3;
    EXPECT_DOUBLE_EQ(meridianRadiusAt(true, 7.0, none, lens, 7.8), 7.95);  // model 7.9366 at 3.5
    EXPECT_DOUBLE_EQ(meridianRadiusAt(true, 4.0, none, lens, 7.8), 7.8);  // model 7.80025 at 2.0
}

TEST(CorneaModel, EdgeLift) {
    EXPECT_NEAR(edgeLift(0.6, 8.6, 9.6, 0.5, 7.8), 0.025528293492666152, 1e-12);
}
