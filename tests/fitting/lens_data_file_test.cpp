/*
 * Tests saveLensDataFile, which writes an engine::LensDataList into the work folder as one value
 * per line. The tests check the line layout, and check that a failed save returns false. A value
 * that is not a number fails with its line named and leaves the existing file as it was.
 */
#include <gtest/gtest.h>

#include "english.h"
#include "fitting/lens_data_file.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

TEST(LensDataFile, ValueColumnAndAnEmptyLastLine) {
    engine::LensDataList list;
    list.setByName("typ", "ORBEX");
    list.setNumber("epss", 0.5);
    testing::TempFolder work;
    work.write(kLensDataFileName, "an older, longer file\r\n" + std::string(4000, 'x'));
    ASSERT_TRUE(saveLensDataFile(list, work.path()));
    std::string expected = "ORBEX\r\n";
    for (int i = 1; i < 45; ++i) expected += "?\r\n";
    expected += "0.500\r\n\r\n";
    EXPECT_EQ(work.read(kLensDataFileName), expected);
}

TEST(LensDataFile, AValueThatIsNoNumberKeepsTheOldFile) {
    testing::TempFolder work;
    work.write(kLensDataFileName, "old\r\n");
    engine::LensDataList list;
    list.setNumber("epss", std::numeric_limits<double>::quiet_NaN());
    std::string error;
    localisation::MessageText reason;
    EXPECT_FALSE(saveLensDataFile(list, work.path(), &error, &reason));
    EXPECT_EQ(error, "Zeile 46 hat keinen Zahlenwert (NAN)");
    EXPECT_EQ(englishTranslator().text(reason), "Line 46 has no numeric value (NAN)");
    EXPECT_EQ(work.read(kLensDataFileName), "old\r\n");
}

TEST(LensDataFile, UnwritableFolderIsReported) {
    std::string error;
    EXPECT_FALSE(saveLensDataFile(engine::LensDataList{}, "/nonexistent/orva/work", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orva::fitting
