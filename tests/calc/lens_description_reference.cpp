// Second implementation of the lens description rules, for the comparison test.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calc_ops.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/zone_rules.h"
#include "refraction_reference.h"

namespace orva::reference {

namespace {

using L = long double;

// Fixes both the only keys Out accepts and the order of the [name, text] pairs that describeLens
// returns; Out writes through map::at, so a name missing from this list throws std::out_of_range
// instead of adding a key.
const std::vector<std::string> kNames = {
    "typ", "uTyp", "eps", "eps1", "eps2", "eps3", "eps4", "phi1", "phi2", "phi3", "phi4", "r0", "r0st", "r0fl",
    "r1fl", "r2fl", "r3fl", "r1st", "r2st", "r3st", "cyl", "dg", "dg2", "abf", "d0", "d1", "d2", "d3", "vb", "bev",
    "rb", "bb", "err3", "sw1", "spt", "r21", "r22", "r23", "ovdi", "r11", "r12", "r13", "r31", "r32", "r33", "epss"};

// Every field starts as "?", so whatever a page function leaves unset shows as "?" in the answer;
// num stores fixedText(x, 3) and txt stores the string as given, and a later write to a name
// replaces an earlier one, which is how page functions override the defaults set in describeLens.
struct Out {
    std::map<std::string, std::string> v;
    Out() {
        for (const auto& n : kNames) v[n] = "?";
    }
    void num(const std::string& n, double x) { v.at(n) = fixedText(x, 3); }
    void txt(const std::string& n, const std::string& s) { v.at(n) = s; }
};

// Narrows a long double result once, so sums such as l.r0 + 0.5L are worked in extended precision
// and rounded to double only at the end.
double d(L x) { return static_cast<double>(x); }
// Ties to even on the exact value: x*10 and x*100 of a double are exact in extended.
double even01(double x) { return d(std::nearbyint(static_cast<L>(x) * 10) / 10); }
// Same as even01 at two decimals, with ties going to the even neighbour under the default rounding
// mode: 8.125 is exact in binary, 812.5 rounds to 812, giving 8.12.
double even001(double x) { return d(std::nearbyint(static_cast<L>(x) * 100) / 100); }
// acos(-1.0L) supplies pi in long double precision.
double degrees(L radians) { return d(radians * 180 / std::acos(-1.0L)); }

// Index 0 gives 0, 1 gives the unit, 2 and 3 give fixed values picked by whether the unit is 0.5,
// and every other index, negatives included, keeps the stored value. With unit 0.5 (zr,
// keratoconus, lumanox) index 3 gives 1.5; with unit 0.3 (scleral) it gives 0.9.
double oval(int index, double stored, double unit) {
    switch (index) {
        case 0: return 0;
        case 1: return unit;
        case 2: return unit == 0.5 ? 1.0 : 0.6;
        case 3: return unit == 0.5 ? 1.5 : 0.9;
        default: return stored;
    }
}

// Holds the request's selection flags as read in describeLens; page picks the family function and
// the other fields steer the branches inside it.
struct Sel {
    int page, geometryType, subType, subType2, opticZoneIndex, proType;
    bool fSelection, reverseWarning, toricLens;
    std::string suffix;
};

// The toric record is taken by value, so the MAC branch can override rst and eps for the output
// without touching the caller's record; a geometryType other than 0, 1 or 2 writes nothing beyond
// describeLens's defaults.
void orbex(Out& o, const Sel& s, const engine::TScrolldaten& l, engine::ToricLensRecord t) {
    if (s.geometryType == 0) {
        o.txt("typ", "ORBEX");
        // Below 1 the number follows "AS" with no space and gets " obl."; otherwise a space
        // separates them, so asw 0 gives "AS0 obl." and asw 4 gives "AS 4".
        o.txt("uTyp", l.asw < 1 ? "AS" + std::to_string(l.asw) + " obl." : "AS " + std::to_string(l.asw));
        o.num("eps", l.eps);
        o.num("r0", even001(l.r0));
        o.num("dg", even01(l.dg));
        o.num("phi1", 14);
        o.num("phi2", 30);
    } else if (s.geometryType == 1 || s.geometryType == 2) {
        if (s.geometryType == 1) {
            // MAC ignores the record's steep radius and eps: rst is rfl minus 0.35, worked in long
            // double, so rfl 7.80 gives 7.45, and eps is always 0.5.
            t.rst = d(t.rfl - 0.35L);
            t.eps = 0.5;
            o.txt("typ", "ORBEX-MAC");
            o.txt("uTyp", "AS-MAC");
        } else {
            o.txt("typ", "ORBEX-RT ");
            // A negative eps selects the "obl-TORI" ending, otherwise "-TORI", after the asw1
            // number.
            o.txt("uTyp", "AS " + std::to_string(t.asw1) + (t.eps < 0 ? "obl-TORI" : "-TORI"));
        }
        // Unlike geometryType 0, the toric values are written without the even01 and even001
        // rounding.
        o.num("dg", t.dg);
        o.num("r0fl", t.rfl);
        o.num("r0st", t.rst);
        o.num("eps1", t.eps);
        o.num("phi1", 14);
        o.num("phi2", 30);
    }
}

// A nonzero subType selects the F family and eps 0.45 instead of 0.3; phi1 and phi2 are written
// first, so they appear even when an unknown geometryType returns early.
void kova(Out& o, const Sel& s, const engine::TScrolldaten& l, const engine::ToricLensRecord& t) {
    o.num("phi1", 14);
    o.num("phi2", 30);
    const std::string fam = s.subType != 0 ? "KOVA-F" : "KOVA";
    const double as = s.subType != 0 ? 0.45 : 0.3;
    if (s.geometryType == 0) {
        o.txt("typ", fam);
        o.txt("uTyp", fam);
        o.num("dg", even01(l.dg));
        o.num("eps", as);
        o.num("r0", even001(l.r0));
        // Derived from the spherical record: dg 9.6 gives d0 8.2 and d1 8.4, and r0 7.8 gives r1
        // 8.3. The unrounded values feed kovaSecondRadius, while the written fields are rounded.
        const double r1 = d(l.r0 + 0.5L), d0 = d(l.dg - 1.4L), d1 = d(l.dg - 1.2L);
        o.num("r1fl", even001(r1));
        o.num("d0", even01(d0));
        o.num("d1", even01(d1));
        // With fSelection the engine computes the second radius, otherwise it is r0 + 1.0; either
        // result is rounded to two decimals.
        o.num("r2fl", even001(s.fSelection ? engine::kovaSecondRadius(as, l.dg, d1, d0, r1, l.r0) : d(l.r0 + 1.0L)));
        return;
    }
    // Only geometryType 1 (MAC) and 2 (RT) have a toric description.
    if (s.geometryType != 1 && s.geometryType != 2) return;
    o.txt("typ", fam + (s.geometryType == 1 ? "-MAC" : "-RT"));
    o.txt("uTyp", fam + (s.geometryType == 1 ? "-MAC" : "-tori"));
    o.num("dg", even01(t.dg));
    o.num("eps1", as);
    o.num("r0fl", even001(t.rfl));
    o.num("r0st", even001(t.rst));
    // In this branch the already rounded radii and chords feed kovaSecondRadius, and its result is
    // written unrounded.
    const double r1fl = even001(d(t.rfl + 0.5L)), r1st = even001(d(t.rst + 0.5L));
    const double d0 = even01(d(t.dg - 1.4L)), d1 = even01(d(t.dg - 1.2L));
    o.num("r1fl", r1fl);
    o.num("r1st", r1st);
    o.num("d0", d0);
    o.num("d1", d1);
    // Here subType 1, not fSelection, selects the engine's second radius; otherwise each meridian
    // gets its own base radius plus 1.0.
    const bool f = s.subType == 1;
    o.num("r2fl", f ? engine::kovaSecondRadius(as, t.dg, d1, d0, r1fl, t.rfl) : d(t.rfl + 1.0L));
    o.num("r2st", f ? engine::kovaSecondRadius(as, t.dg, d1, d0, r1st, t.rst) : d(t.rst + 1.0L));
}

// Both records are copies, because the engine helpers called below fill zone defaults into them
// and those changes must stay local.
void zr(Out& o, const Sel& s, engine::TScrolldaten l, engine::ToricLensRecord t) {
    // u and ty are parallel lists indexed by the same remapped k, the first giving uTyp and the
    // second typ.
    static const std::vector<std::string> u = {"ZR3 Basis", "ZR3 Indiv", "ZR1", "ZR2 Basis", "ZR2 Indiv",
                                               "ZR4 Basis", "ZR4 Indiv", "ZR4-Reverse-Basis", "ZR4-Reverse-Indiv"};
    static const std::vector<std::string> ty = {"ZR3", "ZR3INDIV", "ZR1", "ZR2", "ZR2INDIV", "ZR4", "ZR4INDIV",
                                                "ZR4REV", "ZR4REVINDIV"};
    // Maps the selection's subType to a table index: 0→2, 1→3, 2→4, 3→0, 4→1, and 5 to 8
    // unchanged. Any other value fails the range check and leaves only the defaults.
    int k = s.subType;
    if (k == 0) k = 2;
    else if (k == 1) k = 3;
    else if (k == 2) k = 4;
    else if (k == 3) k = 0;
    else if (k == 4) k = 1;
    if (k < 0 || k > 8) return;
    // reverseWarning changes only the names, to entry 6; which fields are written still follows k.
    const int named = s.reverseWarning ? 6 : k;
    // Spherical: k 2 writes only r0 and dg, k 3 and 4 add d0 and r1fl, k 0 and 1 also add r2fl and
    // d1, and k 5 to 8 add r3fl and d2 on top.
    if (!s.toricLens) {
        o.txt("uTyp", u[static_cast<std::size_t>(named)]);
        o.txt("typ", ty[static_cast<std::size_t>(named)]);
        if (k == 5) engine::standardZoneRadii(l);
        if (k == 7) engine::reverseZoneDefaults(l, 1);
        o.num("r0", l.r0);
        o.num("dg", l.dg);
        if (k != 2) {
            o.num("d0", l.d0);
            o.num("r1fl", l.r1);
        }
        if (k == 0 || k == 1 || k >= 5) {
            o.num("r2fl", l.r2);
            o.num("d1", l.d1);
        }
        if (k >= 5) {
            o.num("r3fl", l.r3);
            // For k 5, d2 is dg minus 0.8 rather than the record's d2, so dg 10.0 gives 9.2.
            o.num("d2", k == 5 ? d(l.dg - 0.8L) : l.d2);
        }
        return;
    }
    // The toric oval selection comes from subType2 unless the MAC branch below forces it to 0.
    int ovalCode = s.subType2;
    if (s.geometryType == 2) {
        o.txt("uTyp", u[static_cast<std::size_t>(named)] + "-TORI");
        o.txt("typ", ty[static_cast<std::size_t>(named)] + "-RT");
    } else {
        o.txt("uTyp", "ZR3-MAC");
        o.txt("typ", ty[static_cast<std::size_t>(k)] + "-MAC");
        t.rst = d(t.rfl - 0.35L);
        ovalCode = 0;
    }
    o.num("dg", t.dg);
    o.num("r0fl", t.rfl);
    o.num("r0st", t.rst);
    o.num("ovdi", oval(ovalCode, t.ovalzone, 0.5));
    // Like the spherical case, k 2 ends after the base radii and the oval zone.
    if (k == 2) return;
    // The zone defaults for k 0, 3, 5 and 7 must be set before toricSteepZones runs, because that
    // call derives the steep zones from the record as it stands, using the oval code.
    if (k == 0) {
        t.r1fl = d(t.rfl + 0.4L);
        t.r2fl = d(t.rfl + 0.8L);
    }
    if (k == 3) t.r1fl = d(t.rfl + 0.8L);
    if (k == 5) engine::standardZoneRadii(t);
    if (k == 7) engine::reverseZoneDefaults(t, 0);
    if (k == 0 || k == 3) engine::zoneTableC(t);
    engine::toricSteepZones(t, ovalCode);
    o.num("r1fl", t.r1fl);
    o.num("r1st", t.r1st);
    o.num("d0", t.d0);
    if (k == 0 || k == 1 || k >= 5) {
        o.num("r2fl", t.r2fl);
        o.num("r2st", t.r2st);
        o.num("d1", t.d1);
    }
    if (k >= 5) {
        o.num("r3fl", t.r3fl);
        o.num("r3st", t.r3st);
        o.num("d2", t.d2);
    }
}

// A two-character suffix gives its second character, so "-I" gives "I"; a suffix of any other
// length, empty included, is used whole.
std::string letter(const std::string& suffix) { return suffix.size() == 2 ? std::string(1, suffix[1]) : suffix; }

// vb 0.15 replaces describeLens's 0.3 for this page; cases 6 and 7 below set 0.3 back. proType is
// shown one-based.
void keratoconus(Out& o, const Sel& s, const engine::TScrolldaten& l, engine::ToricLensRecord t) {
    o.num("vb", 0.15);
    const std::string pro = std::to_string(s.proType + 1);
    if (s.toricLens) {
        o.num("dg", t.dg);
        o.num("r0fl", t.rfl);
        o.num("r0st", t.rst);
        o.num("ovdi", oval(s.opticZoneIndex, t.ovalzone, 0.5));
        // subType 4, and subType 5 with suffix "-I", keep the zones toricSteepZones derives; the
        // other subTypes from 2 upward take the engine's keratoconus zone table.
        if (s.subType >= 2) {
            if (s.subType == 4 || (s.subType == 5 && s.suffix == "-I"))
                engine::toricSteepZones(t, s.opticZoneIndex);  // the fitter's own flat zones
            else
                engine::kcToricZones(s.subType, t, s.opticZoneIndex);
            // Each zone field is written under its own name, so the map's alphabetical iteration
            // order does not change the result.
            for (const auto& [n, v] : std::map<std::string, double>{{"r1fl", t.r1fl}, {"r2fl", t.r2fl}, {"r3fl", t.r3fl},
                                                                    {"r1st", t.r1st}, {"r2st", t.r2st}, {"r3st", t.r3st},
                                                                    {"d0", t.d0}, {"d1", t.d1}, {"d2", t.d2}})
                o.num(n, v);
            if (s.subType <= 4) {
                // The character at subType minus 2 in "NFI" completes the name: 2 gives "ZRKCN", 3
                // gives "ZRKCF", 4 gives "ZRKCI". A toric subType above 5 gets its zone fields but
                // no names.
                const std::string name = std::string("ZRKC") + "NFI"[s.subType - 2];
                o.txt("typ", name + "-RT");
                o.txt("uTyp", name + "-tori");
            } else if (s.subType == 5) {
                o.txt("uTyp", "ZRKC" + letter(s.suffix) + "-Pro" + pro + "-TORI");
                o.txt("typ", "ZRKC" + letter(s.suffix) + "-PRO" + pro + "-RT");
                o.num("phi1", 14);
                o.num("phi2", 30);
            }
        } else if (s.subType == 0 || s.subType == 1) {
            o.num("phi1", 14);
            o.num("phi2", 30);
            if (s.subType == 0) {
                o.num("eps1", t.eps);
                o.txt("uTyp", "KC 20-TORI AS" + std::to_string(t.asw1));
                o.txt("typ", "KC20-RT");
            } else {
                o.num("eps1", 0.6);
                o.num("eps2", 1.52);
                o.num("phi3", 27.257);
                o.num("phi4", 29.642);
                o.txt("uTyp", "KC 30-TORI");
                o.txt("typ", "KC30-RT");
            }
        }
        return;
    }
    // Spherical: the radii and chords come from the spherical record.
    o.num("dg", l.dg);
    const auto zones = [&](bool withR0) {
        if (withR0) o.num("r0", l.r0);
        o.num("d0", l.d0);
        o.num("d1", l.d1);
        o.num("d2", l.d2);
        o.num("r1fl", l.r1);
        o.num("r2fl", l.r2);
        o.num("r3fl", l.r3);
    };
    switch (s.subType) {
        case 0:
            o.txt("uTyp", "KC20 AS " + std::to_string(l.asw));
            o.txt("typ", "KC20");
            o.num("eps", l.eps);
            break;
        case 1:
            o.txt("uTyp", "KC30");
            o.txt("typ", "KC30");
            o.num("eps", 0.6);
            o.num("eps2", 1.52);
            o.num("phi3", 27.257);
            o.num("phi4", 29.642);
            break;
        case 2: case 3: case 4: {
            const std::string name = std::string("ZRKC") + "NFI"[s.subType - 2];
            o.txt("uTyp", name);
            o.txt("typ", name);
            zones(true);
            break;
        }
        case 5:
            o.txt("uTyp", "ZRKC" + letter(s.suffix) + "-Pro" + pro);
            o.txt("typ", "ZRKC" + letter(s.suffix) + "-PRO" + pro);
            zones(true);
            o.num("phi1", 14);
            o.num("phi2", 30);
            break;
        case 6:
            o.txt("uTyp", "KC-Asph-PE");
            o.txt("typ", "KC-ASPH-PE");
            o.num("vb", 0.3);
            // phi1 is written only when |r0| is at least 2, which keeps 2/r0 inside asin's domain:
            // r0 8.0 gives asin(0.25), about 14.48 degrees; otherwise phi1 stays "?".
            if (std::fabs(l.r0) >= 2) o.num("phi1", degrees(std::asin(2 / static_cast<L>(l.r0))));
            o.num("phi2", 30);
            o.num("r0fl", l.r0);
            o.num("r0st", d(l.r0 - 0.04L));
            // eps1 and eps3 are two thirds of eps, so eps 0.6 gives 0.4 for both.
            o.num("eps1", d(l.eps * 2.0L / 3));
            o.num("eps2", l.eps);
            o.num("eps3", d(l.eps * 2.0L / 3));
            o.num("eps4", 0);
            o.num("phi3", 0);
            // phi4 is read from the toric record even in this spherical branch.
            o.num("phi4", t.axisCopy);
            o.num("d0", 4);
            o.num("rb", 9.75);
            o.num("bb", 0.6);
            break;
        case 7: {
            o.txt("uTyp", "KC-PE2");
            o.txt("typ", "KC-PE2");
            o.num("vb", 0.3);
            // Worked in long double: d2 9.6 gives d0 8.6 and d1 9.1, and r0 7.8 gives r1fl 8.0,
            // r2fl 8.3 (the mean of r0 and 8.8) and r31 10.3.
            const L r = l.r0;
            o.num("d0", d(l.d2 - 1.0L));
            o.num("d1", d(l.d2 - 0.5L));
            o.num("d2", l.d2);
            o.num("r0fl", l.r0);
            o.num("r0st", d(r - 0.04L));
            const std::map<std::string, double> radii = {
                {"r1fl", d(r + 0.2L)}, {"r11", d(r + 1)}, {"r12", d(r + 0.2L)}, {"r13", l.r0},
                {"r2fl", d((r + 8.8L) / 2)}, {"r21", d(r + 1.8L)}, {"r22", d((r + 8.8L) / 2)}, {"r23", l.r0},
                {"r3fl", 8.8}, {"r31", d(r + 2.5L)}, {"r32", 8.8}, {"r33", d(r + 0.5L)}};
            for (const auto& [n, v] : radii) o.num(n, v);
            o.num("phi4", t.axisCopy);
            break;
        }
        default:
            break;
    }
    // KC20 and KC30 get phi1 20, not the 14 used elsewhere, plus r0; this runs after the switch
    // and so after their own fields.
    if (s.subType == 0 || s.subType == 1) {
        o.num("phi1", 20);
        o.num("phi2", 30);
        o.num("r0", l.r0);
    }
}

// geometryType and subType, each 0 or 1, combine as geometryType + 2·subType into 0 to 3; any
// other pair falls back to 0. Odd q are the RT variants that keep the record's rst, even q use rfl
// minus 0.04, and q 2 or 3 write the 3×4 zr4Radii grid and return before the AS fields.
void pemtro(Out& o, const Sel& s, const engine::ToricLensRecord& t) {
    const int q = (s.geometryType == 0 || s.geometryType == 1) && (s.subType == 0 || s.subType == 1)
                      ? s.geometryType + 2 * s.subType
                      : 0;
    const char* typ[] = {"PEMTRO-AS", "PEMTRO-AS-RT", "PEMTRO-ZR", "PEMTRO-ZR-RT"};
    const char* utyp[] = {"PEMTRO-SPH-AS", "PEMTRO-TORI-AS", "PEMTRO-SPH-ZR", "PEMTRO-TORI-ZR"};
    o.txt("typ", typ[q]);
    o.txt("uTyp", utyp[q]);
    o.num("dg", t.dg);
    o.num("d0", t.d0);
    o.num("d1", t.d1);
    o.num("r0fl", t.rfl);
    o.num("r0st", q % 2 == 1 ? t.rst : d(t.rfl - 0.04L));
    o.num("phi4", t.axisCopy);
    if (q >= 2) {
        o.num("d2", t.d2);
        const char* names[3][4] = {{"r1fl", "r11", "r12", "r13"}, {"r2fl", "r21", "r22", "r23"}, {"r3fl", "r31", "r32", "r33"}};
        for (int ring = 0; ring < 3; ++ring)
            for (int quad = 0; quad < 4; ++quad) o.num(names[ring][quad], t.zr4Radii[ring][quad]);
        return;
    }
    // phi1 is asin(d0 / (2·rfl)), written only when the ratio lies within [-1, 1]: d0 7.8 with rfl
    // 7.8 gives asin(0.5), i.e. 30 degrees.
    const L sine = t.d0 / (2 * static_cast<L>(t.rfl));
    if (std::fabs(sine) <= 1) o.num("phi1", degrees(std::asin(sine)));
    o.num("phi2", 30);
    o.num("eps1", t.eps);
    o.num("eps2", t.eps2);
    o.num("eps3", t.eps3);
    o.num("eps4", t.eps4);
    // The AS variants show the four lor values in the r2fl and r21 to r23 slots.
    o.num("r2fl", t.lor1);
    o.num("r21", t.lor2);
    o.num("r22", t.lor3);
    o.num("r23", t.lor4);
    // bev "0" replaces the default "1" only for the AS variants, since q 2 and 3 returned above.
    o.txt("bev", "0");
}

// A nonzero geometryType selects the toric form and a nonzero eps the aspheric form, so eps 0 with
// geometryType 1 gives "lumaNox-Sph-T". Most values come from the spherical record even for the
// toric form; the toric record supplies only the steep zones and the oval zone.
void lumanox(Out& o, const Sel& s, const engine::TScrolldaten& l, const engine::ToricLensRecord& t) {
    const bool T = s.geometryType != 0;
    const bool asph = l.eps != 0;
    const std::string name = std::string(asph ? "lumaNox" : "lumaNox-Sph") + (T ? "-T" : "");
    o.txt("typ", name);
    o.txt("uTyp", name);
    o.num("dg", l.dg);
    o.num(T ? "r0fl" : "r0", T ? t.rfl : l.r0);
    o.num("d0", l.d0);
    o.num("d1", l.d1);
    o.num("r1fl", engine::roundTo005(l.r1));
    o.num("r2fl", l.r2);
    if (asph || T) {
        o.num("phi1", 14);
        o.num("phi2", 30);
    }
    if (asph) o.num(T ? "eps1" : "eps", l.eps);
    // A nonzero epsper is written as the periphery eccentricity in place of the third zone's
    // radius and chord.
    if (l.epsper != 0) {
        o.num("eps2", l.epsper);
        if (T) o.num("eps3", l.epsper);
    } else {
        o.num("r3fl", l.r3);
        o.num("d2", l.d2);
        if (T) o.num("r3st", t.r3st);
    }
    if (T) {
        // The toric steep base radius is derived from the spherical r0 minus 0.04, not read from
        // the toric record's rst.
        o.num("r0st", d(l.r0 - 0.04L));
        o.num("r1st", t.r1st);
        o.num("r2st", t.r2st);
        o.num("ovdi", oval(s.opticZoneIndex, t.ovalzone, 0.5));
    }
}

// Flat radii and chords come from the spherical record and steep radii from the toric one, with
// r0st derived as r0 minus 0.04 and oval unit 0.3.
void scleral(Out& o, const Sel& s, const engine::TScrolldaten& l, const engine::ToricLensRecord& t) {
    o.txt("typ", "Skleral1");
    o.txt("uTyp", "Skleral");
    o.num("dg", l.dg);
    o.num("r0fl", l.r0);
    o.num("r0st", d(l.r0 - 0.04L));
    o.num("d0", l.d0);
    o.num("d1", l.d1);
    o.num("d2", l.d2);
    o.num("r1fl", l.r1);
    o.num("r2fl", l.r2);
    o.num("r3fl", l.r3);
    o.num("r1st", t.r1st);
    o.num("r2st", t.r2st);
    o.num("r3st", t.r3st);
    o.num("ovdi", oval(s.opticZoneIndex, t.ovalzone, 0.3));
}

}  // namespace

// page is required through at, while the other selection fields default through value; a record
// missing from the request becomes a value-initialized one. Defaults are written before dispatch
// so each page function can override them, and page 6 or any unknown page returns the defaults
// alone.
json describeLens(const json& q) {
    Sel s{q.at("page").get<int>(), q.value("geometryType", 0), q.value("subType", 0), q.value("subType2", 0),
          q.value("opticZoneIndex", 0), q.value("proType", 0), q.value("fSelection", false),
          q.value("reverseWarning", false), q.value("toricLens", false), q.value("kcVariantSuffix", std::string())};
    const engine::TScrolldaten l = q.contains("lens") ? calc::readLens(q) : engine::TScrolldaten{};
    const engine::ToricLensRecord t = q.contains("toric") ? calc::readToric(q) : engine::ToricLensRecord{};
    Out o;
    o.txt("bev", "1");
    o.num("vb", 0.3);
    // Only page 5 takes rb and bb from the spherical record; every other page shows the fixed
    // 11.25 and 0.3 unless its function writes them.
    o.num("rb", s.page == 5 ? l.rb : 11.25);
    o.num("bb", s.page == 5 ? l.bb : 0.3);
    o.num("spt", 0.333333);
    switch (s.page) {
        case 0: orbex(o, s, l, t); break;
        case 1: kova(o, s, l, t); break;
        case 2: zr(o, s, l, t); break;
        case 3: keratoconus(o, s, l, t); break;
        case 4: pemtro(o, s, t); break;
        case 5: lumanox(o, s, l, t); break;
        case 7: scleral(o, s, l, t); break;
        default: break;
    }
    json list = json::array();
    // The answer is an array of [name, text] pairs in kNames order, holding "?" where nothing was
    // written.
    for (const auto& n : kNames) list.push_back(json::array({n, o.v.at(n)}));
    return list;
}

}  // namespace orva::reference
