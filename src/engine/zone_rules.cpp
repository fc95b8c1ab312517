/*
 * Sets default zone geometry on rigid lens records from their total diameter dg. Table lookups
 * give the optic zone d0, fixed offsets give d1 and d2, and radii step outward from the central
 * radius. Every setter writes straight into the TScrolldaten or ToricLensRecord it is handed, so
 * later calls see what earlier ones left. For example, zrToricFromSpherical runs standardZoneRadii
 * and zoneTableA and then overrides d0..d2, and kovaZoneDefaults sets eps, r0 and r1 before
 * kovaSecondRadius reads them. The last functions classify an axis as horizontal and turn corneal
 * toricity into advice levels 0, 1 or 2.
 */
#include "engine/zone_rules.h"

#include "engine/arith.h"
#include "engine/cornea_model.h"

namespace orva::engine {

namespace {

// Row boundaries are the decimal diameters the maker names; a dg on the
// 0.1 grid that equals a boundary belongs to the row above.
double opticZoneA(double dg) {
    // Example: dg 9.6 fails 10.55 and 10.05 and meets 9.55, so the optic zone is 8.4.
    if (dg >= 10.55) return 9.5;
    if (dg >= 10.05) return 8.9;
    if (dg >= 9.55) return 8.4;
    if (dg >= 9.05) return 7.9;
    if (dg >= 8.55) return 7.4;
    if (dg >= 8.05) return 6.9;
    if (dg >= 7.55) return 6.4;
    if (dg >= 7.05) return 5.9;
    return 5.4;
}

double opticZoneB(double dg) {
    if (dg >= 10.55) return 9.0;
    if (dg >= 10.05) return 8.5;
    if (dg >= 9.55) return 8.0;
    if (dg >= 9.05) return 7.5;
    if (dg >= 8.55) return 7.0;
    // Table B's two lowest boundaries sit at 7.95 and 7.45 rather than 8.05 and 7.55, so dg 8.0
    // already gives 6.5.
    if (dg >= 7.95) return 6.5;
    if (dg >= 7.45) return 6.0;
    return 5.5;
}

double opticZoneC(double dg) {
    if (dg >= 10.55) return 9.5;
    if (dg >= 10.05) return 9.0;
    if (dg >= 9.55) return 8.5;
    if (dg >= 9.05) return 8.0;
    if (dg >= 8.55) return 7.5;
    if (dg >= 8.05) return 7.0;
    if (dg >= 7.55) return 6.5;
    return 6.0;
}

template <class Lens>
void applyTableA(Lens& l) {
    // d2 equals d1, a ring of no width; dg 9.6 gives d0 8.4, d1 8.6, d2 8.6.
    l.d0 = opticZoneA(l.dg);
    l.d1 = st(l.d0 + 0.2L);
    l.d2 = l.d1;
}

template <class Lens>
void applyTableB(Lens& l) {
    // Example dg 9.6: d0 8.0, d1 8.4, d2 8.8.
    l.d0 = opticZoneB(l.dg);
    l.d1 = st(l.d0 + 0.4L);
    l.d2 = st(l.dg - 0.8L);
}

template <class Lens>
void applyShrink(Lens& l, double step) {
    // The checks run from the edge inward, so a moved d2 is already in place when d1 is tested.
    // The margins 0.79 and 0.09 sit just under 0.8 and 0.1.
    if (l.dg - 0.79L < l.d2) l.d2 = st(static_cast<ext>(l.d2) + step);
    if (l.d2 - 0.09L < l.d1) l.d1 = st(static_cast<ext>(l.d1) + step);
    if (l.d1 - 0.09L < l.d0) l.d0 = st(static_cast<ext>(l.d0) + step);
}

// Folds an axis into 0..90 degrees: 0 is horizontal, 90 vertical.
double foldedAxis(double axis) {
    // Example: 250 becomes 70 and stays; 100 becomes 80; 170 becomes 10.
    double a = axis;
    if (a >= 180) a = st(a - 180.0L);
    if (a > 90) a = st(180.0L - a);
    return a;
}

}  // namespace

void zoneTableA(TScrolldaten& lens) { applyTableA(lens); }
void zoneTableA(ToricLensRecord& lens) { applyTableA(lens); }
void zoneTableB(TScrolldaten& lens) { applyTableB(lens); }
void zoneTableB(ToricLensRecord& lens) { applyTableB(lens); }

void zoneTableC(ToricLensRecord& lens) {
    lens.d0 = opticZoneC(lens.dg);
    lens.d1 = st(lens.d0 + 0.1L);
    lens.d2 = lens.d1;
}

void shrinkZones(TScrolldaten& lens, double step) { applyShrink(lens, step); }
void shrinkZones(ToricLensRecord& lens, double step) { applyShrink(lens, step); }

void standardZoneRadii(TScrolldaten& lens) {
    lens.r1 = st(lens.r0 + 0.4L);
    lens.r2 = st(lens.r0 + 0.6L);
    lens.r3 = st(lens.r0 + 0.8L);
}

void standardZoneRadii(ToricLensRecord& lens) {
    lens.r1fl = st(lens.rfl + 0.4L);
    lens.r2fl = st(lens.rfl + 0.6L);
    lens.r3fl = st(lens.rfl + 0.8L);
}

void reverseZoneDefaults(TScrolldaten& lens, int mode) {
    // Mode below 2 writes the radii, and mode 0 also resets dg to 10.2.
    if (mode < 2) {
        lens.r1 = st(lens.r0 - 0.4L);  // steeper than the optic zone: the reverse curve
        lens.r2 = lens.r0;
        lens.r3 = st(lens.r0 + 1.2L);
    }
    if (mode == 0) lens.dg = 10.2;
    lens.d0 = 7.8;
    if (lens.dg - static_cast<ext>(lens.d0) < 1.2) lens.d0 = st(lens.dg - 1.2L);
    lens.d1 = 8.2;
    // The step count depends on extended arithmetic: dg 10.6 gives one step.
    lens.d2 = st(9.2L + pInt((lens.dg - 10.2L) * 5.0L) / 10.0L);
    // Keeps d1 at least 1.1 mm and d2 at least 0.8 mm inside the edge; dg 9.0 pulls d1 from 8.2 to
    // 7.9.
    if (lens.dg - static_cast<ext>(lens.d1) < 1.1) lens.d1 = st(lens.dg - 1.1L);
    if (lens.dg - static_cast<ext>(lens.d2) < 0.8) lens.d2 = st(lens.dg - 0.8L);
}

void reverseZoneDefaults(ToricLensRecord& lens, int mode) {
    // The modes differ from the spherical overload: here mode 0 writes the radii and mode 1 resets
    // dg.
    if (mode == 0) {
        lens.r1fl = st(lens.rfl - 0.4L);
        lens.r2fl = lens.rfl;
        lens.r3fl = st(lens.rfl + 1.2L);
    }
    if (mode == 1) lens.dg = 10.2;
    lens.d0 = 7.8;
    if (lens.dg - 7.8L < 1.2) lens.d0 = st(lens.dg - 1.2L);
    lens.d1 = st(lens.d0 + 0.4L);
    lens.d2 = st(lens.dg - 1.0L);
}

void kovaZoneDefaults(TScrolldaten& lens, bool variantF) {
    // The optic zone ends 1.4 inside dg and the next zone is 0.4 wide; variant F also takes 0.05
    // off the central radius.
    lens.d0 = st(lens.dg - 1.4L);
    lens.d1 = st(lens.d0 + 0.4L);
    if (variantF) {
        lens.eps = 0.45;
        lens.r0 = st(lens.r0 - 0.05L);
    } else {
        lens.eps = 0.3;
    }
    lens.r1 = st(lens.r0 + 0.5L);
    lens.r2 = kovaSecondRadius(lens.eps, lens.dg, lens.d1, lens.d0, lens.r1, lens.r0);
}

void kovaZoneDefaults(ToricLensRecord& lens, bool variantF) {
    lens.d0 = st(lens.dg - 1.4L);
    lens.d1 = st(lens.d0 + 0.4L);
    if (variantF) {
        lens.eps = 0.45;
        lens.rfl = st(lens.rfl - 0.05L);
        lens.rst = st(lens.rst - 0.05L);
    } else {
        lens.eps = 0.3;
    }
    lens.r1fl = st(lens.rfl + 0.5L);
    lens.r1st = st(lens.rst + 0.5L);
    lens.r2fl = kovaSecondRadius(lens.eps, lens.dg, lens.d1, lens.d0, lens.r1fl, lens.rfl);
    lens.r2st = kovaSecondRadius(lens.eps, lens.dg, lens.d1, lens.d0, lens.r1st, lens.rst);
}

double kovaSecondRadius(double eps, double dg, double d1, double d0, double r1, double r0) {
    const EyeModel model = buildEyeModel(eps, 30.0, 14.0, r0);
    const double g = st(d0 / 2.0L);
    // Height of the cornea model: the spherical cap, then the cubic. The
    // semi-chord is a value parameter, so g + 0.01 arrives as a double.
    const auto heightAt = [&](double y) -> double {
        if (y < model.y0) return st(r0 - std::sqrt(sqr(r0) - sqr(y)));
        const ext t = y - model.y0;
        return st(model.c0 + model.c1 * t + model.c2 * t * t + model.c3 * t * t * t);
    };
    // Finite difference over 0.01 mm: t is the model's rise per mm at g, and g over t/sqrt(t²+1)
    // is the length of the normal from the surface at g to the axis.
    const double m = heightAt(g);
    const double o = heightAt(st(g + 0.01L));
    const double t = st((static_cast<ext>(o) - m) * 100.0L);
    const double dSag = st(g / (t / std::sqrt(sqr(t) + 1.0L)));  // sagittal radius of the model at g

    const double k = eps < 0.38 ? 0.069596 : 0.07705;  // clearance at the edge
    // c falls back to 0.6 once l reaches 0.8, where sqrt(1 - 0.64) is also 0.6, so c does not
    // jump.
    const double l = st(dg / (2.0L * r0));
    const double c = l < 0.8 ? st(std::sqrt(1.0L - sqr(l))) : 0.6;

    const double u = st(m + static_cast<ext>(legOf(g, dSag)) - legOf(st(dg / 2.0L), dSag) - k / static_cast<ext>(c));
    const double r = st(m + static_cast<ext>(legOf(g, r1)) - legOf(st(d1 / 2.0L), r1));

    const double slope = st(2.0L * (static_cast<ext>(u) - r) / (static_cast<ext>(dg) - d1));
    // A non-rising chord has no perpendicular through the axis; the fixed -100 stands in.
    const ext normal = slope > 0 ? -1.0L / slope : -100.0L;
    // z is where the perpendicular bisector of the chord from (d1/2, r) to (dg/2, u) crosses the
    // axis, measured from r. The returned radius is the distance from that point to (d1/2, r).
    const double z = st(-((static_cast<ext>(d1) + dg) / 4.0L) * normal + (static_cast<ext>(r) + u) / 2.0L - r);
    return st(std::sqrt(sqr(z) + sqr(d1 / 2.0L)));
}

void zrToricFromSpherical(TScrolldaten& sph, ToricLensRecord& tor, bool takeDiameter) {
    standardZoneRadii(sph);
    // The toric dg is copied before table A runs so the table uses it; d0 then drops 0.5 below the
    // table value.
    if (takeDiameter) sph.dg = tor.dg;
    zoneTableA(sph);
    sph.d0 = st(sph.d0 - 0.5L);
    sph.d1 = st(sph.d0 + 0.4L);
    sph.d2 = st(sph.dg - 0.8L);
    standardZoneRadii(tor);
    tor.d0 = sph.d0;
    tor.d1 = sph.d1;
    tor.d2 = sph.d2;
}

bool isVariantF(double e) { return e > 0.501; }

bool horizontalFlatAxis(double axis) {
    // Axes within 45 degrees of 0 or 180, boundaries included, count as horizontal.
    return axis <= 45 || axis >= 315 || (axis >= 135 && axis <= 225);
}

int toricAdvice(const TRadSatz& cornea) {
    const double v = cornea[rad::toricity];
    const bool flatNearVertical = foldedAxis(cornea[rad::flatAxis]) > 45;
    // A toricity of -1 or more is compared directly with 38.5 and 45.999. Below -1, the difference
    // of the two central radii decides, with lower thresholds when the flat axis is nearer
    // vertical.
    if (v >= -1) {
        if (v > 45.999) return 2;
        if (v > 38.5) return 1;
        return 0;
    }
    const double a = cornea[rad::centralA], b = cornea[rad::centralB];
    const double dR = a > b ? st(static_cast<ext>(a) - b) : st(static_cast<ext>(b) - a);
    if (!flatNearVertical) {
        if (dR > 0.599) return 2;
        if (dR > 0.399) return 1;
    } else {
        // Example: radii 7.8 and 7.5 differ by 0.3, giving 1 with a near-vertical flat axis and 0
        // otherwise.
        if (dR > 0.349) return 2;
        if (dR > 0.249) return 1;
    }
    return 0;
}

}  // namespace orva::engine
