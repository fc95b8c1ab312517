// The four-zone lens PEMTRO: each quadrant of the back surface follows its
// own peripheral keratometer radius.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "engine/zone_rules.h"

namespace orva::engine {

namespace {

// Central radii and eccentricity of the corneal meridians, the flatter first.
struct CornealMeridians {
    // toricity is rFlat - rSteep; eccFlat is the mean eccentricity of the flat meridian's two
    // halves.
    double rFlat = 0, rSteep = 0, toricity = 0, eccFlat = 0;
};

CornealMeridians cornealMeridians(const TRadSatz& c) {
    const std::array<double, 4> half = halfMeridianEccentricities(c);
    CornealMeridians m;
    // Equal radii count meridian A as the flat one.
    const bool aIsFlat = c[rad::centralA] >= c[rad::centralB];
    m.rFlat = aIsFlat ? c[rad::centralA] : c[rad::centralB];
    m.rSteep = aIsFlat ? c[rad::centralB] : c[rad::centralA];
    m.toricity = st(static_cast<ext>(m.rFlat) - m.rSteep);
    // Halves 0 and 2 belong to meridian A, 1 and 3 to B: a plain mean, no sign rule.
    m.eccFlat = aIsFlat ? st((static_cast<ext>(half[0]) + half[2]) / 2.0L)
                        : st((static_cast<ext>(half[1]) + half[3]) / 2.0L);
    return m;
}

}  // namespace

void proposeFourZone(const TRadSatz& cornea, ToricLensRecord& lens, TScrolldaten& sphLens, bool keepNegative,
                     bool keratoconus, int type) {
    lens.ovalzone = 0.5;
    // The diameter is set only when the type is chosen here; an explicit type keeps the caller's
    // dg.
    if (type == 0) lens.dg = keratoconus ? 9.2 : diameterFromIris(cornea[rad::iris]);
    lens.d0 = keratoconus ? 4.0 : 7.0;

    const double a = cornea[rad::centralA], b = cornea[rad::centralB];
    // A positive host value overrides 0.8 × the radius difference. Example: 7.8/7.4 gives 0.32,
    // which is not below 0.3, so type 2.
    const double toricity = cornea[rad::hostValue7] > 0 ? cornea[rad::hostValue7]
                                                        : st(0.8L * (static_cast<ext>(std::max(a, b)) - std::min(a, b)));
    if (type == 0) type = (keratoconus || toricity < 0.3) ? 1 : 2;

    // Type 2 fills the toric record directly. Type 1 fits a spherical or keratoconus lens in
    // sphLens and copies its r0 to both meridians. Any other type keeps the radii already in lens.
    if (type == 2) {
        int family = FamilyPage::pemtro;
        proposeToric(cornea, lens, 0, false, family);
    } else if (type == 1) {
        if (keratoconus) {
            sphLens.dg = 9.2;
            kcZoneSetup(sphLens, true);
            proposeKeratoconus(false, cornea, sphLens, false);
        } else {
            int family = FamilyPage::zr;
            proposeSpherical(cornea, sphLens, 0, false, family);
        }
        lens.rfl = sphLens.r0;
        lens.rst = sphLens.r0;
    }

    // d0 and the keratoconus dg are set again because the proposals above may change them.
    lens.d0 = keratoconus ? 4.0 : 7.0;
    if (keratoconus) lens.dg = 9.2;
    const double h = st(static_cast<ext>(lens.rfl) - lens.rst);
    // The radius difference is kept between 0.3 and 2. Example: 7.8/7.65 becomes 7.8/7.5, while
    // equal radii stay equal.
    if (h > 2) lens.rst = st(lens.rfl - 2.0L);
    else if (h > 0.01 && h < 0.3) lens.rst = st(lens.rfl - 0.3L);

    lens.axisCopy = cornea[rad::flatAxis];
    const double mean = st((static_cast<ext>(a) + b) / 2.0L);
    // Type 1 uses the mean central radius for every quadrant; otherwise quadrants 0 and 2 use A
    // and quadrants 1 and 3 use B.
    const double rc13 = type == 1 ? mean : a;
    const double rc24 = type == 1 ? mean : b;
    double* eps[4] = {&lens.eps, &lens.eps2, &lens.eps3, &lens.eps4};
    std::int32_t* asw[4] = {&lens.asw1, &lens.asw2, &lens.asw3, &lens.asw4};
    // Quadrant q uses peripheral radius periphA1+q, negative results become 0 unless keepNegative,
    // and asw holds e·10 as an integer.
    for (int q = 0; q < 4; ++q) {
        const double rp = cornea[static_cast<std::size_t>(rad::periphA1 + q)];
        double e = quadrantEccentricity(rp, q % 2 == 0 ? rc13 : rc24, lens.dg);
        if (!keepNegative && e < 0) e = 0;
        *eps[q] = e;
        *asw[q] = pRoundTo<std::int32_t>(e * 10.0L);
    }

    // g is the radius of the horizontal meridian and f that of the vertical one; both are capped
    // at 10, and f is floored at 6.5 here, g in lor1.
    double g = horizontalFlatAxis(lens.axisCopy) ? lens.rfl : lens.rst;
    double f = horizontalFlatAxis(lens.axisCopy) ? lens.rst : lens.rfl;
    g = std::min(g, 10.0);
    f = std::clamp(f, 6.5, 10.0);

    // The optic zone may not exceed the chord that subtends 24.5 deg on the steep radius.
    // (d0 starts at 7.0 or 4.0, so the loop ends for any rst.)
    while (std::sin(degToRad(24.5L)) < lens.d0 / static_cast<ext>(lens.rst) / 2.0L) lens.d0 = st(lens.d0 - 0.1L);

    // The radius on a quarter grid plus 2.5; for example g=7.8 gives 7.75+2.5=10.25.
    lens.lor1 = st(static_cast<ext>(pRound(std::max(g, 6.5) * 4.0L)) / 4.0L + 2.5L);
    lens.lor2 = st(static_cast<ext>(pRound(f * 4.0L)) / 4.0L + 2.5L);
    lens.lor3 = lens.lor1;
    lens.lor4 = lens.lor2;
}

void proposeFourZoneKC(const TRadSatz& cornea, ToricLensRecord& lens, TScrolldaten& sphLens, bool& horizontalOut,
                       bool keratoconus, int source, int diameterMode) {
    // Mode 0 takes a new diameter, modes up to 2 recompute the base radii, and higher modes keep
    // the radii already in lens.
    if (diameterMode == 0) {
        lens.dg = keratoconus ? 9.2 : diameterFromIris(cornea[rad::iris]);
        sphLens.dg = lens.dg;
    }
    if (diameterMode <= 2) {
        if (source == 0) {
            if (keratoconus) {
                proposeKeratoconus(false, cornea, sphLens, false);
            } else {
                int family = FamilyPage::zr;
                proposeSpherical(cornea, sphLens, 0, false, family);
            }
            lens.rfl = sphLens.r0;
            lens.rst = sphLens.r0;
        } else if (source == 1) {
            // Back-toric from the corneal meridians, as the toric proposal fits them.
            const CornealMeridians m = cornealMeridians(cornea);
            // rfl is the radius with eccentricity 0.4 that matches, over dg-0.6, the sagitta of
            // the flat corneal meridian (eccentricity floored at 0), made 0.05 flatter.
            const double chord = st(lens.dg - 0.6L);
            const double target = modelSag(chord, std::max(m.eccFlat, 0.0), m.rFlat);
            lens.rfl = roundTo005(st(radiusForSag(m.rFlat, chord, 0.4, target) + 0.05L));
            // The steep radius is about 0.8 × the corneal toricity steeper, in 0.05 steps. The
            // checks that follow run in order, and the last two restore a spacing of at least 0.3
            // after the 11 and 4.8 limits.
            lens.rst = st(lens.rfl - pInt(m.toricity * 16.0L + 0.01L) / 20.0L);
            if (lens.rst - static_cast<ext>(m.rSteep) < 0.2) lens.rst = roundTo005(st(m.rSteep + 0.2L));
            if (lens.rfl - static_cast<ext>(lens.rst) < 0.35) lens.rst = st(lens.rfl - 0.35L);
            if (lens.rfl > 11) lens.rfl = 11;
            if (lens.rst < 4.8) lens.rst = 4.8;
            if (lens.rst > lens.rfl - 0.3L) lens.rst = st(lens.rfl - 0.3L);
            if (lens.rst + 0.3L > lens.rfl) lens.rfl = st(lens.rst + 0.3L);
        }
    }

    zrToricFromSpherical(sphLens, lens, source == 1);
    // A keratoconus count above 3 selects zone type 3, otherwise type 2.
    if (keratoconus) kcToricZones(sphLens.kerazahl > 3 ? 3 : 2, lens, 0);
    else toricSteepZones(lens, 0);

    lens.axisCopy = cornea[rad::flatAxis];
    horizontalOut = horizontalFlatAxis(lens.axisCopy);
    // The steep radii are put on the 0.05 grid only after the zone calculation, so the zone steps
    // use unrounded inner radii.
    lens.rst = roundTo005(lens.rst);
    lens.r1st = roundTo005(lens.r1st);
    lens.r2st = roundTo005(lens.r2st);
    lens.r3st = roundTo005(lens.r3st);
    const double flat[3] = {lens.r1fl, lens.r2fl, lens.r3fl};
    const double steep[3] = {lens.r1st, lens.r2st, lens.r3st};
    for (std::size_t k = 0; k < 3; ++k) {
        // For each zone, the first and third entries take the radius of the horizontal meridian
        // and the second and fourth that of the vertical one.
        const double first = horizontalOut ? flat[k] : steep[k];
        const double second = horizontalOut ? steep[k] : flat[k];
        lens.zr4Radii[k] = {first, second, first, second};
    }
}

}  // namespace orva::engine
