/*
 * Checks that konturabbr replaces any earlier contour status file with the single line CANCEL, and
 * that a folder it cannot write to gives false and an error text rather than an exception.
 */
#include <gtest/gtest.h>

#include "fitting/contour_status.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

TEST(ContourStatus, CancellationReplacesTheStatusFile) {
    testing::TempFolder program;
    program.write(kContourStatusFileName, "OK\r\nleft over from an earlier run\r\n");
    ASSERT_TRUE(konturabbr(program.path()));
    EXPECT_EQ(program.read(kContourStatusFileName), "CANCEL\r\n");
}

TEST(ContourStatus, UnwritableFolderIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(konturabbr("/nonexistent/orva/program", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orva::fitting
