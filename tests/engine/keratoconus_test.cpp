#include <gtest/gtest.h>

#include <cmath>

#include "engine/cornea_model.h"
#include "engine/proposal_kc.h"

using namespace orva::engine;

namespace {

constexpr double kPiD = 3.14159265358979323846;
double tanDeg(double deg) { return std::tan(deg * kPiD / 180.0); }

// Keratoconus hand-over: 6.40 / 5.85, peripheral radii, iris 11.5, flat axis 100,
// no AS values delivered.
TRadSatz keratoconusCornea() {
    return {6.40, 5.85, 6.90, 6.30, 7.10, 6.20, 11.5, -1, 100, -2, -1, -11, -11, -11, -11};
}
TRadSatz regularCornea() {
    return {7.8, 7.7, 8.0, 7.9, 8.1, 7.95, 11.8, -1, 175, -2, -1, -11, -11, -11, -11};
}

double cubicSlope(const ConeModel& m, double y) {
    const double t = y - m.y0;
    return m.c1 + 2 * m.c2 * t + 3 * m.c3 * t * t;
}

}  // namespace

TEST(ConeModel, WithoutConeIsTheRegularModelWithA20DegreeCap) {
    const ConeModel c = buildConeModel(false, 0.5, 7.8);
    const EyeModel m = buildEyeModel(0.5, 30, 20, 7.8);
    EXPECT_EQ(c.y0, m.y0);
    EXPECT_EQ(c.c0, m.c0);
    EXPECT_EQ(c.c1, m.c1);
    EXPECT_EQ(c.c2, m.c2);
    EXPECT_EQ(c.c3, m.c3);
    EXPECT_EQ(c.y2, 100);
    EXPECT_EQ(c.k2, 0);
}

TEST(ConeModel, ConeStartsAtTheSlopeOf27DegreesAndBendsTo29Point6AtYS) {
    for (double r0 : {5.0, 6.4, 7.8, 10.0}) {
        SCOPED_TRACE(r0);
        const ConeModel c = buildConeModel(true, 0.3, r0);
        EXPECT_EQ(c.c3, buildConeModel(true, 0.9, r0).c3);  // the fitted eccentricity plays no part
        EXPECT_GT(c.y2, c.y0);
        EXPECT_NEAR(cubicSlope(c, c.y2), tanDeg(27.257), 1e-9);
        // At yS the cone surface (cubic less k2 (y - y2)^2) has the slope of tan 29.642 deg.
        const double th = 29.642 * kPiD / 180.0;
        const double yS = r0 * std::sin(th) / std::sqrt(1 - std::pow(1.52 * std::sin(th), 2));
        EXPECT_NEAR(cubicSlope(c, yS) - 2 * c.k2 * (yS - c.y2), tanDeg(29.642), 1e-9);
    }
    // Reference from an independent double-precision evaluation.
    const ConeModel c = buildConeModel(true, 0.5, 7.8);
    EXPECT_NEAR(c.y2, 3.665984023520611, 1e-9);
    EXPECT_NEAR(c.k2, 0.05859892132988254, 1e-9);
}

TEST(ConeSag, CubicOnBothSidesOfTheCapAndConeBeyondY2) {
    struct Case { bool cone; double chord, e, r0, want; };
    const Case cases[] = {
        {false, 0.0, 0.5, 7.8, 0.0381774421833923},  // the cubic, not the cap height, inside y0
        {false, 4.0, 0.5, 7.8, 0.2616279421568163},
        {false, 7.0, 0.5, 7.8, 0.8271524032208896},
        {false, 8.6, 0.7, 6.3, 1.5610264898552024},
        {true, 0.0, 0.5, 7.8, 0.06836825679399973},
        {true, 7.0, 0.5, 7.8, 0.8262357897454295},   // beyond y2: less than the cubic
        {true, 8.6, 0.7, 6.3, 1.4555955465222965},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(coneSag(c.cone, c.chord, c.e, c.r0), c.want, 1e-12) << c.cone << " " << c.chord << " " << c.r0;
}

TEST(ConeRadiusForSag, WalksInStepsAndStopsAtTheRadiusLimits) {
    const double target = coneSag(true, 8.6, 0.6, 6.5);
    EXPECT_NEAR(coneRadiusForSag(true, 7.8, 8.6, 0.6, target), 6.49, 1e-9);  // midpoint of the last step
    EXPECT_EQ(coneRadiusForSag(true, 6.5, 8.6, 0.6, target), 6.5);           // exact hit: the start
    EXPECT_NEAR(coneRadiusForSag(true, 5.0, 8.6, 0.6, 10.0), 4.79, 1e-9);     // unreachable: stops at 4.8
    EXPECT_NEAR(coneRadiusForSag(false, 12.0, 8.6, 0.6, 1.0), 12.01, 1e-12);  // outside: no step at all
}

TEST(ProposeKeratoconus, SampleCorneaWithAndWithoutCone) {
    struct Case { bool cone, keep; double r0, eps; int asw; };
    const Case cases[] = {
        {false, false, 6.15, 0.9, 9},  // held at the rounded mean central radius
        {false, true, 6.25, 0.8, 8},   // the kept eccentricity needs a flatter radius
        {true, false, 6.2, 0.9, 9},
        {true, true, 6.2, 0.8, 8},     // the cone has its own eccentricity
    };
    const TRadSatz cornea = keratoconusCornea();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cone " << c.cone << " keep " << c.keep);
        TScrolldaten lens;
        lens.epshh = meanEccentricity(cornea);
        lens.dg = 9.2;
        lens.eps = 0.8;
        lens.asw = 8;
        proposeKeratoconus(c.cone, cornea, lens, c.keep);
        EXPECT_DOUBLE_EQ(lens.r0, c.r0);
        EXPECT_EQ(lens.eps, c.eps);
        EXPECT_EQ(lens.asw, c.asw);
        EXPECT_EQ(lens.dg, 9.2);
    }
}

TEST(ProposeKeratoconus, EccentricityFloorAndMeanRadiusFloor) {
    TScrolldaten lens;
    lens.epshh = meanEccentricity(regularCornea());
    lens.dg = 9.2;
    proposeKeratoconus(false, regularCornea(), lens, false);
    EXPECT_EQ(lens.eps, 0.6);
    EXPECT_EQ(lens.asw, 6);
    EXPECT_DOUBLE_EQ(lens.r0, 7.75);

    // A spherical cornea fitted with eccentricity 0.6 would come out at 7.6,
    // steeper than the mean central radius 7.65.
    TRadSatz toric = regularCornea();
    toric[rad::centralA] = 7.8;
    toric[rad::centralB] = 7.5;
    lens = TScrolldaten{};
    lens.dg = 9.2;
    proposeKeratoconus(false, toric, lens, false);
    EXPECT_DOUBLE_EQ(lens.r0, 7.65);
}

TEST(KcZoneSetup, ZonesFollowTheOpticZoneRadius) {
    struct Case { double r0, dg, r3In; int type; bool setR3; double d0, d1, d2, r1, r2, r3; };
    const Case cases[] = {
        {6.5, 9.2, 0, 0, true, 6.2, 6.9, 8.2, 7.2, 7.9, 8.6},      // Int(62.07)/10
        {9.0, 9.6, 0, 0, true, 7.0, 7.5, 8.6, 9.0, 9.0, 9.0},      // d0 capped, r3 not below r0
        {5.4, 6.95, 0, 0, true, 5.5, 5.6, 5.95, 6.45, 7.55, 8.6},  // d0 floor; 0.333333 is not a third
        {5.5, 9.2, 0, 1, true, 5.5, 6.3, 8.0, 6.75, 7.95, 9.2},
        {6.5, 9.2, 10.0, 1, false, 6.2, 6.8, 8.0, 7.65, 8.85, 10.0},
        {7.0, 9.2, 6.0, 0, false, 6.5, 7.1, 8.2, 7.0, 7.0, 7.0},
        {6.5, 9.2, 8.8, 2, true, 6.2, 7.0, 8.7, 7.25, 8.05, 8.8},  // no N/F rule: r3 and d2 stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "r0 " << c.r0 << " type " << c.type);
        TScrolldaten l;
        l.r0 = c.r0;
        l.dg = c.dg;
        l.r3 = c.r3In;
        l.d2 = 8.7;
        l.zrkctyp = c.type;
        kcZoneSetup(l, c.setR3);
        EXPECT_DOUBLE_EQ(l.d0, c.d0);
        EXPECT_DOUBLE_EQ(l.d1, c.d1);
        EXPECT_DOUBLE_EQ(l.d2, c.d2);
        EXPECT_DOUBLE_EQ(l.r1, c.r1);
        EXPECT_DOUBLE_EQ(l.r2, c.r2);
        EXPECT_DOUBLE_EQ(l.r3, c.r3);
        EXPECT_EQ(l.r0, c.r0);
    }
}

TEST(KcToricZones, FlatMeridianThirdsThenSteepMeridian) {
    struct Case { int type; double rfl, dg, d0, d1, d2, r1fl, r2fl, r3fl; };
    const Case cases[] = {
        {2, 6.5, 9.2, 6.2, 6.9, 8.2, 7.2, 7.9, 8.6},
        {3, 6.5, 9.2, 6.2, 6.8, 8.0, 7.4, 8.3, 9.2},
        {2, 9.5, 9.6, 7.0, 7.5, 8.6, 9.5, 9.5, 9.5},   // r3fl never steeper than rfl; d0 capped
        {3, 4.8, 9.2, 5.0, 6.0, 8.0, 6.25, 7.75, 9.2},
        {2, 5.0, 9.2, 5.5, 6.4, 8.2, 6.2, 7.4, 8.6},   // d0 floor of the N variant
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rfl " << c.rfl);
        ToricLensRecord t;
        t.rfl = c.rfl;
        t.rst = c.rfl - 0.5;
        t.dg = c.dg;
        kcToricZones(c.type, t, 0);
        EXPECT_DOUBLE_EQ(t.d0, c.d0);
        EXPECT_DOUBLE_EQ(t.d1, c.d1);
        EXPECT_DOUBLE_EQ(t.d2, c.d2);
        EXPECT_DOUBLE_EQ(t.r1fl, c.r1fl);
        EXPECT_DOUBLE_EQ(t.r2fl, c.r2fl);
        EXPECT_DOUBLE_EQ(t.r3fl, c.r3fl);
        EXPECT_GT(t.r1st, 0);
    }
    // The steep meridian, against an independent evaluation of the sagitta steps.
    ToricLensRecord n;
    n.rfl = 6.5, n.rst = 6.0, n.dg = 9.2;
    kcToricZones(2, n, 0);
    EXPECT_DOUBLE_EQ(n.r1st, 6.568);
    EXPECT_DOUBLE_EQ(n.r2st, 7.119);
    EXPECT_DOUBLE_EQ(n.r3st, 7.646);
    ToricLensRecord f;
    f.rfl = 6.5, f.rst = 6.0, f.dg = 9.2;
    kcToricZones(3, f, 0);
    EXPECT_DOUBLE_EQ(f.r1st, 6.729);
    EXPECT_DOUBLE_EQ(f.r2st, 7.433);
    EXPECT_DOUBLE_EQ(f.r3st, 8.106);

    // A zone type without its own rule keeps r3fl and d2.
    ToricLensRecord other;
    other.rfl = 6.5, other.rst = 6.0, other.dg = 9.2, other.r3fl = 8.9, other.d2 = 8.4;
    kcToricZones(4, other, 0);
    EXPECT_EQ(other.r3fl, 8.9);
    EXPECT_EQ(other.d2, 8.4);
    EXPECT_DOUBLE_EQ(other.r1fl, 7.3);
}

namespace {
ToricLensRecord zrToric() {
    ToricLensRecord t;
    t.rfl = 7.8, t.rst = 7.3, t.r1fl = 8.2, t.r2fl = 8.4, t.r3fl = 8.6;
    t.d0 = 7.9, t.d1 = 8.3, t.d2 = 8.8, t.dg = 9.6;
    return t;
}
}  // namespace

TEST(ToricSteepZones, RepeatsTheFlatSagittaStepsOnTheOvalZone) {
    struct Case { int code; double ovalIn, ovalOut, r1st, r2st, r3st; };
    const Case cases[] = {
        {0, 1.5, 1.5, 7.636, 7.802, 7.967},  // code 0 ignores the stored oval zone
        {1, 0.0, 0.5, 7.701, 7.901, 8.1},
        {2, 0.0, 1.0, 7.781, 8.024, 8.267},
        {7, 0.5, 0.5, 7.701, 7.901, 8.1},    // other codes take the stored oval zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ToricLensRecord t = zrToric();
        t.ovalzone = c.ovalIn;
        toricSteepZones(t, c.code);
        EXPECT_EQ(t.ovalzone, c.ovalOut);
        EXPECT_DOUBLE_EQ(t.r1st, c.r1st);
        EXPECT_DOUBLE_EQ(t.r2st, c.r2st);
        EXPECT_DOUBLE_EQ(t.r3st, c.r3st);
    }
    // Without toricity the steep meridian repeats the flat one.
    ToricLensRecord t = zrToric();
    t.rst = t.rfl;
    toricSteepZones(t, 0);
    EXPECT_DOUBLE_EQ(t.r1st, 8.2);
    EXPECT_DOUBLE_EQ(t.r2st, 8.4);
    EXPECT_DOUBLE_EQ(t.r3st, 8.6);
}

TEST(ToricSteepZones, AZeroSagittaStepKeepsTheRadius) {
    // Zone diameters of 0 (code 0), or an oval zone that eats the whole chord
    // with equal flat radii (code 1): no circle passes through the step.
    ToricLensRecord t = zrToric();
    t.d0 = t.d1 = t.d2 = 0;
    t.r1st = 1.1, t.r2st = 2.2, t.r3st = 3.3;
    toricSteepZones(t, 0);
    EXPECT_EQ(t.r1st, 1.1);
    EXPECT_EQ(t.r2st, 2.2);
    EXPECT_EQ(t.r3st, 3.3);

    t = zrToric();
    t.d0 = 0.5;
    t.r1fl = t.rfl;
    t.r1st = 1.1;
    toricSteepZones(t, 1);
    EXPECT_EQ(t.r1st, 1.1);
    EXPECT_TRUE(std::isfinite(t.r2st));
    EXPECT_TRUE(std::isfinite(t.r3st));
}

TEST(QuadrantEccentricity, SnapsToTheLensGrid) {
    struct Case { double rp, rc, dg, want; };
    const Case cases[] = {
        {7.9, 7.8, 9.2, 0.4},    // 0.317 + 0.1
        {7.8, 7.8, 9.2, 0.0},    // d = 0.1 is below 0.17
        {7.801, 7.8, 9.2, 0.0},
        {7.81, 7.8, 9.2, 0.3},   // 0.20: nothing is made between 0 and 0.3
        {7.85, 7.8, 9.2, 0.3},
        {12.0, 7.0, 9.2, 1.5},   // capped
        {7.79, 7.8, 9.2, 0.0},
        {7.5, 7.8, 9.2, -0.4},
        {6.2, 6.5, 9.2, -0.3},   // steep centre (below 0.75 dg): every negative value is -0.3
        // Half-up through truncation moves negative values up: the -0.3 snap
        // and the -0.9 cap come out as -0.2 and -0.8.
        {7.7, 7.8, 9.2, -0.2},
        {5.0, 7.8, 9.2, -0.8},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(quadrantEccentricity(c.rp, c.rc, c.dg), c.want) << c.rp << " " << c.rc;
}
