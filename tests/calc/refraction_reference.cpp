/*
 * Recomputes the refraction, soft power and solvane power answers directly from a JSON request.
 * refractionCalc reads bref into a Rec, refuses zero radii, brings the spectacle refraction to
 * minus cylinder at the corneal plane and lets trialDecision choose the trial type. In mode 3 it
 * then runs finalLens on a powerless trial lens whose radii are copied from r0flHH and r0stHH.
 * Sums run in long double with cylinders as double-angle complex vectors, but every set rounds to
 * double, so each stored intermediate changes later results.
 */
#include "refraction_reference.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace orva::reference {

namespace {

using L = long double;
using C = std::complex<L>;
const L pi = std::acos(-1.0L);

const char* const kIntFields[] = {"typml", "typbest", "zuf"};
const char* const kRealFields[] = {
    "r0flHH", "r0stHH", "axisHH", "astigHH", "rflml", "rstml", "fflml", "fstml", "sphmel", "cylml", "inklml",
    "axisml", "sphue",  "cylue",  "axisue", "hsaue",  "stabue", "sph0",  "cyl0",  "sph0exakt", "sphe", "cyle",
    "axise",  "rrfl",   "rrst",   "ffle",   "fste",   "prise",  "radiuse", "rfle", "rste", "briml", "bribest"};

// The record as a map of stored values: every assignment rounds to double.
struct Rec {
    // Filled by readRec with all 33 listed names; set uses at(), so it throws on any other name.
    std::map<std::string, double> v;
    std::map<std::string, int> i;
    L operator[](const std::string& k) const { return v.at(k); }
    void set(const std::string& k, L x) { v.at(k) = static_cast<double>(x); }
    json toJson() const {
        json o = json::object();
        for (const auto& [k, x] : v) o[k] = x;
        for (const auto& [k, x] : i) o[k] = x;
        return o;
    }
};

// Afterwards every listed field exists: absent ones read as 0, and a present non-number makes get
// throw, failing the whole request.
Rec readRec(const json& req) {
    Rec r;
    const json& b = req.at("bref");
    for (const char* k : kRealFields) r.v[k] = b.contains(k) ? b[k].get<double>() : 0.0;
    for (const char* k : kIntFields) r.i[k] = b.contains(k) ? b[k].get<int>() : 0;
    return r;
}

enum { RS = 0, RT = 1, BT = 2, BTC = 3, BTX = 4, VP = 5, VPT = 6 };

bool tiny(L x) { return std::fabs(x) < 1e-6L; }
// Half away from zero on a step grid.
double onGrid(double x, double step) {
    // Example onGrid(-0.8958, 0.25): 3.58 + 0.5 floors to 4, giving -1.0; an exact half such as
    // 0.125 goes out to 0.25.
    const L n = std::floor(std::fabs(static_cast<L>(x)) / step + 0.5L);
    return static_cast<double>(std::copysign(n * step, static_cast<L>(x)));
}
L rad(L deg) { return deg * pi / 180; }
// A cylinder as a double-angle vector.
C cylVector(L power, L axisDeg) { return std::polar(power, 2 * rad(axisDeg)); }
// Axis of the double-angle direction, shifted by 90 into 0..180.
L axisOf(L x, L y) {
    // Example: (1, 0) gives theta 0 and axis 90; (-1, 0) gives theta pi, then 180, wrapped to 0.
    L theta = std::atan2(y, x);
    if (theta < 0) theta += 2 * pi;
    L a = theta * 90 / pi + 90;
    if (a >= 180) a -= 180;
    return a;
}
// Adds a quarter only outside -0.9..0.9: -2.0 becomes -1.75, while -0.5 stays.
double stepUp(double x) { return (x < -0.9 || x > 0.9) ? static_cast<double>(x + 0.25L) : x; }

bool trialDecision(Rec& r, double& residual) {
    // Zero for equal flat radii; an rrfl of 8.0 over an r0flHH of 7.8 gives about -1.08.
    const L tear = -0.336L * 1000 * (1 / r["r0flHH"] - 1 / r["rrfl"]);
    const double tearStored = static_cast<double>(tear);
    if (r["rrfl"] - r["rrst"] <= 0.09) {
        r.i["typbest"] = RS;
        const L k = (r.v["r0flHH"] != 0 && r.v["r0stHH"] != 0) ? 337.5L / r["r0flHH"] - 337.5L / r["r0stHH"] : -999;
        // Halving and then doubling cancel, so this is |cylVector(cyl0, axisue) - cylVector(k,
        // axisHH)|. With equal radii k is 0 and cyl0 -1 gives 1.0, which is at least 0.75 and
        // raises the confirm message.
        residual = static_cast<double>(2 * std::abs(cylVector(r["cyl0"], r["axisue"]) / L(2) -
                                                    cylVector(static_cast<double>(k), r["axisHH"]) / L(2)));
        r.set("sphe", stepUp(static_cast<double>(r["sph0"] - tearStored)));
        return residual >= 0.75;
    }
    // An axis within 60..120, or a spectacle cylinder larger than astigHH, gives RT; otherwise
    // BTC, whose flat and steep powers are filled in here. This branch never asks for
    // confirmation.
    const bool rt = (r["axisue"] >= 60 && r["axisue"] <= 120) || std::fabs(r.v["cyl0"]) > r.v["astigHH"];
    r.i["typbest"] = rt ? RT : BTC;
    r.set("sphe", stepUp(static_cast<double>(r["sph0"] - tearStored)));
    if (!rt) {
        r.set("cyle", -0.336L * 1000 * (1 / r["rrst"] - 1 / r["rrfl"]));
        r.set("ffle", r["sphe"]);
        r.set("fste", r["sphe"] + r["cyle"]);
    }
    return false;
}

void finalLens(Rec& r) {
    // Written as not greater than zero, so NaN also falls back to 1.4289.
    if (!(r.v["bribest"] > 0)) r.set("bribest", 1.4289L);
    const int trial = r.i["typml"];
    r.i["typbest"] = trial;
    // The plain sphere or VP results need both a trial cylinder no stronger than -0.1 and final
    // meridians within 0.09.
    const bool sphericalBack = r.v["cylml"] >= -0.1 && r["rrfl"] - r["rrst"] <= 0.09;
    if (sphericalBack) {
        if (r.v["cyl0"] >= -0.1 && trial == RS) {
            r.set("sphe", r["sphmel"] + r["sph0"] - 0.336L * 1000 * (1 / r["rrfl"] - 1 / r["rflml"]));
            r.set("ffle", r["sphe"]);
            return;
        }
        r.set("sphe", r["sphmel"] + r["sph0"] - 0.336L * 1000 * (1 / r["rrfl"] - 1 / r["rflml"]));
        r.set("cyle", 0);
        r.i["typbest"] = VP;
        if (r.v["cyl0"] < -0.1) {
            r.set("cyle", r["cyl0"]);
            L a = r["axisue"] - r["inklml"];
            r.set("axise", a);
            if (r.v["axise"] < 0) r.set("axise", r["axise"] + 180);
            r.i["typbest"] = VPT;
        }
        r.set("ffle", r["sphe"]);
        r.set("fste", r["sphe"] + r["cyle"]);
        return;
    }
    // Each term is computed in long double and rounded to double once; u is reused at the end to
    // split flat and steep powers.
    const double u = static_cast<double>((1.336L - r["bribest"]) * (1 / r["rrst"] - 1 / r["rrfl"]) * 1000);
    const double v =
        static_cast<double>((1.336L - r["briml"]) * (1 / r["rstml"] - 1 / r["rflml"]) * 1000 - u);
    const double w = static_cast<double>((1 - r["briml"]) * (1 / r["rstml"] - 1 / r["rflml"]) * 1000);
    const double t = static_cast<double>(-0.336L * (1 / r["rrfl"] - 1 / r["rflml"]) * 1000);
    double e = (trial == BT || trial == BTC) ? static_cast<double>(v + (r["fstml"] - r["fflml"] - w)) : v;
    double c = static_cast<double>(t + r["fflml"]);
    double d = 0;
    // A positive residual is transposed: its power moves into c, and it becomes negative at axis
    // 90.
    if (e > 0) {
        c = static_cast<double>(static_cast<L>(c) + e);
        e = -e;
        d = 90;
    }
    double b = static_cast<double>(r["axisue"] - r["inklml"]);
    if (b < 0) b = static_cast<double>(b + 180.0L);
    if (r.v["cyl0"] > 0) {
        r.set("sph0", r["sph0"] + r["cyl0"]);
        r.set("cyl0", -r["cyl0"]);
        b = static_cast<double>(b + 90.0L);
        if (b > 180) b = static_cast<double>(b - 180.0L);
    }
    bool keep = true;
    if (tiny(e)) {
        r.set("sphe", c + r["sph0"]);
        r.set("cyle", r["cyl0"]);
        r.set("axise", b);
    } else {
        // The two cylinders add as double-angle vectors. j is the combined magnitude, and the
        // sphere takes half of e + cyl0 + j.
        const C sum = cylVector(r["cyl0"], b) + cylVector(e, d);
        double h = static_cast<double>(sum.real());
        if (tiny(h)) h = 1e-6;
        const double vv = static_cast<double>(sum.imag());
        const double j = static_cast<double>(std::hypot(static_cast<L>(h), static_cast<L>(vv)));
        r.set("sphe", c + (e + r["cyl0"] + j) / 2 + r["sph0"]);
        r.set("cyle", -static_cast<L>(j));
        r.set("axise", axisOf(h, vv));
        if (r.v["axise"] > 175.5) r.set("axise", 0);
        // A cylinder weaker than 0.399 is dropped. Between 45 and 135 half of it goes into the
        // sphere and the axis becomes 90; otherwise the axis becomes 0.
        if (r.v["cyle"] > -0.399) {
            const L dropped = r["cyle"];
            keep = false;
            r.set("cyle", 0);
            if (r.v["axise"] > 45 && r.v["axise"] < 135) {
                r.set("sphe", r["sphe"] + dropped / 2);
                r.set("axise", 90);
            } else {
                r.set("axise", 0);
            }
        }
        if (tiny(r["cyle"]) || tiny(r["axise"] - 90)) keep = false;
        if (r.v["axise"] < 1) r.set("axise", 0);
    }
    if (keep) {
        // The double-angle distance is |cyle|*2*sin(|axis - f|). cyle -1 at 10 degrees gives 0.347
        // and snaps to 0; at 11 degrees it gives 0.382 and stays.
        const L f = (r.v["axise"] > 45 && r.v["axise"] < 135) ? 90 : 0;
        if (std::abs(cylVector(r["cyle"], r["axise"]) - cylVector(r["cyle"], f)) < 0.37) r.set("axise", f);
    }
    const bool at90 = tiny(r["axise"] - 90);
    if (tiny(r["axise"]) || at90) {
        // At 90 the type is BTC when cyle lies within 0.19 of u, else BT. A dropped cylinder turns
        // either into RT, and ffle becomes the bare sphere.
        r.i["typbest"] = (at90 && r["cyle"] > u - 0.19L && r["cyle"] < u + 0.19L) ? BTC : BT;
        r.set("ffle", at90 ? r["sphe"] + r["cyle"] : r["sphe"]);
        r.set("fste", at90 ? u + r["sphe"] : u + r["sphe"] + r["cyle"]);
        if (r.v["cyle"] > -0.399) {
            r.i["typbest"] = RT;
            r.set("ffle", r["sphe"]);
        }
        return;
    }
    r.i["typbest"] = BTX;
    // An oblique axis gives BTX: u at axis 0 crosses the cylinder, and the flat and steep powers
    // are set h apart around the mean.
    const C crossed = C(u, 0) + cylVector(r["cyle"], r["axise"]);
    double g = static_cast<double>(crossed.real());
    const double vv = static_cast<double>(crossed.imag());
    const double h = static_cast<double>(std::hypot(static_cast<L>(g), static_cast<L>(vv)));
    if (tiny(g)) g = 1e-5;
    r.set("axise", axisOf(g, vv));
    r.set("ffle", (h + u + r["cyle"]) / 2 + r["sphe"]);
    r.set("fste", r["ffle"] - h);
}

}  // namespace

json refractionCalc(const json& request) {
    Rec r = readRec(request);
    const int mode = request.at("mode").get<int>();
    json messages = json::array();
    // Returns the record exactly as read with only the radius message; astigHH and the powers stay
    // unset.
    for (const char* k : {"r0flHH", "r0stHH", "rrfl", "rrst"})
        if (r.v[k] == 0) return json{{"bref", r.toJson()}, {"messages", {"_ERR_RefractionRadius"}}};
    r.set("astigHH", (1 / r["r0stHH"] - 1 / r["r0flHH"]) * 337.5L);
    if (r.v["cylue"] > 0) {
        r.set("sphue", r["sphue"] + r["cylue"]);
        r.set("cylue", -r["cylue"]);
        r.set("axisue", r["axisue"] + 90);
        if (r.v["axisue"] >= 180) r.set("axisue", r["axisue"] - 180);
    }
    // -3 at hsa 12 becomes -3/1.036 = -2.896, while anything under 3 in magnitude is left as it
    // is.
    const auto cornealPlane = [&](double x) -> double {
        if (std::fabs(x) < 3) return x;
        return static_cast<double>(x / (1 - x * r["hsaue"] / 1000));
    };
    const double s = cornealPlane(r.v["sphue"]);
    const double m = cornealPlane(static_cast<double>(r["sphue"] + r["cylue"]));
    r.set("sph0exakt", s);
    r.set("sph0", onGrid(s, 0.25));
    // Taken from the unrounded powers: -2.896 - (-2) = -0.896, which rounds to -1.0.
    r.set("cyl0", onGrid(static_cast<double>(static_cast<L>(m) - s), 0.25));
    double residual = 0;
    if (trialDecision(r, residual)) messages.push_back("_CONFIRM_RestAstig");
    if (mode == 3) {
        r.i["typml"] = r.i["typbest"];
        for (const char* k : {"sphmel", "cylml", "fflml", "fstml"}) r.set(k, 0);
        r.set("briml", 1.336L);
        r.set("rflml", r["r0flHH"]);
        r.set("rstml", r["r0stHH"]);
        r.set("axisml", r["axisHH"]);
        finalLens(r);
    }
    return json{{"bref", r.toJson()}, {"messages", messages}};
}

json finalLensCalc(const json& request) {
    Rec r = readRec(request);
    finalLens(r);
    return json{{"bref", r.toJson()}};
}

namespace {

struct Plane {
    double s, c, f1, f2;
};

// Makes the cylinder minus, then converts each meridian above 0.1 in magnitude with 1/(1/x -
// hsa/1000). For example, 6.5 at hsa 12 becomes 7.05.
Plane cornealPlane(double s, double c, double hsa) {
    if (c > 0) {
        s = static_cast<double>(static_cast<L>(s) + c);
        c = -c;
    }
    const auto conv = [&](double x) -> double {
        return std::fabs(x) > 0.1 ? static_cast<double>(1 / (1 / static_cast<L>(x) - hsa / 1000.0L)) : x;
    };
    return {s, c, conv(s), conv(static_cast<double>(static_cast<L>(s) + c))};
}

double softAdd(double x) { return static_cast<double>(0.295L * std::exp(0.077L * x)); }

// Rows are scanned in order and the first with d <= upTo wins, so -8.4 lands in the -5.75 row.
// Visus below 0.99 selects poor, above 1.01 good, otherwise normal. 0 remains only for NaN or for
// d above 1e300.
int tolerance(double d, double visus) {
    struct Row { double upTo; int poor, normal, good; };
    static const std::vector<Row> rows = {
        {-5.75, 3, 2, 1}, {-4.75, 3, 2, 2}, {-3.75, 4, 3, 3}, {-2.75, 6, 5, 4}, {-1.75, 9, 7, 6}, {-1.25, 11, 10, 9},
        {1e300, 18, 14, 12}};
    for (const auto& row : rows)
        if (d <= row.upTo) return visus < 0.99 ? row.poor : (visus > 1.01 ? row.good : row.normal);
    return 0;
}

}  // namespace

json softLensPowerCalc(const json& q) {
    const bool visible = q.value("cylVisible", true);
    const Plane p = cornealPlane(q.at("sph").get<double>(), visible ? q.at("cyl").get<double>() : 0.0,
                                 q.at("hsa").get<double>());
    double f1 = p.f1, f2 = p.f2, pw = 0, z = 0, cyl = 0;
    if (q.contains("measuringLens") && !q["measuringLens"].is_null()) {
        const L ml = q["measuringLens"].get<double>();
        f1 = static_cast<double>(f1 + ml);
        f2 = static_cast<double>(f2 + ml);
    }
    // Trimmed and upper-cased, then matched by substring in branch order, so the first matching
    // branch wins.
    std::string type = q.at("type").get<std::string>();
    type.erase(0, type.find_first_not_of(" \t"));
    type.erase(type.find_last_not_of(" \t") + 1);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char ch) { return std::toupper(ch); });
    const auto has = [&](const char* s) { return type.find(s) != std::string::npos; };
    bool toric = false;
    if (has("-T")) {
        pw = f1;
        z = static_cast<double>(static_cast<L>(f2) - f1);
        cyl = z;
        toric = true;
    } else if (has("TARLO")) {
        pw = static_cast<double>(f1 + (static_cast<L>(f2) - f1) / 2);
    } else if (has("-DT") || has("-PT")) {
        f1 = static_cast<double>(f1 + static_cast<L>(softAdd(f1)));
        // The add for F2 comes from the uncorrected p.s + p.c rather than from F2, and F2 ends as
        // a cylinder relative to the new F1.
        f2 = static_cast<double>(f2 + static_cast<L>(softAdd(static_cast<double>(static_cast<L>(p.s) + p.c))) +
                                 0.0625L - f1);
        cyl = f2;
        toric = true;
    } else {
        f1 = static_cast<double>(f1 + static_cast<L>(softAdd(f1)) + (static_cast<L>(f2) - f1) / 2);
    }
    json messages = json::array();
    bool order = true;
    if (toric) {
        // Only toric answers are range-checked. T-WAVE-DT with cyl -9.5 ends near -8.42, below
        // -8.01, so ordering is disabled.
        const double lowest = has("-DT") ? -8.01 : -6.01;
        if (!(cyl >= lowest && cyl <= -0.36)) {
            order = false;
            messages.push_back("_ERR_OutOfRange");
        }
    }
    const double d = toric ? cyl : static_cast<double>(static_cast<L>(f2) - f1);
    return json{{"F1", f1}, {"F2", f2}, {"P", pw}, {"Z", z}, {"tolerance", tolerance(d, q.at("visus").get<double>())},
                {"orderEnabled", order}, {"messages", messages}};
}

json solvanePowerCalc(const json& q) {
    const Plane p = cornealPlane(q.at("sph").get<double>(), q.at("cyl").get<double>(), q.at("hsa").get<double>());
    // 6.5 at hsa 12 gives 7.05, which rounds to 7.0 on the 0.5 grid and is then clamped to 6 with
    // a message.
    double f1 = onGrid(p.f1, std::fabs(p.f1) > 6 ? 0.5 : 0.25);
    json messages = json::array();
    if (f1 > 6 || f1 < -12) {
        f1 = std::clamp(f1, -12.0, 6.0);
        messages.push_back("_ERR_OutOfRange");
    }
    return json{{"F1", f1}, {"F2", static_cast<double>(static_cast<L>(p.f2) - p.f1)}, {"messages", messages}};
}

std::string fixedText(double value, int decimals) {
    char buf[512];
    // 80 places hold every fractional digit of a double of magnitude at least 1, so rounding sees
    // the stored value: 2.675 is stored slightly below itself and gives 2.67.
    std::snprintf(buf, sizeof buf, "%.80f", std::fabs(value));  // the exact binary value in decimal
    std::string digits(buf);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    // Half up on the first dropped digit: 0.125 at 2 decimals sees '5' and gives 0.13.
    const bool up = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + frac.substr(0, static_cast<std::size_t>(decimals));
    if (up) {
        // The carry runs left through nines: 0.999 keeps 099, becomes 100 and prints 1.00; all
        // nines gain a leading 1.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    std::string out = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) out += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    // A result of all zeros drops the sign, so -0.001 at 2 decimals prints 0.00.
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + out;
}

}  // namespace orva::reference
