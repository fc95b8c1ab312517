/*
 * Checks the tear-layer operations through handleLine. The zones from lensBackSurface feed
 * tearLayer, and a measured sphere profile replaces the model cornea. tearLayer returns
 * per-meridian clearance series with their extremes, touch ranges and lift, and rejects requests
 * that lack zones or carry a bad step, naming the cause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc_ops.h"

using orva::calc::handleLine;
using orva::calc::json;

namespace {

json call(const json& request) { return json::parse(handleLine(request.dump())); }

// Sag of a sphere of radius r at height y; sag(7.8, 3) is 7.8 - 7.2 = 0.6.
double sag(double r, double y) { return r - std::sqrt(r * r - y * y); }

const json kCornea = {7.8, 7.8, 8.0, 8.0, 8.0, 8.0, 11.8, -1, 0, -2, -1, -11, -11, -11, -11};

}  // namespace

TEST(TearLayerOps, BackSurfaceFeedsTheTearLayer) {
    json a = call({{"op", "lensBackSurface"}, {"page", 1}, {"lens", {{"r0", 7.8}, {"dg", 9.6}}}});
    ASSERT_EQ(a["ok"], true) << a;
    EXPECT_EQ(a["edge"].get<double>(), 9.6);
    ASSERT_EQ(a["zones"].size(), 4u);
    for (const json& m : a["zones"]) {
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[0], (json{{"radius", 7.8}, {"eccentricity", 0.3}, {"outerDiameter", 8.2}}));
        EXPECT_EQ(m[1]["radius"].get<double>(), 8.3);
        EXPECT_EQ(m[2]["outerDiameter"].get<double>(), 9.6);
    }

    // The model cornea stands in everywhere when no profile is given.
    json t = call({{"op", "tearLayer"}, {"cornea", kCornea}, {"zones", a["zones"]}});
    ASSERT_EQ(t["ok"], true) << t;
    ASSERT_EQ(t["meridians"].size(), 4u);
    for (const char* k : {"centre", "midPeriphery", "minimum", "edge", "touch", "modelFrom"})
        EXPECT_EQ(t[k].size(), 4u) << k;
    // With the default step each meridian has 97 samples, centre at index 0 and edge at 96. A
    // modelFrom of 0 marks the model cornea as used from the centre.
    for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_EQ(t["meridians"][q].size(), 97u);
        EXPECT_EQ(t["modelFrom"][q], 0.0);
        EXPECT_EQ(t["centre"][q], t["meridians"][q][0]);
        EXPECT_EQ(t["edge"][q], t["meridians"][q][96]);
    }
    EXPECT_GE(t["lift"].get<double>(), 0);
    EXPECT_FALSE(t.contains("grid"));
}

TEST(TearLayerOps, SphereOnAMeasuredSphere) {
    // Measured heights of a 7.8 sphere out to 6 mm: nothing of the model is used under a 9.6 lens.
    json profile = json::array();
    // Four meridians of 150 heights at 0.1 mm spacing; beyond 6 mm each height is -1.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 150; ++i) profile.push_back(i <= 60 ? sag(7.8, i / 10.0) : -1.0);
    const json zones = json::array({{{"radius", 8.1}, {"outerDiameter", 9.6}}});
    json t = call({{"op", "tearLayer"}, {"cornea", kCornea}, {"profile", profile}, {"zones", zones}, {"step", 0.1},
                   {"grid", true}});
    ASSERT_EQ(t["ok"], true) << t;
    for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_TRUE(t["modelFrom"][q].is_null());
        ASSERT_EQ(t["meridians"][q].size(), 49u);
        // Clearance is corneal sag minus lens sag, times 1000, at 49 points from 0 to 4.8 mm, half
        // the 9.6 diameter.
        for (std::size_t i = 0; i < 49; ++i)
            EXPECT_NEAR(t["meridians"][q][i].get<double>(), (sag(7.8, i / 10.0) - sag(8.1, i / 10.0)) * 1000, 1e-6);
        ASSERT_GE(t["touch"][q].size(), 1u);
        // Both sags are 0 at the centre and the 8.1 lens is flatter than the 7.8 cornea, so the
        // first touch range starts at 0 and there is no lift.
        EXPECT_EQ(t["touch"][q][0][0], 0.0);
    }
    EXPECT_EQ(t["lift"], 0.0);
    ASSERT_EQ(t["grid"].size(), 360u);
    EXPECT_EQ(t["grid"][200].size(), 49u);
}

TEST(TearLayerOps, BadRequestsSayWhatIsWrong) {
    const json one = json::array({{{"radius", 7.8}, {"outerDiameter", 9.6}}});
    const struct {
        json request;
        const char* says;
    } cases[] = {
        {{{"op", "tearLayer"}, {"cornea", kCornea}}, "zones"},
        {{{"op", "tearLayer"}, {"cornea", kCornea}, {"zones", json::array({one, one})}}, "1 or 4"},
        {{{"op", "tearLayer"}, {"cornea", kCornea}, {"zones", json::array({{{"outerDiameter", 9.6}}})}}, "radius"},
        {{{"op", "tearLayer"}, {"cornea", kCornea}, {"zones", one}, {"step", -0.05}}, "step"},
        {{{"op", "lensBackSurface"}, {"page", 6}}, "no rigid lens"},
        {{{"op", "lensBackSurface"}, {"page", 0}, {"lens", {{"dg", 9.6}}}}, "radius"},
    };
    for (const auto& c : cases) {
        const json a = call(c.request);
        EXPECT_EQ(a["ok"], false) << c.request;
        // Each error must contain the listed text, so the message names the offending input.
        EXPECT_NE(a["error"].get<std::string>().find(c.says), std::string::npos) << a["error"];
    }
}
