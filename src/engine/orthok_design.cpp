/*
 * Designs a lens with a reverse zone from the corneal radius set and its measured sagitta profile.
 * orthoKDesign sets the diameters and AS values and takes r0 from the target power. It fits r1
 * through the optic zone edge and a target height at d1, and takes r2 and r3 from the flat
 * meridian's profile rows or a model radius. It then computes the lens and corneal sagittas and
 * flattens r2 while the edge stands off. orthoKToricDesign first reruns that design in recompute
 * mode, fits the flat meridian the same way and the steep one on zones narrowed by the oval
 * difference, and keeps the steep heights in afterAxis. The refit functions later use those stored
 * heights to move the radii to a changed d0 or chord.
 */
#include "engine/orthok_design.h"

#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

constexpr double kKeratometricIndex = 337.5;
// The optic zone shrinks in 0.1 mm steps down to 4 mm; no lens starts 100 mm wide.
constexpr int kMaxOpticZoneSteps = 1000;

// The flat central radius is the larger of the two central radii and the steep one the smaller;
// equal radii give the same value to both.
double flatCentralRadius(const TRadSatz& c) {
    return c[rad::centralA] > c[rad::centralB] ? c[rad::centralA] : c[rad::centralB];
}
double steepCentralRadius(const TRadSatz& c) {
    return c[rad::centralA] > c[rad::centralB] ? c[rad::centralB] : c[rad::centralA];
}

double half(ext chord) { return st(chord / 2.0L); }

// The sphere centred on the lens axis through two profile points.
double circleThrough(double y1, double z1, double y2, double z2) {
    // zc is the height on the axis equally far from both points, and the radius is the distance
    // from there: (1, 0) and (0, 1) give zc 0 and radius 1. z1 and z2 must differ.
    const double zc = st((sqr(y2) - sqr(y1)) / (2.0L * (static_cast<ext>(z2) - z1)) + (static_cast<ext>(z1) + z2) / 2.0L);
    return st(std::sqrt(sqr(static_cast<ext>(zc) - z1) + sqr(y1)));
}

// Sagitta of the optic zone: aspheric with the model of the cornea, or spherical.
double opticSag(double d, double eps, double r0) {
    // A zero eps selects the spherical cap of r0 over the semi-chord; any other eps goes to
    // modelSag.
    if (eps != 0) return modelSag(d, eps, r0);
    return st(r0 - static_cast<ext>(legOf(half(d), r0)));
}

struct RowPair {
    int a, b;
};
// The horizontal meridian's halves are rows 0 and 2 and the vertical's rows 1 and 3; which pair is
// the flat one is decided at each semi-chord.
constexpr RowPair kHorizontalRows{0, 2};
constexpr RowPair kVerticalRows{1, 3};

// The flat meridian's rows at y are those of the meridian with the smaller sagitta.
RowPair flatRowsAt(const SagProfile& profile, double y) {
    return steeperMeridianAt(profile, y) ? kVerticalRows : kHorizontalRows;
}
RowPair steepRowsAt(const SagProfile& profile, double y) {
    return steeperMeridianAt(profile, y) ? kHorizontalRows : kVerticalRows;
}

// Mean radius of both halves of a meridian between two semi-chords; -1 when
// either half has no usable heights there.
double measuredRadius(const SagProfile& profile, RowPair rows, double yOuter, double yInner) {
    // The halves are averaged only when both are positive, e.g. 8.0 and 8.2 give 8.1. A return of
    // -1 sends the callers to their model fallback.
    const double ra = profileRadius(profile, rows.a, yOuter, yInner);
    const double rb = profileRadius(profile, rows.b, yOuter, yInner);
    if (ra > 0 && rb > 0) return st((static_cast<ext>(ra) + rb) / 2.0L);
    return -1;
}

// Lens sagitta at the edge chord from the height `start` at the inner chord:
// spherical r2 and r3 zones, or one elliptical zone of sagittal radius r2 at
// the inner chord.
double peripheryHeight(double start, double innerChord, double midChord, double edgeChord, double r2, double r3,
                       bool spherical, double e) {
    // The spherical form climbs the r2 cap from the inner chord to the middle chord and the r3 cap
    // from there to the edge. The elliptical form places an ellipse of semi-axes A and B so that
    // it has height start at the inner chord, then reads its height at the edge; it needs |e|
    // below 1.
    if (spherical) {
        const double h = st(start + static_cast<ext>(legOf(half(innerChord), r2)) - legOf(half(midChord), r2));
        return st(h + static_cast<ext>(legOf(half(midChord), r3)) - legOf(half(edgeChord), r3));
    }
    const double A = st(std::sqrt(sqr(r2) - sqr(innerChord / 2.0L) * sqr(e)) / (1.0L - sqr(e)));
    const double B = st(A * std::sqrt(1.0L - sqr(e)));
    const double zc = st(start + A * std::sqrt(1.0L - sqr(innerChord / (2.0L * B))));
    return st(zc - A * std::sqrt(1.0L - sqr(edgeChord / (2.0L * B))));
}

// The edge chord leaves out the bevel on both sides: dg 10.6 with bb 0.6 gives 9.4.
double edgeChord(const TScrolldaten& lens) { return st(lens.dg - 2.0L * lens.bb); }

// The zone diameters and bevel of a new design, from the iris diameter.
void newDesignDefaults(const TRadSatz& cornea, TScrolldaten& lens) {
    // An iris of 11.8 gives dg 10.8, d0 6.7, d1 7.9, d2 8.9 and rb 12.0. An iris of 12.5 gives dg
    // 11.5 and rb 12.5, an iris up to 10.6 keeps dg 9.6, and dg never exceeds 12.0. epsper is set
    // to -1 so that the design fills in its default.
    lens.dg = 9.6;
    if (cornea[rad::iris] > 10.6) lens.dg = st(cornea[rad::iris] - 1.0L);
    if (lens.dg > 12.0) lens.dg = 12.0;
    lens.dg = st(static_cast<ext>(pTrunc(lens.dg * 10.0L + 0.49L)) / 10.0L);
    lens.d0 = st(lens.dg - 4.1L);
    lens.d1 = st(lens.dg - 2.9L);
    lens.d2 = st(lens.dg - 1.9L);
    if (lens.d2 < lens.d1 + 0.5L) lens.d2 = st(lens.d1 + 0.5L);
    lens.bb = 0.6;
    lens.rb = 12.0;
    lens.epsper = -1;
    if (lens.dg > 11.01) lens.rb = 12.5;
}

// With a spherical periphery, a d2 within 0.05 of dg is pulled back to d1 + 1.0 (d1 8.6 gives
// 9.6). With an aspheric periphery d2 always equals dg.
void peripheryD2Rule(TScrolldaten& lens, bool asphericPeriphery) {
    if (lens.dg - 0.05L < lens.d2 && !asphericPeriphery) lens.d2 = st(lens.d1 + 1.0L);
    if (asphericPeriphery) lens.d2 = lens.dg;
}

double peripheralDefault(double cornealEcc) {
    double e = st(cornealEcc + 0.1L);
    if (e < 0.3) e = 0.3;
    if (e > 0.9) e = 0.9;
    return e;
}

double roundPeripheralAs(double e) { return st(static_cast<ext>(pTrunc(e * 10.0L + 0.49L)) / 10.0L); }

// The central AS value lands on its 0.1 grid; asw is its integer form.
void roundCentralAs(TScrolldaten& lens) {
    // The 0.1 nudge away from zero keeps a value lying a hair below its grid point on that point.
    // 0.47 gives asw 4 and eps 0.4, and -0.47 gives -4 and -0.4.
    lens.asw = lens.eps >= 0 ? pTruncTo<std::int32_t>(lens.eps * 10.0L + 0.1L) : pTruncTo<std::int32_t>(lens.eps * 10.0L - 0.1L);
    lens.eps = st(static_cast<ext>(lens.asw) / 10.0L);
}

// r1 carries the lens from the optic zone to the corneal sagitta at d1 plus
// the clearance; the optic zone shrinks while r1 would be too steep to make.
void fitReverseZone(TScrolldaten& lens, double flatSagAtD1) {
    // The target at d1 is the flat corneal sagitta plus 0.007 of clearance. Each shrink step
    // recomputes the optic zone height and refits r1. The loop stops once the rounded r1 passes
    // r1TooSteep or d0 is no longer above 4.01.
    const double T = st(flatSagAtD1 + 0.007L);
    double z0 = opticSag(lens.d0, lens.eps, lens.r0);
    lens.r1 = circleThrough(half(lens.d0), z0, half(lens.d1), T);
    // Bounded so that an absurd optic zone handed in cannot keep it walking for ever.
    for (int n = 0; n < kMaxOpticZoneSteps && r1TooSteep(lens.r0, roundTo005(lens.r1), lens.d1) && lens.d0 > 4.01; ++n) {
        lens.d0 = st(lens.d0 - 0.1L);
        z0 = opticSag(lens.d0, lens.eps, lens.r0);
        lens.r1 = circleThrough(half(lens.d0), z0, half(lens.d1), T);
    }
}

void fitAlignmentZone(TScrolldaten& lens, const SagProfile& profile, bool asphericPeriphery, double Rflat) {
    const double inner = half(lens.d1);
    const double outer = asphericPeriphery ? st(inner + 0.5L) : half(lens.d2);
    // The rows are chosen at the inner semi-chord. An aspheric periphery measures 0.5 outward from
    // it instead of up to d2/2.
    double r = measuredRadius(profile, flatRowsAt(profile, inner), outer, inner);
    if (r <= 0) {
        // Without usable rows, a peripheral AS up to 0.2 takes the model radius at the middle of
        // the zone (d1 8.6 and d2 9.6 give 4.55); a larger one takes it at d1/2.
        r = lens.epsper <= 0.2 ? modelRadiusAt(st((static_cast<ext>(lens.d1) + lens.d2) / 4.0L), lens.epshh, Rflat)
                               : modelRadiusAt(half(lens.d1), lens.epshh, Rflat);
    }
    lens.r2 = roundTo005(r);
}

void fitPeripheralZone(TScrolldaten& lens, const SagProfile& profile, bool asphericPeriphery, double Rflat,
                       double rowChoiceY) {
    // r3 starts at 11.0 and stays there with an aspheric periphery, which has no third zone.
    lens.r3 = 11.0;
    if (asphericPeriphery) return;
    // The span runs from d2/2 to 0.3 inside the lens edge, with the rows chosen at the semi-chord
    // the caller passes.
    double r = measuredRadius(profile, flatRowsAt(profile, rowChoiceY), st(lens.dg / 2.0L - 0.3L), half(lens.d2));
    if (r <= 0) {
        // The fallback is 11.0 for a peripheral AS up to 0.2. Otherwise it is the model radius at
        // ((dg - 0.6) * 3 + d2) / 8, e.g. 4.95 for dg 10.6 and d2 9.6.
        r = lens.epsper <= 0.2
                ? 11.0
                : modelRadiusAt(st(((lens.dg - 0.6L) * 3.0L + lens.d2) / 8.0L), lens.epshh, Rflat);
    }
    lens.r3 = roundTo005(r);
}

// Stores the flat and steep corneal sagittas at d0, at d1 and at the edge chord, against which the
// lens heights are compared.
void cornealSagittas(const TRadSatz& cornea, const SagProfile& profile, TScrolldaten& lens) {
    const ProfileSag at0 = profileSagAt(cornea, profile, lens.d0);
    const ProfileSag at1 = profileSagAt(cornea, profile, lens.d1);
    const ProfileSag at2 = profileSagAt(cornea, profile, edgeChord(lens));
    lens.HHST.schtd0f = at0.flat;
    lens.HHST.schtd0s = at0.steep;
    lens.HHST.schtd1f = at1.flat;
    lens.HHST.schtd1s = at1.steep;
    lens.HHST.schtd2f = at2.flat;
    lens.HHST.schtd2s = at2.steep;
}

void lensCentralSagittas(TScrolldaten& lens) {
    // scht is the lens height at d1: the optic zone sagitta at d0 plus the difference of legOf on
    // r1 between the two semi-chords.
    lens.schtd0 = opticSag(lens.d0, lens.eps, lens.r0);
    lens.scht = st(lens.schtd0 + static_cast<ext>(legOf(half(lens.d0), lens.r1)) - legOf(half(lens.d1), lens.r1));
}

void lensPeripheralSagitta(TScrolldaten& lens) {
    // A peripheral AS below 0.1 counts as a spherical periphery with r2 and r3.
    lens.scht2 = peripheryHeight(lens.scht, lens.d1, lens.d2, edgeChord(lens), lens.r2, lens.r3, lens.epsper < 0.1,
                                 lens.epsper);
}

double bevelHeight(double inner, const TScrolldaten& lens) {
    // scht3 adds the rb bevel between the edge chord and the full diameter.
    return st(inner + static_cast<ext>(legOf(st(lens.dg / 2.0L - lens.bb), lens.rb)) - legOf(half(lens.dg), lens.rb));
}

// The message ids pick the translation; the spherical design raises the first, the toric design
// the other two.
Message tooSteepForManufacture() { return {"EXtx42", "r1 zu klein - Fertigung nicht möglich"}; }
Message r1TooSmall() { return {"EXtx42", "r1 zu klein"}; }
Message r1stTooSmall() { return {"EXtx41", "r1st zu klein"}; }

// code must lie in 0 to 3. orthoKToricDesign clamps it and steps it within that range before each
// call.
double ovalOfCode(int code) {
    static constexpr double ov[4] = {0.0, 0.5, 1.0, 1.5};
    return ov[code];
}

}  // namespace

// A flat radius of 7.8 gives K 43.27. A target of -2.0 then gives 337.5 / 40.52 = 8.329, which
// roundTo005 puts at 8.35.
double r0FromTarget(const TRadSatz& cornea, double dpt) {
    const double Rf = flatCentralRadius(cornea);
    const double K = st(kKeratometricIndex / static_cast<ext>(Rf));
    return roundTo005(st(kKeratometricIndex / (dpt + static_cast<ext>(K) - 0.75L)));
}

double r0ForMaxCorrection(const TRadSatz& cornea) { return r0FromTarget(cornea, -4.5); }

// r1 is refused when it is more than 2.5 below r0, under 0.1, too small for the d1 chord, or so
// steep that 90 minus the half-angle at d1 is under 33 degrees. With d1 8.6, r1 5.0 gives 30.7 and
// fails, while r1 6.0 gives 44.2 and passes the angle test.
bool r1TooSteep(double r0, double r1, double d1) {
    if (static_cast<ext>(r0) - r1 > 2.5000001) return true;
    if (r1 < 0.1) return true;
    const double s = st(d1 / (2.0L * r1));
    if (s >= 1) return true;
    return 90.0L - arcSinOf(s) * 180.0L / kPi < 33;
}

// recomputeOnly skips all fitting and the r2 flattening, refreshing only epshh and the sagittas
// from the current radii. keepR0 keeps r0 instead of taking it from dpt.
Messages orthoKDesign(const TRadSatz& cornea, TScrolldaten& lens, bool newDesign,
                                        const SagProfile& profile, bool recomputeOnly, bool asphericPeriphery,
                                        bool keepR0) {
    Messages messages;
    lens.epshh = meanEccentricity(cornea);

    if (!recomputeOnly) {
        if (newDesign) newDesignDefaults(cornea, lens);
        peripheryD2Rule(lens, asphericPeriphery);
        // A value below -0.99 marks an AS that is not set yet: eps then starts at 0.4, and epsper
        // at the default from the mean eccentricity.
        if (lens.eps < -0.99) lens.eps = 0.4;
        if (lens.epsper < -0.99) lens.epsper = peripheralDefault(lens.epshh);
        roundCentralAs(lens);
        lens.epsper = roundPeripheralAs(lens.epsper);

        const ProfileSag atD1 = profileSagAt(cornea, profile, lens.d1);
        // r0 is settled before the reverse zone fit, which reads it and may shrink d0; the
        // alignment and peripheral zones then use the d1 and d2 set above.
        if (!keepR0) lens.r0 = r0FromTarget(cornea, lens.dpt);
        fitReverseZone(lens, atD1.flat);
        fitAlignmentZone(lens, profile, asphericPeriphery, atD1.flatRadius);
        fitPeripheralZone(lens, profile, asphericPeriphery, atD1.flatRadius, st(lens.d2 / 2.0L - 0.3L));
        // The check runs on r1 after the optic zone has shrunk as far as the fit allowed.
        if (r1TooSteep(lens.r0, roundTo005(lens.r1), lens.d1)) messages.push_back(tooSteepForManufacture());
    }

    // The sagittas are computed on every call, recompute or not, from whatever radii the record
    // holds.
    cornealSagittas(cornea, profile, lens);
    lensCentralSagittas(lens);
    lensPeripheralSagitta(lens);
    if (!recomputeOnly) {
        // Flatten the alignment zone until the edge no longer stands off the cornea.
        for (int n = 0; n < 7 && lens.scht2 - static_cast<ext>(lens.HHST.schtd2f) > 0.007; ++n) {
            lens.r2 = st(lens.r2 + 0.05L);
            lensPeripheralSagitta(lens);
        }
    }
    lens.scht3 = bevelHeight(lens.scht2, lens);
    return messages;
}

Messages orthoKToricDesign(const TRadSatz& cornea, TScrolldaten& lens, ToricLensRecord& toric,
                                             bool keepPeriphery, const SagProfile& profile, int& ovalCode,
                                             bool recomputeOnly, bool asphericPeriphery, bool keepR0,
                                             bool newDesign) {
    Messages messages;
    // In recompute mode the spherical design raises no messages; it refreshes scht and the corneal
    // sagittas from the record as it enters. S and the steep edge sagitta are taken from that
    // state, before this call refits r0 or r1.
    orthoKDesign(cornea, lens, false, profile, true, asphericPeriphery, true);
    const double S = lens.scht;
    const double steepSagAtEdge = lens.HHST.schtd2s;

    // -1 asks for the oval to be chosen here, starting from the round zone, code 0.
    const bool automatic = ovalCode == -1;
    // Only four optic zones exist; any other code is the round one.
    if (ovalCode < 0 || ovalCode > 3) ovalCode = 0;
    double ov = ovalOfCode(ovalCode);
    toric.ovalzone = ov;

    if (!recomputeOnly) {
        const MeridianEccentricities ecc = meridianEccentricities(cornea);
        if (newDesign) {
            newDesignDefaults(cornea, lens);
            // A new design also resets the steep peripheral AS, so it gets its default below.
            toric.eps3 = -1;
        }
        peripheryD2Rule(lens, asphericPeriphery);
        if (lens.eps < -0.99) lens.eps = 0.4;
        if (lens.epsper < -0.99) lens.epsper = peripheralDefault(ecc.flat);
        if (toric.eps3 < -0.99) toric.eps3 = peripheralDefault(ecc.steep);
        roundCentralAs(lens);
        lens.epsper = roundPeripheralAs(lens.epsper);
        toric.eps3 = roundPeripheralAs(toric.eps3);

        const ProfileSag atD1 = profileSagAt(cornea, profile, lens.d1);
        const double Hs = atD1.steep, Hf = atD1.flat, Rflat = atD1.flatRadius;
        if (!keepR0) lens.r0 = r0FromTarget(cornea, lens.dpt);
        // Both central radii start at r0; the steep meridian differs only in its zones.
        toric.rfl = lens.r0;
        toric.rst = lens.r0;

        // keepPeriphery leaves the flat r1, r2 and r3 as they are, but the steep meridian is still
        // fitted.
        if (!keepPeriphery) {
            fitReverseZone(lens, Hf);
            fitAlignmentZone(lens, profile, asphericPeriphery, Rflat);
            fitPeripheralZone(lens, profile, asphericPeriphery, Rflat, st(lens.dg / 2.0L - 0.3L));
        }

        // Steep reverse zone on the optic zone narrowed by the oval. It ends
        // at d1 - ov, so it must reach the steep cornea's sagitta there: the
        // sagitta at d1 would ask a narrower zone for more rise with every
        // oval step and make r1st steeper instead of flatter.
        auto fitSteepReverse = [&] {
            const double HsAtEnd = ov == 0 ? Hs : profileSagAt(cornea, profile, st(lens.d1 - static_cast<ext>(ov))).steep;
            // The steep target is the flat lens height plus the steep cornea's extra sagitta, less
            // 0.01: S 0.80, Hs 0.85 and Hf 0.78 give 0.86.
            const double Tsteep = st(S + (static_cast<ext>(HsAtEnd) - Hf) - 0.01L);
            const double z0 = opticSag(st(lens.d0 - static_cast<ext>(ov)), lens.eps, toric.rst);
            toric.r1st = circleThrough(half(lens.d0 - static_cast<ext>(ov)), z0, half(lens.d1 - static_cast<ext>(ov)),
                                       Tsteep);
        };
        fitSteepReverse();
        // In automatic mode the oval grows one step while r1st stays too steep, at most from code
        // 0 to 3, that is ov 0 to 1.5.
        if (automatic) {
            for (int n = 0; n < 3 && r1TooSteep(toric.rst, roundTo005(toric.r1st), st(lens.d1 - static_cast<ext>(ov)));
                 ++n) {
                ++ovalCode;
                ov = ovalOfCode(ovalCode);
                toric.ovalzone = ov;
                fitSteepReverse();
            }
        }

        // The too-steep checks run on the final radii, the steep one on the narrowed chord.
        if (r1TooSteep(lens.r0, roundTo005(lens.r1), lens.d1)) messages.push_back(r1TooSmall());
        if (r1TooSteep(toric.rst, roundTo005(toric.r1st), st(lens.d1 - static_cast<ext>(ov))))
            messages.push_back(r1stTooSmall());

        // The steep meridian's zones are measured on the other pair of rows;
        // its model fallback starts from the steep central radius.
        const double Rsteep = steepCentralRadius(cornea);
        const double y = half(lens.d1 - static_cast<ext>(ov));
        const double outer = asphericPeriphery ? st(y + 0.5L) : half(lens.d2 - static_cast<ext>(ov));
        // The steep meridian's rows are the pair not taken as flat at the narrowed d1 semi-chord.
        const RowPair rows = steepRowsAt(profile, y);
        double r = measuredRadius(profile, rows, outer, y);
        if (r <= 0) {
            // A low eps3 takes the model at the middle of the narrowed zone: d1 8.6, d2 9.6 and ov
            // 0.5 give 4.30.
            const double at = toric.eps3 <= 0.2
                                  ? st((static_cast<ext>(lens.d1) + lens.d2) / 4.0L - static_cast<ext>(ov) / 2.0L)
                                  : y;
            r = modelRadiusAt(at, ecc.steep, Rsteep);
        }
        toric.r2st = roundTo005(r);

        // The steep peripheral zone is measured from the outer end of the alignment zone to 0.3
        // inside the edge.
        r = measuredRadius(profile, rows, st(lens.dg / 2.0L - 0.3L), outer);
        if (r <= 0) {
            r = lens.epsper <= 0.2
                    ? 11.0
                    : modelRadiusAt(st(((lens.d2 - static_cast<ext>(ov)) + (lens.dg - 0.6L) * 3.0L) / 8.0L), ecc.steep,
                                    Rsteep);
        }
        toric.r3st = roundTo005(r);
    }

    // schtd0s is replaced by the steep corneal sagitta at the narrowed optic zone.
    lens.HHST.schtd0s = profileSagAt(cornea, profile, st(lens.d0 - static_cast<ext>(ov))).steep;
    lensCentralSagittas(lens);
    lensPeripheralSagitta(lens);
    lens.scht3 = bevelHeight(lens.scht2, lens);

    const double d0s = st(lens.d0 - static_cast<ext>(ov));
    const double d1s = st(lens.d1 - static_cast<ext>(ov));
    const double d2s = st(lens.d2 - static_cast<ext>(ov));
    // The steep heights are built on the narrowed chords: the optic zone sagitta at d0 - ov on
    // lens.r0, then the height at d1 - ov after r1st, then the edge height through r2st and r3st.
    // The edge uses the flat meridian's periphery kind and eps3.
    const double third = opticSag(d0s, lens.eps, lens.r0);
    const double first = st(third + static_cast<ext>(legOf(half(d0s), toric.r1st)) - legOf(half(d1s), toric.r1st));
    auto steepEdge = [&] {
        return peripheryHeight(first, d1s, d2s, edgeChord(lens), toric.r2st, toric.r3st, lens.epsper < 0.1, toric.eps3);
    };
    double second = steepEdge();
    if (!recomputeOnly) {
        // r2st flattens by 0.05, up to seven times, while the steep edge is higher than 0.003
        // below the steep corneal sagitta taken at entry.
        for (int n = 0; n < 7 && second - static_cast<ext>(steepSagAtEdge) > -0.003; ++n) {
            toric.r2st = st(toric.r2st + 0.05L);
            second = steepEdge();
        }
    }
    // afterAxis holds, in order, the height at the narrowed d1, the steep edge height, the
    // narrowed optic zone sagitta and the bevel height; refitR1stAfterD0 reads the first.
    toric.afterAxis = {first, second, third, bevelHeight(second, lens)};
    return messages;
}

// After d0 changes, r1 is refitted through the new optic zone edge and the height scht from the
// last design, so the lens still reaches the same height at d1.
void refitR1AfterD0(TScrolldaten& lens) {
    lens.r1 = circleThrough(half(lens.d0), opticSag(lens.d0, lens.eps, lens.r0), half(lens.d1), lens.scht);
}

// The steep meridian does the same on chords narrowed by the stored ovalzone, aiming at the height
// at d1 - ov held in afterAxis.
void refitR1stAfterD0(TScrolldaten& lens, ToricLensRecord& toric) {
    refitR1AfterD0(lens);
    const ext ov = toric.ovalzone;
    const double z = opticSag(st(lens.d0 - ov), lens.eps, toric.rst);
    toric.r1st = circleThrough(half(lens.d0 - ov), z, half(lens.d1 - ov), toric.afterAxis[0]);
}

void refitRadiiToChord(TScrolldaten& lens, ToricLensRecord& toric, bool isToric, double chord,
                       const SagProfile& profile, const TRadSatz& cornea) {
    double c = chord;
    // A chord at or inside d0 is replaced by dg - 2.9.
    if (c <= lens.d0) c = st(lens.dg - 2.9L);
    const ProfileSag atC = profileSagAt(cornea, profile, c);
    const ProfileSag atD1 = profileSagAt(cornea, profile, lens.d1);
    const double Rflat = flatCentralRadius(cornea);

    const double z0 = opticSag(lens.d0, lens.eps, lens.r0);
    // h is the height the current r1 gives at the chord, moved back to d1 by the cornea's flat
    // sagitta difference between the chord and d1.
    const double h = st(z0 + static_cast<ext>(legOf(half(lens.d0), lens.r1)) - legOf(half(c), lens.r1) -
                        (static_cast<ext>(atC.flat) - atD1.flat));
    // r1 is refitted to reach h at d1. r2 below moves the fitter's offset from the chord to d1:
    // measured radii of 8.20 at the chord and 8.10 at d1, with r2 8.30, give a new r2 of 8.20.
    lens.r1 = circleThrough(half(lens.d0), z0, half(lens.d1), h);
    // The fitter's offset from the measured radius is kept.
    lens.r2 = st(meridianRadiusAt(true, lens.d1, profile, lens, Rflat) +
                 (static_cast<ext>(lens.r2) - meridianRadiusAt(true, c, profile, lens, Rflat)));

    // Non-toric lenses stop here; the steep meridian repeats both steps on the chords narrowed by
    // ovalzone.
    if (!isToric) return;
    const ext ov = toric.ovalzone;
    const double d0s = st(lens.d0 - ov);
    const double zs = opticSag(d0s, lens.eps, toric.rst);
    const double hs = st(zs + static_cast<ext>(legOf(half(d0s), toric.r1st)) - legOf(half(c - ov), toric.r1st) -
                         (static_cast<ext>(atC.steep) - atD1.steep));
    toric.r1st = circleThrough(half(d0s), zs, half(lens.d1 - ov), hs);
    toric.r2st = st(meridianRadiusAt(false, lens.d1, profile, lens, Rflat) +
                    (static_cast<ext>(toric.r2st) - meridianRadiusAt(false, c, profile, lens, Rflat)));
}

}  // namespace orva::engine
