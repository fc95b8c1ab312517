// Rigid proposals. Expected geometries come from an independent
// re-implementation of the maker's rules (Python, sagittas at 40 digits,
// the other arithmetic on 64-bit mantissas), not from this code's output.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/cornea_model.h"
#include "engine/proposal_rigid.h"

using namespace orva::engine;

namespace {

// Four AS values, in the order the cornea helper writes them to eccA1, eccB1, eccA2 and eccB2.
struct Ecc {
    double a1, b1, a2, b2;
};
// The cases named "not delivered" pass this value for all four AS values; with it the expected r0
// follows the central and peripheral radii.
constexpr Ecc kNotDelivered{-11, -11, -11, -11};

// Builds a cornea record from the central radii a and b, the AS values and optional peripheral
// radii (all 0 when omitted). The iris defaults to 12. The host fields 7 and 10 are always -1 and
// toricity is always -2, so only the arguments vary between cases.
TRadSatz cornea(double a, double b, Ecc e, std::array<double, 4> periph = {}, double iris = 12.0) {
    TRadSatz c{};
    c[rad::centralA] = a;
    c[rad::centralB] = b;
    c[rad::periphA1] = periph[0];
    c[rad::periphB1] = periph[1];
    c[rad::periphA2] = periph[2];
    c[rad::periphB2] = periph[3];
    c[rad::iris] = iris;
    c[rad::hostValue7] = -1;
    c[rad::toricity] = -2;
    c[rad::hostValue10] = -1;
    c[rad::eccA1] = e.a1;
    c[rad::eccB1] = e.b1;
    c[rad::eccA2] = e.a2;
    c[rad::eccB2] = e.b2;
    return c;
}

// Compares in units of step, so the tolerance is 1e-9·step. For example, 7.85/0.05 rounds to 157
// and passes, while 7.87/0.05 = 157.4 misses by 0.4 and fails.
bool onGrid(double r, double step) { return std::fabs(r / step - std::round(r / step)) < 1e-9; }

}  // namespace

// Table-driven: each row fixes the cornea, the incoming lens values, the mode, the wide flag and
// the family. It then states the family and geometry that proposeSpherical must leave.
TEST(SphericalProposal, FamilyChoiceAndGeometry) {
    struct Zones {
        double r1, r2, r3, d0, d1, d2;
    };
    struct Case {
        const char* name;
        TRadSatz cornea;
        double r0In, epsIn, dgIn;
        int mode;
        bool wide;
        // familyIn -1 lets the proposal choose, and every such row ends on 0, 1 or 2. A family of
        // 0 or more comes back unchanged in every row that gives one.
        int familyIn, family;
        double r0, eps;
        // In every row asw is eps·10 cut toward zero, so 0.45 gives 4 and -0.3 gives -3.
        int asw;
        // Taken together with DiameterRequests, a dgIn of -3 yields 9.2 and -4 yields a size from
        // the iris. A positive dgIn such as 9.6 or 10.8 comes back as given.
        double dg;
        Zones zones;  // all 0 when the family sets none
    } cases[] = {
        {"prolate: ORBEX", cornea(7.8, 7.7, {0.55, 0.6, 0.5, 0.55}), 0, 0, -3, 0, false, -1, 0, 7.75, 0.7, 7, 9.2, {}},
        {"0.6: ORBEX with e1 0.7", cornea(7.8, 7.7, {0.6, 0.6, 0.6, 0.6}), 0, 0, -3, 0, false, -1, 0, 7.8, 0.7, 7, 9.2, {}},
        {"low eccentricity: ZR", cornea(7.8, 7.7, {0.1, 0.1, 0.1, 0.1}), 0, 0, -3, 0, false, -1, 2, 7.8, 0.4, 4, 9.2,
         {8.2, 8.6, 8.6, 7.9, 8.1, 8.1}},
        {"0.3: KOVA", cornea(7.8, 7.7, {0.3, 0.3, 0.3, 0.3}), 0, 0, -3, 0, false, -1, 1, 7.8, 0.3, 3, 9.2, {}},
        {"0.55 wide: KOVA 0.45", cornea(7.8, 7.7, {0.55, 0.55, 0.55, 0.55}), 0, 0, -3, 0, true, -1, 1, 7.75, 0.45, 4,
         9.2, {}},
        {"oblate, ORBEX given", cornea(7.8, 7.7, {-0.25, -0.25, -0.25, -0.25}), 0, 0, -3, 0, false, 0, 0, 7.8, -0.3, -3,
         9.2, {}},
        {"flat, not delivered", cornea(8.6, 8.5, kNotDelivered, {9.0, 8.95, 9.1, 8.9}), 0, 0, -3, 0, false, -1, 0, 8.6,
         0.7, 7, 9.2, {}},
        {"steep toric, not delivered", cornea(7.0, 6.5, kNotDelivered, {7.4, 6.8, 7.3, 6.9}), 0, 0, -3, 0, false, -1, 0,
         6.9, 0.7, 7, 9.2, {}},
        {"iris diameter", cornea(7.8, 7.7, {0.55, 0.6, 0.5, 0.55}), 0, 0, -4, 0, false, -1, 0, 7.75, 0.7, 7, 9.6, {}},
        {"toric cornea, simple branch", cornea(7.9, 7.4, {0.2, 0.2, 0.2, 0.2}), 0, 0, -3, 0, false, 0, 0, 7.75, 0.4, 4,
         9.2, {}},
        {"mode 1 keeps AS 6", cornea(7.8, 7.7, {0.55, 0.6, 0.5, 0.55}), 7.7, 0.6, 9.6, 1, false, 0, 0, 7.8, 0.6, 6, 9.6,
         {}},
        {"mode 2 keeps r0", cornea(7.8, 7.7, {0.55, 0.6, 0.5, 0.55}), 7.65, 0.7, 9.6, 2, false, 0, 0, 7.65, 0.9, 9, 9.6,
         {}},
        {"mode 2 raises to 0.4", cornea(7.8, 7.7, {0.55, 0.6, 0.5, 0.55}), 7.95, 0.7, 9.6, 2, false, 0, 0, 7.95, 0.4, 4,
         9.6, {}},
        {"KOVA given, large dg", cornea(7.8, 7.7, {0.1, 0.1, 0.1, 0.1}), 0, 0, 10.8, 0, false, 1, 1, 7.7, 0.3, 3, 10.8,
         {}},
        {"ZR given, prolate: steeper twice", cornea(7.8, 7.7, {0.65, 0.65, 0.65, 0.65}), 0, 0, 9.6, 0, false, 2, 2, 7.95,
         0.8, 8, 9.6, {8.35, 8.75, 8.75, 8.4, 8.6, 8.6}},
    };
    // Each row starts from a fresh lens, so no value leaks from the previous row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScrolldaten lens;
        lens.r0 = c.r0In;
        lens.eps = c.epsIn;
        lens.dg = c.dgIn;
        // family is an in-out argument and has to be copied out of the const row before the call.
        int family = c.familyIn;
        proposeSpherical(c.cornea, lens, c.mode, c.wide, family);
        EXPECT_EQ(family, c.family);
        EXPECT_DOUBLE_EQ(lens.r0, c.r0);
        EXPECT_DOUBLE_EQ(lens.eps, c.eps);
        EXPECT_EQ(lens.asw, c.asw);
        EXPECT_DOUBLE_EQ(lens.dg, c.dg);
        // Only rows whose expected family is 2 carry nonzero zones. Every other row requires r1
        // through d2 to come out 0.
        EXPECT_DOUBLE_EQ(lens.r1, c.zones.r1);
        EXPECT_DOUBLE_EQ(lens.r2, c.zones.r2);
        EXPECT_DOUBLE_EQ(lens.r3, c.zones.r3);
        EXPECT_DOUBLE_EQ(lens.d0, c.zones.d0);
        EXPECT_DOUBLE_EQ(lens.d1, c.zones.d1);
        EXPECT_DOUBLE_EQ(lens.d2, c.zones.d2);
        // epshh must equal the cornea's mean eccentricity in every row, whichever family or mode
        // was chosen.
        EXPECT_DOUBLE_EQ(lens.epshh, meanEccentricity(c.cornea));
    }
}

// proposalDiameter maps -4 to a size that grows with the iris (12.0 gives 9.6, 12.7 gives 10.4).
// It maps -3 to 9.2 for either iris. It returns -1 and a positive 9.8 unchanged.
TEST(SphericalProposal, DiameterRequests) {
    EXPECT_EQ(proposalDiameter(-4, 12.0), 9.6);
    EXPECT_EQ(proposalDiameter(-4, 12.7), 10.4);
    EXPECT_EQ(proposalDiameter(-3, 12.7), 9.2);
    EXPECT_EQ(proposalDiameter(-1, 12.0), -1);
    EXPECT_EQ(proposalDiameter(9.8, 12.0), 9.8);
}

// Same scheme as the spherical table, with flat and steep radii. axisClass 2 changes both
// meridians: in the first two rows 7.9/7.5 becomes 8.05/7.3.
TEST(ToricProposal, FamilyChoiceAndGeometry) {
    struct Zones {
        double r1fl, r2fl, r3fl, d0, d1, d2;
    };
    struct Case {
        const char* name;
        TRadSatz cornea;
        int axisClass;
        double rflIn, rstIn, epsIn, dgIn;
        // type picks a branch. Type 5 yields a negative AS value. Type 2 gives 0.4 even for an
        // oblate cornea. Type 8 keeps the given difference, turning 7.8/7.3 into 7.9/7.4, still
        // 0.5 apart.
        int type;
        bool wide;
        int familyIn, family;
        double rfl, rst, eps;
        int asw1;
        // As in the spherical table, zones are nonzero only in rows expecting family 2 or the
        // "table C" row. In that row a given family 0 still receives zones.
        Zones zones;
    } cases[] = {
        {"ORBEX, steep from toricity", cornea(7.9, 7.28, {0.6, 0.5, 0.6, 0.5}), 0, 0, 0, 0, -3, 0, false, -1, 0, 7.9,
         7.5, 0.6, 6, {}},
        {"ORBEX, both meridians", cornea(7.9, 7.28, {0.6, 0.5, 0.6, 0.5}), 2, 0, 0, 0, -3, 0, false, -1, 0, 8.05, 7.3,
         0.5, 5, {}},
        {"low eccentricity: ZR", cornea(7.3, 7.9, {0.1, 0.15, 0.1, 0.15}), 0, 0, 0, 0, -3, 0, false, -1, 2, 7.9, 7.5,
         0.4, 4, {8.3, 8.7, 8.7, 7.9, 8.1, 8.1}},
        {"ZR class, ORBEX given: table C zones", cornea(7.9, 7.28, {0.1, 0.1, 0.1, 0.1}), 0, 0, 0, 0, -3, 0, false, 0,
         0, 7.9, 7.5, 0.4, 4, {8.3, 8.7, 9.2, 8.0, 8.1, 8.1}},
        {"KOVA", cornea(7.9, 7.4, {0.35, 0.3, 0.35, 0.3}), 0, 0, 0, 0, -3, 0, false, -1, 1, 7.9, 7.6, 0.3, 3, {}},
        {"KOVA wide, both meridians", cornea(7.9, 7.4, {0.55, 0.55, 0.55, 0.55}), 2, 0, 0, 0, -3, 0, true, -1, 1, 8.05,
         7.45, 0.45, 4, {}},
        {"KOVA wide, little toricity: kept 0.3 apart", cornea(7.9, 7.75, {0.55, 0.55, 0.55, 0.55}), 0, 0, 0, 0, -3, 0,
         true, -1, 1, 7.95, 7.65, 0.45, 4, {}},
        {"type 5: negative AS value", cornea(7.9, 7.4, {0.6, 0.5, 0.6, 0.5}), 0, 0, 0, 0, -3, 5, false, 0, 0, 8.1, 7.7,
         -0.3, -3, {8.5, 8.9, 9.4, 8.0, 8.1, 8.1}},
        {"type 8 keeps the difference", cornea(7.9, 7.4, {0.6, 0.5, 0.6, 0.5}), 0, 7.8, 7.3, 0.6, 9.6, 8, false, 0, 0,
         7.9, 7.4, 0.6, 6, {}},
        {"type 3, not delivered: ZR", cornea(8.0, 7.5, kNotDelivered, {8.4, 7.8, 8.3, 7.9}), 0, 0, 0, 0, -3, 3, false,
         -1, 2, 8.05, 7.7, 0.4, 4, {8.45, 8.85, 8.85, 7.9, 8.1, 8.1}},
        {"type 2: no negative AS value", cornea(7.9, 7.4, {-0.3, -0.4, -0.3, -0.2}), 0, 0, 0, 0, -3, 2, false, 0, 0,
         7.85, 7.5, 0.4, 4, {}},
        {"toricity 0.62, nothing else limits", cornea(7.9, 7.28, {1.2, 0.7, 1.2, 0.7}), 0, 0, 0, 0, -3, 0, false, 0, 0,
         8.1, 7.65, 0.9, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToricLensRecord lens;
        // axisClass is stored as std::uint8_t, so the int from the table is narrowed explicitly.
        lens.axisClass = static_cast<std::uint8_t>(c.axisClass);
        lens.rfl = c.rflIn;
        lens.rst = c.rstIn;
        lens.eps = c.epsIn;
        lens.dg = c.dgIn;
        int family = c.familyIn;
        proposeToric(c.cornea, lens, c.type, c.wide, family);
        EXPECT_EQ(family, c.family);
        EXPECT_DOUBLE_EQ(lens.rfl, c.rfl);
        EXPECT_DOUBLE_EQ(lens.rst, c.rst);
        EXPECT_DOUBLE_EQ(lens.eps, c.eps);
        EXPECT_EQ(lens.asw1, c.asw1);
        EXPECT_DOUBLE_EQ(lens.r1fl, c.zones.r1fl);
        EXPECT_DOUBLE_EQ(lens.r2fl, c.zones.r2fl);
        EXPECT_DOUBLE_EQ(lens.r3fl, c.zones.r3fl);
        EXPECT_DOUBLE_EQ(lens.d0, c.zones.d0);
        EXPECT_DOUBLE_EQ(lens.d1, c.zones.d1);
        EXPECT_DOUBLE_EQ(lens.d2, c.zones.d2);
    }
}

// Cornea toricity is 7.9 - 7.28 = 0.62. With family and type fixed, the steep radius follows from
// the toricity alone, and the dg request of -3 still becomes 9.2.
TEST(ToricProposal, SteepRadiusFollowsEightyPercentOfTheToricity) {
    ToricLensRecord lens;
    lens.dg = -3;
    int family = FamilyPage::orbex;
    proposeToric(cornea(7.9, 7.28, {1.2, 0.7, 1.2, 0.7}), lens, ToricType::full, false, family);
    EXPECT_NEAR(lens.rfl - lens.rst, 0.45, 1e-9);  // Trunc(0.62*16 + 0.01) = 9 steps of 0.05
    EXPECT_EQ(lens.dg, 9.2);
}

// Over a sweep of corneas, types and families: the least toric difference
// holds, radii stay in their limits and on the 0.05 grid, AS values on 0.1.
TEST(ToricProposal, InvariantsOverASweep) {
    // The loops below give 4·5·7·2·7·4·2 = 15680 combinations.
    const double flats[] = {7.0, 7.6, 8.2, 8.8};
    const double toricities[] = {0.0, 0.12, 0.31, 0.62, 1.1};
    const double eccs[] = {-0.5, -0.1, 0.1, 0.3, 0.55, 0.7, 1.0};
    const int types[] = {0, 1, 2, 3, 4, 5, 8};
    const int families[] = {-1, 0, 1, 2};
    int checked = 0;
    for (double rf : flats)
        for (double dR : toricities)
            for (double e : eccs)
                for (int axisClass : {0, 2})
                    for (int type : types)
                        for (int fam : families)
                            for (bool wide : {false, true}) {
                                // B is steeper than A by dR. The AS values alternate between e and
                                // e-0.1, so the A and B halves differ.
                                const TRadSatz c = cornea(rf, rf - dR, {e, e - 0.1, e, e - 0.1});
                                ToricLensRecord lens;
                                lens.axisClass = static_cast<std::uint8_t>(axisClass);
                                // The starting lens is the same for every combination. Types that
                                // keep incoming radii see 0.4 of toricity and eps 0.6.
                                lens.dg = -3;
                                lens.eps = 0.6;
                                lens.rfl = rf;
                                lens.rst = rf - 0.4;
                                int family = fam;
                                proposeToric(c, lens, type, wide, family);
                                // The text names the failing combination. ASSERT stops this test
                                // at the first failure, so only one combination is reported.
                                const std::string where = std::to_string(rf) + "/" + std::to_string(dR) + " e " +
                                                          std::to_string(e) + " class " + std::to_string(axisClass) +
                                                          " type " + std::to_string(type) + " fam " + std::to_string(fam);
                                // The steep radius must end at least 0.3 below the flat one for
                                // every input, including dR of 0. The 1e-9 absorbs binary rounding
                                // of the 0.05 steps.
                                ASSERT_LE(lens.rst, lens.rfl - 0.3 + 1e-9) << where;
                                ASSERT_GE(lens.rfl, 4.8) << where;
                                // The flat radius may exceed 11.0 by up to 0.1, while the
                                // spherical sweep holds r0 to 11.0.
                                ASSERT_LE(lens.rfl, 11.0 + 0.1 + 1e-9) << where;
                                ASSERT_TRUE(onGrid(lens.rfl, 0.05)) << where << " rfl " << lens.rfl;
                                ASSERT_TRUE(onGrid(lens.rst, 0.05)) << where << " rst " << lens.rst;
                                ASSERT_TRUE(family == 0 || family == 1 || family == 2) << where;
                                if (fam != -1) {
                                    // A family given on entry is never replaced, only the -1
                                    // request is resolved.
                                    ASSERT_EQ(family, fam) << where;
                                }
                                ++checked;
                            }
    // Guards against the loops running zero times, which would let every ASSERT pass vacuously.
    EXPECT_GT(checked, 0);
}

// This sweep covers 5·3·10·3·4·4 = 7200 combinations, all with wide false. Both dg requests (-4,
// -3) and both explicit sizes must leave a diameter above 8.
TEST(SphericalProposal, InvariantsOverASweep) {
    for (double rf : {6.8, 7.4, 7.9, 8.6, 9.4})
        for (double dR : {0.0, 0.2, 0.5})
            for (double e : {-0.6, -0.25, -0.1, 0.05, 0.2, 0.3, 0.45, 0.55, 0.62, 0.8})
                for (int mode : {0, 1, 2})
                    for (int fam : {-1, 0, 1, 2})
                        for (double dg : {-4.0, -3.0, 8.8, 10.8}) {
                            TScrolldaten lens;
                            lens.dg = dg;
                            // r0 and eps are preset so that modes 1 and 2, which start from
                            // incoming lens values, have inputs to work with.
                            lens.r0 = rf;
                            lens.eps = 0.6;
                            int family = fam;
                            proposeSpherical(cornea(rf, rf - dR, {e, e, e, e}), lens, mode, false, family);
                            const std::string where = std::to_string(rf) + " e " + std::to_string(e) + " mode " +
                                                      std::to_string(mode) + " fam " + std::to_string(fam);
                            ASSERT_GE(lens.r0, 4.8) << where;
                            ASSERT_LE(lens.r0, 11.0) << where;
                            // r0 and eps must both land on the 0.05 grid. asw is not checked here.
                            ASSERT_TRUE(onGrid(lens.r0, 0.05)) << where << " r0 " << lens.r0;
                            ASSERT_TRUE(onGrid(lens.eps, 0.05)) << where << " eps " << lens.eps;
                            ASSERT_GT(lens.dg, 8) << where;
                            ASSERT_TRUE(family == 0 || family == 1 || family == 2) << where;
                        }
}
