#include <gtest/gtest.h>

#include <cmath>

#include "engine/numbers.h"
#include "engine/soft_power.h"

using namespace orva::engine;

namespace {

SoftPowerInput refraction(const char* type, double sph, double cyl = 0, double axis = 0, double visus = 1.0) {
    SoftPowerInput in;
    in.type = type;
    in.sph = sph;
    in.cyl = cyl;
    in.axis = axis;
    in.visus = visus;
    in.hsa = 12;
    return in;
}

double atCornea(double x) { return std::fabs(x) > 0.1 ? 1 / (1 / x - 0.012) : x; }
double addition(double x) { return std::exp(0.077 * x) * 0.295; }

}  // namespace

TEST(SoftLensPower, SphericalTypesGetThePowerDependentAddition) {
    const auto r = softLensPowerCalc(refraction("T-WAVE", -4.0));
    const double f1 = atCornea(-4.0);  // -3.817
    EXPECT_NEAR(f1, -3.817, 5e-4);
    EXPECT_NEAR(r.F1, f1 + addition(f1), 1e-12);
    EXPECT_EQ(formatStepped(r.F1, 2, 1, 0.25, false, ','), "-3,50");
    EXPECT_FALSE(r.toric);
    EXPECT_TRUE(r.orderEnabled);
    EXPECT_TRUE(r.messages.empty());

    // A cylinder is spread half into the sphere; no conversion near zero.
    const auto s = softLensPowerCalc(refraction(" nlumira ", 0.1, -1.0, 20));
    const double f2 = atCornea(-0.9);
    EXPECT_NEAR(s.F1, 0.1 + addition(0.1) + (f2 - 0.1) * 0.5, 1e-12);
    EXPECT_EQ(s.F2, f2);

    // A hidden cylinder field counts as no cylinder, whatever it held.
    auto hidden = refraction("T-WAVE", -4.0, -2.0, 30);
    hidden.cylVisible = false;
    EXPECT_EQ(softLensPowerCalc(hidden).F1, r.F1);
}

TEST(SoftLensPower, ToricTypes) {
    // -DT / -PT: both meridians get their own addition, F2 becomes the cylinder.
    auto r = softLensPowerCalc(refraction("T-WAVE-DT", -3.0, -1.5, 170));
    const double f1 = atCornea(-3.0) + addition(atCornea(-3.0));
    EXPECT_TRUE(r.toric);
    EXPECT_NEAR(r.F1, f1, 1e-12);
    EXPECT_NEAR(r.F2, atCornea(-4.5) + addition(-4.5) + 0.0625 - f1, 1e-12);
    EXPECT_TRUE(r.orderEnabled);

    // -T: no addition, the cylinder is Z; plus cylinder transposed first.
    r = softLensPowerCalc(refraction("TARLO-T", -4.5, 1.5, 80));
    EXPECT_NEAR(r.P, atCornea(-3.0), 1e-12);
    EXPECT_NEAR(r.Z, atCornea(-4.5) - atCornea(-3.0), 1e-12);
    EXPECT_EQ(r.axis, 170);
    EXPECT_TRUE(r.toric);

    // Spherical TARLO: the mean of the two meridians.
    r = softLensPowerCalc(refraction("TARLO-SALO", -3.0, -1.0));
    EXPECT_NEAR(r.P, (atCornea(-3.0) + atCornea(-4.0)) / 2, 1e-12);
    EXPECT_FALSE(r.toric);

    // The measuring lens adds to both meridians: the over-refraction keeps its cylinder.
    auto in = refraction("TARLO-TS", -0.1, -1.0);
    in.measuringLens = -3.0;
    r = softLensPowerCalc(in);
    EXPECT_NEAR(r.P, -3.1, 1e-12);
    EXPECT_NEAR(r.Z, atCornea(-1.1) + 0.1, 1e-12);
    EXPECT_TRUE(r.orderEnabled);
    in = refraction("TARLO", 0, 0);
    in.measuringLens = -3.0;
    EXPECT_EQ(softLensPowerCalc(in).P, -3.0);
}

TEST(SoftLensPower, CylinderLimits) {
    struct Case { const char* type; double sph, cyl; bool ok; double lowest; };
    const Case cases[] = {
        {"T-WAVE-DT", -1.0, -9.5, false, -8.00},  // about -8.4 as cylinder
        {"T-WAVE-DT", -1.0, -7.5, true, 0},
        {"nLUMIRA-PT", -1.0, -7.5, false, -6.00},
        {"nLUMIRA-PT", -1.0, -0.25, false, -6.00},  // too little cylinder to make
        {"TARLO-T", 1.0, -1.0, true, 0},            // the limits look at the cylinder Z
        {"TARLO-T", -3.0, -0.25, false, -6.00},
    };
    for (const auto& c : cases) {
        const auto r = softLensPowerCalc(refraction(c.type, c.sph, c.cyl, 10));
        EXPECT_EQ(r.orderEnabled, c.ok) << c.type << " " << c.cyl;
        if (c.ok) {
            EXPECT_TRUE(r.messages.empty());
            EXPECT_FALSE(r.range);
            continue;
        }
        ASSERT_TRUE(r.range);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].id, "_ERR_OutOfRange");
        EXPECT_EQ(r.range->field, "CYL");
        EXPECT_EQ(r.range->from, -0.50);
        EXPECT_EQ(r.range->to, c.lowest);
    }
    const auto r = softLensPowerCalc(refraction("T-WAVE-DT", -1.0, -9.5, 10));
    EXPECT_EQ(r.messages[0].german, "Datenfeld (CYL) ausserhalb des zulässigen Bereichs !...\n\r(von -0,50 bis -8,00)");
    EXPECT_EQ(rangeMessageText(*r.range, '.'), "Datenfeld (CYL) ausserhalb des zulässigen Bereichs !...\n\r(von -0.50 bis -8.00)");
}

TEST(SoftLensPower, AxisToleranceTable) {
    struct Case { double d, visus; int want; };
    const Case cases[] = {
        {-5.75, 0.98, 3}, {-5.75, 0.99, 2}, {-5.75, 1.01, 2}, {-5.75, 1.02, 1},
        {-5.74, 1.02, 2}, {-4.75, 1.02, 2}, {-4.74, 0.5, 4}, {-3.75, 1.0, 3},
        {-3.74, 1.0, 5}, {-2.75, 1.2, 4}, {-2.74, 0.8, 9}, {-1.75, 1.0, 7},
        {-1.74, 1.0, 10}, {-1.25, 1.5, 9}, {-1.24, 0.9, 18}, {0.0, 1.0, 14}, {-9.0, 2.0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(axisTolerance(c.d, c.visus), c.want) << c.d << " " << c.visus;

    // A toric type looks the tolerance up with its cylinder.
    const auto r = softLensPowerCalc(refraction("T-WAVE-PT", -2.0, -2.0, 10, 1.0));
    EXPECT_EQ(r.tolerance, axisTolerance(r.F2, 1.0));
    EXPECT_EQ(r.tolerance, 7);
}

TEST(SolvanePower, GridAndLimits) {
    struct Case { double sph, f1; bool error; };
    const Case cases[] = {
        {-4.0, -3.75, false},   // -3.817 on the quarter grid
        {-7.0, -6.5, false},    // -6.48: beyond 6 on the half grid
        {6.5, 6.0, true},       // +7.0 at the cornea: limited to 6
        {6.0, 6.5 - 0.5, true}, // 6.45 -> 6.5 -> limited
        {-15.0, -12.0, true},   // -12.7 -> -12.5 -> limited
        {-13.0, -11.0, false},  // -11.246: the remainder 0.246 is below half a step
    };
    for (const auto& c : cases) {
        const auto r = solvanePowerCalc(c.sph, 0, 0, 12);
        EXPECT_EQ(r.F1, c.f1) << c.sph;
        EXPECT_EQ(r.range.has_value(), c.error) << c.sph;
        if (r.range) {
            EXPECT_EQ(r.range->field, "SPH");
            EXPECT_EQ(r.range->from, -12);
            EXPECT_EQ(r.range->to, 6);
            ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].id, "_ERR_OutOfRange");
        }
    }
    const auto r = solvanePowerCalc(-3.0, -1.0, 10, 12);
    EXPECT_NEAR(r.F2, atCornea(-4.0) - atCornea(-3.0), 1e-12);
}
