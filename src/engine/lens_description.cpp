/*
 * Turns the fitting selections and the two lens records into the list of named values that
 * describes a rigid lens. describeLens writes the values every lens shares, then hands the list to
 * the describe function of the selected family page. Each of those writes the geometry keys and
 * the typ and uTyp names for its geometry or sub-type. Functions that take a record by value
 * complete zones on that copy (derived radii, zone tables, steep zones) before writing, so the
 * caller's records, passed as const, are only read. Some keys, such as vb, eps1 and bev, are put a
 * second time later in the same call.
 */
#include "engine/lens_description.h"

#include <array>
#include <cmath>

#include "engine/arith.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/zone_rules.h"

namespace orva::engine {

namespace {

// Two overloads: a number goes to setNumber and a text to setByName, and a std::string argument
// picks the second.
void put(LensDataList& l, const char* name, double value) { l.setNumber(name, value); }
void put(LensDataList& l, const char* name, const std::string& text) { l.setByName(name, text); }

// Converts radians to degrees in extended arithmetic; it is used for the chord angles written as
// phi1.
double radToDeg(ext rad) { return st(rad * 180.0L / kPi); }

// Oval difference of the steep optic zone by the index of its choice list;
// any other index keeps the value the lens record holds.
using OvalSteps = std::array<double, 4>;
// Index 2 gives 1.0 on the rigid steps and 0.6 on the scleral steps; an index of -1 or 4 returns
// the stored value instead.
constexpr OvalSteps kRigidOval = {0, 0.5, 1.0, 1.5};
constexpr OvalSteps kScleralOval = {0, 0.3, 0.6, 0.9};
double ovalDifference(int index, double stored, const OvalSteps& steps) {
    if (index >= 0 && index <= 3) return steps[static_cast<std::size_t>(index)];
    return stored;
}

// ---------------------------------------------------------------- ORBEX

void describeOrbex(LensDataList& l, const LensSelections& sel, const TScrolldaten& lens, ToricLensRecord t) {
    // A spherical ORBEX takes everything from the spherical record: r0 is rounded to 0.01 and dg
    // to 0.1, both ties to even, and eps is used as stored. phi1 and phi2 are fixed at 14 and 30.
    if (sel.geometryType == 0) {
        put(l, "phi1", 14);
        put(l, "phi2", 30);
        put(l, "eps", lens.eps);
        put(l, "r0", roundBankers001(lens.r0));
        put(l, "dg", roundBankers01(lens.dg));
        // The sub-type text below reads asw: asw 5 gives "AS 5", and asw 0 gives "AS0 obl.".
        put(l, "typ", std::string("ORBEX"));
        // Oblong lenses carry the AS value glued to "AS".
        put(l, "uTyp", lens.asw < 1 ? "AS" + std::to_string(lens.asw) + " obl." : "AS " + std::to_string(lens.asw));
        return;
    }
    // Geometry types other than 0, 1 and 2 leave only the common values in the list.
    if (sel.geometryType != 1 && sel.geometryType != 2) return;
    const bool mac = sel.geometryType == 1;
    // A MAC lens has no steep radius of its own. It is set 0.35 below the flat one on this copy
    // (rfl 7.80 gives rst 7.45) and eps is fixed at 0.5, so the caller's toric record keeps its
    // values.
    if (mac) {
        t.rst = st(t.rfl - 0.35L);
        t.eps = 0.5;
    }
    put(l, "dg", t.dg);
    put(l, "r0fl", t.rfl);
    put(l, "r0st", t.rst);
    put(l, "eps1", t.eps);
    put(l, "phi1", 14);
    put(l, "phi2", 30);
    const std::string as = "AS " + std::to_string(t.asw1);
    // The number is glued straight onto the suffix: asw1 3 gives "AS 3-TORI", or "AS 3obl-TORI"
    // when eps is negative. A MAC lens is always "AS-MAC".
    put(l, "uTyp", mac ? std::string("AS-MAC") : (t.eps < 0 ? as + "obl-TORI" : as + "-TORI"));
    put(l, "typ", std::string(mac ? "ORBEX-MAC" : "ORBEX-RT "));
}

// ----------------------------------------------------------------- KOVA

void describeKova(LensDataList& l, const LensSelections& sel, TScrolldaten s, ToricLensRecord t) {
    put(l, "phi1", 14);
    put(l, "phi2", 30);
    // Any nonzero subType is the F variant, which fixes eps at 0.45 instead of 0.3 in both
    // geometries.
    const bool variantF = sel.subType != 0;
    const double as = variantF ? 0.45 : 0.3;
    // A spherical KOVA derives its periphery on the copy from r0 and dg: r0 7.80 and dg 10.6 give
    // r1 8.30, d0 9.2 and d1 9.4. eps is overwritten first because kovaSecondRadius reads it.
    if (sel.geometryType == 0) {
        const std::string name = variantF ? "KOVA-F" : "KOVA";
        put(l, "typ", name);
        put(l, "uTyp", name);
        put(l, "dg", roundBankers01(s.dg));
        s.eps = as;
        put(l, "eps", s.eps);
        put(l, "r0", roundBankers001(s.r0));
        s.r1 = st(s.r0 + 0.5L);
        put(l, "r1fl", roundBankers001(s.r1));
        s.d0 = st(s.dg - 1.4L);
        s.d1 = st(s.dg - 1.2L);
        put(l, "d0", roundBankers01(s.d0));
        put(l, "d1", roundBankers01(s.d1));
        // With the F item selected, r2 comes from kovaSecondRadius over the eps, dg, d1, d0, r1
        // and r0 already set, so those assignments must stay above it. Otherwise r2 is r0 + 1.0.
        s.r2 = sel.fSelection ? kovaSecondRadius(s.eps, s.dg, s.d1, s.d0, s.r1, s.r0) : st(s.r0 + 1.0L);
        put(l, "r2fl", roundBankers001(s.r2));
        return;
    }
    if (sel.geometryType != 1 && sel.geometryType != 2) return;
    // A MAC or toric lens is the one on the toric sub-page: its dg spin button
    // and the KOVA back-radius step at 10.7/10.8 act on the toric record, and
    // the spherical record keeps the proposal it was switched from. So dg, and
    // d0, d1 and r2 that the KOVA design ties to dg and to each meridian's own
    // radius, come from the toric record.
    put(l, "dg", roundBankers01(t.dg));
    // Unlike the spherical path, r1, d0 and d1 are rounded before they feed kovaSecondRadius, so
    // the second radius is computed from exactly the values that are written.
    t.eps = as;
    put(l, "eps1", t.eps);
    put(l, "r0fl", roundBankers001(t.rfl));
    put(l, "r0st", roundBankers001(t.rst));
    t.r1fl = roundBankers001(st(t.rfl + 0.5L));
    t.r1st = roundBankers001(st(t.rst + 0.5L));
    t.d0 = roundBankers01(st(t.dg - 1.4L));
    t.d1 = roundBankers01(st(t.dg - 1.2L));
    // Each meridian gets its own second radius from its own r0 and r1, sharing eps and the zone
    // diameters. subType 1 picks the computed form; other subtypes take r0 + 1.0 per meridian.
    if (sel.subType == 1) {
        t.r2fl = kovaSecondRadius(t.eps, t.dg, t.d1, t.d0, t.r1fl, t.rfl);
        t.r2st = kovaSecondRadius(t.eps, t.dg, t.d1, t.d0, t.r1st, t.rst);
    } else {
        t.r2fl = st(t.rfl + 1.0L);
        t.r2st = st(t.rst + 1.0L);
    }
    put(l, "r1fl", t.r1fl);
    put(l, "r2fl", t.r2fl);
    put(l, "d0", t.d0);
    put(l, "d1", t.d1);
    put(l, "r1st", t.r1st);
    put(l, "r2st", t.r2st);
    const std::string family = variantF ? "KOVA-F" : "KOVA";
    // geometryType 1 writes "-MAC" in both keys. geometryType 2 writes "-tori" as the sub-type and
    // "-RT" as the type, e.g. "KOVA-F-tori" and "KOVA-F-RT".
    if (sel.geometryType == 1) {
        put(l, "uTyp", family + "-MAC");
        put(l, "typ", family + "-MAC");
    } else {
        put(l, "uTyp", family + "-tori");
        put(l, "typ", family + "-RT");
    }
}

// ------------------------------------------------------------------- ZR

constexpr std::array<const char*, 9> kZrSubTypeNames = {
    "ZR3 Basis", "ZR3 Indiv", "ZR1", "ZR2 Basis", "ZR2 Indiv", "ZR4 Basis", "ZR4 Indiv",
    "ZR4-Reverse-Basis", "ZR4-Reverse-Indiv"};
// Both name tables are indexed by the table index from zrTableIndex, not by the raw subType. Entry
// 6 is the individual ZR4 used when the reverse warning is set.
constexpr std::array<const char*, 9> kZrTypeNames = {
    "ZR3", "ZR3INDIV", "ZR1", "ZR2", "ZR2INDIV", "ZR4", "ZR4INDIV", "ZR4REV", "ZR4REVINDIV"};
constexpr int kZr4Indiv = 6;

// The selection list shows ZR1, ZR2 and ZR3 first; the tables start with ZR3.
int zrTableIndex(int subType) {
    // subType 0 gives 2 (ZR1), 2 gives 4 (ZR2 Indiv) and 3 gives 0 (ZR3 Basis). subTypes 5 to 8
    // keep their value and name the ZR4 entries; anything else passes through for the caller to
    // reject.
    static constexpr std::array<int, 5> map = {2, 3, 4, 0, 1};
    if (subType >= 0 && subType < 5) return map[static_cast<std::size_t>(subType)];
    return subType;
}

void describeZr(LensDataList& l, const LensSelections& sel, TScrolldaten s, ToricLensRecord t) {
    const int k = zrTableIndex(sel.subType);
    // An index outside the name tables writes nothing beyond the common values.
    if (k < 0 || k >= static_cast<int>(kZrTypeNames.size())) return;
    const auto idx = static_cast<std::size_t>(k);
    // Radii that are not reverse after all make an individual ZR4.
    const auto named = sel.reverseWarning ? static_cast<std::size_t>(kZr4Indiv) : idx;
    const std::string uName = kZrSubTypeNames[named];
    const std::string tName = kZrTypeNames[named];

    // A spherical ZR lens writes those of the spherical record's zones that its type has. ZR1 (k
    // 2) has no d0 or r1, ZR2 (k 3 and 4) has no r2 or d1, and the ZR4 types (k 5 to 8) add r3 and
    // d2.
    if (!sel.toricLens) {
        put(l, "uTyp", uName);
        put(l, "typ", tName);
        put(l, "r0", s.r0);
        // The basis ZR4 and the basis reverse ZR4 complete their zones on the copy before anything
        // below reads them.
        if (k == 5) standardZoneRadii(s);
        if (k == 7) reverseZoneDefaults(s, 1);
        if (k != 2) {
            put(l, "d0", s.d0);
            put(l, "r1fl", s.r1);
        }
        put(l, "dg", s.dg);
        if (k != 2 && k != 3 && k != 4) {
            put(l, "r2fl", s.r2);
            put(l, "d1", s.d1);
        }
        if (k >= 5) {
            put(l, "r3fl", s.r3);
            // The basis ZR4 writes d2 as dg - 0.8 (dg 10.6 gives 9.8) in place of the record's d2.
            put(l, "d2", k == 5 ? st(s.dg - 0.8L) : s.d2);
        }
        return;
    }

    // For a toric ZR, subType2 picks the oval difference of the steep optic zone. Any geometry
    // other than 2 is treated as MAC.
    int ovalCode = sel.subType2;
    // MAC names come from the selected table entry, so the reverse warning does not rename them.
    // The steep radius is set 0.35 below the flat one, and the oval code is forced to 0, which
    // writes ovdi 0.
    if (sel.geometryType != 2) {
        put(l, "uTyp", std::string("ZR3-MAC"));
        put(l, "typ", std::string(kZrTypeNames[idx]) + "-MAC");
        t.rst = st(t.rfl - 0.35L);
        ovalCode = 0;
    } else {
        put(l, "uTyp", uName + "-TORI");
        put(l, "typ", tName + "-RT");
    }
    put(l, "dg", t.dg);
    put(l, "r0fl", t.rfl);
    put(l, "r0st", t.rst);
    // ovalDifference keeps the record's ovalzone when the code is outside 0 to 3.
    put(l, "ovdi", ovalDifference(ovalCode, t.ovalzone, kRigidOval));

    switch (k) {
        // ZR3 Basis derives its flat zones from rfl (7.80 gives r1fl 8.20 and r2fl 8.60) before
        // zoneTableC and toricSteepZones run, since both read them. The steep zones also need the
        // oval code.
        case 0:
            t.r1fl = st(t.rfl + 0.4L);
            t.r2fl = st(t.rfl + 0.8L);
            put(l, "r1fl", t.r1fl);
            put(l, "r2fl", t.r2fl);
            zoneTableC(t);
            toricSteepZones(t, ovalCode);
            put(l, "r1st", t.r1st);
            put(l, "r2st", t.r2st);
            put(l, "d0", t.d0);
            put(l, "d1", t.d1);
            break;
        // The individual ZR3 keeps the flat zones the record holds and derives only the steep
        // meridian from them.
        case 1:
            put(l, "r1fl", t.r1fl);
            put(l, "r2fl", t.r2fl);
            toricSteepZones(t, ovalCode);
            put(l, "r1st", t.r1st);
            put(l, "r2st", t.r2st);
            put(l, "d0", t.d0);
            put(l, "d1", t.d1);
            break;
        case 2:  // ZR1 has no periphery to describe
            break;
        case 3:
            // "ZR 2 Basis" has no editable periphery: r1fl is rfl + 0.8 by
            // its definition, whatever the record kept from before the last
            // rfl step, and the steep zones repeat the flat meridian's
            // sagitta steps, so they must be derived from that r1fl too.
            t.r1fl = st(t.rfl + 0.8L);
            put(l, "r1fl", t.r1fl);
            zoneTableC(t);
            toricSteepZones(t, ovalCode);
            put(l, "r1st", t.r1st);
            put(l, "d0", t.d0);
            break;
        // The individual ZR2 keeps its flat r1fl and derives r1st from it, as case 1 does with two
        // zones.
        case 4:
            put(l, "r1fl", t.r1fl);
            toricSteepZones(t, ovalCode);
            put(l, "r1st", t.r1st);
            put(l, "d0", t.d0);
            break;
        // The ZR4 types write three zones per meridian. Only the two basis types fill the copy's
        // flat zones first; the individual ones keep the record's.
        default:
            if (k == 5) standardZoneRadii(t);
            if (k == 7) reverseZoneDefaults(t, 0);
            put(l, "r1fl", t.r1fl);
            put(l, "r2fl", t.r2fl);
            put(l, "r3fl", t.r3fl);
            toricSteepZones(t, ovalCode);
            put(l, "r1st", t.r1st);
            put(l, "r2st", t.r2st);
            put(l, "r3st", t.r3st);
            put(l, "d0", t.d0);
            put(l, "d1", t.d1);
            put(l, "d2", t.d2);
            break;
    }
}

// ---------------------------------------------------------- keratoconus

// "-N" gives "N"; a suffix of another length is taken as it is.
std::string variantLetter(const std::string& suffix) { return suffix.size() == 2 ? suffix.substr(1, 1) : suffix; }

// A toric keratoconus lens writes both central radii from the toric record and the oval difference
// chosen by opticZoneIndex, then the zones and names of its subType.
void describeKeratoconusToric(LensDataList& l, const LensSelections& sel, ToricLensRecord t) {
    put(l, "dg", t.dg);
    put(l, "r0fl", t.rfl);
    put(l, "r0st", t.rst);
    put(l, "ovdi", ovalDifference(sel.opticZoneIndex, t.ovalzone, kRigidOval));
    if (sel.subType >= 2) {
        // The individual lens (ZR KC I, and the Pro lens derived from it) has
        // the flat zones the fitter set on the page; only the steep meridian
        // follows them. The other types take the zones of their type.
        if (sel.subType == 4 || (sel.subType == 5 && sel.kcVariantSuffix == "-I"))
            toricSteepZones(t, sel.opticZoneIndex);
        else
            kcToricZones(sel.subType, t, sel.opticZoneIndex);
        // Every ZR KC type writes all three zones and diameters for both meridians, whichever
        // function completed them.
        put(l, "r1fl", t.r1fl);
        put(l, "r2fl", t.r2fl);
        put(l, "r1st", t.r1st);
        put(l, "r2st", t.r2st);
        put(l, "d0", t.d0);
        put(l, "d1", t.d1);
        put(l, "r3fl", t.r3fl);
        put(l, "r3st", t.r3st);
        put(l, "d2", t.d2);
        // letters is indexed by subType - 2, so subTypes 2, 3 and 4 give N, F and I.
        static constexpr std::array<const char*, 3> letters = {"N", "F", "I"};
        if (sel.subType <= 4) {
            const std::string v = letters[static_cast<std::size_t>(sel.subType - 2)];
            put(l, "typ", "ZRKC" + v + "-RT");
            put(l, "uTyp", "ZRKC" + v + "-tori");
        } else if (sel.subType == 5) {
            const std::string v = variantLetter(sel.kcVariantSuffix);
            const std::string pro = std::to_string(sel.proType + 1);
            put(l, "uTyp", "ZRKC" + v + "-Pro" + pro + "-TORI");
            put(l, "typ", "ZRKC" + v + "-PRO" + pro + "-RT");
            put(l, "phi1", 14);
            put(l, "phi2", 30);
        }
        return;
    }
    // Only KC20 (0) and KC30 (1) remain; negative subTypes write nothing more.
    if (sel.subType != 0 && sel.subType != 1) return;
    put(l, "eps1", t.eps);
    put(l, "phi1", 14);
    put(l, "phi2", 30);
    if (sel.subType == 0) {
        // The AS value is appended without a blank: asw1 3 gives "KC 20-TORI AS3".
        put(l, "uTyp", "KC 20-TORI AS" + std::to_string(t.asw1));
        put(l, "typ", std::string("KC20-RT"));
    } else {
        put(l, "uTyp", std::string("KC 30-TORI"));
        put(l, "typ", std::string("KC30-RT"));
        // KC30 adds two further angles and an eccentricity, and puts eps1 again, as 0.6, after the
        // record's value written above.
        put(l, "phi3", 27.257);
        put(l, "phi4", 29.642);
        put(l, "eps2", 1.52);
        put(l, "eps1", 0.6);
    }
}

// Every keratoconus lens puts vb 0.15 after the common 0.3; the two PE types below put 0.3 once
// more.
void describeKeratoconus(LensDataList& l, const LensSelections& sel, const TScrolldaten& s, const ToricLensRecord& t) {
    put(l, "vb", 0.15);
    if (sel.toricLens) {
        describeKeratoconusToric(l, sel, t);
        return;
    }
    put(l, "dg", s.dg);
    switch (sel.subType) {
        case 0:
        case 1:
            // asw 4 gives "KC20 AS 4". The spherical KC20 and KC30 use phi1 20, not the 14 of the
            // other families.
            put(l, "uTyp", sel.subType == 0 ? "KC20 AS " + std::to_string(s.asw) : std::string("KC30"));
            put(l, "typ", std::string(sel.subType == 0 ? "KC20" : "KC30"));
            put(l, "phi1", 20);
            put(l, "phi2", 30);
            put(l, "eps", s.eps);
            put(l, "r0", s.r0);
            if (sel.subType == 1) {
                put(l, "phi3", 27.257);
                put(l, "phi4", 29.642);
                put(l, "eps2", 1.52);
                put(l, "eps", 0.6);
            }
            break;
        // The three spherical ZR KC types write the spherical record's zones unchanged; names is
        // indexed by subType - 2.
        case 2:
        case 3:
        case 4: {
            static constexpr std::array<const char*, 3> names = {"ZRKCN", "ZRKCF", "ZRKCI"};
            const std::string name = names[static_cast<std::size_t>(sel.subType - 2)];
            put(l, "uTyp", name);
            put(l, "typ", name);
            put(l, "r0", s.r0);
            put(l, "d0", s.d0);
            put(l, "r1fl", s.r1);
            put(l, "r2fl", s.r2);
            put(l, "d1", s.d1);
            put(l, "r3fl", s.r3);
            put(l, "d2", s.d2);
            break;
        }
        // The spherical Pro lens is named like the toric one without the "-TORI" or "-RT" suffix,
        // e.g. "ZRKCN-Pro2" for suffix "-N" and proType 1.
        case 5: {
            const std::string v = variantLetter(sel.kcVariantSuffix);
            const std::string pro = std::to_string(sel.proType + 1);
            put(l, "uTyp", "ZRKC" + v + "-Pro" + pro);
            put(l, "typ", "ZRKC" + v + "-PRO" + pro);
            put(l, "r0", s.r0);
            put(l, "r1fl", s.r1);
            put(l, "d0", s.d0);
            put(l, "phi1", 14);
            put(l, "phi2", 30);
            put(l, "r2fl", s.r2);
            put(l, "d1", s.d1);
            put(l, "r3fl", s.r3);
            put(l, "d2", s.d2);
            break;
        }
        // KC-Asph-PE describes a toric-style lens from the spherical record. r0st is 0.04 below
        // r0, and eps1 and eps3 are two thirds of eps (0.6 gives 0.4). phi4 comes from the toric
        // record's axisCopy, and d0, rb and bb are fixed. For r0 7.5, phi1 is asin(2/7.5), about
        // 15.47 degrees.
        case 6:
            put(l, "uTyp", std::string("KC-Asph-PE"));
            put(l, "typ", std::string("KC-ASPH-PE"));
            put(l, "vb", 0.3);
            // Angle of the 4 mm chord; a radius below 2 mm has none.
            if (s.r0 >= 2 || s.r0 <= -2) put(l, "phi1", radToDeg(std::asin(2.0L / s.r0)));
            put(l, "phi2", 30);
            put(l, "dg", s.dg);
            put(l, "r0fl", s.r0);
            put(l, "r0st", st(s.r0 - 0.04L));
            put(l, "eps1", st(s.eps * 2.0L / 3.0L));
            put(l, "eps2", s.eps);
            put(l, "eps3", st(s.eps * 2.0L / 3.0L));
            put(l, "eps4", 0);
            put(l, "phi3", 0);
            put(l, "phi4", t.axisCopy);
            put(l, "d0", 4);
            put(l, "rb", 9.75);
            put(l, "bb", 0.6);
            break;
        // KC-PE2 builds everything from r0 and d2: d2 9.0 gives d0 8.0 and d1 8.5. r2fl and r22
        // lie halfway between r0 and 8.8, so r0 7.2 gives 8.0. The r11 to r33 keys hold one radius
        // per quadrant of each of the three rings.
        case 7:
            put(l, "uTyp", std::string("KC-PE2"));
            put(l, "typ", std::string("KC-PE2"));
            put(l, "vb", 0.3);
            put(l, "dg", s.dg);
            put(l, "d0", st(s.d2 - 1.0L));
            put(l, "d1", st(s.d2 - 0.5L));
            put(l, "d2", s.d2);
            put(l, "r0fl", s.r0);
            put(l, "r0st", st(s.r0 - 0.04L));
            put(l, "r1fl", st(s.r0 + 0.2L));
            put(l, "r11", st(s.r0 + 1.0L));
            put(l, "r12", st(s.r0 + 0.2L));
            put(l, "r13", s.r0);
            put(l, "r2fl", st((s.r0 + 8.8L) * 0.5L));
            put(l, "r21", st(s.r0 + 1.8L));
            put(l, "r22", st((s.r0 + 8.8L) * 0.5L));
            put(l, "r23", s.r0);
            put(l, "r3fl", 8.8);
            put(l, "r31", st(s.r0 + 2.5L));
            put(l, "r32", 8.8);
            put(l, "r33", st(s.r0 + 0.5L));
            put(l, "phi4", t.axisCopy);
            break;
        // Other subTypes leave only vb and dg besides the common values.
        default:
            break;
    }
}

// --------------------------------------------------------------- PEMTRO

void describePemtro(LensDataList& l, const LensSelections& sel, const ToricLensRecord& t) {
    // q picks the name pair from geometryType and subType: (0,0) gives 0, (1,0) gives 1, (0,1)
    // gives 2 and (1,1) gives 3. Any other combination falls back to 0.
    int q = 0;
    if (sel.geometryType == 1 && sel.subType == 0) q = 1;
    if (sel.geometryType == 0 && sel.subType == 1) q = 2;
    if (sel.geometryType == 1 && sel.subType == 1) q = 3;
    static constexpr std::array<const char*, 4> typNames = {"PEMTRO-AS", "PEMTRO-AS-RT", "PEMTRO-ZR", "PEMTRO-ZR-RT"};
    static constexpr std::array<const char*, 4> uTypNames = {"PEMTRO-SPH-AS", "PEMTRO-TORI-AS", "PEMTRO-SPH-ZR",
                                                             "PEMTRO-TORI-ZR"};
    put(l, "dg", t.dg);
    put(l, "d0", t.d0);
    put(l, "d1", t.d1);
    put(l, "r0fl", t.rfl);
    // Only the toric variants (q 1 and 3) take the steep radius from the record; the spherical
    // ones write rfl - 0.04.
    put(l, "r0st", (q == 1 || q == 3) ? t.rst : st(t.rfl - 0.04L));
    put(l, "typ", std::string(typNames[static_cast<std::size_t>(q)]));
    put(l, "uTyp", std::string(uTypNames[static_cast<std::size_t>(q)]));
    // The ZR variants write d2 and twelve radii, one per ring and quadrant, from
    // zr4Radii[ring][quadrant] under the key names in rings.
    if (q >= 2) {
        put(l, "d2", t.d2);
        static constexpr std::array<std::array<const char*, 4>, 3> rings = {{
            {"r1fl", "r11", "r12", "r13"}, {"r2fl", "r21", "r22", "r23"}, {"r3fl", "r31", "r32", "r33"}}};
        for (std::size_t ring = 0; ring < 3; ++ring)
            for (std::size_t quadrant = 0; quadrant < 4; ++quadrant)
                put(l, rings[ring][quadrant], t.zr4Radii[ring][quadrant]);
    } else {
        // Angle at the optic zone edge; none when the zone is wider than the sphere.
        const ext sine = t.d0 / (2.0L * t.rfl);
        // d0 8.0 and rfl 7.8 give a sine of 0.5128 and a phi1 of about 30.85 degrees. A zero rfl
        // makes the sine infinite or NaN, and both fail the range test, so phi1 is left out.
        if (sine >= -1.0L && sine <= 1.0L) put(l, "phi1", radToDeg(std::asin(sine)));
        put(l, "phi2", 30);
        put(l, "eps1", t.eps);
        put(l, "eps2", t.eps2);
        put(l, "eps3", t.eps3);
        put(l, "eps4", t.eps4);
        // The AS variants carry lor1 to lor4 under the second-ring keys and put bev "0" after the
        // common "1".
        put(l, "r2fl", t.lor1);
        put(l, "r21", t.lor2);
        put(l, "r22", t.lor3);
        put(l, "r23", t.lor4);
        put(l, "bev", std::string("0"));
    }
    // Every PEMTRO variant ends with phi4 from axisCopy.
    put(l, "phi4", t.axisCopy);
}

// -------------------------------------------------------------- lumaNox

void describeLumanox(LensDataList& l, const LensSelections& sel, const TScrolldaten& s, const ToricLensRecord& t) {
    // Any nonzero geometryType makes lumaNox toric. Its central flat radius then comes from the
    // toric record, while dg, the zones and the eccentricities always come from the spherical
    // record.
    const bool toric = sel.geometryType != 0;
    put(l, "dg", s.dg);
    if (toric)
        put(l, "r0fl", t.rfl);
    else
        put(l, "r0", s.r0);
    put(l, "d0", s.d0);
    // The reverse zone is fitted off the grid; the page shows it on the grid
    // and the maker makes it there, so the order carries the grid value.
    put(l, "r1fl", roundTo005(s.r1));
    put(l, "r2fl", s.r2);
    put(l, "d1", s.d1);
    // A zero eps marks the spherical lumaNox and also decides the names below; on a toric lens the
    // key is eps1.
    const bool aspheric = s.eps != 0;
    if (aspheric) {
        put(l, toric ? "eps1" : "eps", s.eps);
        put(l, "phi1", 14);
        put(l, "phi2", 30);
    }
    // A nonzero epsper replaces the third zone: it is written as eps2, and r3fl and d2 are left
    // out.
    if (s.epsper != 0) {
        put(l, "eps2", s.epsper);
    } else {
        put(l, "r3fl", s.r3);
        put(l, "d2", s.d2);
    }
    if (!toric) {
        const std::string name = aspheric ? "lumaNox" : "lumaNox-Sph";
        put(l, "uTyp", name);
        put(l, "typ", name);
        return;
    }
    const std::string name = aspheric ? "lumaNox-T" : "lumaNox-Sph-T";
    put(l, "uTyp", name);
    put(l, "typ", name);
    // The toric r0st is taken 0.04 below the spherical record's r0, not from the toric record's
    // rst.
    put(l, "r0st", st(s.r0 - 0.04L));
    put(l, "r1st", roundTo005(t.r1st));
    put(l, "r2st", t.r2st);
    put(l, "phi1", 14);
    put(l, "phi2", 30);
    // The steep periphery follows the same choice as the flat one: eps3 with an aspheric
    // periphery, r3st otherwise.
    if (s.epsper != 0)
        put(l, "eps3", s.epsper);
    else
        put(l, "r3st", t.r3st);
    put(l, "ovdi", ovalDifference(sel.opticZoneIndex, t.ovalzone, kRigidOval));
}

// -------------------------------------------------------------- scleral

void describeScleral(LensDataList& l, const LensSelections& sel, const TScrolldaten& s, const ToricLensRecord& t) {
    // The scleral lens mixes the two records. The flat radii and all diameters come from the
    // spherical record and the steep zones from the toric record. r0st is 0.04 below r0, and the
    // oval difference uses the scleral steps (index 1 gives 0.3).
    put(l, "dg", s.dg);
    put(l, "r0fl", s.r0);
    put(l, "r0st", st(s.r0 - 0.04L));
    put(l, "d0", s.d0);
    put(l, "r1fl", s.r1);
    put(l, "r2fl", s.r2);
    put(l, "r3fl", s.r3);
    put(l, "d1", s.d1);
    put(l, "d2", s.d2);
    put(l, "r1st", t.r1st);
    put(l, "r2st", t.r2st);
    put(l, "r3st", t.r3st);
    put(l, "ovdi", ovalDifference(sel.opticZoneIndex, t.ovalzone, kScleralOval));
    put(l, "uTyp", std::string("Skleral"));
    put(l, "typ", std::string("Skleral1"));
}

}  // namespace

// Starts an empty list with the values every lens carries. rb and bb come from the record only on
// the lumaNox page; elsewhere they are 11.25 and 0.3.
LensDataList describeLens(const LensSelections& sel, const TScrolldaten& lens, const ToricLensRecord& toric) {
    LensDataList l;
    put(l, "bev", std::string("1"));
    put(l, "vb", 0.3);
    if (sel.page == FamilyPage::lumanox) {
        put(l, "rb", lens.rb);
        put(l, "bb", lens.bb);
    } else {
        put(l, "rb", 11.25);
        put(l, "bb", 0.3);
    }
    put(l, "spt", 0.333333);

    // Pages without a case, soft lenses included, return just these common values; the family
    // functions may put some of them again.
    switch (sel.page) {
        case FamilyPage::orbex: describeOrbex(l, sel, lens, toric); break;
        case FamilyPage::kova: describeKova(l, sel, lens, toric); break;
        case FamilyPage::zr: describeZr(l, sel, lens, toric); break;
        case FamilyPage::keratoconus: describeKeratoconus(l, sel, lens, toric); break;
        case FamilyPage::pemtro: describePemtro(l, sel, toric); break;
        case FamilyPage::lumanox: describeLumanox(l, sel, lens, toric); break;
        case FamilyPage::scleral: describeScleral(l, sel, lens, toric); break;
        default: break;  // soft lenses describe themselves in the order list
    }
    return l;
}

}  // namespace orva::engine
