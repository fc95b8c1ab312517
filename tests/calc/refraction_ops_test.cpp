/*
 * Sends refraction requests through handleLine as JSON text and checks what comes back. A
 * refractionCalc record returns whole, together with its message ids. Malformed requests return ok
 * false with a non-empty error. The soft and solvane power calculations report out-of-range powers
 * as messages rather than failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc_ops.h"

using orva::calc::handleLine;
using orva::calc::json;

namespace {
// Dumps the request, passes the text through handleLine and parses the reply, so every assertion
// sees exactly the JSON a caller would receive.
json ask(const json& request) { return json::parse(handleLine(request.dump())); }
}  // namespace

TEST(RefractionOps, RecordInRecordOutWithMessages) {
    const json bref = {{"r0flHH", 7.8}, {"r0stHH", 7.8}, {"rrfl", 7.8}, {"rrst", 7.8},
                       {"sphue", -2.0}, {"cylue", -1.0}, {"axisue", 180}, {"hsaue", 12}, {"zuf", 3}};
    // Expected values traced: sphue -2 stays -2 because it is under 3 in magnitude, and -3 becomes
    // -3/1.036 = -2.896, so cyl0 rounds to -1.0. Equal radii add no tear power, the residual is
    // 1.0, and -2 steps up to -1.75.
    json a = ask({{"op", "refractionCalc"}, {"mode", 2}, {"bref", bref}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    // 36 is 33 real and 3 integer fields, so fields absent from the request come back too.
    EXPECT_EQ(a["bref"].size(), 36u);
    EXPECT_EQ(a["bref"]["zuf"], 3);
    EXPECT_EQ(a["bref"]["sphe"].get<double>(), -1.75);
    EXPECT_EQ(a["messages"], json::array({"_CONFIRM_RestAstig"}));
    EXPECT_DOUBLE_EQ(a["residualAstig"].get<double>(), 1.0);

    a = ask({{"op", "trialLensDecision"}, {"bref", {{"r0flHH", 7.8}, {"r0stHH", 7.8}, {"rrfl", 7.8}, {"rrst", 7.8}, {"sph0", -1}}}});
    EXPECT_EQ(a["messages"], json::array());
    EXPECT_EQ(a["bref"]["sphe"].get<double>(), -0.75);

    a = ask({{"op", "powerStepUp"}, {"x", 1.0}});
    EXPECT_EQ(a["value"].get<double>(), 1.25);

    // The calculation refuses a zero radius through its message, the record stays.
    json zero = bref;
    zero["rrst"] = 0;
    a = ask({{"op", "refractionCalc"}, {"mode", 3}, {"bref", zero}});
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["messages"], json::array({"_ERR_RefractionRadius"}));
    // Nothing is computed before the radius check, so sphe keeps the 0 that an absent field reads
    // as.
    EXPECT_EQ(a["bref"]["sphe"].get<double>(), 0.0);
}

TEST(RefractionOps, BadRequests) {
    const json cases[] = {
        {{"op", "refractionCalc"}, {"mode", 1}, {"bref", json::object()}},
        {{"op", "refractionCalc"}, {"mode", 2}},
        {{"op", "vertexConvert"}, {"bref", {{"sphue", "-3"}}}},
        {{"op", "cornealAstigmatism"}, {"bref", json::object()}},  // radii 0: no number to answer
        {{"op", "softLensPowerCalc"}, {"sph", -1}, {"cyl", 0}, {"axis", 0}, {"visus", 1}, {"hsa", 12}},
        {{"op", "solvanePowerCalc"}, {"sph", -1}, {"cyl", 0}, {"axis", 0}},
    };
    for (const auto& c : cases) {
        const json a = ask(c);
        EXPECT_EQ(a["ok"], false) << c.dump();
        EXPECT_FALSE(a["error"].get<std::string>().empty());
    }
}

TEST(RefractionOps, SoftPowerAnswers) {
    json a = ask({{"op", "softLensPowerCalc"}, {"type", "T-WAVE-DT"}, {"sph", -1.0}, {"cyl", -9.5}, {"axis", 10},
                  {"visus", 1.0}, {"hsa", 12}, {"cylVisible", true}, {"measuringLens", nullptr}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["orderEnabled"], false);
    EXPECT_EQ(a["messages"], json::array({"_ERR_OutOfRange"}));
    EXPECT_TRUE(a["tolerance"].is_number_integer());
    for (const char* k : {"F1", "F2", "P", "Z"}) EXPECT_TRUE(a[k].is_number()) << k;

    a = ask({{"op", "solvanePowerCalc"}, {"sph", 6.5}, {"cyl", 0}, {"axis", 0}, {"hsa", 12}});
    EXPECT_EQ(a["F1"].get<double>(), 6.0);
    EXPECT_EQ(a["messages"], json::array({"_ERR_OutOfRange"}));
}
