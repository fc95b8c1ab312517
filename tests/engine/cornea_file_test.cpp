/*
 * Tests parseCorneaFile, which reads a text of "Segment: n x= .. y= .." lines into a
 * MeasuredProfile and checks it against a keratometry record. Rows 0 and 1 hold the flat and the
 * perpendicular meridian, centred on index 100. Helpers build the keratometry and a profile
 * pre-filled with -12, so every entry the parser writes is visible and a rejected file can be
 * shown to leave the profile equal to a fresh untouched(). Texts come from the support generator,
 * and tests edit single lines of it; results are judged by usable, problem, line, detail and the
 * two radii.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/cornea_file_text.h"
#include "engine/cornea_file.h"

using namespace orva::engine;
using orva::testing::CorneaFileShape;
using orva::testing::corneaFileLines;
using orva::testing::corneaFileText;
using orva::testing::joinLines;
using orva::testing::pointHeight;

namespace {

// Only the two central radii, the iris and the flat axis are set; every other field stays zero
// from value-initialisation.
TRadSatz keratometry(double rA, double rB, double axis) {
    TRadSatz c{};
    c[rad::centralA] = rA;
    c[rad::centralB] = rB;
    c[rad::iris] = 12.0;
    c[rad::flatAxis] = axis;
    return c;
}

// The parser marks unmeasured entries with -2, never -12, so EXPECT_EQ(m, untouched()) proves a
// rejected file changed nothing.
MeasuredProfile untouched() {
    MeasuredProfile m;
    for (auto& row : m) row.fill(-12);
    return m;
}

}  // namespace

// Axis 36 maps to segment 10, so each segment is 3.6 degrees and the backward half of a meridian
// lies 50 segments on: 10 + 50 = 60, and 35 + 50 = 85. Forward halves fill indices right of 100,
// backward halves the indices left of it.
TEST(CorneaFile, PlausibleFileFillsBothMeridiansFromTheFlatAxis) {
    // Axis 36 degrees is segment 10; the perpendicular meridian starts at segment 35.
    CorneaFileShape shape{7.8, 7.5, 36.0, 31};
    MeasuredProfile m = untouched();
    // The keratometry lists 7.5 before 7.8, yet flatRadius comes out near 7.8 and steepRadius near
    // 7.5.
    const CorneaFileResult r = parseCorneaFile(corneaFileText(shape), keratometry(7.5, 7.8, 36.0), m);
    ASSERT_TRUE(r.usable) << r.detail;
    EXPECT_NEAR(r.flatRadius, 7.8, 0.1);
    EXPECT_NEAR(r.steepRadius, 7.5, 0.1);
    // With 31 points per segment, k runs 1..30 and fills indices 70..130, so 131 and 69 are the
    // first entries past the measurement.
    for (int k = 1; k < 31; ++k) {
        EXPECT_DOUBLE_EQ(m[0][100 + k], pointHeight(shape, 10, k)) << k;
        EXPECT_DOUBLE_EQ(m[0][100 - k], pointHeight(shape, 60, k)) << k;
        EXPECT_DOUBLE_EQ(m[1][100 + k], pointHeight(shape, 35, k)) << k;
        EXPECT_DOUBLE_EQ(m[1][100 - k], pointHeight(shape, 85, k)) << k;
    }
    // Beyond the measured points every entry reads -2, the marker of the import.
    EXPECT_EQ(m[0][131], -2.0);
    EXPECT_EQ(m[1][69], -2.0);
    EXPECT_EQ(m[0][200], -2.0);
}

// Lines are grouped 130 per segment, so lines[50 * 130] is point 0 of segment 50. Only indices
// 100..200 forward and 100..0 backward exist, so point 100 lands on 200 and 0 and later points are
// dropped.
TEST(CorneaFile, BackwardSegmentWritesTheCentreAndAtMost101PointsAreTaken) {
    CorneaFileShape shape{7.8, 7.8, 0.0, 130};
    std::vector<std::string> lines = corneaFileLines(shape);
    // Make the first point of segment 50 (the backward half of meridian 0) stand out.
    lines[50 * 130] = orva::testing::corneaLine(50, 0.0, 0.25);
    MeasuredProfile m = untouched();
    ASSERT_TRUE(parseCorneaFile(joinLines(lines), keratometry(7.8, 7.8, 0.0), m).usable);
    EXPECT_EQ(m[0][100], 0.25);
    EXPECT_DOUBLE_EQ(m[0][200], pointHeight(shape, 0, 100));
    EXPECT_DOUBLE_EQ(m[0][0], pointHeight(shape, 50, 100));
}

// The radii reach the file and the keratometry in either order. A 0.4 difference on either
// meridian is rejected and a 0.2 difference passes.
TEST(CorneaFile, RadiiThatDisagreeWithTheKeratometryLeaveTheProfileAlone) {
    struct Case {
        double fileFlat, fileSteep, keraA, keraB;
        bool usable;
    } cases[] = {
        {7.8, 7.6, 7.8, 7.6, true},
        {7.8, 7.6, 7.6, 7.8, true},    // unsorted keratometry
        {8.2, 7.6, 7.8, 7.6, false},   // flat meridian 0.4 off
        {7.8, 7.2, 7.8, 7.6, false},   // steep meridian 0.4 off
        {7.8, 7.5, 7.8, 7.7, true},    // 0.2 off is within the tolerance
    };
    for (const Case& c : cases) {
        MeasuredProfile m = untouched();
        const auto r = parseCorneaFile(corneaFileText({c.fileFlat, c.fileSteep, 0.0, 25}), keratometry(c.keraA, c.keraB, 0),
                                       m);
        EXPECT_EQ(r.usable, c.usable) << c.fileFlat << "/" << c.fileSteep << ": " << r.flatRadius << "/" << r.steepRadius;
        if (!c.usable) {
            EXPECT_EQ(r.problem, CorneaFileProblem::implausible);
            EXPECT_EQ(m, untouched());
        }
    }
}

TEST(CorneaFile, HalvesThatDisagreeFallBackToTheKeratometry) {
    // One half of the flat meridian is far off (a lid in the picture): its
    // estimate is replaced by the keratometric radius and the file still passes.
    CorneaFileShape shape{7.8, 7.6, 0.0, 25};
    std::vector<std::string> lines = corneaFileLines(shape);
    // Segment 50 gets heights y = 0.02 x², the apex sag of a circle of radius 1 / (2 * 0.02) = 25
    // mm, far from the 7.8 mm of the other halves.
    for (int k = 0; k < 25; ++k) lines[50 * 25 + k] = orva::testing::corneaLine(50, 0.1 * k, 0.02 * k * 0.1 * k);
    MeasuredProfile m = untouched();
    const auto r = parseCorneaFile(joinLines(lines), keratometry(7.8, 7.6, 0), m);
    ASSERT_TRUE(r.usable) << r.detail;
    // This is an exact comparison: the reported flat radius equals the keratometry's 7.8 bit for
    // bit.
    EXPECT_EQ(r.flatRadius, 7.8);
}

TEST(CorneaFile, AxisAtTheEndOfTheTurnUsesTheFirstSegment) {
    // 359 degrees is the meridian of segment 0; it must not reach for segment 100.
    MeasuredProfile m = untouched();
    CorneaFileShape shape{7.8, 7.6, 0.0, 25};
    // 359 / 3.6 is about 99.7. Row 0 forward must still come from segment 0.
    ASSERT_TRUE(parseCorneaFile(corneaFileText(shape), keratometry(7.8, 7.6, 359.0), m).usable);
    EXPECT_DOUBLE_EQ(m[0][110], pointHeight(shape, 0, 10));
}

TEST(CorneaFile, MalformedFilesAreRejectedWithTheirLine) {
    const std::string good = corneaFileText({7.8, 7.6, 0.0, 25});
    struct Case {
        const char* what;
        std::string text;
        CorneaFileProblem problem;
        int line;
    } cases[] = {
        {"segment no integer", "Segment: 0 x= 0.0 y= 0.0\r\nSegment: 1.5 x= 0.1 y= 0.001\r\n", CorneaFileProblem::badLine, 2},
        {"segment text", "Segment: zero x= 0.0 y= 0.0\r\n", CorneaFileProblem::badLine, 1},
        {"truncated after x", "Segment: 0 x= 0.0 y= 0.0\r\nSegment: 0 x= 0.1", CorneaFileProblem::badLine, 2},
        {"truncated after segment", "Segment: 0 x= 0.0 y= 0.0\nSegment: 3", CorneaFileProblem::badLine, 2},
        {"x no number", "Segment: 0 x= abc y= 0.0\r\n", CorneaFileProblem::badLine, 1},
        {"y no number", "Segment: 0 x= 0.0 y= 1e\r\n", CorneaFileProblem::badLine, 1},
        {"segment above 99", "Segment: 100 x= 0.0 y= 0.0\r\n", CorneaFileProblem::badSegment, 1},
        {"negative segment", "Segment: -1 x= 0.0 y= 0.0\r\n", CorneaFileProblem::badSegment, 1},
        {"segments descending", "Segment: 5 x= 0.0 y= 0.0\rSegment: 4 x= 0.0 y= 0.0\r", CorneaFileProblem::badSegment, 2},
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0:\xff\xfe=\x01", 15) + "\n\x90\x90", CorneaFileProblem::badLine, 1},
        {"garbage after good lines", good + "\x01\x02\x03 \x04=\x05\r\n", CorneaFileProblem::badLine, 2501},
        {"empty file", "", CorneaFileProblem::missingPoints, 0},
        {"too few points", corneaFileText({7.8, 7.6, 0.0, 20}), CorneaFileProblem::missingPoints, 0},
    };
    for (const Case& c : cases) {
        MeasuredProfile m = untouched();
        const auto r = parseCorneaFile(c.text, keratometry(7.8, 7.6, 0), m);
        EXPECT_FALSE(r.usable) << c.what;
        EXPECT_EQ(r.problem, c.problem) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_FALSE(r.detail.empty()) << c.what;
        // Whatever the problem, a rejection writes nothing into the profile and always explains
        // itself in detail.
        EXPECT_EQ(m, untouched()) << c.what;
    }
}

TEST(CorneaFile, BlankLinesAndLineEndsOfAnyKindAreAccepted) {
    std::string text;
    for (const auto& l : corneaFileLines({7.8, 7.6, 0.0, 25})) text += l + "\n";
    // An empty line and a line of spaces follow the last point; neither counts as malformed.
    text += "\n   \n";
    MeasuredProfile m = untouched();
    EXPECT_TRUE(parseCorneaFile(text, keratometry(7.8, 7.6, 0), m).usable);
}

TEST(CorneaFile, AMillionLinesAreReadWithoutTrouble) {
    // 100 segments of 10000 points make a million lines; since index 200 takes point 100, it must
    // be written.
    const std::string text = corneaFileText({7.8, 7.6, 0.0, 10000});
    MeasuredProfile m = untouched();
    const auto r = parseCorneaFile(text, keratometry(7.8, 7.6, 0), m);
    ASSERT_TRUE(r.usable) << r.detail;
    EXPECT_NE(m[0][200], -2.0);
}

TEST(CorneaFile, AxisThatIsNoAngleIsRejected) {
    MeasuredProfile m = untouched();
    // The default shape gives a well-formed file, so the NaN axis alone causes badAxis.
    const auto r = parseCorneaFile(corneaFileText({}), keratometry(7.8, 7.6, std::nan("")), m);
    EXPECT_FALSE(r.usable);
    EXPECT_EQ(r.problem, CorneaFileProblem::badAxis);
}
