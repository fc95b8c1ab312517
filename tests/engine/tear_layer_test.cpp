#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/corneal_profile.h"
#include "engine/tear_layer.h"

using namespace orva::engine;

namespace {

double sag(double r, double y) { return r - std::sqrt(r * r - y * y); }

// A cornea of spheres: rows 0 and 2 (0 and 180 degrees) with radius h, rows
// 1 and 3 with radius v, measured out to 6.5 mm.
SagProfile sphericalProfile(double h, double v) {
    SagProfile p{};
    for (int k = 0; k < kProfileRows; ++k)
        for (int i = 0; i < kProfileCols - 1; ++i)
            profileAt(p, k, i) = i <= 65 ? sag(k % 2 == 0 ? h : v, i / 10.0) : -1;
    return p;
}

TRadSatz corneaOf(double flat, double steep, double axis) {
    return {flat, steep, flat + 0.2, steep + 0.2, flat + 0.2, steep + 0.2, 11.8, -1, axis, -2, -1, -11, -11, -11, -11};
}

LensBackSurface sphere(double r, double dg) {
    const ZoneList z{{r, 0, dg}};
    return {{z, z, z, z}, dg};
}

constexpr ModelFrom kMeasured{};

}  // namespace

// Spherical lens on a spherical cornea: the thickness is the difference of
// the sagittas, shifted so that it is zero where the lens touches.
TEST(TearLayer, SphereOnSphereIsTheDifferenceOfTheSagittas) {
    struct Case {
        const char* name;
        double lens;
        bool centralTouch, edgeTouch;
    };
    const Case cases[] = {
        {"aligned", 7.8, true, true},
        {"flatter", 8.1, true, false},   // central touch, edge clearance
        {"steeper", 7.5, false, true},   // central pooling, edge bearing
    };
    const SagProfile cornea = sphericalProfile(7.8, 7.8);
    for (const Case& c : cases) {
        const TearLayer t = tearLayer(corneaOf(7.8, 7.8, 0), cornea, kMeasured, sphere(c.lens, 9.6), 0.05, false);
        ASSERT_EQ(t.meridians[0].size(), 97u) << c.name;  // 0 .. 4.8 mm
        double lowest = 1e9;
        for (int i = 0; i <= 96; ++i) lowest = std::min(lowest, sag(7.8, i * 0.05) - sag(c.lens, i * 0.05));
        for (std::size_t q = 0; q < 4; ++q) {
            for (int i = 0; i <= 96; ++i) {
                const double y = i * 0.05;
                EXPECT_NEAR(t.meridians[q][static_cast<std::size_t>(i)], (sag(7.8, y) - sag(c.lens, y) - lowest) * 1000,
                            0.01)
                    << c.name << " y=" << y;
            }
            EXPECT_NEAR(t.minimum[q], 0, 1e-9) << c.name;
            EXPECT_EQ(t.centre[q] < kTouchMicrons, c.centralTouch) << c.name;
            EXPECT_EQ(t.edge[q] < kTouchMicrons, c.edgeTouch) << c.name;
            ASSERT_FALSE(t.touch[q].empty()) << c.name;
            if (c.centralTouch) {
                EXPECT_EQ(t.touch[q].front().from, 0) << c.name;
            }
            if (c.edgeTouch) {
                EXPECT_NEAR(t.touch[q].back().to, 4.8, 1e-9) << c.name;
            }
        }
        EXPECT_NEAR(t.lift * 1000, t.centre[0], 1e-9) << c.name;
    }
    const TearLayer flat = tearLayer(corneaOf(7.8, 7.8, 0), cornea, kMeasured, sphere(8.1, 9.6), 0.05, false);
    EXPECT_NEAR(flat.edge[0], (sag(7.8, 4.8) - sag(8.1, 4.8)) * 1000, 0.01);
    EXPECT_EQ(flat.touch[0].size(), 1u);
    EXPECT_LT(flat.touch[0][0].to, 1.0);  // the touch is central only
    const TearLayer steep = tearLayer(corneaOf(7.8, 7.8, 0), cornea, kMeasured, sphere(7.5, 9.6), 0.05, false);
    EXPECT_NEAR(steep.centre[0], (sag(7.8, 4.8) - sag(7.5, 4.8)) * -1000, 0.01);
    EXPECT_GT(steep.midPeriphery[0], steep.edge[0]);
    EXPECT_LT(steep.midPeriphery[0], steep.centre[0]);
}

TEST(TearLayer, AlignedToricLensHasEqualClearanceOnBothMeridians) {
    const SagProfile cornea = sphericalProfile(7.9, 7.5);  // flat horizontal
    const ZoneList flat{{7.9, 0, 9.2}}, steep{{7.5, 0, 9.2}};
    const TearLayer aligned = tearLayer(corneaOf(7.9, 7.5, 0), cornea, kMeasured, {{flat, steep, flat, steep}, 9.2},
                                        0.05, true);
    EXPECT_TRUE(aligned.flatHorizontal);
    for (std::size_t i = 0; i < aligned.meridians[0].size(); ++i) {
        EXPECT_NEAR(aligned.meridians[0][i], aligned.meridians[1][i], 0.01);
        EXPECT_NEAR(aligned.meridians[0][i], 0, 0.01);
    }
    ASSERT_EQ(aligned.grid.size(), 360u);
    for (const auto& row : aligned.grid)
        for (double v : row) EXPECT_NEAR(v, 0, 0.01);

    // Turned by 90 degrees the lens rocks on the flat meridian: it touches
    // there at the edge and stands off the steep one.
    const TearLayer crossed = tearLayer(corneaOf(7.9, 7.5, 0), cornea, kMeasured, {{steep, flat, steep, flat}, 9.2},
                                        0.05, true);
    EXPECT_NEAR(crossed.edge[0], 0, 1e-9);
    EXPECT_GT(crossed.edge[1], 20);
    // Half way between the meridians the thickness is their mean.
    const std::size_t last = crossed.meridians[0].size() - 1;
    EXPECT_NEAR(crossed.grid[45][last], (crossed.edge[0] + crossed.edge[1]) / 2, 1e-9);
    EXPECT_NEAR(crossed.grid[90][last], crossed.edge[1], 1e-9);
    EXPECT_NEAR(crossed.grid[315][last], (crossed.edge[3] + crossed.edge[0]) / 2, 1e-9);
}

TEST(TearLayer, ZonesJoinAtTheSameHeight) {
    // A reverse geometry: flat centre, steeper reverse zone, alignment, edge lift.
    const ZoneList z{{8.4, 0, 6.0}, {6.8, 0, 7.2}, {7.8, 0, 9.6}, {9.5, 0, 10.6}};
    const double atJoin = sag(8.4, 3.0);
    EXPECT_NEAR(zoneHeight(z, 3.0), atJoin, 1e-12);
    EXPECT_NEAR(zoneHeight(z, 3.3), atJoin + sag(6.8, 3.3) - sag(6.8, 3.0), 1e-12);
    const double at36 = atJoin + sag(6.8, 3.6) - sag(6.8, 3.0);
    EXPECT_NEAR(zoneHeight(z, 5.3), at36 + sag(7.8, 4.8) - sag(7.8, 3.6) + sag(9.5, 5.3) - sag(9.5, 4.8), 1e-12);

    // On a 7.8 sphere it bears on the alignment ring; the reverse zone holds
    // the tear reservoir, deeper than the thin layer over the centre.
    const TearLayer t =
        tearLayer(corneaOf(7.8, 7.8, 0), sphericalProfile(7.8, 7.8), kMeasured, {{z, z, z, z}, 10.6}, 0.05, false);
    ASSERT_EQ(t.touch[0].size(), 1u);
    EXPECT_NEAR(t.touch[0][0].from, 3.6, 0.051);
    EXPECT_NEAR(t.touch[0][0].to, 4.8, 0.051);
    EXPECT_GT(t.centre[0], 5);
    EXPECT_LT(t.centre[0], 10);
    EXPECT_GT(t.meridians[0][60], 40);  // 3.0 mm
    EXPECT_GT(t.edge[0], 80);
    EXPECT_NEAR(t.lift, t.centre[0] / 1000, 1e-12);
}

TEST(TearLayer, StepsEndAtTheEdgeAndTheGridFollowsTheStep) {
    const TearLayer t =
        tearLayer(corneaOf(7.8, 7.8, 0), sphericalProfile(7.8, 7.8), kMeasured, sphere(8.0, 9.25), 0.1, true);
    // 0, 0.1, ... 4.6 and the edge at 4.625
    ASSERT_EQ(t.meridians[2].size(), 48u);
    EXPECT_NEAR(t.edge[2], (sag(7.8, 4.625) - sag(8.0, 4.625)) * 1000, 0.01);
    EXPECT_EQ(t.grid[123].size(), 48u);
}

TEST(TearLayer, BadInputIsRefusedWithAReason) {
    const TRadSatz c = corneaOf(7.8, 7.8, 0);
    const SagProfile p = sphericalProfile(7.8, 7.8);
    struct Case {
        const char* name;
        LensBackSurface surface;
        double step;
        const char* says;
    };
    const ZoneList ok{{7.8, 0, 9.6}};
    const Case cases[] = {
        {"shrinking zones", {{ZoneList{{7.8, 0, 8.0}, {8.2, 0, 7.0}}, ok, ok, ok}, 9.6}, 0.05, "grow"},
        {"radius below the chord", {{ZoneList{{4.0, 0, 9.6}}, ok, ok, ok}, 9.6}, 0.05, "cannot span"},
        {"no zones", {{ZoneList{}, ok, ok, ok}, 9.6}, 0.05, "no zones"},
        {"uneven edges", {{ZoneList{{7.8, 0, 9.2}}, ok, ok, ok}, 9.6}, 0.05, "different lens diameters"},
        {"zero step", sphere(7.8, 9.6), 0.0, "step"},
        {"profile too short", sphere(7.8, 14.0), 0.05, "profile ends"},
    };
    for (const Case& k : cases) {
        try {
            tearLayer(c, p, kMeasured, k.surface, k.step, false);
            ADD_FAILURE() << k.name;
        } catch (const TearLayerError& e) {
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << k.name << ": " << e.what();
        }
    }
}

TEST(TearLayer, ModelHeightsAreReportedWhereTheMeasurementEnds) {
    const TRadSatz c = corneaOf(7.8, 7.7, 0);
    const SagProfile model = modelProfileOf(c);
    // Measured out to 3 mm on one meridian and 6 mm on the other.
    MeasuredProfile m;
    for (auto& row : m) row.fill(-12);
    for (int i = -60; i <= 60; ++i) m[1][static_cast<std::size_t>(100 + i)] = sag(7.65, i / 10.0);
    for (int i = -30; i <= 30; ++i) m[0][static_cast<std::size_t>(100 + i)] = sag(7.75, i / 10.0);
    SagProfile rows{};
    measuredToRows(false, m, rows);
    SagProfile merged = model;
    mergeMeasured(rows, merged);

    const ModelFrom fromRows = modelFromMeasuredRows(rows, 4.8);
    const ModelFrom fromMerged = modelFromMergedProfile(merged, model, 4.8);
    for (std::size_t k = 0; k < 4; ++k) {
        if (k % 2 == 0) {
            ASSERT_TRUE(fromRows[k].has_value());
            EXPECT_NEAR(*fromRows[k], 3.0, 1e-9);
        } else {
            EXPECT_FALSE(fromRows[k].has_value());  // measured beyond the lens edge
        }
        EXPECT_EQ(fromMerged[k], fromRows[k]) << k;
    }
    const ModelFrom none = modelFromMergedProfile(model, model, 4.8);
    for (const auto& v : none) EXPECT_EQ(v, 0.0);

    const TearLayer t = tearLayer(c, merged, fromMerged, sphere(7.8, 9.6), 0.05, false);
    EXPECT_EQ(t.modelFrom, fromRows);
}

// ------------------------------------------------------- the back surface

namespace {

TScrolldaten zoneLens() {
    TScrolldaten s;
    s.r0 = 7.8;
    s.eps = 0.4;
    s.dg = 9.6;
    s.d0 = 7.8;
    s.d1 = 8.6;
    s.d2 = 9.0;
    s.r1 = 8.2;
    s.r2 = 8.8;
    s.r3 = 9.6;
    s.rb = 10.5;
    s.bb = 0.4;
    return s;
}

ToricLensRecord toricZones() {
    ToricLensRecord t;
    t.rfl = 7.9;
    t.rst = 7.5;
    t.eps = 0.3;
    t.eps2 = 0.5;
    t.eps3 = 0.2;
    t.eps4 = 0.6;
    t.dg = 9.6;
    t.d0 = 7.6;
    t.d1 = 8.4;
    t.d2 = 9.0;
    t.r1fl = 8.3;
    t.r2fl = 8.8;
    t.r3fl = 9.6;
    t.r1st = 7.9;
    t.r2st = 8.4;
    t.r3st = 9.2;
    t.lor1 = 10.5;
    t.lor2 = 10.0;
    t.lor3 = 10.25;
    t.lor4 = 9.75;
    t.zr4Radii = {{{8.3, 7.9, 8.35, 7.95}, {8.8, 8.4, 8.85, 8.45}, {9.6, 9.2, 9.65, 9.25}}};
    return t;
}

}  // namespace

// Every rigid family: the zones the description names, each semi-meridian
// ending at the lens diameter, and a tear layer on a model cornea that
// touches somewhere.
TEST(LensBackSurface, EveryRigidFamilyDescribesItsZones) {
    struct Case {
        const char* name;
        LensSelections sel;
        std::size_t zones;
        double central0, central90;  // central radius at 0 and 90 degrees
        double e0, e90;              // central eccentricity there
    };
    auto sel = [](int page, int geometry, int sub, bool toric = false) {
        LensSelections s;
        s.page = page;
        s.geometryType = geometry;
        s.subType = sub;
        s.toricLens = toric;
        return s;
    };
    const Case cases[] = {
        {"ORBEX", sel(FamilyPage::orbex, 0, 0), 1, 7.8, 7.8, 0.4, 0.4},
        {"ORBEX-RT", sel(FamilyPage::orbex, 2, 0), 1, 7.9, 7.5, 0.3, 0.3},
        {"KOVA", sel(FamilyPage::kova, 0, 0), 3, 7.8, 7.8, 0.3, 0.3},
        {"KOVA-F-RT", sel(FamilyPage::kova, 2, 1), 3, 7.9, 7.5, 0.45, 0.45},
        {"ZR1", sel(FamilyPage::zr, 0, 0), 1, 7.8, 7.8, 0, 0},
        {"ZR2 Basis", sel(FamilyPage::zr, 0, 1), 2, 7.8, 7.8, 0, 0},
        {"ZR3 Basis", sel(FamilyPage::zr, 0, 3), 3, 7.8, 7.8, 0, 0},
        {"ZR4 Indiv", sel(FamilyPage::zr, 0, 6), 4, 7.8, 7.8, 0, 0},
        {"ZR4-Reverse-Basis", sel(FamilyPage::zr, 0, 7), 4, 7.8, 7.8, 0, 0},
        {"ZR3-RT", sel(FamilyPage::zr, 2, 3, true), 3, 7.9, 7.5, 0, 0},
        {"KC20", sel(FamilyPage::keratoconus, 0, 0), 1, 7.8, 7.8, 0.4, 0.4},
        {"ZRKCN", sel(FamilyPage::keratoconus, 0, 2), 4, 7.8, 7.8, 0, 0},
        {"KC-Asph-PE", sel(FamilyPage::keratoconus, 0, 6), 1, 7.8, 7.8, 0.267, 0.4},
        {"KC-PE2", sel(FamilyPage::keratoconus, 0, 7), 4, 7.8, 7.8, 0, 0},
        {"ZRKCN-RT", sel(FamilyPage::keratoconus, 2, 2, true), 4, 7.9, 7.5, 0, 0},
        {"PEMTRO-SPH-AS", sel(FamilyPage::pemtro, 0, 0), 2, 7.9, 7.9, 0.3, 0.5},
        {"PEMTRO-TORI-AS", sel(FamilyPage::pemtro, 1, 0), 2, 7.9, 7.5, 0.3, 0.5},
        {"PEMTRO-TORI-ZR", sel(FamilyPage::pemtro, 1, 1), 4, 7.9, 7.5, 0, 0},
        {"lumaNox", sel(FamilyPage::lumanox, 0, 0), 4, 7.8, 7.8, 0.4, 0.4},
        {"lumaNox-T", sel(FamilyPage::lumanox, 1, 0), 4, 7.9, 7.9, 0.4, 0.4},
        {"Skleral", sel(FamilyPage::scleral, 0, 0), 4, 7.8, 7.8, 0, 0},
    };
    const TRadSatz cornea = corneaOf(7.8, 7.6, 0);
    const SagProfile profile = modelProfileOf(cornea);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LensBackSurface s = lensBackSurface(c.sel, zoneLens(), toricZones());
        for (const ZoneList& z : s.zones) {
            ASSERT_EQ(z.size(), c.zones);
            EXPECT_NEAR(z.back().outerDiameter, s.edge, 1e-9);
        }
        EXPECT_NEAR(s.zones[0][0].radius, c.central0, 1e-9);
        EXPECT_NEAR(s.zones[2][0].radius, c.central0, 1e-9);
        EXPECT_NEAR(s.zones[1][0].radius, c.central90, 1e-9);
        EXPECT_NEAR(s.zones[0][0].eccentricity, c.e0, 1e-9);
        EXPECT_NEAR(s.zones[1][0].eccentricity, c.e90, 1e-9);
        const TearLayer t = tearLayer(cornea, profile, {}, s, 0.05, false);
        EXPECT_NEAR(*std::min_element(t.minimum.begin(), t.minimum.end()), 0, 1e-9);
        EXPECT_GE(t.lift, 0);
    }
}

// A ZR KC lens fitted after a ZR lens keeps the ZR lens's last zone values,
// and one fitted first has none there: neither adds a ring to it.
TEST(LensBackSurface, LeftoverZoneValuesAddNoRing) {
    LensSelections sel;
    sel.page = FamilyPage::keratoconus;
    sel.subType = 2;  // ZR KC N: r0, r1, r2
    TScrolldaten s = zoneLens();
    s.d0 = 8.2;
    s.d1 = 8.6;
    s.r3 = 0;
    s.d2 = 0;
    const ZoneList threeZones{{7.8, 0, 8.2}, {8.2, 0, 8.6}, {8.8, 0, 9.6}};
    EXPECT_EQ(lensBackSurface(sel, s, toricZones()).zones[0], threeZones);
    s.r3 = 8.8;
    s.d2 = 8.6;  // the ring of r2 would end where it starts
    EXPECT_EQ(lensBackSurface(sel, s, toricZones()).zones[0], threeZones);
}

TEST(LensBackSurface, ZoneDetailsFollowTheFamilyDesign) {
    LensSelections sel;
    // KOVA: aspheric centre to dg - 1.4, a band to dg - 1.2 with r0 + 0.5, r0 + 1 to the edge.
    sel.page = FamilyPage::kova;
    LensBackSurface s = lensBackSurface(sel, zoneLens(), toricZones());
    EXPECT_EQ(s.zones[0], (ZoneList{{7.8, 0.3, 8.2}, {8.3, 0, 8.4}, {8.8, 0, 9.6}}));

    // A toric ZR4 with an oval optic zone: the steep semi-meridians end their
    // zones the oval difference further in; flat vertical turns them round.
    sel = {};
    sel.page = FamilyPage::zr;
    sel.toricLens = true;
    sel.geometryType = 2;
    sel.subType = 6;
    sel.subType2 = 2;  // oval difference 1.0
    ToricLensRecord t = toricZones();
    s = lensBackSurface(sel, zoneLens(), t);
    EXPECT_EQ(s.zones[0][0], (LensZone{7.9, 0, 7.6}));
    EXPECT_EQ(s.zones[1][0], (LensZone{7.5, 0, 6.6}));
    EXPECT_NEAR(s.zones[1][2].outerDiameter, 8.0, 1e-9);
    t.axisCopy = 90;
    s = lensBackSurface(sel, zoneLens(), t);
    EXPECT_EQ(s.zones[1][0], (LensZone{7.9, 0, 7.6}));
    EXPECT_EQ(s.zones[0][0], (LensZone{7.5, 0, 6.6}));

    // PEMTRO: one radius per semi-meridian in each ring; AS lifts off with its own radius.
    sel = {};
    sel.page = FamilyPage::pemtro;
    sel.geometryType = 1;
    sel.subType = 1;
    s = lensBackSurface(sel, zoneLens(), toricZones());
    for (std::size_t q = 0; q < 4; ++q)
        for (std::size_t ring = 0; ring < 3; ++ring)
            EXPECT_EQ(s.zones[q][ring + 1].radius, toricZones().zr4Radii[ring][q]);
    sel.subType = 0;
    s = lensBackSurface(sel, zoneLens(), toricZones());
    EXPECT_EQ(s.zones[3], (ZoneList{{7.5, 0.6, 8.4}, {9.75, 0, 9.6}}));

    // lumaNox with an aspheric periphery: the last zone carries it.
    sel = {};
    sel.page = FamilyPage::lumanox;
    TScrolldaten lumaNox = zoneLens();
    lumaNox.epsper = 0.7;
    s = lensBackSurface(sel, lumaNox, toricZones());
    EXPECT_EQ(s.zones[2], (ZoneList{{7.8, 0.4, 7.8}, {8.2, 0, 8.6}, {8.8, 0.7, 9.6}}));
}

TEST(LensBackSurface, PagesWithoutARigidLensAndUnfilledRecordsAreRefused) {
    LensSelections sel;
    sel.page = FamilyPage::soft;
    EXPECT_THROW(lensBackSurface(sel, zoneLens(), toricZones()), TearLayerError);
    sel.page = FamilyPage::orbex;
    EXPECT_THROW(lensBackSurface(sel, TScrolldaten{}, toricZones()), TearLayerError);
}
