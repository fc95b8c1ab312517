/*
 * Builds a four-row table of corneal sagittal heights with one column every 0.1 mm of semi-chord,
 * where -1 marks "no height". scleralDataFromModel turns the keratometry record into diameters,
 * eccentricities and sagittas. buildModelProfile then fills each row from centre outward with four
 * pieces: a sphere or conic-plus-cubic, a quadratic through the limbus, a Hermite cubic to the
 * landing point and a scleral sphere. measuredToRows lays measured meridians into the same layout,
 * and mergeMeasured writes them over the modelled rows and shifts the modelled tail so that no
 * step is left at the junction.
 */
#include "engine/corneal_profile.h"

#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"

namespace orva::engine {

namespace {

// Half-meridian eccentricity k (0..3): the delivered value when there is one,
// else derived from the central and the peripheral radius.
double halfMeridianEccentricity(const TRadSatz& c, int k) {
    // Halves 0 and 2 share central radius A and halves 1 and 3 share radius B, while each half has
    // its own peripheral radius.
    static constexpr int central[4] = {rad::centralA, rad::centralB, rad::centralA, rad::centralB};
    static constexpr int periph[4] = {rad::periphA1, rad::periphB1, rad::periphA2, rad::periphB2};
    const double delivered = c[static_cast<std::size_t>(rad::eccA1 + k)];
    // A delivered value of -10 or below counts as absent.
    if (delivered > -10) return delivered;
    return eccentricityFromRadii(c[static_cast<std::size_t>(central[k])], c[static_cast<std::size_t>(periph[k])]);
}

// The central part of one row's eye model: a sphere, or a sphere cap followed
// by a cubic in t = y - y0.
struct CentralModel {
    // While sphere is true, height and slope use only r0 and ignore y0 and the cubic coefficients.
    bool sphere = true;
    double r0 = 0, y0 = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0;

    double height(double y) const {
        // Spherical cap: r0=8, y=2 gives 8-√60 ≈ 0.254.
        if (sphere || y < y0) return st(r0 - std::sqrt(sqr(r0) - sqr(y)));
        const ext t = static_cast<ext>(y) - y0;
        return st(c0 + c1 * t + c2 * t * t + c3 * t * t * t);
    }
    double slope(double y, double h) const {
        // Circle slope y/√(r0²-y²), written as y/(r0-h); this is only right when h is the height()
        // of the same y.
        if (sphere || y < y0) return st(y / (static_cast<ext>(r0) - h));
        const ext t = static_cast<ext>(y) - y0;
        return st(c1 + 2.0L * c2 * t + 3.0L * c3 * t * t);
    }
};

// The yC search only walks down to 2.1 mm; radii this large are no cornea and
// would only make it walk for ever.
constexpr int kMaxCentralSteps = 10000;

// Fills row k. Even rows are horizontal and odd rows vertical, and the eccentricity and scleral
// letter come in the order 0, 90, 180, 270 degrees.
void buildRow(int k, bool flatVertical, const TSkleraldaten& s, SagProfile& out) {
    const bool horizontalRow = (k % 2) == 0;
    // The horizontal rows take the flat radius unless flatVertical; for example k=0 with
    // flatVertical=false gives rf.
    double r0 = (horizontalRow != flatVertical) ? s.rf : s.rs;
    const double eIn[4] = {s.e1, s.e2, s.e3, s.e4};
    double e = eIn[k];
    const std::string* letters[4] = {&s.csp0, &s.csp90, &s.csp180, &s.csp270};
    const double Rs = scleralRadiusOfLetter(*letters[k]);
    // Diameters are halved because the row's abscissa is a semi-chord.
    const double yE = st((horizontalRow ? s.duLEh : s.duLEv) / 2.0L);
    const double hE = horizontalRow ? s.pfLEh : s.pfLEv;
    const double yA = st((horizontalRow ? s.duLAh : s.duLAv) / 2.0L);
    const double hA = horizontalRow ? s.pfLAh : s.pfLAv;

    // After these lines e is either 0 or at least 0.15 in magnitude, and values within 0.2 of zero
    // become ±0.2. Radii below 5 are replaced by a fixed 5 mm with e 0.6.
    if (std::fabs(e) < 0.15) e = 0;
    if (e > 0.14 && e < 0.2) e = 0.2;
    if (e > -0.2 && e < -0.14) e = -0.2;
    if (r0 < 5) {
        r0 = 5.0;
        e = 0.6;
    }
    if (e < -1.5) e = -1.5;

    // The central zone first ends at r0/2, so r0=7.8 gives yC=3.9.
    const ext sin30 = std::sin(degToRad(30.0L));
    double yC = st(r0 * sin30);
    double hC = 0, sC = 0;
    CentralModel model;
    model.r0 = r0;
    // After the snapping above, this branch is taken only for e == 0.
    if (std::fabs(e) <= 0.1) {
        model.sphere = true;
        hC = r0 <= yC ? st(r0 - 0.01L) : st(r0 - std::sqrt(sqr(r0) - sqr(yC)));
        sC = st(yC / (static_cast<ext>(r0) - hC));
    } else {
        // The model supplies the sphere-to-cubic joint y0 and c0..c2; c3 is chosen below by the
        // sign of e.
        const EyeModel m = buildEyeModel(e, 30.0, 14.0, r0);
        model.sphere = false;
        model.y0 = m.y0;
        model.c0 = m.c0;
        model.c1 = m.c1;
        model.c2 = m.c2;
        if (e > 0.1) {
            model.c3 = m.c3;
            // This case is e·sin30 ≥ √0.8, that is e ≥ about 1.79. The new c3 makes the cubic's
            // slope reach tan 30° at y1 = 2.5·r0.
            if (1.0L - sqr(e * sin30) <= 0.2) {
                // The conic has no normal at 30 degrees: the transition ends far out.
                const double y1 = st(5.0L * r0 * sin30);
                const ext span = static_cast<ext>(y1) - m.y0;
                model.c3 = st((tanOf(st(degToRad(30.0L))) - m.c1 - 2.0L * m.c2 * span) / (3.0L * span * span));
            }
        } else {
            // For oblate e, c3 makes the cubic's slope at yC equal mEnd (999 when H ≤ yC).
            // Example: r0=8, e=-0.5, yC=4 gives g=-2, H=16-√68≈7.754 and mEnd≈4/6.642≈0.602.
            const double g = st(static_cast<ext>(e) * yC);
            const double H = st(2.0L * r0 - std::sqrt(sqr(r0) + sqr(g)));
            const double mEnd = H <= yC ? 999.0 : st(yC / std::sqrt(sqr(H) - sqr(yC)));
            const double D = st(static_cast<ext>(yC) - m.y0);
            model.c3 = st((mEnd - m.c1 - 2.0L * m.c2 * D) / (3.0L * sqr(D)));
        }
        // Both branches leave hC and sC as the height and slope of the central piece at yC, and
        // the limbus quadratic starts from them.
        hC = model.height(yC);
        sC = model.slope(yC, hC);
    }

    // Pull the end of the central zone in until its slope fits below the line
    // from the limbus to the landing point.
    const double L = st((static_cast<ext>(hA) - hE) / (static_cast<ext>(yA) - yE) - 0.1L);
    // The zone end moves inward in 0.1 mm steps. It stops once the slope is no steeper than L (the
    // chord slope limbus→landing minus 0.1), or once yC falls below 2.1, or after the step limit.
    for (int n = 0; sC > L && yC >= 2.1 && n < kMaxCentralSteps; ++n) {
        yC = st(yC - 0.1L);
        hC = model.height(yC);
        sC = model.slope(yC, hC);
    }

    // Limbus: quadratic through (yC, hC) with slope sC that meets (yE, hE).
    const ext dq = static_cast<ext>(yE) - yC;
    // qa solves hC + sC·dq + qa·dq² = hE, and sE is the quadratic's slope at the limbus, which the
    // Hermite piece continues.
    const double qa = st((hE - hC - sC * dq) / (dq * dq));
    const double sE = st(sC + 2.0L * qa * dq);

    // Sclera: sphere of radius Rs through the landing point.
    const double root = st(std::sqrt(sqr(Rs) - sqr(yA)));
    // zS is the height of the scleral sphere's centre and sA is the sphere's slope at the landing
    // point.
    const double zS = st(static_cast<ext>(hA) + root);
    const double sA = st(yA / static_cast<ext>(root));

    // Hermite cubic from the limbus to the landing point.
    const ext w = static_cast<ext>(yA) - yE;
    const ext rise = static_cast<ext>(hA) - hE;
    // The coefficients make hE + sE·u + hp·u² + hq·u³ match height and slope at both ends: (hE,
    // sE) at u=0 and (hA, sA) at u=w.
    const double hp = st((3.0L * rise / w - 2.0L * sE - sA) / w);
    const double hq = st((sE + static_cast<ext>(sA) - 2.0L * rise / w) / (w * w));

    // The pieces are tested in order, so near a boundary the outer piece overwrites the inner one
    // within the small tolerances.
    int i = 0;
    for (; i < kProfileCols - 1; ++i) {
        const double y = st(0.1L * i);
        double h = 0;
        if (y < yC) h = model.height(y);
        if (yC - 0.0001L < y && y < yE) {
            const ext u = static_cast<ext>(y) - yC;
            h = st(hC + sC * u + qa * u * u);
        }
        if (yE - 0.001L < y && y < yA) {
            const ext u = static_cast<ext>(y) - yE;
            h = st(hE + sE * u + hp * u * u + hq * u * u * u);
        }
        // Past yA the lower cap of the sclera sphere is used; once y exceeds Rs the root is NaN.
        if (y > yA - 0.001L) h = st(zS - std::sqrt(sqr(Rs) - sqr(y)));
        if (std::isnan(h)) break;  // beyond the sclera sphere: the row ends here
        profileAt(out, k, i) = h;
        // The height that crosses 10 mm, or the column past 12 mm, is still stored; ++i makes the
        // -1 fill start after it.
        if (h > 10 || y > 12) {
            ++i;
            break;
        }
    }
    // Only columns up to kProfileCols-2 are filled, so the last column is never touched.
    for (; i < kProfileCols - 1; ++i) profileAt(out, k, i) = -1;
}

}  // namespace

// Axis in degrees; the boundary values 45, 135, 225 and 315 count as horizontal.
bool flatAxisHorizontal(double axis) { return axis <= 45 || axis >= 315 || (axis >= 135 && axis <= 225); }

double scleralRadiusOfLetter(const std::string& letter) {
    if (letter == "A") return 11.6;
    if (letter == "C") return 13.0;
    return 12.3;
}

TSkleraldaten scleralDataFromModel(const TRadSatz& c, const std::string& nameText, const std::string& eyeText) {
    TSkleraldaten s;
    // rf is the larger central radius and rs the smaller one; with equal radii both get the same
    // value.
    s.rf = c[rad::centralA] > c[rad::centralB] ? c[rad::centralA] : c[rad::centralB];
    s.rs = c[rad::centralA] > c[rad::centralB] ? c[rad::centralB] : c[rad::centralA];
    s.aflm = c[rad::flatAxis];
    const bool flatHorizontal = flatAxisHorizontal(s.aflm);

    // Example with iris 11.8: the limbus diameters are 11.3 and 11.0, the landing diameters 13.3
    // and 13.0, and the vertical corneal diameter 11.5.
    const double h = c[rad::iris];
    s.hhduh = h;
    s.hhduv = st(h - 0.3L);
    s.duLEh = st(h - 0.5L);
    s.duLEv = st(h - 0.8L);
    s.duLAh = st(h + 1.5L);
    s.duLAv = st(h + 1.2L);
    s.e1 = halfMeridianEccentricity(c, 0);
    s.e2 = halfMeridianEccentricity(c, 1);
    s.e3 = halfMeridianEccentricity(c, 2);
    s.e4 = halfMeridianEccentricity(c, 3);

    // P and O describe the horizontal meridian, R and Q the vertical one. Eccentricities are means
    // of opposite halves, floored at 0.2 for the sagitta model.
    const double P = flatHorizontal ? s.rf : s.rs;
    const double R = flatHorizontal ? s.rs : s.rf;
    double O = st((static_cast<ext>(s.e1) + s.e3) / 2.0L);
    double Q = st((static_cast<ext>(s.e2) + s.e4) / 2.0L);
    if (O <= 0.2) O = 0.2;
    if (Q <= 0.2) Q = 0.2;

    s.pfLEh = modelSag(s.duLEh, O, P);
    s.pfLEv = modelSag(s.duLEv, Q, R);
    s.hhpfh = modelSag(s.hhduh, O, P);
    s.pfLAh = modelSag(s.duLAh, O, P);
    // The landing sagitta may not exceed the corneal sagitta plus the chord difference, which is
    // 1.5 mm in both meridians.
    if (s.pfLAh > static_cast<ext>(s.hhpfh) + s.duLAh - s.hhduh) s.pfLAh = st(static_cast<ext>(s.hhpfh) + s.duLAh - s.hhduh);
    s.hhpfv = modelSag(s.hhduv, Q, R);
    s.pfLAv = modelSag(s.duLAv, Q, R);
    if (s.pfLAv > static_cast<ext>(s.hhpfv) + s.duLAv - s.hhduv) s.pfLAv = st(static_cast<ext>(s.hhpfv) + s.duLAv - s.hhduv);

    s.Name = nameText;
    s.vorname = eyeText;
    s.patpos = 1;

    // No scleral measurement reaches this workstation: every direction takes
    // the standard sclera.
    double ra[4] = {-1, -1, -1, -1};
    // All four entries start at -1, so every direction gets 12.3, which rounds to itself on the
    // 0.05 grid.
    if (ra[0] < 0) ra[0] = 12.3;
    if (ra[1] < 0) ra[1] = ra[0];
    if (ra[2] < 0) ra[2] = ra[0];
    if (ra[3] < 0) ra[3] = ra[1];
    for (double& r : ra) r = st(static_cast<ext>(pTrunc(r * 20.0L + 0.1L)) / 20.0L);
    s.ra1 = ra[0];
    s.ra2 = ra[1];
    s.ra3 = ra[2];
    s.ra4 = ra[3];
    // Below 12 gives A, above 12.7 gives C and the rest B; with 12.3 everywhere all four letters
    // are B, which scleralRadiusOfLetter maps back to 12.3.
    auto letter = [](double r) { return r < 12 ? std::string("A") : (r > 12.7 ? std::string("C") : std::string("B")); };
    s.csp0 = letter(s.ra1);
    s.csp90 = letter(s.ra2);
    s.csp180 = letter(s.ra3);
    s.csp270 = letter(s.ra4);
    return s;
}

void buildModelProfile(bool flatVertical, const TSkleraldaten& s, SagProfile& out) {
    for (int k = 0; k < kProfileRows; ++k) buildRow(k, flatVertical, s, out);
}

// Measured meridians are centred at index 100. Rows 0 and 1 read upward from it, rows 2 and 3
// downward. The flat meridian goes to rows 0 and 2 unless flatVertical, in which case it goes to
// rows 1 and 3.
void measuredToRows(bool flatVertical, const MeasuredProfile& measured, SagProfile& rows) {
    // Row k reads meridian `meridian[k]` in direction `dir[k]`.
    const int flatMeridian = flatVertical ? 1 : 0;
    const int meridian[4] = {flatMeridian, 1 - flatMeridian, flatMeridian, 1 - flatMeridian};
    const int dir[4] = {+1, +1, -1, -1};
    for (int k = 0; k < kProfileRows; ++k) {
        const MeasuredMeridian& m = measured[static_cast<std::size_t>(meridian[k])];
        profileAt(rows, k, 0) = 0;
        int i = 1;
        for (; i <= 100; ++i) {
            const double v = m[static_cast<std::size_t>(100 + dir[k] * i)];
            // Reading stops at the first value of -1 or below, or after 100 steps; the remaining
            // columns get -1.
            if (v <= -1) break;
            profileAt(rows, k, i) = v;
        }
        for (; i < kProfileCols - 1; ++i) profileAt(rows, k, i) = -1;
    }
}

// The first pass copies every entry above -0.5, column 0 included. Then j is the first column of
// each row that has no measured value.
void mergeMeasured(const SagProfile& rows, SagProfile& profile) {
    for (std::size_t n = 0; n < profile.size(); ++n)
        if (rows[n] > -0.5) profile[n] = rows[n];

    for (int k = 0; k < kProfileRows; ++k) {
        int j = 0;
        while (j < kProfileCols && profileAt(rows, k, j) > -0.5) ++j;
        // The correction needs two entries before the junction and one after it.
        if (j < 2 || j + 1 >= kProfileCols) continue;
        auto v = [&](int i) -> double& { return profileAt(profile, k, i); };
        // b is the mean of the neighbouring steps minus the step across the junction. Example:
        // heights 1.0, 1.1, 1.3, 1.4 give b = 0.1-0.2 = -0.1, so the tail becomes 1.2, 1.3.
        const double b = st(((static_cast<ext>(v(j - 1)) - v(j - 2)) + (static_cast<ext>(v(j + 1)) - v(j))) / 2.0L -
                            (static_cast<ext>(v(j)) - v(j - 1)));
        // Corrections smaller than about 0.002 are skipped. The shift runs to the first negative
        // entry, so the -1 markers are never moved.
        if (std::fabs(b) > 0.00199) {
            v(j) = st(static_cast<ext>(v(j)) + b);
            for (int i = j + 1; i < kProfileCols && v(i) >= 0; ++i) v(i) = st(static_cast<ext>(v(i)) + b);
        }
    }
}

}  // namespace orva::engine
