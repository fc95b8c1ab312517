// Zone set-up of keratoconus lenses: the optic zone grows with r0, the
// peripheral radii divide the way from r0 to r3 in thirds.
#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"

namespace orva::engine {

void kcZoneSetup(TScrolldaten& lens, bool setR3) {
    lens.d0 = st(pInt((lens.r0 * 20.0L + 55.0L) / 3.0L + 0.4L) / 10.0L);
    if (lens.d0 > 7.0001) lens.d0 = 7.0;
    if (lens.zrkctyp == 0) {
        if (lens.d0 < 5.4999) lens.d0 = 5.5;
        if (setR3) lens.r3 = 8.6;
        if (lens.r3 < lens.r0) lens.r3 = lens.r0;
        lens.d2 = st(lens.dg - 1.0L);
    } else if (lens.zrkctyp == 1) {
        if (lens.d0 < 4.9999) lens.d0 = 5.0;
        if (setR3) lens.r3 = 9.2;
        if (lens.r3 < lens.r0) lens.r3 = lens.r0;
        lens.d2 = st(lens.dg - 1.2L);
    }
    lens.d1 = st(pInt((lens.d0 + (static_cast<ext>(lens.d2) - lens.d0) * 0.333333L) * 10.0L + 0.5L) / 10.0L);
    lens.r1 = st(pInt((2.0L * lens.r0 + lens.r3) * 20.0L / 3.0L + 0.5L) / 20.0L);
    lens.r2 = st(pInt((2.0L * lens.r3 + lens.r0) * 20.0L / 3.0L + 0.5L) / 20.0L);
}

void kcToricZones(int zoneType, ToricLensRecord& lens, int ovalCode) {
    lens.d0 = roundTo01(st(lens.rfl * 2.0L / 3.0L + 1.8333333333333333L));
    if (zoneType == 3) {  // F
        lens.r3fl = lens.rfl > 9.2 ? lens.rfl : 9.2;
        if (lens.d0 < 5.0) lens.d0 = 5.0;
        lens.d2 = st(lens.dg - 1.2L);
    } else if (zoneType == 2) {  // N
        lens.r3fl = lens.rfl > 8.6 ? lens.rfl : 8.6;
        if (lens.d0 < 5.5) lens.d0 = 5.5;
        lens.d2 = st(lens.dg - 1.0L);
    }
    if (lens.d0 > 7.0) lens.d0 = 7.0;
    const ext span = static_cast<ext>(lens.r3fl) - lens.rfl;
    lens.r1fl = roundTo005(st(lens.rfl + span / 3.0L));
    lens.r2fl = roundTo005(st(lens.rfl + span * 2.0L / 3.0L));
    lens.d1 = roundTo01(st(lens.d0 + (static_cast<ext>(lens.d2) - lens.d0) / 3.0L));
    toricSteepZones(lens, ovalCode);
}

void toricSteepZones(ToricLensRecord& lens, int ovalCode) {
    double ov = 0;
    switch (ovalCode) {
        case 0: break;
        case 1: lens.ovalzone = 0.5; ov = lens.ovalzone; break;
        case 2: lens.ovalzone = 1.0; ov = lens.ovalzone; break;
        case 3: lens.ovalzone = 1.5; ov = lens.ovalzone; break;
        default: ov = lens.ovalzone; break;
    }
    const auto sag = [](double chord, double r) -> ext { return sphereSag(chord, r); };
    // Each steep zone starts where the previous steep zone ends and rises by
    // the same height as the flat meridian's zone over the same step.
    const auto step = [&](double d, double rFlatOuter, double rSteepInner, double rFlatInner, double& rSteepOuter) {
        const double dSteep = st(d - static_cast<ext>(ov));
        const double s = st(sag(d, rFlatOuter) + sag(dSteep, rSteepInner) - sag(d, rFlatInner));
        // A zero step has no circle through it; the radius stays as it was.
        if (s == 0) return;
        rSteepOuter = roundTo0001(st((sqr(dSteep) / 4.0L + sqr(s)) / (2.0L * s)));
    };
    step(lens.d0, lens.r1fl, lens.rst, lens.rfl, lens.r1st);
    step(lens.d1, lens.r2fl, lens.r1st, lens.r1fl, lens.r2st);
    step(lens.d2, lens.r3fl, lens.r2st, lens.r2fl, lens.r3st);
}

}  // namespace orva::engine
