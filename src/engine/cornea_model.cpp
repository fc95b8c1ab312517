/*
 * Models the corneal sagitta for lens proposals, and reads radii and eccentricities from
 * keratometry and sampled height profiles. At the core is modelSag. A prolate cornea follows a
 * spherical cap to the 14° normal, then a cubic from buildEyeModel to the 30° normal. A
 * non-prolate cornea is integrated from the slope of a conic whose oblate strength grows outward.
 * radiusForSag and eccForSag each walk one parameter until modelSag crosses a target, and edgeLift
 * and modelRadiusAt also build on it. Intermediate sums run in ext and are stored through st.
 */
#include "engine/cornea_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/arith.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

// The cornea model of every proposal: normal at 30° for the periphery, the
// spherical cap ends where the normal reaches 14°.
constexpr double kOuterAngle = 30.0;
constexpr double kInnerAngle = 14.0;

// Integration step of the non-prolate model and the walk of the inverse
// searches; the results depend on them.
constexpr ext kIntegrationStep = 0.01L;
constexpr ext kSearchStep = 0.02L;

// Slope of the non-prolate model at x: a conic whose oblate strength s grows
// like a square root from the cap edge and linearly beyond y1.
ext oblateSlope(double x, double y0, double y1, double k, double r0) {
    // nonProlateSag chooses k so that s reaches the oblate equivalent E exactly at y1.
    double s = 0.0;
    if (x > y0) s = st(k * (std::sqrt(x - y0 + 0.01L) - std::sqrt(0.01L)));
    if (x > y1) s = st(s + 0.02L * (x - y1));
    const ext root = static_cast<ext>(r0) * r0 - static_cast<ext>(x) * x * (1.0L + static_cast<ext>(s) * s);
    // Beyond the point where the conic turns vertical, the slope is returned as 99999. The
    // integration then continues instead of taking the root of a negative number.
    if (root <= 0) return 99999.0L;
    return x / std::sqrt(root);
}

double nonProlateSag(double y, double e, double r0) {
    const double E = oblateEquivalent(e, r0);
    const EyeModel m = buildEyeModel(E, kOuterAngle, kInnerAngle, r0);
    const double k = st(E / (std::sqrt(m.y1 - m.y0 + 0.01L) - std::sqrt(0.01L)));
    if (y < m.y0) y = m.y0;
    // No real lens reaches 10 m; past that the step count is capped so an
    // absurd chord from outside cannot stall the caller.
    constexpr std::int64_t kMaxSteps = 1000000;
    const ext steps = (y - static_cast<ext>(m.y0)) / kIntegrationStep;
    if (!std::isfinite(steps)) return std::numeric_limits<double>::quiet_NaN();
    // Uses the midpoint rule with steps of at most 0.01, starting from the sphere's sag at y0. A
    // distance of 2.105 gives 210.5, so n = 211 steps of about 0.009976. A y at or below y0 gives
    // one step of zero width.
    const std::int64_t n = steps >= kMaxSteps ? kMaxSteps : (steps < 0 ? 1 : pTrunc(steps) + 1);
    const double w = st((y - static_cast<ext>(m.y0)) / n);
    double sag = st(r0 - std::sqrt(static_cast<ext>(r0) * r0 - static_cast<ext>(m.y0) * m.y0));
    for (std::int64_t i = 0; i < n; ++i) {
        const double x = st(m.y0 + (i + 0.5L) * w);
        sag = st(sag + w * oblateSlope(x, m.y0, m.y1, k, r0));
    }
    return sag;
}

// Takes the 64-bit step index itself: narrowing it first could wrap a far-off
// index back into the profile.
bool validColumn(std::int64_t col) { return col >= 0 && col < kProfileCols; }

}  // namespace

std::array<double, 4> halfMeridianEccentricities(const TRadSatz& c) {
    static constexpr int central[4] = {rad::centralA, rad::centralB, rad::centralA, rad::centralB};
    static constexpr int periph[4] = {rad::periphA1, rad::periphB1, rad::periphA2, rad::periphB2};
    std::array<double, 4> v{};
    for (int k = 0; k < 4; ++k) {
        // A delivered value above -10 is used as it is. Anything lower counts as not delivered and
        // is computed from the central and peripheral radius of the same half.
        const double delivered = c[static_cast<std::size_t>(rad::eccA1 + k)];
        v[static_cast<std::size_t>(k)] =
            delivered > -10 ? delivered : eccentricityFromRadii(c[central[k]], c[periph[k]]);
    }
    return v;
}

bool nearlyEqual(double a, double b) { return std::fabs(static_cast<ext>(b) - a) < 0.0001; }

// Takes the tangent from the sine with a positive cosine, so it matches tan only within ±90°. A
// cosine of zero returns 1e30.
double tanOf(double x) {
    const ext s = std::sin(static_cast<ext>(x));
    const ext c2 = 1.0L - s * s;
    if (c2 <= 0) return 1e30;
    return st(s / std::sqrt(c2));
}

double arcSinOf(double x) {
    if (std::fabs(x) > 1) return 99999.0;
    if (std::fabs(x) == 1) return st(x * kPi / 2.0L);
    return st(std::atan(x / std::sqrt(1.0L - static_cast<ext>(x) * x)));
}

// The other leg of a right triangle with hypotenuse b; 0 once |a| reaches |b|.
double legOf(double a, double b) {
    const ext a2 = static_cast<ext>(a) * a;
    const ext b2 = static_cast<ext>(b) * b;
    if (a2 >= b2) return 0.0;
    return st(std::sqrt(b2 - a2));
}

double sphereSag(double chord, double r) {
    const ext arg = static_cast<ext>(r) * r - sqr(chord / 2.0L);
    if (arg < 0) return r;
    return st(r - std::sqrt(arg));
}

double weightedRadius(double a, double b) {
    const double smaller = std::min(a, b);
    const double larger = std::max(a, b);
    // The larger radius weighs twice, so 7.6 and 7.9 give 7.8.
    return st((smaller + 2.0L * larger) / 3.0L);
}

double diameterFromIris(double hvid) {
    if (hvid < 11.19) return 9.2;
    if (hvid < 12.201) return 9.6;
    if (hvid < 12.601) return 10.0;
    return 10.4;
}

double eccentricityFromRadii(double rc, double rp) {
    // A missing peripheral radius would divide by zero; it measures nothing,
    // so the half-meridian counts as spherical.
    if (!(rp > 0)) return 0.0;
    // Twice √(1 − (rc/rp)²), negative when rc > rp. For example, 7.8 and 8.2 give about 0.617.
    const double x = st(1.0L - sqr(static_cast<ext>(rc) / rp));
    if (x > 0) return st(2.0L * std::sqrt(static_cast<ext>(x)));
    return st(-2.0L * std::sqrt(-static_cast<ext>(x)));
}

EyeModel buildEyeModel(double e, double outerAngle, double innerAngle, double r0) {
    const ext inner = degToRad(innerAngle);
    const ext outer = degToRad(outerAngle);
    EyeModel m;
    // y0, c0 and c1 are the height, sag and slope of the sphere where its normal reaches the inner
    // angle. y1 is where a conic of eccentricity e reaches the outer angle. c2 carries the
    // sphere's curvature on past y0. c3 makes the cubic's slope c1 + 2c2·span + 3c3·span² equal
    // tan(outer) at y1.
    m.y0 = st(r0 * std::sin(inner));
    m.c0 = st(r0 * (1.0L - std::cos(inner)));
    m.c1 = tanOf(st(inner));
    m.y1 = st(r0 * std::sin(outer) / std::sqrt(1.0L - sqr(e * std::sin(outer))));
    m.c2 = st(std::pow(1.0L + static_cast<ext>(m.c1) * m.c1, 1.5L) / (2.0L * r0));
    const ext span = static_cast<ext>(m.y1) - m.y0;
    m.c3 = st((tanOf(st(outer)) - static_cast<ext>(m.c1) - 2.0L * m.c2 * span) / (3.0L * span * span));
    return m;
}

double modelSag(double chord, double e, double r0) {
    const double y = st(chord / 2.0L);
    if (e > 0.0001) {
        const EyeModel m = buildEyeModel(e, kOuterAngle, kInnerAngle, r0);
        // Below y0, t is clamped to 0, so every smaller half chord gets the cap's sag c0.
        double t = st(static_cast<ext>(y) - m.y0);
        if (t < 0) t = 0;
        const ext tt = t;
        return st(m.c0 + m.c1 * tt + m.c2 * tt * tt + m.c3 * tt * tt * tt);
    }
    if (e < 0.0001) return nonProlateSag(y, e, r0);
    // Reached only when e is exactly 0.0001 or NaN; the result is the sphere's sag.
    return st(r0 - static_cast<ext>(legOf(y, r0)));
}

double oblateEquivalent(double e, double r0) {
    // The sign of e is lost in the square. For e = -0.6 and r0 = 7.8: d ≈ 0.9539, t ≈ 8.1766, q ≈
    // 1.0507 and E ≈ 0.645.
    const ext under = 1.0L - static_cast<ext>(e) * e * 0.25L;
    // Beyond |e| = 2 the conic has no 30° normal at all: the strongest transition.
    if (!(under > 0)) return 1.6;
    const double d = st(std::sqrt(under));
    const double t = st(r0 / static_cast<ext>(d));
    const double q = st(r0 / (2.0L * r0 - t));
    const ext q2 = static_cast<ext>(q) * q - 1.0L;
    if (!(q2 >= 0)) return 1.6;
    const double E = st(std::sqrt(q2) * 2.0L);
    if (E > 1.6) return 1.6;
    return E;
}

double radiusForSag(double startR0, double chord, double e, double targetSag) {
    double r0 = startR0;
    double s = modelSag(chord, e, r0);
    if (s == targetSag) return startR0;
    // When the model is too deep (dir = -1), r0 grows by 0.02 per step; otherwise it shrinks. The
    // walk stops once the sag crosses the target or r0 leaves 4.8..11, and the result steps half a
    // step back.
    const int dir = s >= targetSag ? -1 : 1;
    while ((targetSag - static_cast<ext>(s)) * dir > 0 && 4.8 < r0 && r0 < 11) {
        r0 = st(r0 - dir * kSearchStep);
        s = modelSag(chord, e, r0);
    }
    return st(r0 + dir * 0.01L);
}

double eccForSag(double startE, double chord, double r0, double targetSag) {
    double e = startE;
    double s = modelSag(chord, e, r0);
    if (s == targetSag) return startE;
    // The same walk on e, in steps of 0.02 within 0.38..0.94, with the same half step back.
    const int dir = s >= targetSag ? -1 : 1;
    while ((targetSag - static_cast<ext>(s)) * dir > 0 && 0.38 < e && e < 0.94) {
        e = st(e - dir * kSearchStep);
        s = modelSag(chord, e, r0);
    }
    return st(e + dir * 0.01L);
}

double modelRadiusAt(double y, double e, double r0) {
    // The slope comes from the sag at half chords y ± 0.05, scaled by 10. The radius is y over the
    // sine of that slope, the same construction profileRadius uses.
    const double m = st((static_cast<ext>(modelSag(st(2.0L * y + 0.1L), e, r0)) -
                         modelSag(st(2.0L * y - 0.1L), e, r0)) * 10.0L);
    const double s = st(m / std::sqrt(static_cast<ext>(m) * m + 1.0L));
    if (s == 0) return r0;
    return st(y / static_cast<ext>(s));
}

double meanEccentricity(const TRadSatz& cornea) {
    std::array<double, 4> v = halfMeridianEccentricities(cornea);
    const auto negatives = std::count_if(v.begin(), v.end(), [](double x) { return x < 0; });
    // Negative halves count as 0 unless three or four of them are negative. For example, {0.5,
    // -0.2, 0.4, 0.3} averages 0.3.
    if (negatives <= 2)
        for (double& x : v)
            if (x < 0) x = 0;
    return st((static_cast<ext>(v[0]) + v[1] + v[2] + v[3]) / 4.0L);
}

MeridianEccentricities meridianEccentricities(const TRadSatz& cornea) {
    const std::array<double, 4> v = halfMeridianEccentricities(cornea);
    // Halves of opposite sign: the oblate half does not count, the prolate one by half.
    auto combine = [](double a, double b) -> double {
        if (static_cast<ext>(a) * b >= 0) return st((static_cast<ext>(a) + b) / 2.0L);
        return st((a >= 0 ? a : b) / 2.0L);
    };
    MeridianEccentricities r{combine(v[0], v[2]), combine(v[1], v[3])};
    // Halves A1/A2 and B1/B2 form the two meridians. The one with the larger central radius
    // becomes flat.
    if (cornea[rad::centralA] < cornea[rad::centralB]) std::swap(r.flat, r.steep);
    return r;
}

int eccClassNormal(double e) {
    if (e < -0.25) return 2;
    if (e < 0.195) return 1;
    if (e < 0.499) return -1;
    return 0;
}

int eccClassWide(double e) {
    if (e < -0.25) return 2;
    if (e < 0.199) return 1;
    if (e < 0.5001) return -1;
    if (e < 0.6499) return -2;
    return 0;
}

double profileRadius(const SagProfile& profile, int row, double yOuter, double yInner) {
    // Columns are 0.1 mm apart, and adding 0.51 before truncating rounds, so 3.25 mm lands in
    // column 33.
    const auto i = pTrunc(yInner * 10.0L + 0.51L);
    const auto o = pTrunc(yOuter * 10.0L + 0.51L);
    if (row < 0 || row >= kProfileRows || !validColumn(i) || !validColumn(o))
        return -1;
    const double hi = profileAt(profile, row, static_cast<int>(i));
    const double ho = profileAt(profile, row, static_cast<int>(o));
    // Heights of -1 or less, such as the -2.0 of unmeasured columns, count as missing. The heights
    // must also differ by more than 0.005, and the outer column must lie beyond the inner one.
    // Otherwise -1 reports no radius.
    if (hi > -1 && ho > -1 && std::fabs(static_cast<ext>(hi) - ho) > 0.005 && o / 10.0L - i / 10.0L > 0.005) {
        const double m = st((static_cast<ext>(hi) - ho) / (i / 10.0L - o / 10.0L));
        return st(((i / 10.0L + o / 10.0L) / 2.0L) / (m / std::sqrt(static_cast<ext>(m) * m + 1.0L)));
    }
    return -1;
}

bool steeperMeridianAt(const SagProfile& profile, double y) {
    const auto i = pTrunc(y * 10.0L + 0.51L);
    if (!validColumn(i)) return false;
    const int c = static_cast<int>(i);
    // Rows 0 and 2 are the horizontal halves, 1 and 3 the vertical ones. The meridian with the
    // larger mean sag is the steeper one.
    return (static_cast<ext>(profileAt(profile, 0, c)) + profileAt(profile, 2, c)) / 2.0L >
           (static_cast<ext>(profileAt(profile, 1, c)) + profileAt(profile, 3, c)) / 2.0L;
}

ProfileSag profileSagAt(const TRadSatz& cornea, const SagProfile& profile, double chord) {
    ProfileSag r;
    r.flatRadius = std::max(cornea[rad::centralA], cornea[rad::centralB]);
    const double y = st(chord / 2.0L);
    auto b = pTrunc(y * 10.0L + 0.001L);
    // The profile ends at 14.9 mm; beyond it (or before the centre) the edge values stand.
    b = std::clamp<std::int64_t>(b, 0, kProfileCols - 2);
    // Interpolates linearly between columns b and b + 1, so y = 3.26 gives b = 32 and f = 0.6.
    const double f = st(y * 10.0L - b);
    std::array<double, kProfileRows> h{};
    for (int row = 0; row < kProfileRows; ++row) {
        const ext lo = profileAt(profile, row, static_cast<int>(b));
        const ext hiv = profileAt(profile, row, static_cast<int>(b) + 1);
        h[static_cast<std::size_t>(row)] = st(lo + f * (hiv - lo));
    }
    const double horizontal = st((static_cast<ext>(h[0]) + h[2]) / 2.0L);
    const double vertical = st((static_cast<ext>(h[1]) + h[3]) / 2.0L);
    r.flat = std::min(horizontal, vertical);
    r.steep = std::max(horizontal, vertical);
    return r;
}

double meridianRadiusAt(bool flat, double chord, const SagProfile& profile, const TScrolldaten& lens,
                        double fallbackRadius) {
    const double y = st(chord / 2.0L);
    const bool horizontalSteeper = steeperMeridianAt(profile, y);
    // The flat meridian is the one with the smaller sagitta.
    const bool useHorizontal = flat ? !horizontalSteeper : horizontalSteeper;
    const int rowA = useHorizontal ? 0 : 1;
    const int rowB = useHorizontal ? 2 : 3;
    const double outer = st(y + 0.5L);
    const double ra = profileRadius(profile, rowA, outer, y);
    const double rb = profileRadius(profile, rowB, outer, y);
    double r;
    if (ra > 0 && rb > 0) {
        r = st((static_cast<ext>(ra) + rb) / 2.0L);
    } else {
        // If either half gives no radius, the model is read at a point taken from the lens. With
        // epsper ≤ 0.2 that point is (chord + d2)/4, the mean of the two half-diameters; otherwise
        // it is y.
        const double at = lens.epsper <= 0.2 ? st((chord + static_cast<ext>(lens.d2)) / 4.0L) : y;
        r = modelRadiusAt(at, lens.epshh, fallbackRadius);
    }
    return roundTo005(r);
}

double edgeLift(double width, double radius, double chord, double e, double r0) {
    const double inner = st(chord - 2.0L * width);
    const double half = st(chord / 2.0L);
    // The model's fall from the inner chord to the chord, minus the fall of a sphere of `radius`
    // over the same width. This is how much further the cornea drops beyond a band of that radius.
    return st(static_cast<ext>(modelSag(chord, e, r0)) -
              (static_cast<ext>(modelSag(inner, e, r0)) + legOf(st(half - static_cast<ext>(width)), radius) -
               legOf(half, radius)));
}

}  // namespace orva::engine
