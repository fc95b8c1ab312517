/*
 * Tests describeLens, which turns the selections (a LensSelections holding page, geometry type,
 * sub-type and flags), a spherical TScrolldaten and a ToricLensRecord into a LensDataList of text
 * rows. Each test builds a table of Case values for one lens family page and runs check on each.
 * check requires the listed rows to hold the given strings, the listed unset rows to read "?", and
 * a fixed set of rows to stay unset in every case. Where a row holds a computed value, the
 * expected string comes from the same engine helpers formatted through lensDataNumber, so those
 * cases pin how describeLens uses the helpers rather than their numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/lens_description.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/zone_rules.h"

using namespace orva::engine;

namespace {

// Base spherical lens; cases copy it and change single fields.
TScrolldaten sphericalLens() {
    TScrolldaten s;
    s.r0 = 7.8;
    s.eps = 0.4;
    s.asw = 4;
    s.dg = 9.25;
    s.d0 = 8.0;
    s.d1 = 8.4;
    s.d2 = 8.8;
    s.r1 = 8.2;
    s.r2 = 8.6;
    s.r3 = 9.0;
    s.bb = 0.4;
    s.rb = 10.5;
    return s;
}

// Base toric record; of the four asw fields only asw1 is set, and the three zr4Radii rings hold
// distinct values.
ToricLensRecord toricLens() {
    ToricLensRecord t;
    t.rfl = 7.8;
    t.rst = 7.4;
    t.eps = 0.5;
    t.eps2 = 0.6;
    t.eps3 = 0.7;
    t.eps4 = 0.8;
    t.asw1 = 5;
    t.r1st = 7.9;
    t.r1fl = 8.2;
    t.r2fl = 8.6;
    t.r2st = 8.3;
    t.r3fl = 9.0;
    t.r3st = 8.7;
    t.dg = 9.75;
    t.d0 = 7.8;
    t.d1 = 8.4;
    t.d2 = 9.0;
    t.ovalzone = 0.7;
    t.lor1 = 9.1;
    t.lor2 = 9.2;
    t.lor3 = 9.3;
    t.lor4 = 9.4;
    t.axisCopy = 12.5;
    t.zr4Radii = {{{8.1, 8.2, 8.3, 8.4}, {8.5, 8.6, 8.7, 8.8}, {9.1, 9.2, 9.3, 9.4}}};
    return t;
}

// Builds the selections for one case; as used below, page 0 is ORBEX, 1 KOVA, 2 ZR, 3 keratoconus,
// 4 PEMTRO, 5 lumaNox, 6 soft and 7 scleral.
LensSelections on(int page, int geometryType = 0, int subType = 0, bool toric = false) {
    LensSelections s;
    s.page = page;
    s.geometryType = geometryType;
    s.subType = subType;
    s.toricLens = toric;
    return s;
}

// Formats a number the way describeLens writes rows, so computed expectations compare as strings.
std::string n(double v) { return lensDataNumber(v); }

// expect pairs row names with exact strings; unset names rows that must read "?".
struct Case {
    const char* what;
    LensSelections sel;
    TScrolldaten lens;
    ToricLensRecord toric;
    std::vector<std::pair<const char*, std::string>> expect;
    std::vector<const char*> unset;
};

void check(const Case& c) {
    const LensDataList list = describeLens(c.sel, c.lens, c.toric);
    for (const auto& [name, value] : c.expect) {
        // Names go through rowOf's prefix rule, and ASSERT ends the case if a name reaches no row.
        const int row = LensDataList::rowOf(name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(list.values()[static_cast<std::size_t>(row)], value) << c.what << ": " << name;
    }
    for (const char* name : c.unset) {
        const int row = LensDataList::rowOf(name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(list.values()[static_cast<std::size_t>(row)], "?") << c.what << ": " << name;
    }
    // Rows no family ever writes.
    for (const char* name : {"cyl", "dg2", "abf", "d3", "err3", "sw1", "epss"})
        EXPECT_EQ(list.getByName(name).value, "?") << c.what << ": " << name;
}

}  // namespace

TEST(DescribeLens, Orbex) {
    TScrolldaten wide = sphericalLens();
    wide.dg = 9.75;
    wide.asw = 3;
    wide.r0 = 7.855;  // a hair above the tie: 7.86
    TScrolldaten oblong = sphericalLens();
    // asw 0 gives the sub-type "AS0 obl.", while the wide copy with asw 3 gives "AS 3".
    oblong.asw = 0;
    ToricLensRecord negative = toricLens();
    // Negative eps and asw1 produce the "obl" toric sub-type with the minus sign kept.
    negative.eps = -0.3;
    negative.asw1 = -3;
    // dg 9.25 is written as 9.200 and 9.75 as 9.800. The toric cases take r0fl, r0st and eps1 from
    // the toric record and leave r0 and eps unset. The MAC case writes r0st 7.450 instead of the
    // record's 7.400, and eps1 0.500 despite the negative eps.
    const Case cases[] = {
        {"spherical AS0", on(0), oblong, toricLens(),
         {{"typ", "ORBEX"}, {"uTyp", "AS0 obl."}, {"dg", "9.200"}, {"r0", "7.800"}, {"eps", "0.400"},
          {"phi1", "14.000"}, {"phi2", "30.000"}, {"bev", "1"}, {"vb", "0.300"}, {"rb", "11.250"}, {"bb", "0.300"},
          {"spt", "0.333"}},
         {"r0fl", "r0st", "eps1", "d0", "ovdi"}},
        {"spherical AS 3", on(0), wide, toricLens(), {{"uTyp", "AS 3"}, {"dg", "9.800"}, {"r0", "7.860"}}, {}},
        {"toric", on(0, 2, 0, true), sphericalLens(), toricLens(),
         {{"typ", "ORBEX-RT "}, {"uTyp", "AS 5-TORI"}, {"dg", "9.750"}, {"r0fl", "7.800"}, {"r0st", "7.400"},
          {"eps1", "0.500"}},
         {"r0", "eps"}},
        {"toric oblong", on(0, 2, 0, true), sphericalLens(), negative, {{"uTyp", "AS -3obl-TORI"}, {"eps1", "-0.300"}}, {}},
        {"MAC", on(0, 1, 0, true), sphericalLens(), negative,
         {{"typ", "ORBEX-MAC"}, {"uTyp", "AS-MAC"}, {"r0st", "7.450"}, {"eps1", "0.500"}}, {}},
    };
    for (const auto& c : cases) check(c);
}

TEST(DescribeLens, Kova) {
    TScrolldaten s = sphericalLens();
    s.dg = 9.6;
    LensSelections f = on(1, 0, 1);
    // Sub-type 1 with fSelection set gives the KOVA-F naming and the computed second radius.
    f.fSelection = true;
    // Expected r2fl of the F lens: eps 0.45 with the diameters dg - 1.2 and dg - 1.4 passed
    // through st and the radii 8.3 and 7.8, then rounded by roundBankers001.
    const double r2f = kovaSecondRadius(0.45, 9.6, st(9.6L - 1.2L), st(9.6L - 1.4L), 8.3, 7.8);
    ToricLensRecord t = toricLens();
    t.dg = 9.75;  // d0 8.35 is a hair below the tie, d1 8.55 a hair above
    const double r2flF = kovaSecondRadius(0.45, 9.75, 8.6, 8.3, 8.3, 7.8);
    // The steep meridian uses the record's r1st 7.9 and rst 7.4, the flat one 8.3 and rfl 7.8;
    // neither is passed through roundBankers001 before comparison.
    const double r2stF = kovaSecondRadius(0.45, 9.75, 8.6, 8.3, 7.9, 7.4);
    // In the N case d0 8.200 and d1 8.400 equal dg 9.6 less 1.4 and 1.2, the diameters given to
    // kovaSecondRadius above. The MAC case takes r0fl, r0st and r1st from the record but writes d0
    // 8.300 and d1 8.600. Sub-type 2 of the toric F lens keeps r2fl and r2st without the kova
    // calculation.
    const Case cases[] = {
        {"N", on(1), s, t,
         {{"typ", "KOVA"}, {"uTyp", "KOVA"}, {"eps", "0.300"}, {"r0", "7.800"}, {"dg", "9.600"}, {"r1fl", "8.300"},
          {"d0", "8.200"}, {"d1", "8.400"}, {"r2fl", "8.800"}, {"phi1", "14.000"}},
         {"r1st", "eps1"}},
        {"F", f, s, t, {{"typ", "KOVA-F"}, {"uTyp", "KOVA-F"}, {"eps", "0.450"}, {"r2fl", n(roundBankers001(r2f))}}, {}},
        {"MAC", on(1, 1, 0, true), s, t,
         {{"typ", "KOVA-MAC"}, {"uTyp", "KOVA-MAC"}, {"eps1", "0.300"}, {"dg", "9.800"}, {"r0fl", "7.800"},
          {"r0st", "7.400"}, {"r1fl", "8.300"}, {"r1st", "7.900"}, {"d0", "8.300"}, {"d1", "8.600"},
          {"r2fl", "8.800"}, {"r2st", "8.400"}},
         {"r0", "eps"}},
        {"F toric", on(1, 2, 1, true), s, t,
         {{"typ", "KOVA-F-RT"}, {"uTyp", "KOVA-F-tori"}, {"eps1", "0.450"}, {"r2fl", n(r2flF)}, {"r2st", n(r2stF)}}, {}},
        {"F toric, other sub-type", on(1, 2, 2, true), s, t,
         {{"typ", "KOVA-F-RT"}, {"r2fl", "8.800"}, {"r2st", "8.400"}}, {}},
        {"F MAC", on(1, 1, 1, true), s, t, {{"typ", "KOVA-F-MAC"}, {"uTyp", "KOVA-F-MAC"}}, {}},
    };
    for (const auto& c : cases) check(c);
}

TEST(DescribeLens, ZrSpherical) {
    const TScrolldaten s = sphericalLens();
    TScrolldaten reverse = s;
    // reverseZoneDefaults on a copy gives the zone values sub-type 7 (ZR4 reverse) is expected to
    // write.
    reverseZoneDefaults(reverse, 1);
    LensSelections notReverse = on(2, 0, 7);
    // Sub-type 7 with reverseWarning set is written as ZR4 Indiv instead of ZR4REV.
    notReverse.reverseWarning = true;
    // Sub-types 0 to 8 run from ZR1 to the reverse Indiv lens, and the lower ones leave the outer
    // zone rows unset. ZR4 Basis writes r2fl 8.400, r3fl 8.600 and d2 8.450 instead of the lens's
    // 8.6, 9.0 and 8.8, which ZR4 Indiv copies.
    const Case cases[] = {
        {"ZR3 Basis", on(2, 0, 3), s, toricLens(),
         {{"typ", "ZR3"}, {"uTyp", "ZR3 Basis"}, {"r0", "7.800"}, {"d0", "8.000"}, {"r1fl", "8.200"},
          {"dg", "9.250"}, {"r2fl", "8.600"}, {"d1", "8.400"}},
         {"r3fl", "d2", "r0fl", "phi1"}},
        {"ZR1", on(2, 0, 0), s, toricLens(), {{"typ", "ZR1"}, {"uTyp", "ZR1"}, {"r0", "7.800"}, {"dg", "9.250"}},
         {"d0", "r1fl", "r2fl", "d1"}},
        {"ZR2 Basis", on(2, 0, 1), s, toricLens(), {{"typ", "ZR2"}, {"uTyp", "ZR2 Basis"}, {"d0", "8.000"}, {"r1fl", "8.200"}},
         {"r2fl", "d1"}},
        {"ZR2 Indiv", on(2, 0, 2), s, toricLens(), {{"typ", "ZR2INDIV"}, {"uTyp", "ZR2 Indiv"}}, {"r2fl"}},
        {"ZR3 Indiv", on(2, 0, 4), s, toricLens(), {{"typ", "ZR3INDIV"}, {"uTyp", "ZR3 Indiv"}, {"r2fl", "8.600"}}, {}},
        {"ZR4 Basis", on(2, 0, 5), s, toricLens(),
         {{"typ", "ZR4"}, {"r1fl", "8.200"}, {"r2fl", "8.400"}, {"r3fl", "8.600"}, {"d2", "8.450"}}, {}},
        {"ZR4 Indiv", on(2, 0, 6), s, toricLens(), {{"typ", "ZR4INDIV"}, {"r2fl", "8.600"}, {"r3fl", "9.000"}, {"d2", "8.800"}}, {}},
        {"reverse", on(2, 0, 7), s, toricLens(),
         {{"typ", "ZR4REV"}, {"uTyp", "ZR4-Reverse-Basis"}, {"r1fl", n(reverse.r1)}, {"r3fl", n(reverse.r3)},
          {"d0", n(reverse.d0)}, {"d2", n(reverse.d2)}, {"dg", "9.250"}}, {}},
        {"reverse radii that are not", notReverse, s, toricLens(), {{"typ", "ZR4INDIV"}, {"uTyp", "ZR4 Indiv"}}, {}},
        {"reverse indiv", on(2, 0, 8), s, toricLens(), {{"typ", "ZR4REVINDIV"}, {"uTyp", "ZR4-Reverse-Indiv"}}, {}},
    };
    for (const auto& c : cases) check(c);
}

TEST(DescribeLens, ZrToric) {
    const ToricLensRecord t = toricLens();
    // ZR3 Basis on a MAC: flat zones from rfl, steep radius 0.35 steeper, round optic zone.
    ToricLensRecord mac = t;
    mac.rst = st(mac.rfl - 0.35L);
    mac.r1fl = st(mac.rfl + 0.4L);
    mac.r2fl = st(mac.rfl + 0.8L);
    // toricSteepZones reads the zone diameters, so zoneTableC must run first; code 0 then gives
    // the r1st and r2st the MAC case expects.
    zoneTableC(mac);
    toricSteepZones(mac, 0);
    LensSelections macSel = on(2, 1, 3, true);
    // subType2 acts as the oval code: 2 gives ovdi 1.000 for the toric Indiv lens, a code with no
    // rule keeps the stored 0.700, and the MAC lens writes 0.000 even with code 2.
    macSel.subType2 = 2;
    LensSelections macRev = on(2, 1, 7, true);
    macRev.reverseWarning = true;

    ToricLensRecord indiv = t;
    // Code 2 matches indivSel.subType2, so the expected steep radii use the same oval zone
    // describeLens uses.
    toricSteepZones(indiv, 2);
    LensSelections indivSel = on(2, 2, 4, true);
    indivSel.subType2 = 2;
    // Sub-type 4 with reverseWarning comes out as ZR4 Indiv in both type and sub-type name.
    indivSel.reverseWarning = true;

    ToricLensRecord zr4 = t;
    standardZoneRadii(zr4);
    // standardZoneRadii resets the flat zone radii before the steep ones are derived with code 9,
    // the same code zr4Sel carries.
    toricSteepZones(zr4, 9);
    LensSelections zr4Sel = on(2, 2, 5, true);
    zr4Sel.subType2 = 9;  // no oval code: the stored oval difference

    // Toric ZR2 Basis writes the record's r2fl 8.6 into r1fl and leaves r2fl and r2st unset.
    const Case cases[] = {
        {"MAC ZR3 Basis", macSel, sphericalLens(), t,
         {{"uTyp", "ZR3-MAC"}, {"typ", "ZR3-MAC"}, {"r0fl", "7.800"}, {"r0st", "7.450"}, {"ovdi", "0.000"},
          {"dg", "9.750"}, {"r1fl", n(mac.r1fl)}, {"r2fl", n(mac.r2fl)}, {"r1st", n(mac.r1st)}, {"r2st", n(mac.r2st)},
          {"d0", n(mac.d0)}, {"d1", n(mac.d1)}},
         {"r0", "r3fl", "r3st", "d2"}},
        {"MAC keeps the plain type name", macRev, sphericalLens(), t, {{"typ", "ZR4REV-MAC"}, {"uTyp", "ZR3-MAC"}}, {}},
        {"toric ZR3 Indiv, not reverse", indivSel, sphericalLens(), t,
         {{"uTyp", "ZR4 Indiv-TORI"}, {"typ", "ZR4INDIV-RT"}, {"ovdi", "1.000"}, {"r1fl", "8.200"}, {"r2fl", "8.600"},
          {"r1st", n(indiv.r1st)}, {"r2st", n(indiv.r2st)}, {"d0", "7.800"}, {"d1", "8.400"}},
         {"d2"}},
        {"toric ZR1", on(2, 2, 0, true), sphericalLens(), t,
         {{"uTyp", "ZR1-TORI"}, {"typ", "ZR1-RT"}, {"r0st", "7.400"}, {"ovdi", "0.000"}}, {"r1fl", "d0"}},
        {"toric ZR2 Basis", on(2, 2, 1, true), sphericalLens(), t, {{"typ", "ZR2-RT"}, {"r1fl", "8.600"}}, {"r2fl", "r2st"}},
        {"toric ZR4 Basis", zr4Sel, sphericalLens(), t,
         {{"typ", "ZR4-RT"}, {"uTyp", "ZR4 Basis-TORI"}, {"ovdi", "0.700"}, {"r3fl", n(zr4.r3fl)}, {"r3st", n(zr4.r3st)},
          {"d2", "9.000"}}, {}},
    };
    for (const auto& c : cases) check(c);
}

TEST(DescribeLens, Keratoconus) {
    const TScrolldaten s = sphericalLens();
    const ToricLensRecord t = toricLens();
    ToricLensRecord zones = t;
    // Type 5 with code 1 gives the zones the toric PRO case must write.
    kcToricZones(5, zones, 1);
    LensSelections pro = on(3, 2, 5, true);
    pro.kcVariantSuffix = "-F";
    // The suffix letter goes into the type name and the PRO number is proType plus one: "-F" with
    // proType 1 gives ZRKCF-Pro2, "-I" with the default 0 gives ZRKCI-Pro1.
    pro.proType = 1;
    pro.opticZoneIndex = 1;
    LensSelections proSph = on(3, 0, 5);
    proSph.kcVariantSuffix = "-I";
    LensSelections n3 = on(3, 2, 2, true);
    n3.opticZoneIndex = 7;
    // The aspheric PE lens writes phi1 as asin(2 / 7.8) in degrees, checked as 14.857 after the
    // loop.
    const double phi = std::asin(2 / 7.8) * 180 / M_PI;
    // The spherical KC20 and KC30 cases take their sub-type name from asw ("AS 4") and write fixed
    // angles and eccentricities. The aspheric PE lens leaves r0 unset and writes r0fl, r0st and
    // four eps rows in its place.
    const Case cases[] = {
        {"toric PRO", pro, s, t,
         {{"uTyp", "ZRKCF-Pro2-TORI"}, {"typ", "ZRKCF-PRO2-RT"}, {"vb", "0.150"}, {"phi1", "14.000"}, {"ovdi", "0.500"},
          {"r1st", n(zones.r1st)}, {"r3fl", n(zones.r3fl)}, {"d2", n(zones.d2)}, {"dg", "9.750"}}, {}},
        {"toric N", n3, s, t, {{"uTyp", "ZRKCN-tori"}, {"typ", "ZRKCN-RT"}, {"ovdi", "0.700"}}, {"phi1"}},
        // The individual lens keeps the zones set on the page (its type's
        // zones would put d0 at 7.0 and d1 at 7.7).
        {"toric I", on(3, 2, 4, true), s, t,
         {{"typ", "ZRKCI-RT"}, {"d0", "7.800"}, {"d1", "8.400"}, {"d2", "9.000"}, {"r1fl", "8.200"}, {"r2fl", "8.600"}}, {}},
        {"toric KC20", on(3, 2, 0, true), s, t,
         {{"uTyp", "KC 20-TORI AS5"}, {"typ", "KC20-RT"}, {"eps1", "0.500"}, {"phi2", "30.000"}}, {"phi3"}},
        {"toric KC30", on(3, 2, 1, true), s, t,
         {{"uTyp", "KC 30-TORI"}, {"typ", "KC30-RT"}, {"eps1", "0.600"}, {"eps2", "1.520"}, {"phi3", "27.257"},
          {"phi4", "29.642"}}, {}},
        {"KC20", on(3), s, t,
         {{"uTyp", "KC20 AS 4"}, {"typ", "KC20"}, {"phi1", "20.000"}, {"eps", "0.400"}, {"r0", "7.800"}, {"dg", "9.250"},
          {"vb", "0.150"}},
         {"r0fl"}},
        {"KC30", on(3, 0, 1), s, t, {{"uTyp", "KC30"}, {"eps", "0.600"}, {"eps2", "1.520"}}, {}},
        {"ZRKCF", on(3, 0, 3), s, t,
         {{"uTyp", "ZRKCF"}, {"typ", "ZRKCF"}, {"r0", "7.800"}, {"d0", "8.000"}, {"r1fl", "8.200"}, {"r2fl", "8.600"},
          {"d1", "8.400"}, {"r3fl", "9.000"}, {"d2", "8.800"}},
         {"phi1"}},
        {"PRO", proSph, s, t, {{"uTyp", "ZRKCI-Pro1"}, {"typ", "ZRKCI-PRO1"}, {"phi1", "14.000"}, {"r3fl", "9.000"}}, {}},
        {"aspheric PE", on(3, 0, 6), s, t,
         {{"uTyp", "KC-Asph-PE"}, {"typ", "KC-ASPH-PE"}, {"vb", "0.300"}, {"phi1", n(phi)}, {"r0fl", "7.800"},
          {"r0st", "7.760"}, {"eps1", "0.267"}, {"eps2", "0.400"}, {"eps3", "0.267"}, {"eps4", "0.000"},
          {"phi3", "0.000"}, {"phi4", "12.500"}, {"d0", "4.000"}, {"rb", "9.750"}, {"bb", "0.600"}},
         {"r0"}},
        {"PE2", on(3, 0, 7), s, t,
         {{"typ", "KC-PE2"}, {"d0", "7.800"}, {"d1", "8.300"}, {"d2", "8.800"}, {"r1fl", "8.000"}, {"r11", "8.800"},
          {"r13", "7.800"}, {"r2fl", "8.300"}, {"r21", "9.600"}, {"r22", "8.300"}, {"r3fl", "8.800"},
          {"r31", "10.300"}, {"r33", "8.300"}, {"phi4", "12.500"}, {"vb", "0.300"}}, {}},
    };
    for (const auto& c : cases) check(c);
    EXPECT_EQ(n(phi), "14.857");
}

TEST(DescribeLens, PemtroLumanoxScleralAndSoft) {
    const TScrolldaten s = sphericalLens();
    const ToricLensRecord t = toricLens();
    TScrolldaten ortho = s;
    // epsper is written out by the lumaNox toric case as eps2 and eps3, both 0.200.
    ortho.epsper = 0.2;
    TScrolldaten sphOrtho = s;
    // eps 0 for the lumaNox cases whose type name contains "Sph".
    sphOrtho.eps = 0;
    LensSelections orthoT = on(5, 1);
    orthoT.opticZoneIndex = 3;
    LensSelections orthoNone = on(5, 1);
    // With opticZoneIndex -1, ovdi reads the record's 0.700 and eps1 and eps3 stay unset.
    orthoNone.opticZoneIndex = -1;
    LensSelections scleral = on(7);
    scleral.opticZoneIndex = 2;
    // For PEMTRO, sub-type 0 is AS and 1 is ZR, and geometry type 1 adds the toric name and the
    // record's rst 7.400. Geometry type 2 falls back to PEMTRO-AS. The soft page leaves typ, uTyp,
    // r0 and dg unset but still writes bev, vb and spt.
    const Case cases[] = {
        {"PEMTRO AS", on(4), s, t,
         {{"typ", "PEMTRO-AS"}, {"uTyp", "PEMTRO-SPH-AS"}, {"r0fl", "7.800"}, {"r0st", "7.760"}, {"phi1", "30.000"},
          {"phi2", "30.000"}, {"eps1", "0.500"}, {"eps4", "0.800"}, {"r2fl", "9.100"}, {"r23", "9.400"}, {"bev", "0"},
          {"phi4", "12.500"}, {"dg", "9.750"}, {"d1", "8.400"}},
         {"d2", "r11"}},
        {"PEMTRO AS toric", on(4, 1, 0), s, t, {{"typ", "PEMTRO-AS-RT"}, {"uTyp", "PEMTRO-TORI-AS"}, {"r0st", "7.400"}}, {}},
        {"PEMTRO ZR", on(4, 0, 1), s, t,
         {{"typ", "PEMTRO-ZR"}, {"uTyp", "PEMTRO-SPH-ZR"}, {"r0st", "7.760"}, {"d2", "9.000"}, {"r1fl", "8.100"},
          {"r13", "8.400"}, {"r2fl", "8.500"}, {"r21", "8.600"}, {"r3fl", "9.100"}, {"r33", "9.400"}, {"bev", "1"}},
         {"phi1", "eps1"}},
        {"PEMTRO ZR toric", on(4, 1, 1), s, t, {{"typ", "PEMTRO-ZR-RT"}, {"uTyp", "PEMTRO-TORI-ZR"}, {"r0st", "7.400"}}, {}},
        {"PEMTRO other", on(4, 2, 1), s, t, {{"typ", "PEMTRO-AS"}}, {}},
        {"lumaNox spherical", on(5), sphOrtho, t,
         {{"typ", "lumaNox-Sph"}, {"uTyp", "lumaNox-Sph"}, {"r0", "7.800"}, {"r3fl", "9.000"}, {"d2", "8.800"},
          {"rb", "10.500"}, {"bb", "0.400"}},
         {"eps", "phi1", "r0fl", "r0st"}},
        {"lumaNox toric", orthoT, ortho, t,
         {{"typ", "lumaNox-T"}, {"r0fl", "7.800"}, {"eps1", "0.400"}, {"eps2", "0.200"}, {"eps3", "0.200"},
          {"r0st", "7.760"}, {"r1st", "7.900"}, {"r2st", "8.300"}, {"ovdi", "1.500"}, {"phi1", "14.000"}},
         {"r0", "eps", "r3fl", "r3st", "d2"}},
        {"lumaNox toric, no zone chosen", orthoNone, sphOrtho, t,
         {{"typ", "lumaNox-Sph-T"}, {"r3st", "8.700"}, {"ovdi", "0.700"}, {"phi1", "14.000"}}, {"eps1", "eps3"}},
        {"scleral", scleral, s, t,
         {{"typ", "Skleral1"}, {"uTyp", "Skleral"}, {"r0fl", "7.800"}, {"r0st", "7.760"}, {"r3fl", "9.000"},
          {"r3st", "8.700"}, {"ovdi", "0.600"}, {"rb", "11.250"}},
         {"r0"}},
        {"soft", on(6), s, t, {{"bev", "1"}, {"vb", "0.300"}, {"spt", "0.333"}}, {"typ", "uTyp", "r0", "dg"}},
    };
    for (const auto& c : cases) check(c);
}
