// orva-calc against the second implementation of the same rules, over many
// generated refractions and lenses: texts, types and grid values exactly,
// other numbers to 1e-9.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

#include "calc_ops.h"
#include "refraction_reference.h"

using orva::calc::handleLine;
using orva::calc::json;

namespace {

// Seeded mt19937, so each test replays the same cases. Every draw advances the one stream, so
// adding a draw changes all later cases. Braced initialiser lists evaluate their draws left to
// right.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}
    // A value on the grid step between lo and hi.
    double grid(double lo, double hi, double step) {
        // Both ends are included: grid(7.0, 8.6, 0.01) has n = 160, and pick 37 gives 7.37.
        // Rounding to 1e-6 removes the drift from multiplying the step.
        const int n = static_cast<int>(std::llround((hi - lo) / step));
        return std::round((lo + step * pick(0, n)) * 1e6) / 1e6;
    }
    // Inclusive on both ends, with a fresh distribution on each call.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool coin() { return pick(0, 1) == 1; }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    template <class T>
    const T& oneOf(const std::vector<T>& v) { return v[static_cast<std::size_t>(pick(0, static_cast<int>(v.size()) - 1))]; }

private:
    std::mt19937 rng_;
};

// Compares two answers field by field; `exact` names the numbers that must match bit for bit.
void expectSame(const json& want, const json& got, const std::set<std::string>& exact, const std::string& where,
                int& failures) {
    // After more than 20 failures further checks are skipped to keep the output short.
    if (failures > 20) return;
    if (want.is_object()) {
        ASSERT_TRUE(got.is_object()) << where;
        for (const auto& [k, v] : want.items()) {
            ASSERT_TRUE(got.contains(k)) << where << "." << k;
            // Floats not named in exact pass within 1e-9 relative, with a floor of 1; for a = 100
            // the allowance is 1e-7. A NaN on either side fails.
            if (v.is_number_float() && !exact.count(k)) {
                const double a = v.get<double>(), b = got[k].get<double>();
                if (!(std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)))) {
                    ++failures;
                    ADD_FAILURE() << where << "." << k << ": want " << a << " got " << b;
                }
            } else if (v.is_number()) {
                // Integers and exact-named floats must be equal as doubles.
                if (v.get<double>() != got[k].get<double>()) {
                    ++failures;
                    ADD_FAILURE() << where << "." << k << ": want " << v << " got " << got[k];
                }
            } else if (v.is_object()) {
                expectSame(v, got[k], exact, where + "." + k, failures);
            } else if (v != got[k]) {
                ++failures;
                ADD_FAILURE() << where << "." << k << ": want " << v.dump() << " got " << got[k].dump();
            }
        }
    }
}

json ask(const json& request) {
    // The request goes through handleLine as serialised text, and the reply is parsed back. A
    // reply that is not ok is reported, but it is still returned and compared.
    json a = json::parse(handleLine(request.dump()));
    EXPECT_EQ(a["ok"], true) << request.dump() << " -> " << a.dump();
    return a;
}

// Each test runs up to 4000 cases, and each loop also stops once more than 20 failures are
// counted.
constexpr int kCases = 4000;

json refraction(Generator& g) {
    const double flat = g.grid(7.0, 8.6, 0.01);
    // r0stHH never exceeds r0flHH, since 0 to 1.2 is subtracted and the result rounded to 0.01.
    json b = {{"r0flHH", flat}, {"r0stHH", std::round((flat - g.grid(0, 1.2, 0.01)) * 100) / 100},
              {"axisHH", g.pick(0, 179)}, {"sphue", g.grid(-14, 8, 0.25)}, {"cylue", g.grid(-6, 3, 0.25)},
              {"axisue", g.pick(0, 180)}, {"hsaue", g.grid(8, 16, 0.5)}, {"zuf", g.pick(0, 9)}};
    const double rrfl = std::round((flat + g.grid(-0.3, 0.4, 0.05)) * 100) / 100;
    b["rrfl"] = rrfl;
    // rrst never exceeds rrfl; 0 appears twice in the list, so an equal pair is drawn twice as
    // often.
    b["rrst"] = std::round((rrfl - g.oneOf<double>({0, 0, 0.05, 0.1, 0.2, 0.35, 0.5, 0.8})) * 100) / 100;
    // bribest is set only half the time, so requests without it are also compared.
    if (g.coin()) b["bribest"] = g.oneOf<double>({1.4289, 1.45, 1.47});
    return b;
}

}  // namespace

TEST(ReferenceComparison, RefractionCalcBothModes) {
    Generator g(20261213);
    int failures = 0;
    for (int i = 0; i < kCases && failures <= 20; ++i) {
        // Modes 2 and 3 are drawn equally.
        const json req = {{"op", "refractionCalc"}, {"mode", g.coin() ? 2 : 3}, {"bref", refraction(g)}};
        const json want = orva::reference::refractionCalc(req);
        const json got = ask(req);
        expectSame(want, got, {"sph0", "cyl0", "typbest", "typml"}, req.dump(), failures);
    }
}

TEST(ReferenceComparison, FinalLensFromATrialLens) {
    Generator g(4711);
    int failures = 0;
    for (int i = 0; i < kCases && failures <= 20; ++i) {
        const double rfl = g.grid(7.2, 8.4, 0.05);
        const double rst = std::round((rfl - g.oneOf<double>({0, 0.1, 0.2, 0.4, 0.6})) * 100) / 100;
        const double rrfl = std::round((rfl + g.grid(-0.2, 0.2, 0.05)) * 100) / 100;
        // rrst either keeps the trial lens's flat-steep difference or takes an independent one
        // from the list.
        const double rrst = g.coin() ? std::round((rrfl - (rfl - rst)) * 100) / 100
                                     : std::round((rrfl - g.oneOf<double>({0, 0.05, 0.1, 0.3, 0.5})) * 100) / 100;
        const json b = {{"typml", g.pick(0, 3)}, {"rflml", rfl}, {"rstml", rst}, {"fflml", g.grid(-8, 4, 0.25)},
                        {"fstml", g.grid(-10, 4, 0.25)}, {"sphmel", g.grid(-8, 4, 0.25)},
                        {"cylml", g.oneOf<double>({0, 0, -0.05, -0.5, -1.5})}, {"inklml", g.pick(0, 30)},
                        {"briml", g.oneOf<double>({1.4289, 1.45, 1.336})}, {"bribest", g.oneOf<double>({0, 1.4289, 1.47})},
                        {"sph0", g.grid(-6, 4, 0.25)}, {"cyl0", g.grid(-4, 2, 0.25)}, {"axisue", g.pick(0, 180)},
                        {"rrfl", rrfl}, {"rrst", rrst}};
        const json req = {{"op", "finalLensCalc"}, {"bref", b}};
        expectSame(orva::reference::finalLensCalc(req), ask(req), {"typbest"}, req.dump(), failures);
    }
}

TEST(ReferenceComparison, SoftLensPower) {
    Generator g(99);
    const std::vector<std::string> types = {
        "T-WAVE", "T-WAVE-DT", "T-WAVE-PT", "T-WAVE-SALO", "T-WAVE-SALO-DT", "nLUMIRA", "nLUMIRA-DT", "nLUMIRA-PT",
        "nLUMIRA-SALO", "nLUMIRA-SALO-DT", "FERIT", "FERIT-DT", "TARLO", "TARLO-SALO", "TARLO-TS", "TARLO-TS-SALO",
        "TARLO-T", "TARLO-T-SALO", " tarlo-t "};
    int failures = 0;
    for (int i = 0; i < kCases && failures <= 20; ++i) {
        // A quarter of the sph values are off-grid reals in [-0.3, 0.3); measuringLens is null
        // half the time.
        json req = {{"op", "softLensPowerCalc"}, {"type", g.oneOf(types)},
                    {"sph", g.pick(0, 3) == 0 ? g.real(-0.3, 0.3) : g.grid(-14, 8, 0.25)},
                    {"cyl", g.grid(-7, 2, 0.25)}, {"axis", g.pick(0, 180)},
                    {"visus", g.oneOf<double>({0.5, 0.8, 0.98, 0.99, 1.0, 1.01, 1.02, 1.25})},
                    {"hsa", g.grid(8, 16, 1)}, {"cylVisible", g.pick(0, 3) != 0},
                    {"measuringLens", g.coin() ? json(g.grid(-6, 3, 0.25)) : json(nullptr)}};
        expectSame(orva::reference::softLensPowerCalc(req), ask(req), {"tolerance"}, req.dump(), failures);

        const json sol = {{"op", "solvanePowerCalc"}, {"sph", g.grid(-16, 9, 0.25)}, {"cyl", g.grid(-3, 1, 0.25)},
                          {"axis", g.pick(0, 180)}, {"hsa", g.grid(8, 16, 1)}};
        // A solvane request is also compared on each iteration, drawn from the same stream.
        expectSame(orva::reference::solvanePowerCalc(sol), ask(sol), {"F1"}, sol.dump(), failures);
    }
}

TEST(ReferenceComparison, DescribeLensOverEveryPageAndChoice) {
    Generator g(1234);
    int failures = 0;
    for (int i = 0; i < kCases && failures <= 20; ++i) {
        const double r0 = g.grid(6.5, 8.6, 0.05);
        const double eps = g.grid(-0.4, 0.9, 0.1);
        const double dg = g.grid(8.8, 10.6, 0.05);
        // asw follows eps even in the one case in five where eps itself is sent as 0.
        json lens = {{"r0", r0}, {"eps", g.pick(0, 4) == 0 ? 0.0 : eps}, {"asw", static_cast<int>(std::lround(eps * 10))},
                     {"dg", dg}, {"d0", g.grid(6.5, 8.5, 0.1)}, {"d1", g.grid(7.5, 9.0, 0.1)}, {"d2", g.grid(8.0, 9.8, 0.1)},
                     {"r1", g.grid(7.5, 9.5, 0.05)}, {"r2", g.grid(8.0, 10.0, 0.05)}, {"r3", g.grid(8.5, 11.0, 0.05)},
                     {"bb", g.grid(0.2, 0.6, 0.1)}, {"rb", g.grid(9, 12, 0.25)},
                     {"epsper", g.coin() ? 0.0 : g.grid(-0.5, 0.8, 0.1)}};
        const double rfl = g.grid(6.8, 8.6, 0.05);
        const double teps = g.grid(-0.5, 0.9, 0.1);
        json toric = {{"rfl", rfl}, {"rst", std::round((rfl - g.grid(0, 1.5, 0.05)) * 100) / 100}, {"eps", teps},
                      {"eps2", g.grid(-0.5, 0.9, 0.1)}, {"eps3", g.grid(-0.5, 0.9, 0.1)}, {"eps4", g.grid(-0.5, 0.9, 0.1)},
                      {"asw1", static_cast<int>(std::lround(teps * 10))}, {"r1st", g.grid(7, 9, 0.05)},
                      {"r1fl", g.grid(7.5, 9.5, 0.05)}, {"r2fl", g.grid(8, 10, 0.05)}, {"r2st", g.grid(7.5, 9.5, 0.05)},
                      {"r3fl", g.grid(8.5, 11, 0.05)}, {"r3st", g.grid(8, 10.5, 0.05)}, {"dg", g.grid(8.8, 10.6, 0.05)},
                      {"d0", g.grid(6.5, 8.5, 0.1)}, {"d1", g.grid(7.5, 9.0, 0.1)}, {"d2", g.grid(8.0, 9.8, 0.1)},
                      {"ovalzone", g.oneOf<double>({0, 0.3, 0.5, 0.7, 1.0})}, {"lor1", g.grid(8, 13, 0.25)},
                      {"lor2", g.grid(8, 13, 0.25)}, {"lor3", g.grid(8, 13, 0.25)}, {"lor4", g.grid(8, 13, 0.25)},
                      {"axisCopy", g.grid(0, 180, 0.5)}};
        json rings = json::array();
        for (int r = 0; r < 3; ++r)
            rings.push_back({g.grid(7, 11, 0.05), g.grid(7, 11, 0.05), g.grid(7, 11, 0.05), g.grid(7, 11, 0.05)});
        toric["zr4Radii"] = rings;
        const json req = {{"op", "describeLens"}, {"page", g.pick(0, 8)}, {"lens", lens}, {"toric", toric},
                          {"fSelection", g.coin()}, {"kcVariantSuffix", g.oneOf<std::string>({"-N", "-F", "-I", ""})},
                          {"reverseWarning", g.pick(0, 3) == 0}, {"toricLens", g.coin()},
                          {"geometryType", g.pick(0, 2)}, {"subType", g.pick(0, 8)}, {"subType2", g.pick(0, 5)},
                          {"opticZoneIndex", g.pick(-1, 4)}, {"proType", g.pick(0, 1)}};
        // Wrapped in an object because expectSame only walks objects; the list itself is compared
        // whole with ==.
        const json want = {{"list", orva::reference::describeLens(req)}};
        expectSame(want, ask(req), {}, req.dump(), failures);
    }
}

TEST(ReferenceComparison, ReferenceTextRounding) {
    // Three decimals; 0.0625 gives "0.063", -0.0004 prints without a sign, and 9.9996 carries into
    // "10.000".
    EXPECT_EQ(orva::reference::fixedText(7.8, 3), "7.800");
    EXPECT_EQ(orva::reference::fixedText(-0.04, 3), "-0.040");
    EXPECT_EQ(orva::reference::fixedText(0.0625, 3), "0.063");
    EXPECT_EQ(orva::reference::fixedText(-0.0004, 3), "0.000");
    EXPECT_EQ(orva::reference::fixedText(9.9996, 3), "10.000");
}
