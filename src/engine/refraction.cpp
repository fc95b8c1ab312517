#include "engine/refraction.h"

#include <array>
#include <cmath>

#include "engine/arith.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

// Library functions on extended values; a double argument is widened first
// so the double overloads are never picked by accident.
ext cosE(ext x) { return std::cos(x); }
ext sinE(ext x) { return std::sin(x); }
ext sqrtE(ext x) { return std::sqrt(x); }
ext atanE(ext x) { return std::atan(x); }
ext absE(ext x) { return std::fabs(x); }

bool nearZero(ext x) { return absE(x) < 0.000001; }

// Angle of the double-angle vector (x, y) in [0, 2*pi), from arctan(y/x).
double doubleAngle(double x, double y) {
    double theta = st(atanE(static_cast<ext>(y) / x));
    if (x < 0) theta = st(theta - kPi);
    if (theta < 0) theta = st(theta + 2.0L * kPi);
    return theta;
}

}  // namespace

std::string_view designTypeName(int type) {
    static constexpr std::array<std::string_view, kDesignTypeCount> names = {
        "Rot.-symm.", "RT", "BT", "BTC", "BTX", "VP", "VPT"};
    if (type < 0 || type >= kDesignTypeCount) return {};
    return names[static_cast<std::size_t>(type)];
}

void vertexConvert(TBrefdaten& b) {
    double s = b.sphue;
    double m = st(static_cast<ext>(b.sphue) + b.cylue);
    // Below 3 dpt the vertex distance changes less than the 0.25 grid shows.
    if (std::fabs(s) >= 3.0) s = st(s / (1.0L - static_cast<ext>(s) * b.hsaue * 0.001L));
    if (std::fabs(m) >= 3.0) m = st(m / (1.0L - static_cast<ext>(m) * b.hsaue * 0.001L));
    b.sph0exakt = s;
    b.sph0 = roundToStep(0.25, s);
    b.cyl0 = roundToStep(0.25, st(static_cast<ext>(m) - s));
}

void cornealAstigmatism(TBrefdaten& b) {
    b.astigHH = st((1.0L / b.r0stHH - 1.0L / b.r0flHH) * 0.3375L * 1000.0L);
}

void toMinusCylinder(TBrefdaten& b) {
    if (b.cylue > 0) {
        b.sphue = st(static_cast<ext>(b.sphue) + b.cylue);
        b.cylue = -b.cylue;
        b.axisue = st(b.axisue + 90.0L);
        if (b.axisue >= 180) b.axisue = st(b.axisue - 180.0L);
    }
}

double powerStepUp(double x) {
    if (x < -0.9 || x > 0.9) return st(x + 0.25L);
    return x;
}

ResidualAstigmatism trialLensDecision(TBrefdaten& b) {
    ResidualAstigmatism info;
    // Tear lens between the flat lens radius and the flat cornea.
    const double tear = st(-0.336L * (1.0L / b.r0flHH - 1.0L / b.rrfl) * 1000.0L);
    if (static_cast<ext>(b.rrfl) - b.rrst <= 0.09) {
        b.typbest = DesignType::rotSymm;
        // A spherical back surface leaves the difference between the
        // refraction cylinder and the corneal astigmatism uncorrected.
        const double a = st(degToRad(2.0L * b.axisue));
        const double bAngle = st(degToRad(2.0L * b.axisHH));
        double k = -999;
        if (b.r0flHH != 0 && b.r0stHH != 0) k = st(337.5L / b.r0flHH - 337.5L / b.r0stHH);
        const double x = st(cosE(a) * b.cyl0 / 2.0L - cosE(bAngle) * k / 2.0L);
        const double y = st(sinE(a) * b.cyl0 / 2.0L - sinE(bAngle) * k / 2.0L);
        const double r = st(absE(2.0L * sqrtE(sqr(x) + sqr(y))));
        info.value = r;
        info.shown = r >= 0.75;
        b.sphe = st(static_cast<ext>(b.sph0) - tear);
        b.sphe = powerStepUp(b.sphe);
        return info;
    }
    b.typbest = DesignType::BTC;
    if ((b.axisue >= 60 && b.axisue <= 120) || std::fabs(b.cyl0) > b.astigHH) b.typbest = DesignType::RT;
    b.sphe = st(static_cast<ext>(b.sph0) - tear);
    b.sphe = powerStepUp(b.sphe);
    if (b.typbest == DesignType::BTC) {
        const double c = st((1.0L / b.rrst - 1.0L / b.rrfl) * -0.4289L * 1000.0L);
        const double d = st((1.0L / b.rrst - 1.0L / b.rrfl) * -0.0929L * 1000.0L);
        b.cyle = st(static_cast<ext>(c) - d);
        b.ffle = b.sphe;
        b.fste = st(static_cast<ext>(b.sphe) + b.cyle);
    }
    return info;
}

void finalLensCalc(TBrefdaten& b) {
    if (!(b.bribest > 0)) b.bribest = kDefaultLensIndex;
    b.typbest = b.typml;
    const bool spherical = b.cylml >= -0.1 && static_cast<ext>(b.rrfl) - b.rrst <= 0.09;

    if (spherical && b.cyl0 >= -0.1 && b.typml == DesignType::rotSymm) {
        // The tear lens changes with the radius even here: in final-lens mode
        // the "trial lens" is the cornea, which is seldom the ordered radius.
        b.sphe = st(static_cast<ext>(b.sphmel) + b.sph0 - 0.336L * (1.0L / b.rrfl - 1.0L / b.rflml) * 1000.0L);
        b.ffle = b.sphe;
        b.typbest = DesignType::rotSymm;
        return;
    }
    if (spherical) {
        b.sphe = st(static_cast<ext>(b.sphmel) + b.sph0 - 0.336L * (1.0L / b.rrfl - 1.0L / b.rflml) * 1000.0L);
        b.cyle = 0;
        b.typbest = DesignType::VP;
        if (b.cyl0 < -0.1) {
            b.cyle = b.cyl0;
            b.axise = st(static_cast<ext>(b.axisue) - b.inklml);
            if (b.axise < 0) b.axise = st(b.axise + 180.0L);
            b.typbest = DesignType::VPT;
        }
        b.ffle = b.sphe;
        b.fste = st(static_cast<ext>(b.sphe) + b.cyle);
        return;
    }

    // Toric back surface.
    const double u = st((1.336L - b.bribest) * (1.0L / b.rrst - 1.0L / b.rrfl) * 1000.0L);
    const double v = st((1.336L - b.briml) * (1.0L / b.rstml - 1.0L / b.rflml) * 1000.0L - u);
    const double w = st((1.0L - b.briml) * (1.0L / b.rstml - 1.0L / b.rflml) * 1000.0L);
    const double t = st(-0.336L * (1.0L / b.rrfl - 1.0L / b.rflml) * 1000.0L);

    // Cylinder the lens itself brings in, at axis d, with its sphere c.
    double e = v;
    if (b.typml == DesignType::BT || b.typml == DesignType::BTC)
        e = st(v + (static_cast<ext>(b.fstml) - b.fflml - w));
    double c = st(static_cast<ext>(t) + b.fflml);
    double d = 0;
    if (e > 0) {
        c = st(static_cast<ext>(c) + e);
        e = -e;
        d = 90;
    }

    double axisB = st(static_cast<ext>(b.axisue) - b.inklml);
    if (axisB < 0) axisB = st(axisB + 180.0L);
    if (b.cyl0 > 0) {
        b.sph0 = st(static_cast<ext>(b.sph0) + b.cyl0);
        b.cyl0 = -b.cyl0;
        axisB = st(axisB + 90.0L);
        if (axisB > 180) axisB = st(axisB - 180.0L);
    }

    bool keep = true;
    if (nearZero(e)) {
        b.sphe = st(static_cast<ext>(c) + b.sph0);
        b.cyle = b.cyl0;
        b.axise = axisB;
    } else {
        // Sum of the cylinders cyl0 at axisB and e at d, in double-angle space.
        double h = st(cosE(degToRad(2.0L * axisB)) * b.cyl0 + cosE(degToRad(2.0L * d)) * e);
        if (nearZero(h)) h = 0.000001;
        const double vv = st(sinE(degToRad(2.0L * axisB)) * b.cyl0 + sinE(degToRad(2.0L * d)) * e);
        const double j = st(sqrtE(sqr(h) + sqr(vv)));
        const double theta = doubleAngle(h, vv);
        b.sphe = st(static_cast<ext>(c) + (static_cast<ext>(e) + b.cyl0 + j) / 2.0L + b.sph0);
        b.cyle = -j;
        b.axise = st(theta / (2.0L * kPi) * 180.0L + 90.0L);
        if (b.axise >= 180) b.axise = st(b.axise - 180.0L);
        if (b.axise > 175.5) b.axise = 0;
        if (b.cyle > -0.399) {
            // Too small to make: drop it, at a near-vertical axis into the sphere.
            const double dropped = b.cyle;
            keep = false;
            b.cyle = 0;
            if (b.axise > 45 && b.axise < 135) {
                b.sphe = st(b.sphe + dropped / 2.0L);
                b.axise = 90;
            } else {
                b.axise = 0;
            }
        }
        if (nearZero(b.cyle) || nearZero(b.axise - 90.0L)) keep = false;
        if (b.axise < 1) b.axise = 0;
    }

    if (keep) {
        // An axis close enough to the main meridian is made on it.
        const double f = (b.axise > 45 && b.axise < 135) ? 90 : 0;
        const ext dx = b.cyle * cosE(degToRad(2.0L * b.axise)) - b.cyle * cosE(degToRad(2.0L * f));
        const ext dy = b.cyle * sinE(degToRad(2.0L * b.axise)) - b.cyle * sinE(degToRad(2.0L * f));
        if (sqrtE(sqr(dx) + sqr(dy)) < 0.37) b.axise = f;
    }

    const bool at90 = nearZero(b.axise - 90.0L);
    if (nearZero(b.axise) || at90) {
        b.typbest = DesignType::BT;
        if (b.cyle > static_cast<ext>(u) - 0.19 && b.cyle < static_cast<ext>(u) + 0.19 && at90)
            b.typbest = DesignType::BTC;
        if (at90) {
            b.ffle = st(static_cast<ext>(b.sphe) + b.cyle);
            b.fste = st(static_cast<ext>(u) + b.sphe);
        } else {
            b.ffle = b.sphe;
            b.fste = st(static_cast<ext>(u) + b.sphe + b.cyle);
        }
        if (b.cyle > -0.399) {
            b.typbest = DesignType::RT;
            b.ffle = b.sphe;
        }
        return;
    }

    // Oblique axis: the back-surface cylinder and the residual cylinder cross.
    b.typbest = DesignType::BTX;
    double g = st(u + cosE(degToRad(2.0L * b.axise)) * b.cyle);
    const double vv = st(sinE(degToRad(2.0L * b.axise)) * b.cyle);
    const double h = st(sqrtE(sqr(g) + sqr(vv)));
    if (nearZero(g)) g = 0.00001;
    const double theta = doubleAngle(g, vv);
    b.axise = st(theta / (2.0L * kPi) * 180.0L + 90.0L);
    if (b.axise >= 180) b.axise = st(b.axise - 180.0L);
    b.ffle = st((static_cast<ext>(h) + u + b.cyle) / 2.0L + b.sphe);
    b.fste = st(static_cast<ext>(b.ffle) - h);
}

RefractionOutcome refractionCalc(int mode, TBrefdaten& b) {
    RefractionOutcome out;
    if (mode != 2 && mode != 3) {
        out.ok = false;
        return out;
    }
    // Every formula divides by these radii; missing ones come as negative
    // sentinels and are computed through, a zero would give no number at all.
    if (b.r0flHH == 0 || b.r0stHH == 0 || b.rrfl == 0 || b.rrst == 0) {
        out.ok = false;
        out.messages.push_back({std::string(kRefractionRadiusId), std::string(kRefractionRadiusGerman)});
        return out;
    }
    cornealAstigmatism(b);
    toMinusCylinder(b);
    vertexConvert(b);
    out.residual = trialLensDecision(b);
    if (out.residual.shown)
        out.messages.push_back({std::string(kResidualAstigId), residualAstigText(out.residual.value, ',')});
    if (mode == 3) {
        // The cornea itself is the worn trial lens.
        b.typml = b.typbest;
        b.sphmel = 0;
        b.cylml = 0;
        b.fflml = 0;
        b.fstml = 0;
        b.briml = 1.336;
        b.rflml = b.r0flHH;
        b.rstml = b.r0stHH;
        b.axisml = b.axisHH;
        finalLensCalc(b);
    }
    return out;
}

std::string residualAstigText(double value, char separator) {
    std::string text(kResidualAstigGerman);
    const auto pos = text.find("%f");
    text.replace(pos, 2, formatFixed(value, 15, 2, separator));
    return text;
}

}  // namespace orva::engine
