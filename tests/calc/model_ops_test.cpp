/*
 * Tests handleLine's one-line JSON protocol: each request is dumped to text, answered, and the
 * answer parsed back. The model ops must answer under the field names the tests read, with the
 * values shown, and empty profiles must give their sentinel answers. Malformed requests must come
 * back with ok false and a non-empty error rather than escaping as exceptions. The proposal ops
 * must return the designed lens or toric record together with the family that was used.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc_ops.h"

using orva::calc::handleLine;
using orva::calc::json;

namespace {
// Round-trips through text so every test also covers request parsing and answer serialization, as
// a line-based client would see them.
json call(const json& request) { return json::parse(handleLine(request.dump())); }
}  // namespace

TEST(ModelOps, AnswersWithTheContractNames) {
    json a = call({{"op", "modelSag"}, {"chord", 7.0}, {"e", 0.5}, {"r0", 7.8}});
    ASSERT_EQ(a["ok"], true);
    EXPECT_NEAR(a["value"].get<double>(), 0.82484583137239562, 1e-12);

    a = call({{"op", "buildEyeModel"}, {"e", 0.5}, {"outerAngle", 30}, {"innerAngle", 14}, {"r0", 7.8}});
    EXPECT_NEAR(a["y0"].get<double>(), 1.8869907856774082, 1e-14);
    EXPECT_NEAR(a["c0"].get<double>(), 0.2316933350472275, 1e-14);
    for (const char* k : {"y1", "c1", "c2", "c3"}) EXPECT_TRUE(a[k].is_number()) << k;

    json cornea = json::array({7.8, 7.7, 0, 0, 0, 0, 12, -1, 0, -2, -1, -0.2, 0.4, 0.5, 0.6});
    a = call({{"op", "meanEccentricity"}, {"cornea", cornea}});
    EXPECT_DOUBLE_EQ(a["value"].get<double>(), 0.375);
    a = call({{"op", "meridianEccentricities"}, {"cornea", cornea}});
    EXPECT_DOUBLE_EQ(a["flat"].get<double>(), 0.25);  // -0.2 and 0.5: half the prolate half
    EXPECT_DOUBLE_EQ(a["steep"].get<double>(), 0.5);

    a = call({{"op", "eccClassWide"}, {"e", 0.55}});
    EXPECT_TRUE(a["value"].is_number_integer());
    // The class must come back as a JSON integer, not a floating-point number, and 0.55 falls in
    // class -2.
    EXPECT_EQ(a["value"], -2);

    // A profile that is all zeros measures nothing.
    a = call({{"op", "profileRadius"}, {"profile", json::array()}, {"row", 0}, {"yOuter", 3.5}, {"yInner", 3.0}});
    // With an empty profile the ops answer sentinels: -1 for the radius, false for the steeper
    // test, and meridianRadiusAt works from its fallbackRadius and lens eccentricities instead.
    EXPECT_EQ(a["value"].get<double>(), -1);
    a = call({{"op", "steeperMeridianAt"}, {"profile", json::array()}, {"y", 3.0}});
    EXPECT_EQ(a["value"], false);
    a = call({{"op", "meridianRadiusAt"}, {"flat", true}, {"chord", 7.0}, {"profile", json::array()},
              {"lens", {{"epshh", 0.5}, {"epsper", 0.3}}}, {"fallbackRadius", 7.8}});
    EXPECT_DOUBLE_EQ(a["value"].get<double>(), 7.95);
}

// Each request has one defect: a missing targetSag, a row (4) that the op does not accept although
// row 0 is accepted, a cornea given as a string, and a width given as text.
TEST(ModelOps, RejectsBadArguments) {
    const json bad[] = {
        {{"op", "radiusForSag"}, {"startR0", 7.8}, {"chord", 8.6}, {"e", 0.5}},  // no targetSag
        {{"op", "profileRadius"}, {"profile", json::array()}, {"row", 4}, {"yOuter", 3.5}, {"yInner", 3.0}},
        {{"op", "meanEccentricity"}, {"cornea", "7.8"}},
        {{"op", "edgeLift"}, {"width", "wide"}, {"radius", 8.6}, {"chord", 9.6}, {"e", 0.5}, {"r0", 7.8}},
    };
    for (const json& q : bad) {
        const json a = call(q);
        EXPECT_EQ(a["ok"], false) << q.dump();
        EXPECT_FALSE(a["error"].get<std::string>().empty());
    }
}

TEST(ProposalOps, AnswerWithTheLensAndTheChosenFamily) {
    const json cornea = json::array({7.8, 7.7, 0, 0, 0, 0, 12, -1, 0, -2, -1, 0.1, 0.1, 0.1, 0.1});
    // family -1 leaves the choice to the op, which picks family 2 for this cornea.
    json a = call({{"op", "proposeSpherical"}, {"cornea", cornea}, {"lens", {{"dg", -3}}}, {"mode", 0},
                   {"wideClasses", false}, {"family", -1}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["family"], 2);
    EXPECT_DOUBLE_EQ(a["lens"]["r0"].get<double>(), 7.8);
    EXPECT_DOUBLE_EQ(a["lens"]["r2"].get<double>(), 8.6);
    EXPECT_EQ(a["lens"]["asw"], 4);

    a = call({{"op", "proposeToric"}, {"cornea", cornea}, {"toric", {{"dg", -3}, {"axisClass", 2}}}, {"type", 0},
              {"wideClasses", false}, {"family", 0}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["family"], 0);
    EXPECT_EQ(a["toric"]["axisClass"], 2);
    EXPECT_DOUBLE_EQ(a["toric"]["dg"].get<double>(), 9.2);
    // The steep radius must lie at least 0.3 below the flat one, allowing 1e-9 for rounding.
    EXPECT_LE(a["toric"]["rst"].get<double>(), a["toric"]["rfl"].get<double>() - 0.3 + 1e-9);

    // Mode 3 is refused with ok false.
    a = call({{"op", "proposeSpherical"}, {"cornea", cornea}, {"lens", {{"dg", -3}}}, {"mode", 3},
              {"wideClasses", false}, {"family", -1}});
    EXPECT_EQ(a["ok"], false);
}
