/*
 * Tests how the eye model turns a keratometry record into scleral data and a four-row sagitta
 * profile, how measured cornea-file heights become rows, and how they are merged over the model. A
 * profile row holds heights at 0.1 mm steps from the centre. Entries past the last valid height
 * read -1, and the final column keeps whatever the caller put there. The last test runs the whole
 * chain: model profile, parsed file, rows, merge. Helpers give a cornea with equal central and
 * peripheral radii, a model profile pre-filled with 42, and the index of a row's last valid
 * height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../support/cornea_file_text.h"
#include "engine/arith.h"
#include "engine/cornea_file.h"
#include "engine/cornea_model.h"
#include "engine/corneal_profile.h"

using namespace orva::engine;

namespace {

// A cornea with the same eccentricity delivered on all four halves.
TRadSatz cornea(double rA, double rB, double axis, double ecc, double iris = 12.0) {
    TRadSatz c{};
    c[rad::centralA] = rA;
    c[rad::centralB] = rB;
    // Peripheral radii equal the central ones, so an eccentricity given as not delivered (-11)
    // derives as 0 from them.
    c[rad::periphA1] = c[rad::periphA2] = rA;
    c[rad::periphB1] = c[rad::periphB2] = rB;
    c[rad::iris] = iris;
    c[rad::flatAxis] = axis;
    // The four eccentricity slots are written as offsets 0..3 from eccA1.
    for (int k = 0; k < 4; ++k) c[static_cast<std::size_t>(rad::eccA1 + k)] = ecc;
    return c;
}

SagProfile modelProfile(const TRadSatz& c, bool flatVertical = false) {
    SagProfile p;
    p.fill(42.0);  // shows which entries the builder leaves alone
    buildModelProfile(flatVertical, scleralDataFromModel(c, "", ""), p);
    return p;
}

// Counts entries above -1 from column 0 but never examines the last column, which holds the 42
// sentinel. Returns the index of the last valid entry, or -1 when column 0 is already invalid.
int lastValid(const SagProfile& p, int row) {
    int i = 0;
    while (i < kProfileCols - 1 && profileAt(p, row, i) > -1) ++i;
    return i - 1;
}

// Sphere sagitta at distance y from the axis. For example, r0 = 7.8 and y = 3.0 give sqrt(60.84 -
// 9) = 7.2 and a height of 0.6. Here y is a half-chord, whereas sphereSag takes the full chord.
double sphereHeight(double r0, double y) { return st(r0 - std::sqrt(sqr(r0) - sqr(y))); }

}  // namespace

TEST(ScleralData, DiametersSagittasAndStandardSclera) {
    TRadSatz c = cornea(7.6, 7.8, 10.0, 0.5);
    c[rad::eccB1] = c[rad::eccB2] = 0.3;
    const TSkleraldaten s = scleralDataFromModel(c, "K-4711", "R");
    // rf is the larger central radius and rs the smaller, whichever of A and B holds it. With iris
    // 12 the horizontal diameters are 12, 11.5 and 13.5, and each vertical one is 0.3 smaller.
    EXPECT_EQ(s.rf, 7.8);
    EXPECT_EQ(s.rs, 7.6);
    EXPECT_EQ(s.aflm, 10.0);
    EXPECT_EQ(s.hhduh, 12.0);
    EXPECT_EQ(s.hhduv, 11.7);
    EXPECT_EQ(s.duLEh, 11.5);
    EXPECT_EQ(s.duLEv, 11.2);
    EXPECT_EQ(s.duLAh, 13.5);
    EXPECT_EQ(s.duLAv, 13.2);
    EXPECT_EQ(s.e1, 0.5);
    EXPECT_EQ(s.e2, 0.3);
    // Axis 10: the flat meridian is horizontal, so the horizontal sagittas use rf.
    EXPECT_EQ(s.pfLEh, modelSag(11.5, 0.5, 7.8));
    EXPECT_EQ(s.hhpfh, modelSag(12.0, 0.5, 7.8));
    EXPECT_EQ(s.pfLEv, modelSag(11.2, 0.3, 7.6));
    EXPECT_EQ(s.hhpfv, modelSag(11.7, 0.3, 7.6));
    // Every ra entry is 12.3 and every sclera letter is "B", independent of the cornea.
    for (double ra : {s.ra1, s.ra2, s.ra3, s.ra4}) EXPECT_EQ(ra, 12.3);
    for (const auto* letter : {&s.csp0, &s.csp90, &s.csp180, &s.csp270}) EXPECT_EQ(*letter, "B");
    EXPECT_EQ(s.Name, "K-4711");
    EXPECT_EQ(s.vorname, "R");
    EXPECT_EQ(s.patpos, 1);
}

TEST(ScleralData, VerticalFlatMeridianAndWeakEccentricities) {
    // Not delivered (-11): taken from equal peripheral radii, that is 0, and raised to 0.2.
    const TSkleraldaten s = scleralDataFromModel(cornea(7.8, 7.6, 100.0, -11), "", "");
    // Axis 100 puts the flat 7.8 mm meridian on the vertical, so pfLEh uses the steep 7.6 and
    // pfLEv the flat 7.8.
    EXPECT_EQ(s.e1, 0.0);
    EXPECT_EQ(s.pfLEh, modelSag(11.5, 0.2, 7.6));
    EXPECT_EQ(s.pfLEv, modelSag(11.2, 0.2, 7.8));
}

TEST(ScleralData, LandingSagittaIsCappedByTheCornealSlope) {
    for (double ecc : {-0.8, 0.0, 0.5, 0.9}) {
        const TSkleraldaten s = scleralDataFromModel(cornea(7.8, 7.7, 0.0, ecc), "", "");
        // The landing sagitta is the model sag at 13.5 mm with eccentricity at least 0.2, but at
        // most 1.5 mm above the sagitta at 12 mm. The four eccentricities cover oblate, spherical
        // and prolate corneas.
        EXPECT_EQ(s.pfLAh, std::min(modelSag(13.5, std::max(ecc, 0.2), 7.8), st(s.hhpfh + 1.5L))) << ecc;
        EXPECT_LE(s.pfLAv, st(s.hhpfv + 1.5L)) << ecc;
    }
}

TEST(ModelProfile, SphericalCorneaIsTheSphereUpToHalfTheRadius) {
    // Eccentricities below 0.15 count as a sphere.
    const SagProfile p = modelProfile(cornea(7.8, 7.6, 0.0, 0.12));
    for (int row = 0; row < 4; ++row) {
        // At axis 0 rows 0 and 2 carry rA = 7.8 and rows 1 and 3 carry 7.6. The sphere holds up to
        // r0 / 2, which is 3.9 and 3.8 mm.
        const double r0 = row % 2 == 0 ? 7.8 : 7.6;
        for (int i = 0; st(0.1L * i) < r0 / 2; ++i)
            EXPECT_DOUBLE_EQ(profileAt(p, row, i), sphereHeight(r0, st(0.1L * i))) << row << "/" << i;
    }
    // Both halves of each meridian come out identical.
    for (int i = 0; i < kProfileCols; ++i) {
        EXPECT_EQ(profileAt(p, 0, i), profileAt(p, 2, i));
        EXPECT_EQ(profileAt(p, 1, i), profileAt(p, 3, i));
    }
    // The flat meridian on the vertical puts the flat radius into rows 1 and 3
    // (the limbus and sclera stay those of each direction).
    const SagProfile v = modelProfile(cornea(7.8, 7.6, 0.0, 0.12), true);
    for (int i = 0; st(0.1L * i) < 3.8; ++i) {
        EXPECT_EQ(profileAt(v, 1, i), profileAt(p, 0, i));
        EXPECT_EQ(profileAt(v, 0, i), profileAt(p, 1, i));
    }
}

TEST(ModelProfile, ProlateCorneaFollowsTheEyeModelCubic) {
    const SagProfile p = modelProfile(cornea(7.8, 7.8, 0.0, 0.5));
    const EyeModel m = buildEyeModel(0.5, 30.0, 14.0, 7.8);
    // Inside y0 the expected height is the sphere; beyond it, a cubic in t = y - y0 with
    // coefficients c0..c3, evaluated in ext before rounding.
    for (int i = 0; st(0.1L * i) < 3.9; ++i) {
        const double y = st(0.1L * i);
        const ext t = static_cast<ext>(y) - m.y0;
        const double expected = y < m.y0 ? sphereHeight(7.8, y) : st(m.c0 + m.c1 * t + m.c2 * t * t + m.c3 * t * t * t);
        EXPECT_DOUBLE_EQ(profileAt(p, 0, i), expected) << i;
    }
}

TEST(ModelProfile, OblateCorneaSteepensBeyondTheCap) {
    const SagProfile oblate = modelProfile(cornea(7.8, 7.8, 0.0, -0.5));
    const SagProfile sphere = modelProfile(cornea(7.8, 7.8, 0.0, 0.0));
    const SagProfile prolate = modelProfile(cornea(7.8, 7.8, 0.0, 0.5));
    const EyeModel m = buildEyeModel(-0.5, 30.0, 14.0, 7.8);
    // Up to the cap edge y0, the oblate row equals the sphere bit for bit.
    for (int i = 0; st(0.1L * i) < m.y0; ++i) EXPECT_EQ(profileAt(oblate, 0, i), profileAt(sphere, 0, i));
    // From 2.0 to 3.8 mm the heights order strictly as oblate, then sphere, then prolate.
    for (int i = 20; i <= 38; ++i) {
        EXPECT_GT(profileAt(oblate, 0, i), profileAt(sphere, 0, i)) << i;
        EXPECT_GT(profileAt(sphere, 0, i), profileAt(prolate, 0, i)) << i;
    }
}

TEST(ModelProfile, RowsRiseSmoothlyToTheScleraAndEndWithMinusOne) {
    struct Case {
        const char* what;
        double ecc;
        std::string letter;
        bool endsByHeight;
    } cases[] = {
        {"standard sclera ends above 10 mm height", 0.5, "B", true},
        {"oblate cornea, standard sclera", -0.6, "B", true},
        {"steep sclera", 0.5, "A", true},
        {"flat sclera ends past 12 mm", 0.3, "C", false},
    };
    // Only the sclera letters change between cases. A row ends either at its first height above 10
    // mm, within 12 mm of the centre, or, for sclera "C", at y = 12.1 mm while still at most 10 mm
    // high.
    for (const Case& c : cases) {
        TSkleraldaten s = scleralDataFromModel(cornea(7.8, 7.7, 0.0, c.ecc), "", "");
        s.csp0 = s.csp90 = s.csp180 = s.csp270 = c.letter;
        SagProfile p;
        p.fill(42.0);
        buildModelProfile(false, s, p);
        for (int row = 0; row < 4; ++row) {
            const int last = lastValid(p, row);
            const double h = profileAt(p, row, last);
            if (c.endsByHeight) {
                EXPECT_GT(h, 10.0) << c.what;
                EXPECT_LE(st(0.1L * last), 12.0) << c.what;
                EXPECT_LE(profileAt(p, row, last - 1), 10.0) << c.what;
            } else {
                EXPECT_EQ(last, 121) << c.what;  // y = 12.1 is the first beyond 12 mm
                EXPECT_LE(h, 10.0) << c.what;
            }
            // Heights rise strictly up to the last valid entry. After it every entry but the final
            // column reads -1, and the final column keeps 42.
            for (int i = 1; i <= last; ++i) EXPECT_GT(profileAt(p, row, i), profileAt(p, row, i - 1)) << c.what << i;
            for (int i = last + 1; i < kProfileCols - 1; ++i) EXPECT_EQ(profileAt(p, row, i), -1) << c.what << i;
            EXPECT_EQ(profileAt(p, row, kProfileCols - 1), 42.0) << c.what;
        }
    }
}

TEST(ModelProfile, ExtremeInputsGiveNoNaN) {
    // The 3 irises, 6 eccentricities and 3 radii give 54 cases, including eccentricities beyond ±1
    // and irises of 8 and 20 mm. The profile starts zeroed, so any NaN must come from the builder.
    for (double iris : {8.0, 12.0, 20.0})
        for (double ecc : {-3.0, -1.2, 0.1, 1.5, 1.95, 3.0})
            for (double r : {4.0, 7.0, 9.5}) {
                TSkleraldaten s = scleralDataFromModel(cornea(r, r, 0.0, ecc, iris), "", "");
                s.csp0 = "A";
                SagProfile p{};
                buildModelProfile(false, s, p);
                for (double h : p) EXPECT_FALSE(std::isnan(h)) << iris << " " << ecc << " " << r;
            }
}

namespace {

MeasuredProfile measuredFixture() {
    // Each half gets its own length and step, so a row fed from the wrong half fails in both count
    // and values. -2 marks unmeasured entries, as the parser leaves them.
    MeasuredProfile m;
    for (auto& row : m) row.fill(-2.0);
    for (int i = 0; i <= 30; ++i) m[0][static_cast<std::size_t>(100 + i)] = 0.01 * i;
    for (int i = 0; i <= 20; ++i) m[0][static_cast<std::size_t>(100 - i)] = 0.02 * i;
    for (int i = 0; i <= 25; ++i) m[1][static_cast<std::size_t>(100 + i)] = 0.03 * i;
    for (int i = 0; i <= 10; ++i) m[1][static_cast<std::size_t>(100 - i)] = 0.04 * i;
    m[1][105] = -0.9;  // a small negative height is still a height
    return m;
}

}  // namespace

TEST(MeasuredRows, EachRowReadsItsHalfMeridianUntilTheFirstMissingHeight) {
    const MeasuredProfile m = measuredFixture();
    struct Expect {
        int count;
        double step;
    };
    // When flatVertical is false the rows are flat forward, steep forward, flat backward and steep
    // backward; true swaps flat and steep within each pair. Column 0 is the centre height 0.
    for (bool flatVertical : {false, true}) {
        SagProfile rows;
        rows.fill(42.0);
        measuredToRows(flatVertical, m, rows);
        const Expect flatFwd{30, 0.01}, flatBack{20, 0.02}, steepFwd{25, 0.03}, steepBack{10, 0.04};
        const Expect e[4] = {flatVertical ? steepFwd : flatFwd, flatVertical ? flatFwd : steepFwd,
                             flatVertical ? steepBack : flatBack, flatVertical ? flatBack : steepBack};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(profileAt(rows, row, 0), 0.0);
            for (int i = 1; i <= e[row].count; ++i) {
                // The -0.9 sits at m[1][105], entry 5 of the steep forward half, whose step is
                // 0.03.
                const double expected = (e[row].step == 0.03 && i == 5) ? -0.9 : e[row].step * i;
                EXPECT_EQ(profileAt(rows, row, i), expected) << flatVertical << row << i;
            }
            for (int i = e[row].count + 1; i < kProfileCols - 1; ++i) EXPECT_EQ(profileAt(rows, row, i), -1);
            EXPECT_EQ(profileAt(rows, row, kProfileCols - 1), 42.0);
        }
    }
}

TEST(MergeMeasured, MeasuredHeightsReplaceTheModelAndTheJunctionStepIsRemoved) {
    SagProfile model;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < kProfileCols; ++i) profileAt(model, row, i) = i <= 100 ? 0.1 * i : -1;
    SagProfile rows;
    rows.fill(-1);
    // Row 0: measured 0.05 above the model up to entry 29: a step at the junction 30.
    for (int i = 0; i < 30; ++i) profileAt(rows, 0, i) = 0.1 * i + (i > 0 ? 0.05 : 0);
    // Row 1: a step too small to correct.
    for (int i = 0; i < 30; ++i) profileAt(rows, 1, i) = 0.1 * i + (i > 0 ? 0.001 : 0);
    // Row 2: only the centre is measured, so there is nothing before the junction to compare.
    profileAt(rows, 2, 0) = 0;
    // Row 3: measured over the whole row; no junction.
    for (int i = 0; i < kProfileCols; ++i) profileAt(rows, 3, i) = 0.01 * i;

    // The untouched model is kept to compare each merged row against.
    SagProfile merged = model;
    mergeMeasured(rows, merged);

    // b = ((0.1 + 0.1) / 2) - (0.1 - 0.05) = 0.05, added from the junction to the model's end.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(profileAt(merged, 0, i), profileAt(rows, 0, i));
    for (int i = 30; i <= 100; ++i) EXPECT_NEAR(profileAt(merged, 0, i), 0.1 * i + 0.05, 1e-12) << i;
    // The offset stops with the model's valid entries; its -1 entries stay -1.
    for (int i = 101; i < kProfileCols; ++i) EXPECT_EQ(profileAt(merged, 0, i), -1);
    // Row 1 jumps only 0.001 at its junction and keeps the model's heights from 30 on.
    for (int i = 30; i < kProfileCols; ++i) EXPECT_EQ(profileAt(merged, 1, i), profileAt(model, 1, i));
    for (int i = 0; i < kProfileCols; ++i) {
        // Row 2's lone centre equals the model, so the row is unchanged. Row 3, measured
        // throughout, replaces the model entirely.
        EXPECT_EQ(profileAt(merged, 2, i), profileAt(model, 2, i));
        EXPECT_EQ(profileAt(merged, 3, i), profileAt(rows, 3, i));
    }
}

TEST(MergeMeasured, AMeasuredFileLaysOverTheEyeModelWithoutAStep) {
    // The hand-over path: model profile, a cornea file 0.03 mm deeper than the
    // model, its rows, the merge.
    const TRadSatz c = cornea(7.8, 7.6, 0.0, 0.0);
    SagProfile profile{};
    buildModelProfile(false, scleralDataFromModel(c, "", ""), profile);
    // 41 points per segment fill entries 0..40, so the model takes over at entry 41.
    orva::testing::CorneaFileShape shape{7.8, 7.6, 0.0, 41, 0.03};
    MeasuredProfile measured;
    for (auto& m : measured) m.fill(-12);
    ASSERT_TRUE(parseCorneaFile(orva::testing::corneaFileText(shape), c, measured).usable);
    SagProfile rows{};
    measuredToRows(false, measured, rows);
    const SagProfile model = profile;
    mergeMeasured(rows, profile);
    for (int row = 0; row < 4; ++row) {
        for (int i = 1; i <= 40; ++i) EXPECT_EQ(profileAt(profile, row, i), profileAt(rows, row, i));
        // The junction at entry 41 now rises like its neighbours.
        const auto v = [&](const SagProfile& p, int i) { return profileAt(p, row, i); };
        // Adding b = meanStep - (model[41] - rows[40]) to the model turns the step from 40 to 41
        // into the mean of the last measured step and the model's first step beyond.
        const double meanStep = ((v(profile, 40) - v(profile, 39)) + (v(model, 42) - v(model, 41))) / 2;
        EXPECT_NEAR(v(profile, 41) - v(profile, 40), meanStep, 1e-12) << row;
        // The carried offset matches the file's 0.03 mm extra depth to within 0.005.
        EXPECT_NEAR(v(profile, 41) - v(model, 41), 0.03, 0.005) << row;
        const int last = lastValid(model, row);
        // The same offset reaches the model's last valid entry, and the -1 after it stays.
        EXPECT_NEAR(v(profile, last) - v(model, last), v(profile, 41) - v(model, 41), 1e-12) << row;
        EXPECT_EQ(v(profile, last + 1), -1);
    }
}
