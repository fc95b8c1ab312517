/*
 * Tests how readCorneaFile picks a cornea file beside the hand-over file KERARAD.DAT and decides
 * whether to use it. Each test writes the hand-over file first and dates cornea files relative to
 * its time stamp. read() resets the measured profile before each call, so measuredFilled() shows
 * whether the last read wrote into it. The results checked are 1 for a contour file, 2 for a plain
 * Cornea file and 0 for none, with a note when a file is refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "../support/cornea_file_text.h"
#include "platform/cornea_files.h"
#include "temp_dir.h"

using namespace orva;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Keratometry given to the reader is central radii 7.8 and 7.6 with iris 12.0. A contour file
// written with a flat radius of 8.4 does not fit these and is refused.
engine::TRadSatz keratometry() {
    engine::TRadSatz c{};
    c[engine::rad::centralA] = 7.8;
    c[engine::rad::centralB] = 7.6;
    c[engine::rad::iris] = 12.0;
    return c;
}

class CorneaFiles : public ::testing::Test {
protected:
    orva::testing::TempDir dir;
    fs::path handOver = dir / "KERARAD.DAT";
    fs::file_time_type handOverTime;

    void SetUp() override {
        // The hand-over file's time stamp is the reference that every age in these tests is
        // measured against.
        std::ofstream(handOver) << "7.80\r\n7.60\r\n";
        handOverTime = fs::last_write_time(handOver);
    }

    // A cornea file whose time stamp lies `age` before the hand-over file's.
    void write(const std::string& name, std::chrono::seconds age, double flatRadius = 7.8) {
        // corneaFileText builds a file from a flat radius, 7.6, 0.0 and 25. Only the flat radius
        // varies between tests.
        std::ofstream(dir / name, std::ios::binary) << orva::testing::corneaFileText({flatRadius, 7.6, 0.0, 25});
        fs::last_write_time(dir / name, handOverTime - age);
    }

    platform::CorneaFileImport read(const std::string& eyeSide) {
        measured = {};
        // Filling every entry with -12 marks the profile as unwritten. measuredFilled() then
        // treats any value above -2 at [0][101] as written by the reader.
        for (auto& m : measured) m.fill(-12);
        return platform::readCorneaFile(handOver, eyeSide, keratometry(), measured);
    }

    bool measuredFilled() const { return measured[0][101] > -2; }

    engine::MeasuredProfile measured{};
};

}  // namespace

TEST_F(CorneaFiles, CommonFileCountsOnlyWithinFiveSeconds) {
    write("Cornea_F.Dat", 2s);
    EXPECT_EQ(read("R").result, 1);
    EXPECT_TRUE(measuredFilled());

    // Ten seconds is past the five-second window, so the common file is ignored, nothing is
    // written and a note says why.
    write("Cornea_F.Dat", 10s);
    const auto r = read("R");
    EXPECT_EQ(r.result, 0);
    EXPECT_FALSE(measuredFilled());
    EXPECT_FALSE(r.note.empty());
}

TEST_F(CorneaFiles, EyeFilesCountWithinHalfADay) {
    write("Cornea_F.Dat", 10s);  // too old: the eye's own file is used instead
    write("Cornea_F.OD", 10h);
    EXPECT_EQ(read("R").result, 1);
    EXPECT_EQ(read("OD").result, 1);
    EXPECT_EQ(read("L").result, 0);  // nothing for the left eye

    // Thirteen hours is more than half a day, so the eye file is now too old and the right eye
    // gets nothing.
    write("Cornea_F.OD", 13h);
    EXPECT_EQ(read("R").result, 0);
}

TEST_F(CorneaFiles, PlainCorneaFileOnlyWithoutTheContourFile) {
    write("Cornea.OS", 1h);
    EXPECT_EQ(read("OS").result, 2);
    EXPECT_TRUE(measuredFilled());

    // An eye contour file that exists but does not fit ends the search.
    write("Cornea_F.OS", 1h, 8.4);
    EXPECT_EQ(read("L").result, 0);
    EXPECT_FALSE(measuredFilled());
}

TEST_F(CorneaFiles, UnknownEyeSideTakesTheCommonFileWithinHalfADay) {
    write("Cornea_F.Dat", 2h);
    write("Cornea.OD", 1h);
    // Side "X" takes the common file at two hours old. "R" may not use it at that age, so it falls
    // to the plain Cornea.OD and gets 2.
    EXPECT_EQ(read("X").result, 1);
    EXPECT_EQ(read("R").result, 2);
}

TEST_F(CorneaFiles, NamesFromWindowsHostsMatchWhateverTheirCase) {
    write("CORNEA_F.OD", 1h);
    const auto r = read("R");
    EXPECT_EQ(r.result, 1);
    // The file is reported under its name as found on disk, not in the case the search asked for.
    EXPECT_EQ(r.file.filename(), "CORNEA_F.OD");
}

TEST_F(CorneaFiles, BadFilesAreNotUsedAndSayWhy) {
    std::ofstream(dir / "Cornea_F.OD", std::ios::binary) << "Segment: x1 x= 0.1 y= 0.0\r\n";
    fs::last_write_time(dir / "Cornea_F.OD", handOverTime);
    auto r = read("R");
    EXPECT_EQ(r.result, 0);
    // The note for a file that fails to parse names the number of the bad line.
    EXPECT_NE(r.note.find("line 1"), std::string::npos) << r.note;

    // A huge file is not read at all.
    {
        std::ofstream(dir / "Cornea_F.OD", std::ios::binary | std::ios::trunc) << "Segment: 0";
    }
    // resize_file pads the file to one byte past kMaxCorneaFileBytes, so the size limit alone
    // refuses it, whatever its content.
    fs::resize_file(dir / "Cornea_F.OD", platform::kMaxCorneaFileBytes + 1);
    fs::last_write_time(dir / "Cornea_F.OD", handOverTime);
    r = read("R");
    EXPECT_EQ(r.result, 0);
    EXPECT_NE(r.note.find("too large"), std::string::npos) << r.note;
    EXPECT_FALSE(measuredFilled());
}

TEST_F(CorneaFiles, WithoutAHandOverTimeStampEveryFileIsTooOld) {
    write("Cornea_F.OD", 0s);
    // Without the hand-over file there is no reference time, so even a file of age zero counts as
    // too old.
    fs::remove(handOver);
    EXPECT_EQ(read("R").result, 0);
}
