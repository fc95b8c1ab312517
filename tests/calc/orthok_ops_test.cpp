// The corneal profile and orthokeratology ops against the independent
// implementation in orthok_reference.h, over many generated corneas: values on
// a manufacturing grid must agree exactly, the others to 1e-9.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "calc_ops.h"
#include "orthok_reference.h"

using orva::calc::handleLine;
using orva::calc::json;
namespace eng = orva::engine;

namespace {

// Checks ok on every answer but still returns it, so a failed op reports the first 300 characters
// of its answer and the test goes on to show which field differs.
json call(const json& request) {
    const json a = json::parse(handleLine(request.dump()));
    EXPECT_EQ(a["ok"], true) << a.dump().substr(0, 300);
    return a;
}

// Leaf names compared exactly; every other number is compared within 1e-9. Array positions become
// leaves too, so a profile entry with path "12" always takes the tolerance.
const std::set<std::string> kGridFields = {"r0", "dg", "d0", "d1", "d2", "r2", "r3", "bb", "rb", "eps", "epsper",
                                           "asw", "dpt", "rfl", "rst", "r2st", "r3st", "eps3", "ovalzone",
                                           "zrkctyp", "kerazahl", "fi1", "aflm", "hhduh", "hhduv", "duLEh",
                                           "duLEv", "duLAh", "duLAv", "rf", "rs", "ra1", "ra2", "ra3", "ra4"};

// Compares two answers field by field; `where` names the case on failure.
void expectSame(const json& got, const json& want, const std::string& where, const std::string& path = "") {
    // Objects are checked one way: every key of want must exist in got, and keys present only in
    // got are ignored.
    if (want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            ASSERT_TRUE(got.contains(it.key())) << where << ": missing " << path << it.key();
            expectSame(got[it.key()], it.value(), where, path + it.key() + ".");
        }
        return;
    }
    if (want.is_array()) {
        // Arrays must match in length before their elements are compared position by position.
        ASSERT_TRUE(got.is_array() && got.size() == want.size()) << where << ": " << path;
        for (std::size_t i = 0; i < want.size(); ++i) expectSame(got[i], want[i], where, path + std::to_string(i) + ".");
        return;
    }
    if (want.is_number()) {
        // The path ends with ".", which is dropped; the leaf is the part after the last remaining
        // dot, so "lens.r0." is matched against the grid set as "r0".
        const std::string field = path.empty() ? path : path.substr(0, path.size() - 1);
        const std::string leaf = field.substr(field.rfind('.') == std::string::npos ? 0 : field.rfind('.') + 1);
        const double g = got.get<double>(), w = want.get<double>();
        if (kGridFields.count(leaf))
            EXPECT_EQ(g, w) << where << ": " << field;
        else
            EXPECT_NEAR(g, w, 1e-9) << where << ": " << field;
        return;
    }
    // Strings, booleans and null must be equal.
    EXPECT_EQ(got, want) << where << ": " << path;
}

// Maps the reference's scleral struct onto the op's key names; the caller adds the name, eye and
// patpos fields that the op echoes.
json scleralJson(const ref::Scleral& s) {
    json o{{"rf", s.rf},       {"rs", s.rs},       {"e1", s.e[0]},     {"e2", s.e[1]},     {"e3", s.e[2]},
           {"e4", s.e[3]},     {"hhduh", s.hhduh}, {"hhduv", s.hhduv}, {"duLEh", s.duLEh}, {"duLEv", s.duLEv},
           {"duLAh", s.duLAh}, {"duLAv", s.duLAv}, {"hhpfh", s.hhpfh}, {"hhpfv", s.hhpfv}, {"pfLEh", s.pfLEh},
           {"pfLEv", s.pfLEv}, {"pfLAh", s.pfLAh}, {"pfLAv", s.pfLAv}, {"aflm", s.aflm},   {"ra1", s.ra[0]},
           {"ra2", s.ra[1]},   {"ra3", s.ra[2]},   {"ra4", s.ra[3]},   {"csp0", s.csp[0]}, {"csp90", s.csp[1]},
           {"csp180", s.csp[2]}, {"csp270", s.csp[3]}};
    return o;
}

json lensJson(const eng::TScrolldaten& l) { return orva::calc::writeLens(l); }
json toricJson(const eng::ToricLensRecord& t) { return orva::calc::writeToric(t); }

// A fixed seed makes the run repeatable, and every draw advances the one engine, so the order of
// calls in checkCase decides each case. mt19937's sequence is fixed by the standard, but the
// distributions' outputs may differ between standard libraries.
struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // Values on the grids the keratometer and the fitter use.
    double grid(double a, double b, double step) { return std::round(uniform(a, b) / step) * step; }

    // Flat and steep radii land on a 0.01 grid, with the steep one up to 1.2 below the flat one,
    // and their order in slots 0 and 1 is swapped half the time.
    ref::Cornea cornea() {
        ref::Cornea c{};
        const double flat = grid(6.6, 9.0, 0.01), steep = flat - grid(0, 1.2, 0.01);
        const bool swap = chance(0.5);
        c[0] = swap ? steep : flat;
        c[1] = swap ? flat : steep;
        // Slots 2 to 5 follow slot k % 2, so even slots lie within 95% to 115% of c[0] and odd
        // slots within that range of c[1].
        for (int k = 2; k < 6; ++k) c[k] = grid(c[k % 2] * 0.95, c[k % 2] * 1.15, 0.01);
        c[6] = chance(0.1) ? 12.1 : grid(9.0, 14.0, 0.1);
        c[7] = -1;
        c[8] = grid(0, 359, 1);
        c[9] = -2;
        c[10] = -1;
        // Each of slots 11 to 14 is the value -11 with chance 0.4, otherwise a 0.01 grid value in
        // [-0.9, 1.1].
        for (int k = 11; k < 15; ++k) c[k] = chance(0.4) ? -11 : grid(-0.9, 1.1, 0.01);
        return c;
    }

    // Two measured meridians: a sphere near the cornea, ending at random points.
    std::array<std::array<double, 201>, 2> measured(const ref::Cornea& c) {
        std::array<std::array<double, 201>, 2> m;
        // One case in ten has no measurement at all: both rows hold -12 throughout.
        if (chance(0.1)) {
            for (auto& row : m) row.fill(-12);
            return m;
        }
        for (int mer = 0; mer < 2; ++mer) {
            auto& row = m[static_cast<std::size_t>(mer)];
            // Positions a direction does not reach keep -2.
            row.fill(-2.0);
            // Row 0 follows the larger corneal radius and row 1 the smaller, each moved by up to
            // 0.2.
            const double r = (mer == 0 ? std::max(c[0], c[1]) : std::min(c[0], c[1])) + uniform(-0.2, 0.2);
            const double offset = uniform(-0.04, 0.04);
            for (int dir : {1, -1}) {
                // The cap keeps x = 0.1·k at most r − 0.5, so the square root's argument stays
                // positive; since r is at least 5.2 the cap is at least 47, and pick(70) usually
                // decides the length.
                const int n = std::min(pick(70), static_cast<int>((r - 0.5) * 10));
                for (int k = 0; k <= n; ++k) {
                    const double x = 0.1 * k;
                    // Sphere sag at x, centred on index 100; the offset shifts every point but the
                    // centre, which both directions write as 0.
                    row[static_cast<std::size_t>(100 + dir * k)] = r - std::sqrt(r * r - x * x) + (k ? offset : 0);
                }
            }
        }
        return m;
    }
};

// One generated cornea through every op of the profile and the design.
void checkCase(Generator& g, int n) {
    const std::string where = "case " + std::to_string(n);
    const ref::Cornea c = g.cornea();
    const json cj = c;

    // Scleral data.
    const json sc = call({{"op", "scleralDataFromModel"}, {"cornea", cj}, {"name", "K1"}, {"eye", "R"}})["scleral"];
    // rs is kept mutable so the csp letters can be changed below to match the request.
    ref::Scleral rs = ref::scleral(c);
    json want = scleralJson(rs);
    // The op echoes the name into Name and the eye into vorname, and sets patpos 1.
    want["Name"] = "K1";
    want["vorname"] = "R";
    want["patpos"] = 1;
    expectSame(sc, want, where + " scleral");

    // Eye-model profile, now and then with another sclera.
    json scIn = sc;
    // In 30% of cases the four csp letters are replaced in both the op's input and the reference
    // struct, so both build the same model.
    if (g.chance(0.3)) {
        const char* letters[3] = {"A", "B", "C"};
        const char* keys[4] = {"csp0", "csp90", "csp180", "csp270"};
        for (int k = 0; k < 4; ++k) {
            rs.csp[k] = letters[g.pick(3)];
            scIn[keys[k]] = rs.csp[k];
        }
    }
    const bool flatVertical = g.chance(0.5);
    const json model = call({{"op", "buildModelProfile"}, {"flatVertical", flatVertical}, {"scleral", scIn}})["profile"];
    const ref::Profile refModel = ref::modelProfile(flatVertical, rs);
    expectSame(model, json(refModel), where + " model profile");

    // Measured rows and the merge.
    const auto measured = g.measured(c);
    const json rows = call({{"op", "measuredToRows"}, {"flatVertical", flatVertical}, {"measured", measured}})["profile"];
    const ref::Profile refRows = ref::measuredRows(flatVertical, measured);
    expectSame(rows, json(refRows), where + " rows");
    const json merged = call({{"op", "mergeMeasured"}, {"rows", rows}, {"profile", model}})["profile"];
    ref::Profile profile = ref::merge(refRows, refModel);
    expectSame(merged, json(profile), where + " merge");
    // Truncation comes after the merge check, so it affects only the design inputs: rows of 150
    // entries from the chosen end onward become -1 in each of the four blocks.
    if (g.chance(0.15)) {
        // A profile that ends early: the design falls back to the model.
        const int end = 20 + g.pick(40);
        for (int k = 0; k < 4; ++k)
            for (int i = end; i < 150; ++i) profile[static_cast<std::size_t>(k * 150 + i)] = -1;
    }
    // pj is built from the possibly truncated profile, so the op and the reference design from the
    // same data.
    const json pj = profile;

    // The spherical design from a fresh lens, then once more on its result.
    eng::TScrolldaten lens;
    lens.dpt = -0.25 * (1 + g.pick(18));
    lens.eps = g.chance(0.8) ? -1 : g.grid(-0.6, 0.8, 0.01);
    lens.epsper = g.chance(0.8) ? -1 : g.grid(0.0, 0.9, 0.05);
    const bool aspheric = g.chance(0.5);
    for (int pass = 0; pass < 2; ++pass) {
        const bool newDesign = pass == 0 || g.chance(0.3);
        const bool recompute = pass == 1 && g.chance(0.3);
        const bool keepR0 = pass == 1 && g.chance(0.3);
        // On pass 1, half the time r0 is moved by −0.5 to +0.5 in steps of 0.05, never below 5.0,
        // before both sides design again.
        if (pass == 1 && g.chance(0.5)) lens.r0 = std::max(5.0, lens.r0 + 0.05 * (g.pick(21) - 10));
        const json a = call({{"op", "orthoKDesign"}, {"cornea", cj}, {"lens", lensJson(lens)}, {"newDesign", newDesign},
                             {"profile", pj}, {"recomputeOnly", recompute}, {"asphericPeriphery", aspheric},
                             {"keepR0", keepR0}});
        const auto msgs = ref::design(c, lens, newDesign, profile, recompute, aspheric, keepR0);
        expectSame(a["lens"], lensJson(lens), where + " design pass " + std::to_string(pass));
        EXPECT_EQ(a["messages"], json(msgs)) << where;
    }

    // The toric design on that lens.
    eng::ToricLensRecord toric;
    toric.eps3 = g.chance(0.7) ? -1 : g.grid(0.0, 0.9, 0.1);
    for (int pass = 0; pass < 2; ++pass) {
        // The oval code is drawn from −1 to 3; the reference leaves its choice in code, which the
        // op's ovalCode must equal.
        int code = g.pick(5) - 1;
        const bool keepPeriphery = g.chance(0.4), recompute = pass == 1 && g.chance(0.4);
        const bool keepR0 = g.chance(0.4), newDesign = g.chance(0.2);
        const json a = call({{"op", "orthoKToricDesign"}, {"cornea", cj}, {"lens", lensJson(lens)},
                             {"toric", toricJson(toric)}, {"keepPeriphery", keepPeriphery}, {"profile", pj},
                             {"ovalCode", code}, {"recomputeOnly", recompute}, {"asphericPeriphery", aspheric},
                             {"keepR0", keepR0}, {"newDesign", newDesign}});
        // lens and toric carry over from pass 0, updated in place by the reference.
        const auto msgs = ref::toricDesign(c, lens, toric, keepPeriphery, profile, code, recompute, aspheric, keepR0,
                                           newDesign);
        const std::string w = where + " toric pass " + std::to_string(pass);
        expectSame(a["lens"], lensJson(lens), w);
        expectSame(a["toric"], toricJson(toric), w);
        EXPECT_EQ(a["ovalCode"], code) << w;
        EXPECT_EQ(a["messages"], json(msgs)) << w;
    }

    // The refits after the fitter moved d0 and d1.
    eng::TScrolldaten moved = lens;
    // d0 moves by −0.3 to +0.3 in steps of 0.1, never below 4.0; each refit works on a copy, so
    // moved stays the shared input.
    moved.d0 = std::max(4.0, moved.d0 + 0.1 * (g.pick(7) - 3));
    eng::ToricLensRecord movedToric = toric;
    json a = call({{"op", "refitR1AfterD0"}, {"lens", lensJson(moved)}});
    eng::TScrolldaten r = moved;
    ref::refitR1(r);
    expectSame(a["lens"], lensJson(r), where + " refitR1AfterD0");
    a = call({{"op", "refitR1stAfterD0"}, {"lens", lensJson(moved)}, {"toric", toricJson(movedToric)}});
    eng::ToricLensRecord rt = movedToric;
    r = moved;
    ref::refitR1st(r, rt);
    expectSame(a["lens"], lensJson(r), where + " refitR1stAfterD0");
    expectSame(a["toric"], toricJson(rt), where + " refitR1stAfterD0");

    // d1 moves only after the R1 refits, so refitRadiiToChord sees both moved chords.
    moved.d1 = moved.d1 + 0.1 * (g.pick(5) - 2);
    // The chord is −1, the designed d1, that d1 minus 0.2, or the moved d0, picked at random.
    const double chords[4] = {-1, lens.d1, lens.d1 - 0.2, moved.d0};
    const double chord = chords[g.pick(4)];
    const bool isToric = g.chance(0.5);
    a = call({{"op", "refitRadiiToChord"}, {"lens", lensJson(moved)}, {"toric", toricJson(movedToric)},
              {"isToric", isToric}, {"chord", chord}, {"profile", pj}, {"cornea", cj}});
    r = moved;
    rt = movedToric;
    ref::refitChord(r, rt, isToric, chord, profile, c);
    expectSame(a["lens"], lensJson(r), where + " refitRadiiToChord");
    expectSame(a["toric"], toricJson(rt), where + " refitRadiiToChord");
}

}  // namespace

TEST(OrthoKOps, MatchTheReferenceOverGeneratedCorneas) {
    // 300 cases from one seed.
    Generator g(20261213);
    for (int n = 0; n < 300; ++n) {
        checkCase(g, n);
        // Stops after the first failing case, since the later ones share the generator and would
        // only repeat the report.
        if (HasFailure()) break;  // one case's mismatches say enough
    }
}

TEST(OrthoKOps, SmallOpsAndTheirArguments) {
    // Only the first two corneal values are given; ref::Cornea's remaining entries are
    // value-initialized to zero.
    const json c = ref::Cornea{7.8, 7.6};
    // Compared with EXPECT_EQ, not a tolerance, since these answers lie on the design grid.
    EXPECT_EQ(call({{"op", "r0FromTarget"}, {"cornea", c}, {"dpt", -3.0}})["value"], 8.55);
    EXPECT_EQ(call({{"op", "r0ForMaxCorrection"}, {"cornea", c}})["value"], 8.9);
    EXPECT_EQ(call({{"op", "r1TooSteep"}, {"r0", 8.6}, {"r1", 6.0}, {"d1", 7.3}})["value"], true);
    EXPECT_EQ(call({{"op", "r1TooSteep"}, {"r0", 8.6}, {"r1", 7.0}, {"d1", 7.3}})["value"], false);

    // Missing records count as zeros; missing flags and mistyped records are errors.
    const char* bad[] = {
        R"({"op":"orthoKDesign","cornea":[7.8,7.6],"lens":{},"profile":[],"recomputeOnly":false,"asphericPeriphery":false,"keepR0":false})",
        R"({"op":"orthoKToricDesign","cornea":[7.8],"lens":{},"toric":{},"keepPeriphery":false,"profile":[],"ovalCode":"x","recomputeOnly":true,"asphericPeriphery":false,"keepR0":false,"newDesign":false})",
        R"({"op":"buildModelProfile","flatVertical":false,"scleral":[1,2]})",
        R"({"op":"buildModelProfile","flatVertical":false,"scleral":{"rf":"7.8"}})",
        R"({"op":"mergeMeasured","rows":[1,2,3]})",
        R"({"op":"measuredToRows","flatVertical":true,"measured":[[1,2],[3],[4]]})",
        R"({"op":"scleralDataFromModel","cornea":"7.8"})",
    };
    // Raw text goes straight to handleLine, which lets the cases include wrong JSON types that
    // json literals in the test could not easily express.
    for (const char* line : bad) EXPECT_EQ(json::parse(handleLine(line))["ok"], false) << line;

    // An empty lens object and an empty profile are accepted and still produce a messages array.
    const json answer = call({{"op", "orthoKDesign"}, {"cornea", c}, {"lens", json::object()}, {"newDesign", true},
                              {"profile", json::array()}, {"recomputeOnly", false}, {"asphericPeriphery", true},
                              {"keepR0", false}});
    EXPECT_TRUE(answer["messages"].is_array());

    // An absurd lens is calculated and answered, not walked through for ever.
    const json huge = call({{"op", "orthoKDesign"}, {"cornea", c},
                            {"lens", {{"r0", 1e12}, {"d0", 1e10}, {"d1", 8.1}, {"dg", 11.0}, {"eps", 0.4}}},
                            {"newDesign", false}, {"profile", json::array()}, {"recomputeOnly", false},
                            {"asphericPeriphery", true}, {"keepR0", true}});
    EXPECT_EQ(huge["messages"], json::array({"EXtx42"}));
    // Checks the earlier answer from the empty lens, whose designed dg must be 9.6.
    EXPECT_EQ(answer["lens"]["dg"], 9.6);
}
