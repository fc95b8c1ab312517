/*
 * Reads hand-over files through readHandOver from a temporary working folder. The cases cover
 * samples in several encodings, a second read of the same file, an unreadable radius and a missing
 * file. Each read that finds the file writes the memory file, and a later read compares against it
 * to set sameAsLastHandOver.
 */
#include <gtest/gtest.h>

#include "fitting/hand_over.h"
#include "english.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

TEST(HandOverFiles, SamplesInEveryEncodingReadAlike) {
    struct Case {
        const char* folder;
        double r0, r1, axis;
        const char* eye;
        const char* commission;
        int kerazahl, hostCounter;
    };
    // For each sample: the first two radii, the axis, eye side, commission, stage code and host
    // counter it must give. short-seven-lines shows the defaults.
    const Case cases[] = {
        {"normal-right", 7.80, 7.70, 175, "R", "Mueller, Anna", 0, 0},
        {"toric-left", 7.95, 7.35, 5, "L", "Weiss Juergen", 0, 0},
        {"keratoconus-right", 6.40, 5.85, 100, "R", "Çelik, Aylin", 6, 1},
        {"oblate-left", 8.40, 8.30, 90, "L", "Ñúñez", 0, 0},
        {"short-seven-lines", 7.60, 7.45, 0, "-", "", 0, 0},
    };
    for (const auto& c : cases) {
        TempFolder work;
        work.copyFrom(handOverSample(c.folder), kHandOverFileName);
        FittingState s;
        const auto r = readHandOver(work.path(), s);
        EXPECT_TRUE(r.read) << c.folder;
        EXPECT_TRUE(r.messages.empty()) << c.folder;
        EXPECT_EQ(s.cornea[0], c.r0) << c.folder;
        EXPECT_EQ(s.cornea[1], c.r1) << c.folder;
        EXPECT_EQ(s.cornea[8], c.axis) << c.folder;
        EXPECT_EQ(s.eyeSide, c.eye) << c.folder;
        EXPECT_EQ(s.commission, c.commission) << c.folder;
        EXPECT_EQ(s.lens.kerazahl, c.kerazahl) << c.folder;
        EXPECT_EQ(s.hostCounter, c.hostCounter) << c.folder;
        // Every sample is read into a fresh folder, so none of them matches an earlier hand-over.
        EXPECT_FALSE(s.sameAsLastHandOver) << c.folder;
        EXPECT_TRUE(work.exists(kHandOverMemoryFileName)) << c.folder;
    }
}

TEST(HandOverFiles, SecondStartRecognisesTheSameHandOver) {
    TempFolder work;
    work.copyFrom(handOverSample("toric-left"), kHandOverFileName);
    FittingState s;
    ASSERT_TRUE(readHandOver(work.path(), s).read);
    ASSERT_TRUE(readHandOver(work.path(), s).read);
    EXPECT_TRUE(s.sameAsLastHandOver);

    std::string text = work.read(kHandOverFileName);
    const auto counterLine = text.find("\r\n0\r\n-\r\n");  // lines 8 and 9
    ASSERT_NE(counterLine, std::string::npos);
    text.replace(counterLine, 5, "\r\n7\r\n");
    work.write(kHandOverFileName, text);
    ASSERT_TRUE(readHandOver(work.path(), s).read);
    EXPECT_TRUE(s.sameAsLastHandOver);
    EXPECT_EQ(s.hostCounter, 7);

    // Rewriting the first radius is a change the comparison sees.
    text.replace(0, 4, "7.90");
    work.write(kHandOverFileName, text);
    ASSERT_TRUE(readHandOver(work.path(), s).read);
    EXPECT_FALSE(s.sameAsLastHandOver);
}

TEST(HandOverFiles, GarbageRadiiGiveOneMessageAfterTheMemoryIsWritten) {
    TempFolder work;
    // Only the second radius is unreadable. It reads as 0 and gives one radius error message,
    // while the first radius and the default record X still come through.
    work.write(kHandOverFileName, "7.8\r\n\x01\x02garbage\xff\r\n7.9\r\n");
    FittingState s;
    const auto r = readHandOver(work.path(), s);
    EXPECT_TRUE(r.read);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], radiusErrorMessage());
    EXPECT_EQ(s.cornea[0], 7.8);
    EXPECT_EQ(s.cornea[1], 0);
    EXPECT_EQ(s.storedLensRecord, "X");
    EXPECT_TRUE(work.exists(kHandOverMemoryFileName));
}

TEST(HandOverFiles, MissingHandOverIsReportedAndNothingIsRead) {
    TempFolder work;
    FittingState s;
    // No file: nothing is read, one message names KERARAD.DAT, and no memory file is written.
    const auto r = readHandOver(work.path(), s);
    EXPECT_FALSE(r.read);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].id, "_ERR_HandOverFile");
    EXPECT_NE(r.messages[0].text.find("KERARAD.DAT"), std::string::npos);
    EXPECT_TRUE(inEnglish(r.messages[0]).starts_with("The hand-over file \"KERARAD.DAT\" cannot be read: "))
        << inEnglish(r.messages[0]);
    EXPECT_FALSE(work.exists(kHandOverMemoryFileName));
}

}  // namespace
}  // namespace orva::fitting
