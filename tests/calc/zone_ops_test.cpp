/*
 * Runs the zone-table, default, keratoconus and four-zone operations through handleLine and pins
 * selected output values. Each operation answers under the key of the record it was sent, lens or
 * toric, and returns the whole record with its zone fields filled in. The final case lists
 * malformed requests, each of which must return ok false with a non-empty error rather than a
 * partial answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc_ops.h"

using orva::calc::handleLine;
using orva::calc::json;

namespace {
json call(const json& request) { return json::parse(handleLine(request.dump())); }
}  // namespace

TEST(ZoneOps, EitherRecordAnswersUnderItsOwnKey) {
    json a = call({{"op", "zoneTableA"}, {"lens", {{"dg", 9.6}, {"r0", 7.8}}}});
    ASSERT_EQ(a["ok"], true);
    EXPECT_EQ(a["lens"]["d0"].get<double>(), 8.4);
    EXPECT_EQ(a["lens"]["r0"].get<double>(), 7.8);  // the whole record comes back
    EXPECT_FALSE(a.contains("toric"));

    // Sent only a toric record, the same table answers under toric and adds three zr4Radii rows.
    a = call({{"op", "zoneTableA"}, {"toric", {{"dg", 9.6}}}});
    ASSERT_EQ(a["ok"], true);
    EXPECT_EQ(a["toric"]["d0"].get<double>(), 8.4);
    EXPECT_EQ(a["toric"]["zr4Radii"].size(), 3u);

    a = call({{"op", "reverseZoneDefaults"}, {"lens", {{"dg", 10.6}}}, {"mode", 2}});
    EXPECT_DOUBLE_EQ(a["lens"]["d2"].get<double>(), 9.3);
    // A step of -0.1 takes d0 from 8.6 to 8.5.
    a = call({{"op", "shrinkZones"}, {"toric", {{"dg", 9.3}, {"d0", 8.6}, {"d1", 8.6}, {"d2", 8.6}}}, {"step", -0.1}});
    EXPECT_DOUBLE_EQ(a["toric"]["d0"].get<double>(), 8.5);
    a = call({{"op", "kovaZoneDefaults"}, {"lens", {{"dg", 9.6}, {"r0", 7.8}}}, {"variantF", true}});
    EXPECT_EQ(a["lens"]["eps"].get<double>(), 0.45);
    // takeDiameter copies the toric dg of 10.6 onto the spherical lens.
    a = call({{"op", "zrToricFromSpherical"}, {"lens", {{"dg", 9.6}, {"r0", 7.8}}}, {"toric", {{"dg", 10.6}, {"rfl", 7.7}}},
              {"takeDiameter", true}});
    EXPECT_EQ(a["lens"]["dg"].get<double>(), 10.6);
    EXPECT_DOUBLE_EQ(a["toric"]["d0"].get<double>(), 9.0);

    a = call({{"op", "toricAdvice"}, {"cornea", {7.9, 7.5, 0, 0, 0, 0, 12, -1, 90, -2}}});
    EXPECT_EQ(a["value"], 2);
    a = call({{"op", "horizontalFlatAxis"}, {"axis", 180}});
    EXPECT_EQ(a["value"], true);
    a = call({{"op", "isVariantF"}, {"e", 0.5}});
    EXPECT_EQ(a["value"], false);
}

TEST(ZoneOps, KeratoconusOpsUseTheContractNames) {
    // Every coefficient must come back as a number under exactly these names.
    json a = call({{"op", "buildConeModel"}, {"withCone", true}, {"e", 0.5}, {"r0", 7.8}});
    ASSERT_EQ(a["ok"], true);
    for (const char* k : {"y0", "c0", "c1", "c2", "c3", "y2", "k2"}) EXPECT_TRUE(a[k].is_number()) << k;
    EXPECT_NEAR(a["y2"].get<double>(), 3.665984023520611, 1e-9);

    a = call({{"op", "coneSag"}, {"withCone", false}, {"chord", 7.0}, {"e", 0.5}, {"r0", 7.8}});
    EXPECT_NEAR(a["value"].get<double>(), 0.8271524032208896, 1e-12);
    a = call({{"op", "coneRadiusForSag"}, {"withCone", false}, {"startR0", 12.0}, {"chord", 8.6}, {"e", 0.6},
              {"targetSag", 1.0}});
    // Starting at startR0 12.0, the radius for a sag of 1.0 on chord 8.6 must be 12.01 to within
    // 1e-12.
    EXPECT_NEAR(a["value"].get<double>(), 12.01, 1e-12);

    // Fifteen numbers, the same count and tail as kCornea in the tear-layer tests, shared by the
    // keratoconus and four-zone proposals below.
    const json cornea = {6.40, 5.85, 6.90, 6.30, 7.10, 6.20, 11.5, -1, 100, -2, -1, -11, -11, -11, -11};
    a = call({{"op", "proposeKeratoconus"}, {"withCone", true}, {"cornea", cornea},
              {"lens", {{"dg", 9.2}, {"epshh", 0.7545457312719066}}}, {"keepEps", false}});
    // With keepEps false this cornea and dg 9.2 give r0 6.2 and asw 9.
    EXPECT_DOUBLE_EQ(a["lens"]["r0"].get<double>(), 6.2);
    EXPECT_EQ(a["lens"]["asw"], 9);

    a = call({{"op", "kcZoneSetup"}, {"lens", {{"r0", 6.5}, {"dg", 9.2}}}, {"setR3", true}});
    EXPECT_DOUBLE_EQ(a["lens"]["d0"].get<double>(), 6.2);
    a = call({{"op", "kcToricZones"}, {"zoneType", 3}, {"toric", {{"rfl", 6.5}, {"rst", 6.0}, {"dg", 9.2}}}, {"ovalCode", 0}});
    // zoneType 3 with ovalCode 0 must give r3fl 9.2 and r1st 6.729 from rfl 6.5 and rst 6.0.
    EXPECT_DOUBLE_EQ(a["toric"]["r3fl"].get<double>(), 9.2);
    EXPECT_DOUBLE_EQ(a["toric"]["r1st"].get<double>(), 6.729);
    a = call({{"op", "toricSteepZones"}, {"toric", {{"rfl", 7.8}, {"rst", 7.3}, {"r1fl", 8.2}, {"r2fl", 8.4}, {"r3fl", 8.6},
                                                    {"d0", 7.9}, {"d1", 8.3}, {"d2", 8.8}}}, {"ovalCode", 2}});
    // ovalCode 2 sets ovalzone to 1 and must give r1st 7.781.
    EXPECT_EQ(a["toric"]["ovalzone"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(a["toric"]["r1st"].get<double>(), 7.781);
    a = call({{"op", "quadrantEccentricity"}, {"rp", 7.9}, {"rc", 7.8}, {"dg", 9.2}});
    EXPECT_DOUBLE_EQ(a["value"].get<double>(), 0.4);

    // Only epshh and kerazahl are given in the lens; both four-zone proposals fill in the rest,
    // including dg 9.2.
    const json lens = {{"epshh", 0.7545457312719066}, {"kerazahl", 6}};
    a = call({{"op", "proposeFourZone"}, {"cornea", cornea}, {"toric", json::object()}, {"lens", lens},
              {"keepNegative", false}, {"keratoconus", true}, {"type", 0}});
    ASSERT_EQ(a["ok"], true);
    EXPECT_DOUBLE_EQ(a["toric"]["rfl"].get<double>(), 6.15);
    EXPECT_EQ(a["toric"]["asw3"], 11);
    EXPECT_EQ(a["lens"]["dg"].get<double>(), 9.2);
    a = call({{"op", "proposeFourZoneKC"}, {"cornea", cornea}, {"toric", json::object()}, {"lens", lens},
              {"horizontalOut", true}, {"keratoconus", true}, {"source", 0}, {"diameterMode", 0}});
    ASSERT_EQ(a["ok"], true);
    // horizontalOut is sent as true and comes back false for this cornea.
    EXPECT_EQ(a["horizontalOut"], false);
    EXPECT_DOUBLE_EQ(a["toric"]["zr4Radii"][2][3].get<double>(), 9.2);
    EXPECT_TRUE(a["lens"].is_object());
}

TEST(ZoneOps, RejectsBadArguments) {
    const json bad[] = {
        {{"op", "zoneTableB"}},                                              // neither record
        {{"op", "zoneTableC"}, {"lens", {{"dg", 9.6}}}},                     // table C is toric only
        {{"op", "shrinkZones"}, {"lens", {{"dg", 9.6}}}},                    // no step
        {{"op", "reverseZoneDefaults"}, {"toric", {{"dg", 9.6}}}, {"mode", "0"}},
        {{"op", "kovaSecondRadius"}, {"eps", 0.3}, {"dg", 9.6}, {"d1", 8.6}, {"d0", 8.2}, {"r1", 8.3}},
        {{"op", "zrToricFromSpherical"}, {"lens", json::object()}, {"takeDiameter", true}},
        {{"op", "kcToricZones"}, {"toric", json::object()}, {"ovalCode", 0}},
        {{"op", "proposeKeratoconus"}, {"withCone", true}, {"cornea", {1, 2}}, {"lens", 5}, {"keepEps", false}},
        {{"op", "proposeFourZoneKC"}, {"cornea", json::array()}, {"toric", json::object()}, {"lens", json::object()},
         {"keratoconus", false}, {"source", 0}},  // no diameterMode
    };
    // A wrong type, a missing argument or a record of the wrong kind all count as bad, each named
    // in the comment beside it.
    for (const json& q : bad) {
        const json a = call(q);
        EXPECT_EQ(a["ok"], false) << q.dump();
        EXPECT_FALSE(a["error"].get<std::string>().empty()) << q.dump();
    }
}
