/*
 * Builds a four-row corneal height profile from a 15-value cornea record, overlays measured
 * meridian rows on it, and derives lens zone radii and heights into the engine's lens records.
 * scleral turns the cornea values into per-half radii, eccentricities, chords and sags. modelRow
 * joins a model cornea, a quadratic bridge, a cubic Hermite span and a scleral sphere into
 * 0.1-spaced samples, and merge lays measured rows over them and evens out the seam. design and
 * toricDesign read sags from the merged profile and fill the records in a fixed order; refitR1,
 * refitR1st and refitChord re-solve radii on an already designed record. Intermediates are carried
 * in long double and narrowed with D when stored.
 */
#pragma once
// A second, independent implementation of the corneal profile and the
// orthokeratology design, written straight from the rules, for checking the
// orva-calc answers case by case. It uses the engine's corneal model (tested
// on its own) and nothing else of the engine.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "engine/records.h"

namespace ref {

using LD = long double;
using Cornea = std::array<double, 15>;
using Profile = std::array<double, 600>;
namespace eng = orva::engine;

inline double D(LD x) { return static_cast<double>(x); }
inline LD sq(LD x) { return x * x; }
// Pi to long double precision; rad(30) yields PI/6.
constexpr LD PI = 3.14159265358979323846264338327950288L;
inline LD rad(LD deg) { return deg * PI / 180.0L; }

// ---------------------------------------------------------------- profile

struct Scleral {
    // Names ending in h feed the horizontal rows of modelRow and those ending in v the vertical
    // rows; e holds one eccentricity per half-meridian row.
    double rf, rs, e[4], hhduh, hhduv, duLEh, duLEv, duLAh, duLAv, hhpfh, hhpfv, pfLEh, pfLEv, pfLAh, pfLAv, aflm;
    double ra[4];
    std::string csp[4];
};

// c[11..14] hold per-row eccentricities, and a value of -10 or less means none is given. Rows 0
// and 2 then derive it from c[0], rows 1 and 3 from c[1], each paired with peripheral radius
// c[2+k].
inline double halfEcc(const Cornea& c, int k) {
    const int cen[4] = {0, 1, 0, 1}, per[4] = {2, 3, 4, 5};
    if (c[11 + k] > -10) return c[11 + k];
    return eng::eccentricityFromRadii(c[cen[k]], c[per[k]]);
}

inline Scleral scleral(const Cornea& c) {
    Scleral s{};
    s.rf = std::max(c[0], c[1]);
    s.rs = std::min(c[0], c[1]);
    s.aflm = c[8];
    // True when axis c[8] lies within 45 degrees of 0, 180 or 360, so P takes the flatter radius
    // rf for the horizontal rows.
    const bool flatH = s.aflm <= 45 || s.aflm >= 315 || (s.aflm >= 135 && s.aflm <= 225);
    const double h = c[6];
    s.hhduh = h;
    // Every chord is offset from c[6]; with c[6] = 11.8 this gives hhduv 11.5, duLEh 11.3, duLEv
    // 11.0, duLAh 13.3 and duLAv 13.0.
    s.hhduv = D(h - 0.3L);
    s.duLEh = D(h - 0.5L);
    s.duLEv = D(h - 0.8L);
    s.duLAh = D(h + 1.5L);
    s.duLAv = D(h + 1.2L);
    for (int k = 0; k < 4; ++k) s.e[k] = halfEcc(c, k);
    const double P = flatH ? s.rf : s.rs, R = flatH ? s.rs : s.rf;
    // O averages the horizontal rows (e[0], e[2]) and Q the vertical rows (e[1], e[3]), each
    // floored at 0.2; for example 0.1 and 0.25 average to 0.175, which becomes 0.2.
    double O = D((LD(s.e[0]) + s.e[2]) / 2), Q = D((LD(s.e[1]) + s.e[3]) / 2);
    O = O <= 0.2 ? 0.2 : O;
    Q = Q <= 0.2 ? 0.2 : Q;
    s.pfLEh = eng::modelSag(s.duLEh, O, P);
    s.pfLEv = eng::modelSag(s.duLEv, Q, R);
    s.hhpfh = eng::modelSag(s.hhduh, O, P);
    // Beyond hhduh the sag may grow by no more than the extra chord, 1.5 in both meridians; with
    // hhpfh = 2.0 the sag at duLAh is capped at 3.5.
    const LD capH = LD(s.hhpfh) + s.duLAh - s.hhduh;
    s.pfLAh = eng::modelSag(s.duLAh, O, P);
    if (s.pfLAh > capH) s.pfLAh = D(capH);
    s.hhpfv = eng::modelSag(s.hhduv, Q, R);
    const LD capV = LD(s.hhpfv) + s.duLAv - s.hhduv;
    s.pfLAv = eng::modelSag(s.duLAv, Q, R);
    if (s.pfLAv > capV) s.pfLAv = D(capV);
    for (int k = 0; k < 4; ++k) {
        // trunc(12.3 * 20 + 0.1) is 246, and 246 / 20 is 12.3, so every ra is 12.3 and every csp
        // is "B".
        s.ra[k] = D(LD(std::trunc(12.3L * 20 + 0.1L)) / 20);
        s.csp[k] = s.ra[k] < 12 ? "A" : s.ra[k] > 12.7 ? "C" : "B";
    }
    return s;
}

// One row of the eye model.
inline void modelRow(int k, bool flatVertical, const Scleral& s, Profile& out) {
    const bool horizontal = k == 0 || k == 2;
    // The comparison picks rf for horizontal rows when flatVertical is false and for vertical rows
    // when it is true; otherwise it picks rs.
    double r0 = horizontal == !flatVertical ? s.rf : s.rs;
    double e = s.e[k];
    const double Rs = s.csp[k] == "A" ? 11.6 : s.csp[k] == "C" ? 13.0 : 12.3;
    const double yE = D((horizontal ? s.duLEh : s.duLEv) / 2.0L), hE = horizontal ? s.pfLEh : s.pfLEv;
    const double yA = D((horizontal ? s.duLAh : s.duLAv) / 2.0L), hA = horizontal ? s.pfLAh : s.pfLAv;
    // Snaps the eccentricity: |e| below 0.15 becomes 0 (a sphere), and 0.15 to 0.2 becomes 0.2, so
    // 0.17 turns into 0.2 and -0.16 into -0.2. Radii under 5 are replaced by 5 with e = 0.6, and e
    // is floored at -1.5.
    if (std::fabs(e) < 0.15) e = 0;
    if (0.14 < e && e < 0.2) e = 0.2;
    if (-0.2 < e && e < -0.14) e = -0.2;
    if (r0 < 5) r0 = 5.0, e = 0.6;
    if (e < -1.5) e = -1.5;

    const LD sin30 = std::sin(rad(30));
    // The joint starts at half the radius; r0 = 7.8 puts yC at 3.9.
    double yC = D(r0 * sin30);
    const bool sphere = std::fabs(e) <= 0.1;
    double y0 = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    if (!sphere) {
        // Below y0 the row stays on the sphere of radius r0; from y0 on, the cubic c0..c3 in t = y
        // - y0 applies.
        const eng::EyeModel m = eng::buildEyeModel(e, 30, 14, r0);
        y0 = m.y0, c0 = m.c0, c1 = m.c1, c2 = m.c2, c3 = m.c3;
        // When 1 - (e/2)^2 is 0.2 or less, c3 is re-solved so that the cubic's slope c1 + 2 c2 t +
        // 3 c3 t^2 at y1 = 2.5 r0 equals tanOf(rad(30)).
        if (e > 0.1 && 1 - sq(e * sin30) <= 0.2) {
            const double y1 = D(5 * r0 * sin30);
            c3 = D((LD(eng::tanOf(D(rad(30)))) - c1 - 2 * LD(c2) * (LD(y1) - y0)) / (3 * sq(LD(y1) - y0)));
        }
        // For negative e, c3 is re-solved so the slope at yC equals mm. mm is set to 999 when H <=
        // yC, which keeps the square root away from zero or negative values.
        if (e < -0.1) {
            const double g = D(LD(e) * yC);
            const double H = D(2 * LD(r0) - std::sqrt(sq(r0) + sq(g)));
            const double mm = H <= yC ? 999 : D(yC / std::sqrt(sq(H) - sq(yC)));
            const double Dd = D(LD(yC) - y0);
            c3 = D((mm - LD(c1) - 2 * LD(c2) * Dd) / (3 * sq(Dd)));
        }
    }
    // Sphere sag r0 - sqrt(r0^2 - y^2) inside y0 or for a sphere; otherwise the cubic. slope uses
    // the circle slope y / (r0 - h).
    auto height = [&](double y) -> double {
        if (sphere || y < y0) return D(r0 - std::sqrt(sq(r0) - sq(y)));
        const LD t = LD(y) - y0;
        return D(c0 + c1 * t + c2 * sq(t) + c3 * t * sq(t));
    };
    auto slope = [&](double y, double hy) -> double {
        if (sphere || y < y0) return D(y / (LD(r0) - hy));
        const LD t = LD(y) - y0;
        return D(c1 + 2 * c2 * t + 3 * c3 * sq(t));
    };
    double hC, sC;
    if (sphere) {
        // Guards the root with r0 - 0.01 if yC reaches r0.
        hC = r0 <= yC ? D(r0 - 0.01L) : D(r0 - std::sqrt(sq(r0) - sq(yC)));
        sC = D(yC / (LD(r0) - hC));
    } else {
        hC = height(yC);
        sC = slope(yC, hC);
    }
    // L is the chord slope from the (yE, hE) sample to the (yA, hA) sample, less 0.1. yC steps
    // inward by 0.1 until the corneal slope there is no more than L, but it stops once yC falls
    // below 2.1.
    const double L = D((LD(hA) - hE) / (LD(yA) - yE) - 0.1L);
    while (sC > L && yC >= 2.1) {
        yC = D(yC - 0.1L);
        hC = height(yC);
        sC = slope(yC, hC);
    }
    // Quadratic hC + sC u + a u^2 through (yE, hE).
    const LD du = LD(yE) - yC;
    // a makes the bridge hC + sC u + a u^2 pass through hE at u = du; sE is the bridge's slope at
    // yE.
    const double a = D((hE - hC - sC * du) / sq(du));
    const double sE = D(sC + 2 * a * du);
    // Sclera.
    const double w = D(std::sqrt(sq(Rs) - sq(yA)));
    const double zS = D(LD(hA) + w);
    const double sA = D(yA / LD(w));
    // Hermite: hE + sE u + p u^2 + q u^3 on [yE, yA].
    const LD span = LD(yA) - yE, rise = LD(hA) - hE;
    // Cubic Hermite coefficients that match height and slope sE at yE and height hA with slope sA
    // at yA.
    const double p = D((3 * rise / span - 2 * sE - sA) / span);
    const double q = D((sE + LD(sA) - 2 * rise / span) / sq(span));

    // Samples y = 0.1 i for i up to 148; the pieces are tested in order, so where ranges overlap
    // the later piece wins. The loop ends after writing a value above 10 or one at y above 12, or
    // before storing a NaN. Remaining slots up to 148 are filled with -1, and slot 149 is left
    // untouched.
    int i = 0;
    bool ended = false;
    while (i < 149 && !ended) {
        const double y = D(0.1L * i);
        double v = 0;
        if (y < yC) v = height(y);
        if (yC - 0.0001L < y && y < yE) v = D(hC + sC * (LD(y) - yC) + a * sq(LD(y) - yC));
        if (yE - 0.001L < y && y < yA) {
            const LD u = LD(y) - yE;
            v = D(hE + sE * u + p * sq(u) + q * u * sq(u));
        }
        if (y > yA - 0.001L) v = D(zS - std::sqrt(sq(Rs) - sq(y)));
        // True only for NaN, for example when y passes Rs and the scleral root goes negative.
        if (v != v) break;
        out[static_cast<std::size_t>(k * 150 + i)] = v;
        ended = v > 10 || y > 12;
        ++i;
    }
    for (; i < 149; ++i) out[static_cast<std::size_t>(k * 150 + i)] = -1;
}

inline Profile modelProfile(bool flatVertical, const Scleral& s) {
    // Zero-initialised, so index 149 of each row stays 0.
    Profile p{};
    for (int k = 0; k < 4; ++k) modelRow(k, flatVertical, s, p);
    return p;
}

// m holds two meridians of 201 samples centred on index 100. Rows 0 and 1 read outward (100 + i)
// and rows 2 and 3 read inward (100 - i). Even rows use meridian 0 unless flatVertical is set. A
// row copies values above -1 while i <= 100; the first miss closes it, and the rest of the row up
// to 148 becomes -1.
inline Profile measuredRows(bool flatVertical, const std::array<std::array<double, 201>, 2>& m) {
    Profile rows{};
    for (int k = 0; k < 4; ++k) {
        const int mer = (k % 2 == 0) != flatVertical ? 0 : 1;
        const int sign = k < 2 ? 1 : -1;
        rows[static_cast<std::size_t>(k * 150)] = 0;
        bool open = true;
        for (int i = 1; i < 149; ++i) {
            if (open && i <= 100 && m[static_cast<std::size_t>(mer)][static_cast<std::size_t>(100 + sign * i)] > -1)
                rows[static_cast<std::size_t>(k * 150 + i)] = m[static_cast<std::size_t>(mer)][static_cast<std::size_t>(100 + sign * i)];
            else
                open = false, rows[static_cast<std::size_t>(k * 150 + i)] = -1;
        }
    }
    return rows;
}

// Measured values above -0.5 replace the model. At a row's first unmeasured index j, with 2 <= j
// <= 148, the model tail is shifted by b, the mean of the steps on either side minus the seam
// step. With 1.00, 1.10, 1.30 and 1.42, b = 0.11 - 0.20 = -0.09, so v[j] becomes 1.21. The shift
// stops at the first negative value.
inline Profile merge(const Profile& rows, Profile p) {
    for (std::size_t n = 0; n < 600; ++n)
        if (rows[n] > -0.5) p[n] = rows[n];
    for (int k = 0; k < 4; ++k) {
        double* v = &p[static_cast<std::size_t>(k * 150)];
        const double* r = &rows[static_cast<std::size_t>(k * 150)];
        int j = -1;
        for (int i = 0; i < 150 && j < 0; ++i)
            if (!(r[i] > -0.5)) j = i;
        // j stays -1 when every sample counts as measured, including slot 149, which holds 0; such
        // rows are left as they are.
        if (j < 2 || j > 148) continue;
        const double b = D(((LD(v[j - 1]) - v[j - 2]) + (LD(v[j + 1]) - v[j])) / 2 - (LD(v[j]) - v[j - 1]));
        if (std::fabs(b) <= 0.00199) continue;
        v[j] = D(v[j] + LD(b));
        for (int i = j + 1; i < 150; ++i) {
            if (v[i] < 0) break;
            v[i] = D(v[i] + LD(b));
        }
    }
    return p;
}

// ---------------------------------------------------------------- design

inline double r0FromTarget(const Cornea& c, double dpt) {
    // K = 337.5 / Rf. For Rf 7.8, K is 43.269, and dpt -3 gives 337.5 / 39.519 = 8.540 before
    // roundTo005.
    const double Rf = std::max(c[0], c[1]);
    const double K = D(337.5L / Rf);
    return eng::roundTo005(D(337.5L / (dpt + LD(K) - 0.75L)));
}

inline bool tooSteep(double r0, double r1, double d1) {
    // Too steep when r0 exceeds r1 by more than 2.5, when r1 is under 0.1, when d1 / (2 r1)
    // reaches 1, or when 90 minus arcSinOf(s) scaled by 180 / PI is below 33.
    if (LD(r0) - r1 > 2.5000001 || r1 < 0.1) return true;
    const double s = D(d1 / (2 * LD(r1)));
    if (s >= 1) return true;
    return 90.0L - LD(eng::arcSinOf(s)) * 180 / PI < 33;
}

inline double circle(double y1, double z1, double y2, double z2) {
    // The centre (0, zc) is equidistant from both points, from y1^2 + (zc - z1)^2 = y2^2 + (zc -
    // z2)^2; z1 equal to z2 divides by zero.
    const double zc = D((sq(y2) - sq(y1)) / (2 * (LD(z2) - z1)) + (LD(z1) + z2) / 2);
    return D(std::sqrt(sq(LD(zc) - z1) + sq(y1)));
}

inline double optic(double d, double eps, double r0) {
    // A conic sag via modelSag unless eps is exactly 0; then the sphere case subtracts legOf(d /
    // 2, r0) from r0.
    return eps != 0 ? eng::modelSag(d, eps, r0) : D(r0 - LD(eng::legOf(D(d / 2.0L), r0)));
}

inline double leg(LD a, double b) { return eng::legOf(D(a), b); }

struct Lens {
    eng::TScrolldaten l;
    std::vector<std::string> messages;
};

// Mean profile radius of the row pair (horizontal when `horizontal`), or -1.
inline double pairRadius(const Profile& p, bool horizontal, double outer, double inner) {
    // Copies into the engine's SagProfile, averages profileRadius over rows 0 and 2 or rows 1 and
    // 3, and returns -1 unless both are positive.
    eng::SagProfile sp{};
    std::copy(p.begin(), p.end(), sp.begin());
    const double a = eng::profileRadius(sp, horizontal ? 0 : 1, outer, inner);
    const double b = eng::profileRadius(sp, horizontal ? 2 : 3, outer, inner);
    return a > 0 && b > 0 ? D((LD(a) + b) / 2) : -1;
}

inline bool horizontalSteeper(const Profile& p, double y) {
    eng::SagProfile sp{};
    std::copy(p.begin(), p.end(), sp.begin());
    return eng::steeperMeridianAt(sp, y);
}

inline eng::ProfileSag sagAt(const Cornea& c, const Profile& p, double chord) {
    eng::SagProfile sp{};
    std::copy(p.begin(), p.end(), sp.begin());
    return eng::profileSagAt(c, sp, chord);
}

inline double periphery(double start, double dIn, double dMid, double dEdge, double r2, double r3, bool spherical,
                        double e) {
    // Spherical: chains the r2 zone from dIn to dMid and the r3 zone from dMid to dEdge, each
    // adding its legOf difference. Otherwise a single ellipse with eccentricity e runs from dIn to
    // dEdge, and dMid is not used.
    if (spherical) {
        const double h = D(start + LD(leg(dIn / 2.0L, r2)) - leg(dMid / 2.0L, r2));
        return D(h + LD(leg(dMid / 2.0L, r3)) - leg(dEdge / 2.0L, r3));
    }
    // A and B come from r2, e and the inner half-chord; zc places the ellipse so its height at dIn
    // / 2 equals start.
    const double A = D(std::sqrt(sq(r2) - sq(dIn / 2.0L) * sq(e)) / (1 - sq(e)));
    const double B = D(A * std::sqrt(1 - sq(e)));
    const double zc = D(start + A * std::sqrt(1 - sq(dIn / (2 * LD(B)))));
    return D(zc - A * std::sqrt(1 - sq(dEdge / (2 * LD(B)))));
}

inline void defaults(const Cornea& c, eng::TScrolldaten& l) {
    l.dg = 9.6;
    // c[6] = 11.84 gives 10.84, which rounds to 10.8 through trunc(108.89) / 10, so d0 = 6.7, d1 =
    // 7.9 and d2 = 8.9. epsper = -1 marks it as unset for design to fill.
    if (c[6] > 10.6) l.dg = D(c[6] - 1.0L);
    if (l.dg > 12.0) l.dg = 12.0;
    l.dg = D(LD(std::trunc(l.dg * 10.0L + 0.49L)) / 10);
    l.d0 = D(l.dg - 4.1L);
    l.d1 = D(l.dg - 2.9L);
    l.d2 = D(l.dg - 1.9L);
    if (l.d2 < l.d1 + 0.5L) l.d2 = D(l.d1 + 0.5L);
    l.bb = 0.6;
    l.rb = 12.0;
    l.epsper = -1;
    if (l.dg > 11.01) l.rb = 12.5;
}

inline double clampAs(double x) { return x < 0.3 ? 0.3 : x > 0.9 ? 0.9 : x; }
inline double asGrid(double x) { return D(LD(std::trunc(x * 10.0L + 0.49L)) / 10); }

inline void prepare(eng::TScrolldaten& l, bool aspheric) {
    // In the non-aspheric case, a d2 within 0.05 of dg, or beyond it, is reset to d1 + 1.
    if (l.dg - 0.05L < l.d2 && !aspheric) l.d2 = D(l.d1 + 1.0L);
    if (aspheric) l.d2 = l.dg;
    if (l.eps < -0.99) l.eps = 0.4;
}

inline void centralAs(eng::TScrolldaten& l) {
    // Truncates eps * 10 toward zero after a 0.1 nudge away from zero, so 0.45 gives asw 4 and
    // -0.39 gives -4, and eps is rewritten to match.
    l.asw = static_cast<int>(l.eps >= 0 ? std::trunc(l.eps * 10.0L + 0.1L) : std::trunc(l.eps * 10.0L - 0.1L));
    l.eps = D(LD(l.asw) / 10);
}

inline void flatReverse(eng::TScrolldaten& l, double Hf) {
    // r1 is solved through the optic edge and a point 0.007 above Hf at d1. While that is too
    // steep, d0 shrinks by 0.1, but never once it is at or below 4.01.
    const double T = D(Hf + 0.007L);
    for (;;) {
        const double z0 = optic(l.d0, l.eps, l.r0);
        l.r1 = circle(D(l.d0 / 2.0L), z0, D(l.d1 / 2.0L), T);
        if (!(tooSteep(l.r0, eng::roundTo005(l.r1), l.d1) && l.d0 > 4.01)) break;
        l.d0 = D(l.d0 - 0.1L);
    }
}

inline void flatAlignment(const Profile& p, eng::TScrolldaten& l, bool aspheric, double Rflat) {
    const double in = D(l.d1 / 2.0L);
    const double out = aspheric ? D(in + 0.5L) : D(l.d2 / 2.0L);
    // Uses the flatter row pair at d1 / 2. If the profile gives no positive radius, modelRadiusAt
    // with epshh and Rflat fills in, at the d1-d2 midpoint when epsper is 0.2 or less.
    double r = pairRadius(p, !horizontalSteeper(p, in), out, in);
    if (!(r > 0))
        r = eng::modelRadiusAt(l.epsper <= 0.2 ? D((LD(l.d1) + l.d2) / 4) : D(l.d1 / 2.0L), l.epshh, Rflat);
    l.r2 = eng::roundTo005(r);
}

inline void flatPeripheral(const Profile& p, eng::TScrolldaten& l, bool aspheric, double Rflat, double rowsAt) {
    // Aspheric designs keep 11.0. rowsAt only chooses the meridian; the fallback is 11.0 when
    // epsper is 0.2 or less, or the model radius at ((dg - 0.6) * 3 + d2) / 8.
    l.r3 = 11.0;
    if (aspheric) return;
    double r = pairRadius(p, !horizontalSteeper(p, rowsAt), D(l.dg / 2.0L - 0.3L), D(l.d2 / 2.0L));
    if (!(r > 0))
        r = l.epsper <= 0.2 ? 11.0 : eng::modelRadiusAt(D(((l.dg - 0.6L) * 3 + l.d2) / 8), l.epshh, Rflat);
    l.r3 = eng::roundTo005(r);
}

inline void lensSags(eng::TScrolldaten& l) {
    // Each sag builds on the previous one, so r0, r1, r2 and r3 must be set first; scht2 switches
    // to the ellipse once epsper reaches 0.1.
    l.schtd0 = optic(l.d0, l.eps, l.r0);
    l.scht = D(l.schtd0 + LD(leg(l.d0 / 2.0L, l.r1)) - leg(l.d1 / 2.0L, l.r1));
    l.scht2 = periphery(l.scht, l.d1, l.d2, D(l.dg - 2.0L * l.bb), l.r2, l.r3, l.epsper < 0.1, l.epsper);
}

inline double bevel(double from, const eng::TScrolldaten& l) {
    // Adds the rb sag difference between dg / 2 - bb and dg / 2.
    return D(from + LD(leg(l.dg / 2.0L - l.bb, l.rb)) - leg(l.dg / 2.0L, l.rb));
}

inline std::vector<std::string> design(const Cornea& c, eng::TScrolldaten& l, bool newDesign, const Profile& p,
                                       bool recompute, bool aspheric, bool keepR0) {
    std::vector<std::string> msgs;
    // Set even when recompute is true; with recompute only HHST and the sags are refreshed.
    l.epshh = eng::meanEccentricity(c);
    if (!recompute) {
        if (newDesign) defaults(c, l);
        prepare(l, aspheric);
        if (l.epsper < -0.99) l.epsper = clampAs(D(l.epshh + 0.1L));
        centralAs(l);
        l.epsper = asGrid(l.epsper);
        const eng::ProfileSag at = sagAt(c, p, l.d1);
        if (!keepR0) l.r0 = r0FromTarget(c, l.dpt);
        flatReverse(l, at.flat);
        flatAlignment(p, l, aspheric, at.flatRadius);
        flatPeripheral(p, l, aspheric, at.flatRadius, D(l.d2 / 2.0L - 0.3L));
        // EXtx42 is added if r1 is still too steep after flatReverse.
        if (tooSteep(l.r0, eng::roundTo005(l.r1), l.d1)) msgs.push_back("EXtx42");
    }
    const auto a0 = sagAt(c, p, l.d0), a1 = sagAt(c, p, l.d1), a2 = sagAt(c, p, D(l.dg - 2.0L * l.bb));
    // Flat and steep corneal sags at d0, at d1 and at the edge chord dg - 2 bb, filled in HHST
    // member order.
    l.HHST = {a0.flat, a0.steep, a1.flat, a1.steep, a2.flat, a2.steep};
    lensSags(l);
    // Raises r2 by 0.05, at most seven times (0.35 in total), while scht2 exceeds HHST.schtd2f by
    // more than 0.007.
    for (int n = 0; !recompute && n < 7; ++n) {
        if (!(l.scht2 - LD(l.HHST.schtd2f) > 0.007)) break;
        l.r2 = D(l.r2 + 0.05L);
        lensSags(l);
    }
    l.scht3 = bevel(l.scht2, l);
    return msgs;
}

inline std::vector<std::string> toricDesign(const Cornea& c, eng::TScrolldaten& l, eng::ToricLensRecord& t,
                                            bool keepPeriphery, const Profile& p, int& code, bool recompute,
                                            bool aspheric, bool keepR0, bool newDesign) {
    std::vector<std::string> msgs;
    // Refreshes the flat-meridian sags first; S and steepEdge capture them before anything here
    // changes the record.
    design(c, l, false, p, true, aspheric, true);
    const double S = l.scht, steepEdge = l.HHST.schtd2s;
    // code -1 means automatic: it starts at 0 and increases, moving to the next ov in ovals, while
    // the steep r1st is too steep, stopping at n == 3. Any other out-of-range code becomes 0.
    const bool automatic = code == -1;
    if (code < 0 || code > 3) code = 0;
    const double ovals[4] = {0, 0.5, 1.0, 1.5};
    double ov = ovals[code];
    t.ovalzone = ov;
    if (!recompute) {
        const eng::MeridianEccentricities me = eng::meridianEccentricities(c);
        if (newDesign) {
            defaults(c, l);
            t.eps3 = -1;
        }
        prepare(l, aspheric);
        if (l.epsper < -0.99) l.epsper = clampAs(D(me.flat + 0.1L));
        if (t.eps3 < -0.99) t.eps3 = clampAs(D(me.steep + 0.1L));
        centralAs(l);
        l.epsper = asGrid(l.epsper);
        t.eps3 = asGrid(t.eps3);
        const eng::ProfileSag at = sagAt(c, p, l.d1);
        if (!keepR0) l.r0 = r0FromTarget(c, l.dpt);
        t.rfl = t.rst = l.r0;
        if (!keepPeriphery) {
            flatReverse(l, at.flat);
            flatAlignment(p, l, aspheric, at.flatRadius);
            flatPeripheral(p, l, aspheric, at.flatRadius, D(l.dg / 2.0L - 0.3L));
        }
        for (int n = 0;; ++n) {
            // The steep zone ends at d1 - ov and meets the steep cornea there.
            const double steepAtEnd = ov == 0 ? at.steep : sagAt(c, p, D(l.d1 - LD(ov))).steep;
            // The steep zone's height at d1 - ov is the flat height S plus the steep-minus-flat
            // corneal sag difference, less 0.01.
            const double T2 = D(S + (LD(steepAtEnd) - at.flat) - 0.01L);
            const double z = optic(D(l.d0 - LD(ov)), l.eps, t.rst);
            t.r1st = circle(D((l.d0 - LD(ov)) / 2), z, D((l.d1 - LD(ov)) / 2), T2);
            if (!automatic || n == 3 || !tooSteep(t.rst, eng::roundTo005(t.r1st), D(l.d1 - LD(ov)))) break;
            ++code;
            ov = ovals[code];
            t.ovalzone = ov;
        }
        if (tooSteep(l.r0, eng::roundTo005(l.r1), l.d1)) msgs.push_back("EXtx42");
        if (tooSteep(t.rst, eng::roundTo005(t.r1st), D(l.d1 - LD(ov)))) msgs.push_back("EXtx41");

        // The steep periphery radii mirror flatAlignment and flatPeripheral on the steeper row
        // pair, with the chords shifted by ov.
        const double Rsteep = std::min(c[0], c[1]);
        const double y = D((l.d1 - LD(ov)) / 2);
        const double out = aspheric ? D(y + 0.5L) : D((l.d2 - LD(ov)) / 2);
        const bool steepHorizontal = horizontalSteeper(p, y);
        double r = pairRadius(p, steepHorizontal, out, y);
        if (!(r > 0))
            r = eng::modelRadiusAt(t.eps3 <= 0.2 ? D((LD(l.d1) + l.d2) / 4 - LD(ov) / 2) : y, me.steep, Rsteep);
        t.r2st = eng::roundTo005(r);
        r = pairRadius(p, steepHorizontal, D(l.dg / 2.0L - 0.3L), out);
        if (!(r > 0))
            r = l.epsper <= 0.2 ? 11.0
                                : eng::modelRadiusAt(D(((l.d2 - LD(ov)) + (l.dg - 0.6L) * 3) / 8), me.steep, Rsteep);
        t.r3st = eng::roundTo005(r);
    }
    l.HHST.schtd0s = sagAt(c, p, D(l.d0 - LD(ov))).steep;
    lensSags(l);
    l.scht3 = bevel(l.scht2, l);
    // third uses r0 while r1st was solved from rst; first adds the r1st zone from d0 - ov to d1 -
    // ov.
    const double third = optic(D(l.d0 - LD(ov)), l.eps, l.r0);
    const double first = D(third + LD(leg((l.d0 - LD(ov)) / 2, t.r1st)) - leg((l.d1 - LD(ov)) / 2, t.r1st));
    auto second = [&] {
        return periphery(first, D(l.d1 - LD(ov)), D(l.d2 - LD(ov)), D(l.dg - 2.0L * l.bb), t.r2st, t.r3st,
                         l.epsper < 0.1, t.eps3);
    };
    double sec = second();
    // Raises r2st by 0.05, at most seven times, while sec is above steepEdge - 0.003.
    for (int n = 0; !recompute && n < 7 && sec - LD(steepEdge) > -0.003; ++n) {
        t.r2st = D(t.r2st + 0.05L);
        sec = second();
    }
    // refitR1st later reads afterAxis[0] as the steep zone height target.
    t.afterAxis = {first, sec, third, bevel(sec, l)};
    return msgs;
}

inline void refitR1(eng::TScrolldaten& l) {
    // Re-solves r1 so the zone meets the stored scht at d1 after r0, eps or d0 have changed.
    l.r1 = circle(D(l.d0 / 2.0L), optic(l.d0, l.eps, l.r0), D(l.d1 / 2.0L), l.scht);
}

inline void refitR1st(eng::TScrolldaten& l, eng::ToricLensRecord& t) {
    refitR1(l);
    const LD ov = t.ovalzone;
    t.r1st = circle(D((l.d0 - ov) / 2), optic(D(l.d0 - ov), l.eps, t.rst), D((l.d1 - ov) / 2), t.afterAxis[0]);
}

inline void refitChord(eng::TScrolldaten& l, eng::ToricLensRecord& t, bool toric, double c, const Profile& p,
                       const Cornea& k) {
    // A chord at or inside d0 is replaced by dg - 2.9.
    if (c <= l.d0) c = D(l.dg - 2.9L);
    const auto atC = sagAt(k, p, c), atD1 = sagAt(k, p, l.d1);
    eng::SagProfile sp{};
    std::copy(p.begin(), p.end(), sp.begin());
    const double Rf = std::max(k[0], k[1]);
    const double z0 = optic(l.d0, l.eps, l.r0);
    // The current r1 zone height at c, less the flat corneal sag change between c and d1; r1 is
    // re-solved to reach that height at d1, and r2 shifts by the change of meridianRadiusAt
    // between d1 and c.
    const double h = D(z0 + LD(leg(l.d0 / 2.0L, l.r1)) - leg(c / 2.0L, l.r1) - (LD(atC.flat) - atD1.flat));
    l.r1 = circle(D(l.d0 / 2.0L), z0, D(l.d1 / 2.0L), h);
    l.r2 = D(eng::meridianRadiusAt(true, l.d1, sp, l, Rf) + (LD(l.r2) - eng::meridianRadiusAt(true, c, sp, l, Rf)));
    if (!toric) return;
    const LD ov = t.ovalzone;
    const double zs = optic(D(l.d0 - ov), l.eps, t.rst);
    const double hs =
        D(zs + LD(leg((l.d0 - ov) / 2, t.r1st)) - leg((c - ov) / 2, t.r1st) - (LD(atC.steep) - atD1.steep));
    t.r1st = circle(D((l.d0 - ov) / 2), zs, D((l.d1 - ov) / 2), hs);
    t.r2st =
        D(eng::meridianRadiusAt(false, l.d1, sp, l, Rf) + (LD(t.r2st) - eng::meridianRadiusAt(false, c, sp, l, Rf)));
}

}  // namespace ref
