/*
 * Proposes diameter, back optic radius, eccentricity and lens family for rotationally symmetric
 * and back-toric lenses from the corneal records. Both proposal functions first settle the
 * diameter and fit at the chord dg - 0.6. They take a target corneal sagitta from modelSag and
 * solve for the lens radius (or eccentricity) that matches it with radiusForSag or eccForSag. The
 * corneal eccentricity class then picks ZR, ORBEX or KOVA settings through the helpers in the
 * anonymous namespace. When the caller passes FamilyPage::proposalChooses, the chosen family is
 * written back through the `family` reference.
 */
#include "engine/proposal_rigid.h"

#include <algorithm>
#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "engine/zone_rules.h"

namespace orva::engine {

namespace {

// Radius limits in mm; clampRadius and the explicit checks below use them.
constexpr double kMinRadius = 4.8;
constexpr double kMaxRadius = 11.0;

// The lens is fitted to the corneal sagitta 0.3 mm inside its edge.
double fittingChord(double dg) { return st(dg - 0.6L); }

// A noticeably toric cornea gets a flatter radius.
bool noticeablyToric(const TRadSatz& c) {
    // Example: 7.80 and 7.40 differ by 0.40 and count as toric; 7.80 and 7.50 differ by 0.30 and
    // do not.
    return std::fabs(static_cast<ext>(c[rad::centralA]) - c[rad::centralB]) > 0.35;
}

int eccClass(double e, bool wide) { return wide ? eccClassWide(e) : eccClassNormal(e); }

double clampRadius(double r) { return std::clamp(r, kMinRadius, kMaxRadius); }

// KOVA radius from the alternative radius at eccentricity 0.4.
double kovaRadius(double alt, double dg) {
    // Example: alt 7.85 gives 7.80 at dg 9.2, but stays 7.85 at dg 10.8.
    double r = st(alt - 0.05L);
    if (dg > 10.79) r = st(r + 0.05L);
    return r;
}

// ZR lenses of strongly prolate corneas sit a little steeper.
double zrRadius(double r, double epshh) {
    // Example: epshh 0.60 moves 7.80 to 7.75; epshh 0.65 passes both steps and gives 7.70.
    if (epshh > 0.56999) r = st(r - 0.05L);
    if (epshh > 0.62999) r = st(r - 0.05L);
    return r;
}

// `out` is the alternative radius of the spherical proposal. r1 and r2 step 0.4 mm flatter each,
// and r3 repeats r2. zoneTableA runs after the radii are set, and d2 is then forced equal to d1.
void zrSettings(TScrolldaten& lens, double out) {
    lens.r0 = zrRadius(out, lens.epshh);
    lens.r1 = st(lens.r0 + 0.4L);
    lens.r2 = st(lens.r0 + 0.8L);
    lens.r3 = lens.r2;
    zoneTableA(lens);
    lens.d2 = lens.d1;
}

// Steep radius from the corneal toricity: 80 % of it, in whole 0.05 steps.
double steepFromToricity(double rfl, double dR) { return st(rfl - pTrunc(dR * 16.0L + 0.01L) / 20.0L); }

}  // namespace

// A negative dg is a request code. Below -3.9 (the -4 case) the diameter comes from the iris, from
// -3.9 up to -1 it is 9.2, and -1 or above is returned as the diameter itself.
double proposalDiameter(double dg, double iris) {
    // Only -3 and -4 are asked for; anything else below -1 takes 9.2 as well.
    double fallback = 9.2;
    if (dg < -3.9) fallback = diameterFromIris(iris);
    if (dg < -1) return fallback;
    return dg;
}

// mode picks how r0 and eps are found: full proposal, keepRadius (solve eps for the given r0), or
// solve r0 for the given eps. family is read, and when it is proposalChooses it is replaced by the
// chosen family.
void proposeSpherical(const TRadSatz& cornea, TScrolldaten& lens, int mode, bool wideClasses, int& family) {
    lens.dg = proposalDiameter(lens.dg, cornea[rad::iris]);
    const double chord = fittingChord(lens.dg);

    lens.epshh = meanEccentricity(cornea);
    int cls = eccClass(lens.epshh, wideClasses);

    // The fit eccentricity is 0.1 above the cornea's. A negative corneal eccentricity uses a
    // sphere for the target sagitta.
    double e1 = lens.epshh < 0 ? 0.0 : st(lens.epshh + 0.1L);
    const double rm = st(weightedRadius(cornea[rad::centralA], cornea[rad::centralB]) + 0.05L);
    // T is the corneal sagitta at the fitting chord; every radius below is solved to reach it.
    const double T = modelSag(chord, e1, rm);

    // Taken before the clamp, which would turn any e1 in this band into 0.4.
    const double adj = (e1 > 0.29 && e1 < 0.33) ? 0.05 : 0.0;
    e1 = std::clamp(e1, 0.4, 0.9);
    const double eR = roundTo01(e1);

    if (mode == SphericalMode::full) {
        lens.eps = eR;
        if (lens.epshh < -0.20001) {
            e1 = -0.3;
            lens.eps = -0.3;
        }
        if (family == FamilyPage::kova) lens.eps = 0.4;
    }

    // Modes 1 and 2 compute no alternative radius; the lens's own radius
    // stands in for it where a family rule takes it.
    double out = lens.r0;
    // Low-eccentricity corneas in full mode: r0 matches the sagitta at e1, and `out` is the
    // rounded corneal radius.
    if (lens.epshh < 0.25 && mode == SphericalMode::full && family != FamilyPage::kova) {
        out = st(roundTo005(rm) + static_cast<ext>(adj));
        if (noticeablyToric(cornea)) out = st(out + 0.05L);
        const double r = lens.epshh > 0 ? radiusForSag(rm, chord, e1, T) : rm;
        lens.r0 = roundTo005(r);
        lens.eps = e1;
    } else if (mode == SphericalMode::keepRadius) {
        // Eccentricities between a sphere and 0.4 are snapped, -0.29..0 to -0.3 and 0..0.4 to 0.4.
        lens.eps = eccForSag(lens.eps, chord, lens.r0, T);
        if (lens.eps >= -0.29 && lens.eps < 0) lens.eps = -0.3;
        else if (lens.eps >= 0 && lens.eps < 0.4) lens.eps = 0.4;
        out = lens.r0;
    } else {
        const double rR = radiusForSag(rm, chord, eR, T);
        const double r = radiusForSag(rm, chord, lens.eps, T);
        lens.r0 = roundTo005(r);
        if (noticeablyToric(cornea)) lens.r0 = st(lens.r0 + 0.05L);
        // Example: eps 0.6, eR 0.4, rR 7.70 gives a bound of 7.81, so an r0 of 7.85 drops to 7.80.
        if ((static_cast<ext>(lens.eps) - eR) / 2.0L + rR + 0.01L < lens.r0) lens.r0 = st(lens.r0 - 0.05L);
        out = lens.r0;
        if (mode == SphericalMode::full) {
            out = roundTo005(st(radiusForSag(rm, chord, 0.4, T) + 0.05L));
            if (noticeablyToric(cornea)) out = st(out + 0.05L);
            if ((static_cast<ext>(lens.eps) - 0.4L) / 2.0L + lens.r0 + 0.01L < out) out = st(out - 0.05L);
            lens.eps = e1;
        }
    }

    // A negative eccentricity gives up the sagitta fit and takes the mean central radius plus 0.05
    // (0.1 on a toric cornea).
    if (lens.eps < 0 && mode < SphericalMode::keepRadius) {
        out = st(roundTo005(st((static_cast<ext>(cornea[rad::centralA]) + cornea[rad::centralB]) / 2.0L)) + 0.05L);
        if (noticeablyToric(cornea)) out = st(out + 0.05L);
        lens.r0 = out;
    }

    // eps goes to one decimal away from zero. asw takes the tenths with a 0.1 margin, so 0.3 held
    // as 0.2999... still gives 3.
    if (lens.eps > 0) {
        lens.eps = st(pInt(lens.eps * 10.0L + 0.5L) / 10.0L);
        lens.asw = pTruncTo<std::int32_t>(lens.eps * 10.0L + 0.1L);
    } else {
        lens.eps = st(pInt(lens.eps * 10.0L - 0.5L) / 10.0L);
        lens.asw = pTruncTo<std::int32_t>(lens.eps * 10.0L - 0.1L);
    }

    lens.r0 = clampRadius(lens.r0);
    out = clampRadius(out);

    // ORBEX gets class 0 and has no case below, so its radii stay as computed.
    if (family == FamilyPage::orbex) cls = 0;
    // Needed after `out - 0.05`: an out of 4.8 would give 4.75, which is raised back to 4.8.
    auto kova = [&](std::int32_t asw, double eps) {
        lens.r0 = std::max(lens.r0, kMinRadius);
        lens.asw = asw;
        lens.eps = eps;
    };
    switch (family) {
        case FamilyPage::zr:
            zrSettings(lens, out);
            break;
        case FamilyPage::kova:
            if (cls > 0) lens.r0 = st(out - 0.05L);
            if (lens.dg > 10.79) lens.r0 = st(lens.r0 + 0.05L);
            kova(3, 0.3);
            break;
        // Class above 0 picks ZR, 0 picks ORBEX, -1 KOVA with eccentricity 0.3, and anything lower
        // KOVA with 0.45.
        case FamilyPage::proposalChooses:
            if (cls > 0) {
                family = FamilyPage::zr;
                zrSettings(lens, out);
            } else if (cls == 0) {
                family = FamilyPage::orbex;
            } else if (cls == -1) {
                family = FamilyPage::kova;
                kova(3, 0.3);
            } else {
                family = FamilyPage::kova;
                kova(4, 0.45);
            }
            break;
        default:
            break;
    }
}

// Back-toric counterpart of proposeSpherical; type selects how eps and the zone pattern are
// chosen, and family is read and possibly replaced as there.
void proposeToric(const TRadSatz& cornea, ToricLensRecord& lens, int type, bool wideClasses, int& family) {
    lens.dg = proposalDiameter(lens.dg, cornea[rad::iris]);
    const double chord = fittingChord(lens.dg);

    const double epshh = meanEccentricity(cornea);
    const int cls = eccClass(epshh, wideClasses);

    // Saved before rfl and rst are recomputed; keepAsValueAndDifference then behaves as
    // keepAsValue apart from this difference.
    double keepDiff = -1;
    if (type == ToricType::keepAsValueAndDifference) {
        keepDiff = st(static_cast<ext>(lens.rfl) - lens.rst);
        type = ToricType::keepAsValue;
    }
    const bool newAsValue =
        type == ToricType::full || type == ToricType::noFamilyChange || type == ToricType::negativeAsValue;

    // d is the working eccentricity class; the two fixed-family types ignore the cornea's class.
    int d;
    if (type == ToricType::noFamilyChange || type == ToricType::negativeAsValue) d = 0;
    else if (family == FamilyPage::zr || type == ToricType::zonePattern1) d = 1;
    else d = cls;

    // The flat meridian is the one with the larger central radius; A wins a tie.
    const bool aFlat = cornea[rad::centralA] >= cornea[rad::centralB];
    const double Rf = aFlat ? cornea[rad::centralA] : cornea[rad::centralB];
    const double Rs = aFlat ? cornea[rad::centralB] : cornea[rad::centralA];
    const double dR = st(static_cast<ext>(Rf) - Rs);
    const auto halves = halfMeridianEccentricities(cornea);
    // Each meridian's eccentricity averages its two opposite half-meridians.
    const double eA = st((static_cast<ext>(halves[0]) + halves[2]) / 2.0L);
    const double eB = st((static_cast<ext>(halves[1]) + halves[3]) / 2.0L);
    const double ef = aFlat ? eA : eB;
    const double es = aFlat ? eB : eA;

    // Both meridians from their own data when the flat one is nearer vertical.
    const bool bothMeridians = lens.axisClass == 2;
    // The target sagitta uses no negative eccentricity; eps is still taken from the unclamped
    // value.
    const double Tf = modelSag(chord, std::max(ef, 0.0), Rf);
    if (newAsValue) lens.eps = roundTo01(st(ef - 0.025L));
    double Ts = 0;
    if (bothMeridians) {
        Ts = modelSag(chord, std::max(es, 0.0), Rs);
        if (newAsValue) lens.eps = roundTo01(st(es - 0.025L));
    }

    if (lens.eps > 0.9) lens.eps = 0.9;
    // Eccentricities near zero and any positive class fall back to 0.4 and class 1.
    if ((lens.eps > -0.1 && lens.eps < 0.25) || d > 0) {
        lens.eps = 0.4;
        d = 1;
    }
    if (lens.eps >= 0.25 && lens.eps < 0.4) lens.eps = 0.4;
    // Negative values collapse to -0.3 unless keepAsValue keeps the caller's own.
    if (lens.eps < 0 && lens.eps != -0.3 && type != ToricType::keepAsValue) lens.eps = -0.3;
    if (lens.eps > 0 && type == ToricType::negativeAsValue) lens.eps = -0.3;
    if (lens.eps < -0.9) lens.eps = -0.9;
    // Repeated because the step above can set d to 1 for these types.
    if (type == ToricType::noFamilyChange || type == ToricType::negativeAsValue) d = 0;
    if (type == ToricType::noFamilyChange && lens.eps < 0) lens.eps = 0.4;

    // Class 1 and negative classes use the radius found at eccentricity 0.4, plus 0.05.
    const bool takeAlternative = d == 1 || d < 0;
    const double alt = roundTo005(st(radiusForSag(Rf, chord, 0.4, Tf) + 0.05L));
    lens.rfl = roundTo005(radiusForSag(Rf, chord, lens.eps, Tf));
    if (takeAlternative) lens.rfl = alt;
    double altS = 0;
    if (bothMeridians) {
        altS = roundTo005(st(radiusForSag(Rs, chord, 0.4, Ts) + 0.05L));
        lens.rst = roundTo005(radiusForSag(Rs, chord, lens.eps, Ts));
        if (takeAlternative) lens.rst = altS;
    }

    if (family == FamilyPage::kova) {
        lens.rfl = kovaRadius(alt, lens.dg);
        if (bothMeridians) lens.rst = kovaRadius(altS, lens.dg);
    }
    if (lens.rfl > kMaxRadius) lens.rfl = kMaxRadius;

    auto capSteep = [&] {
        if (lens.rst > lens.rfl - 0.3L) lens.rst = st(lens.rfl - 0.3L);
    };
    // Single-meridian case, example: rfl 7.90 and dR 0.50 give pTrunc(8.01) / 20 = 0.40, so rst
    // 7.50. rst is then kept at least 0.2 above the steep corneal radius and at least 0.35 below
    // rfl, unless a kept difference overrides this.
    if (!bothMeridians) {
        lens.rst = steepFromToricity(lens.rfl, dR);
        if (static_cast<ext>(lens.rst) - Rs < 0.2) lens.rst = roundTo005(st(Rs + 0.2L));
        if (static_cast<ext>(lens.rfl) - lens.rst < 0.35) lens.rst = st(lens.rfl - 0.35L);
        if (keepDiff > 0) lens.rst = st(static_cast<ext>(lens.rfl) - keepDiff);
        if (lens.rst < kMinRadius) lens.rst = kMinRadius;
        capSteep();
        if (lens.rst + 0.3L > lens.rfl) lens.rfl = st(lens.rst + 0.3L);
    } else {
        // With both meridians fitted, the flat radius goes 0.1 flatter before the steep cap.
        lens.rfl = std::min(st(lens.rfl + 0.1L), kMaxRadius);
        capSteep();
    }

    lens.asw1 = pRoundTo<std::int32_t>(lens.eps * 10.0L);

    int z;
    // z picks the peripheral zone pattern. 3 marks a negative eccentricity; otherwise the class d
    // is used unless a zone pattern type forces it.
    if (type == ToricType::negativeAsValue || lens.asw1 < 0) z = 3;
    else if (type == ToricType::zonePattern2) z = 2;
    else if (type == ToricType::zonePattern1) z = 1;
    else z = d;
    // Flat peripheral radii step 0.4, 0.8 and 1.3 mm flatter than rfl.
    if (z > 0) {
        lens.r1fl = st(lens.rfl + 0.4L);
        lens.r2fl = st(lens.rfl + 0.8L);
        lens.r3fl = st(lens.r2fl + 0.5L);
        zoneTableC(lens);
    }

    // A fixed family keeps the radii as set so far.
    if (family != FamilyPage::proposalChooses) return;
    // ZR redoes the flat zones with r3fl equal to r2fl, overwriting the pattern set above.
    if (z == 1) {
        family = FamilyPage::zr;
        lens.rfl = zrRadius(lens.rfl, epshh);
        lens.r1fl = st(lens.rfl + 0.4L);
        lens.r2fl = st(lens.rfl + 0.8L);
        lens.r3fl = lens.r2fl;
        zoneTableA(lens);
        lens.d2 = lens.d1;
    } else {
        family = FamilyPage::orbex;
    }
    // Negative z comes only from the cornea's class, so KOVA replaces the ORBEX choice just made.
    if (z == -1 || z == -2) {
        family = FamilyPage::kova;
        lens.rfl = kovaRadius(alt, lens.dg);
        if (z == -1) {
            lens.rfl = std::max(lens.rfl, kMinRadius);
        } else {
            lens.rfl = clampRadius(lens.rfl);
            lens.rst = steepFromToricity(lens.rfl, dR);
        }
        if (bothMeridians) {
            lens.rst = kovaRadius(altS, lens.dg);
            lens.rfl = st(lens.rfl + 0.1L);
        }
        lens.asw1 = z == -1 ? 3 : 4;
        lens.eps = z == -1 ? 0.3 : 0.45;
    }
    // The family choice moves the flat radius after the steep one was set:
    // keep the least difference a back-toric lens is made with.
    capSteep();
}

}  // namespace orva::engine
