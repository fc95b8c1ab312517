#include "engine/proposal_kc.h"

#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

double limited(double x, double lo, double hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

}  // namespace

ConeModel buildConeModel(bool withCone, double e, double r0) {
    // The cone has its own fixed asphericity; the fitted eccentricity only
    // shapes the regular model.
    if (withCone) e = 0.6;
    const EyeModel m = buildEyeModel(e, 30.0, 20.0, r0);
    ConeModel c;
    c.y0 = m.y0;
    c.c0 = m.c0;
    c.c1 = m.c1;
    c.c2 = m.c2;
    c.c3 = m.c3;
    if (!withCone) return c;

    // y2: where the cubic's slope reaches tan 27.257 deg, the start of the cone.
    const double f = st(3.0L * c.c3);
    const double g = st(std::tan(degToRad(27.257L)));
    double t;
    if (f < 0) {
        t = st(-c.c2 / static_cast<ext>(f) - std::sqrt(g / static_cast<ext>(f) + sqr(c.c2 / static_cast<ext>(f)) - c.c1 / static_cast<ext>(f)));
    } else if (f > 0) {
        t = st(-c.c2 / static_cast<ext>(f) + std::sqrt(g / static_cast<ext>(f) + sqr(c.c2 / static_cast<ext>(f)) - c.c1 / static_cast<ext>(f)));
    } else {
        t = st((static_cast<ext>(g) - c.c1) / (2.0L * c.c2));
    }
    c.y2 = st(static_cast<ext>(c.y0) + t);

    // k2 bends the cubic's slope at yS down to that of a cone of eccentricity 1.52.
    const ext theta = degToRad(29.642L);
    const double yS = st(r0 * std::sin(theta) / std::sqrt(1.0L - sqr(1.52L * std::sin(theta))));
    const ext u = static_cast<ext>(yS) - c.y0;
    const double s = st(c.c1 + 2.0L * c.c2 * u + 3.0L * c.c3 * u * u);
    c.k2 = st((s - std::tan(theta)) / (2.0L * (static_cast<ext>(yS) - c.y2)));
    return c;
}

double coneSag(bool withCone, double chord, double e, double r0) {
    const ConeModel m = buildConeModel(withCone, e, r0);
    const double y = st(chord / 2.0L);
    const double t = st(static_cast<ext>(y) - m.y0);  // not clamped: the cubic runs inside y0 too
    ext sag = m.c0 + m.c1 * static_cast<ext>(t) + m.c2 * sqr(t) + m.c3 * sqr(t) * t;
    if (y > m.y2) sag -= m.k2 * sqr(static_cast<ext>(y) - m.y2);
    return st(sag);
}

double coneRadiusForSag(bool withCone, double startR0, double chord, double e, double target) {
    double r0 = startR0;
    double s = coneSag(withCone, chord, e, r0);
    if (s == target) return startR0;
    // A larger sagitta needs a smaller radius.
    const int dir = s >= target ? -1 : 1;
    while ((static_cast<ext>(target) - s) * dir > 0 && r0 > 4.8 && r0 < 11) {
        r0 = st(r0 - dir * 0.02L);
        s = coneSag(withCone, chord, e, r0);
    }
    return st(r0 + dir * 0.01L);
}

void proposeKeratoconus(bool withCone, const TRadSatz& cornea, TScrolldaten& lens, bool keepEps) {
    lens.r0 = weightedRadius(cornea[rad::centralA], cornea[rad::centralB]);
    double e = st(lens.epshh + 0.1L);
    if (e < 0.4) e = 0.4;
    const double chord = st(lens.dg - 0.6L);
    const double target = coneSag(withCone, chord, e, lens.r0);
    e = limited(e, 0.6, 0.9);
    if (!keepEps) {
        lens.eps = roundTo01(e);
        if (lens.eps < 0.6) lens.eps = 0.6;
        lens.asw = pTruncTo<std::int32_t>(lens.eps * 10.0L + 0.1L);
    }
    lens.r0 = limited(roundTo005(coneRadiusForSag(withCone, lens.r0, chord, lens.eps, target)), 4.8, 11.0);
    // Never steeper than the mean central radius.
    const double mean = limited(roundTo005(st((static_cast<ext>(cornea[rad::centralA]) + cornea[rad::centralB]) / 2.0L)),
                                4.8, 11.0);
    if (mean > lens.r0) lens.r0 = mean;
}

double quadrantEccentricity(double rPeripheral, double rCentral, double dg) {
    double d = st(eccentricityFromRadii(rCentral, rPeripheral) + 0.1L);
    if (std::fabs(d) < 0.17) d = 0;
    // Nothing between a sphere and 0.3 is made.
    if (std::fabs(d) > 0.1 && std::fabs(d) < 0.301) d = d < 0 ? -0.3 : 0.3;
    d = limited(d, -0.9, 1.5);
    double result = roundTo01(d);
    if (result < 0 && rCentral < dg * 1.5L / 2.0L) result = -0.3;
    return result;
}

}  // namespace orva::engine
