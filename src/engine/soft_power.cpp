/*
 * Turns a spectacle refraction into soft-lens powers. toCornealPlane first converts to
 * minus-cylinder notation and moves each principal meridian over the vertex distance.
 * softLensPowerCalc then lets the normalised type text choose how the two meridians become F1/F2
 * (toric "-T", TARLO, "-DT"/"-PT", otherwise spherical), checks toric cylinder limits and looks up
 * the axis tolerance. solvanePowerCalc rounds the SOLVANE sphere and clamps it to its range. Any
 * range problem yields both a RangeMessage and a formatted German message.
 */
#include "engine/soft_power.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/arith.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

struct CornealPlane {
    double s = 0, c = 0, a = 0;  // refraction in minus-cylinder notation
    double f1 = 0, f2 = 0;       // the two principal meridians at the cornea
};

CornealPlane toCornealPlane(double sph, double cyl, double axis, double hsa) {
    CornealPlane p{sph, cyl, axis, 0, 0};
    if (p.c > 0) {
        p.s = st(static_cast<ext>(p.s) + p.c);
        p.c = -p.c;
        p.a = st(p.a + 90.0L);
        if (p.a >= 180) p.a = st(p.a - 180.0L);
    }
    // Around zero the vertex distance changes nothing and 1/S would blow up.
    p.f1 = p.s;
    if (std::fabs(p.s) > 0.1) p.f1 = st(1.0L / (1.0L / p.s - hsa / 1000.0L));
    const double second = st(static_cast<ext>(p.s) + p.c);
    p.f2 = second;
    if (std::fabs(second) > 0.1) p.f2 = st(1.0L / (1.0L / second - hsa / 1000.0L));
    return p;
}

// The soft lens sits on the eye with a power that grows with the power itself.
double softAddition(double power) { return st(std::exp(0.077L * power) * 0.295L); }

// Trims surrounding whitespace and uppercases, so " sorelle-t " still matches "-T".
std::string normalisedType(std::string_view type) {
    std::size_t b = 0, e = type.size();
    while (b < e && std::isspace(static_cast<unsigned char>(type[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(type[e - 1]))) --e;
    std::string t(type.substr(b, e - b));
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return t;
}

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

}  // namespace

// Example: d -2.0 passes the bounds -5.75 through -2.75, stops at -1.75 and uses row 4 ({9,7,6});
// visus 1.0 selects column 1, giving 7. A d above -1.25 falls to the last row.
int axisTolerance(double d, double visus) {
    // Rows from the largest cylinder down; columns: poor, normal, good acuity.
    static constexpr std::array<std::array<int, 3>, 7> table = {{
        {3, 2, 1}, {3, 2, 2}, {4, 3, 3}, {6, 5, 4}, {9, 7, 6}, {11, 10, 9}, {18, 14, 12},
    }};
    static constexpr std::array<double, 6> upper = {-5.75, -4.75, -3.75, -2.75, -1.75, -1.25};
    std::size_t row = 0;
    while (row < upper.size() && d > upper[row]) ++row;
    // Acuity below 0.99 counts as poor, 0.99..1.01 as normal, and above that as good.
    const std::size_t col = visus < 0.99 ? 0 : (visus <= 1.01 ? 1 : 2);
    return table[row][col];
}

std::string rangeMessageText(const RangeMessage& m, char separator) {
    std::string text(kOutOfRangeGerman);
    // Each call replaces only the first remaining match, so the two "%f" calls fill "from" then
    // "to" in order. A placeholder that is absent is skipped.
    const auto put = [&](std::string_view placeholder, const std::string& value) {
        const auto pos = text.find(placeholder);
        if (pos != std::string::npos) text.replace(pos, placeholder.size(), value);
    };
    put("%s", m.field);
    put("%f", formatFixed(m.from, 15, 2, separator));
    put("%f", formatFixed(m.to, 15, 2, separator));
    return text;
}

SoftPowerResult softLensPowerCalc(const SoftPowerInput& in) {
    SoftPowerResult r;
    // With the cylinder hidden, both meridians carry only the sphere.
    const CornealPlane p = toCornealPlane(in.sph, in.cylVisible ? in.cyl : 0.0, in.cylVisible ? in.axis : 0.0, in.hsa);
    r.axis = p.a;
    double f1 = p.f1;
    double f2 = p.f2;
    // The over-refraction was taken through the measuring lens: its power
    // belongs to both meridians, or it would turn up as cylinder.
    if (in.measuringLens) {
        f1 = st(static_cast<ext>(f1) + *in.measuringLens);
        f2 = st(static_cast<ext>(f2) + *in.measuringLens);
    }
    // Example: f1 -5 gives exp(-0.385) * 0.295 ≈ 0.20 dpt.
    const double o = softAddition(f1);

    const std::string t = normalisedType(in.type);
    const bool dualThin = contains(t, "-DT");
    // The value the cylinder limits and the tolerance look at.
    double cylinder = 0;
    // Branch order decides: a type containing "-T" is toric even if it also matches a later test.
    if (contains(t, "-T")) {
        r.P = f1;
        r.Z = st(static_cast<ext>(f2) - f1);
        r.toric = true;
        cylinder = r.Z;
    } else if (contains(t, "TARLO")) {
        // TARLO's power is the mean of the two meridians; F1/F2 stay at the corneal-plane values.
        r.P = st(f1 + (static_cast<ext>(f2) - f1) * 0.5L);
    } else if (dualThin || contains(t, "-PT")) {
        // Here F2 ends up holding the cylinder, not a meridian power. Its second addition is taken
        // from the spectacle-plane meridian p.s + p.c.
        f1 = st(static_cast<ext>(f1) + o);
        const double o2 = softAddition(st(static_cast<ext>(p.s) + p.c));
        f2 = st(static_cast<ext>(f2) + o2 + 0.0625L - f1);
        r.toric = true;
        cylinder = f2;
    } else {
        // Spherical types get the addition plus half the cylinder.
        f1 = st(static_cast<ext>(f1) + o + (static_cast<ext>(f2) - f1) * 0.5L);
    }
    r.F1 = f1;
    r.F2 = f2;

    if (r.toric) {
        const double lowest = dualThin ? -8.01 : -6.01;
        // The accepted band is slightly wider than the printed -0.50..-6.00 limits. Example: a
        // cylinder of -0.25 disables ordering.
        if (cylinder < lowest || cylinder > -0.36) {
            r.orderEnabled = false;
            r.range = RangeMessage{std::string(kOutOfRangeId), "CYL", -0.50, dualThin ? -8.00 : -6.00};
            r.messages.push_back({r.range->id, rangeMessageText(*r.range, ',')});
        }
    }
    const double d = r.toric ? cylinder : st(static_cast<ext>(f2) - f1);
    r.tolerance = axisTolerance(d, in.visus);
    return r;
}

SolvanePowerResult solvanePowerCalc(double sph, double cyl, double axis, double hsa) {
    SolvanePowerResult r;
    const CornealPlane p = toCornealPlane(sph, cyl, axis, hsa);
    r.axis = p.a;
    r.F2 = st(static_cast<ext>(p.f2) - p.f1);
    // A non-finite corneal-plane sphere is passed through unrounded and unchecked.
    if (!std::isfinite(p.f1)) {
        r.F1 = p.f1;
        return r;
    }
    // Strong powers are made in half dioptres only.
    r.F1 = roundToStep(std::fabs(p.f1) > 6 ? 0.5 : 0.25, p.f1);
    // Example: a rounded 6.5 is set to 6 and reported against the range -12..6.
    if (r.F1 > 6 || r.F1 < -12) {
        r.F1 = r.F1 > 6 ? 6 : -12;
        r.range = RangeMessage{std::string(kOutOfRangeId), "SPH", -12, 6};
        r.messages.push_back({r.range->id, rangeMessageText(*r.range, ',')});
    }
    return r;
}

}  // namespace orva::engine
