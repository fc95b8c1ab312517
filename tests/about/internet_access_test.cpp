#include <gtest/gtest.h>

#include "about/internet_access.h"

using namespace orva::about;
using orva::platform::CalendarDate;
using orva::platform::IniFile;

namespace {

IniFile iniWith(const std::string& parameterLines) { return IniFile::fromText("[PARAMETER]\nNetWorkDB=0\n" + parameterLines); }

}  // namespace

TEST(NewsSchedule, ElapsedIsThePlainDifferenceOfTheDateNumbers) {
    struct Case {
        const char* stored;
        CalendarDate today;
        long long elapsed;
        bool due;
    };
    const Case cases[] = {
        {"20250131", {2025, 2, 1}, 70, true},      // one day, but a new month
        {"20250201", {2025, 2, 3}, 2, false},
        {"20250201", {2025, 2, 6}, 5, false},      // more than 5 is needed
        {"20250201", {2025, 2, 7}, 6, true},
        {"20241231", {2025, 1, 1}, 8870, true},    // a new year
        {"20250301", {2025, 3, 1}, 0, false},      // second start of the day
        {"20250305", {2025, 3, 1}, -4, false},     // the clock went back
        {" 20250201 ", {2025, 2, 10}, 9, true},    // blanks around the number do not matter
    };
    for (const auto& c : cases) {
        IniFile ini = iniWith(std::string("InternetAccessDate=") + c.stored + "\n");
        const NewsSchedule s = scheduleNews(ini, c.today, "DEU");
        EXPECT_EQ(s.elapsed, c.elapsed) << c.stored;
        EXPECT_EQ(s.due, c.due) << c.stored;
        EXPECT_EQ(ini.readString("PARAMETER", "InternetAccessDate"), std::to_string(dateNumber(c.today)));
    }
}

TEST(NewsSchedule, UnknownLastStartCountsFromTheFirstDate) {
    // Empty (as shipped), missing, or a date in another format such as the
    // short date a missing key once defaulted to: the news are fetched.
    for (const std::string lines : {"InternetAccessDate=\n", "", "InternetAccessDate=13.12.2026\n",
                                    "InternetAccessDate=2025-02-01\n", "InternetAccessDate=99999999999\n"}) {
        IniFile ini = iniWith(lines);
        const NewsSchedule s = scheduleNews(ini, {2026, 12, 13}, "DEU");
        EXPECT_EQ(s.elapsed, 20261213 - kFirstInternetAccessDate) << lines;
        EXPECT_TRUE(s.due) << lines;
        EXPECT_EQ(ini.readString("PARAMETER", "InternetAccessDate"), "20261213") << lines;
    }
}

TEST(NewsSchedule, OnlyGermanUsersWithInternetAccessGetTheNews) {
    struct Case {
        const char* access;  // nullptr: key missing
        const char* language;
        bool due;
    };
    const Case cases[] = {
        {nullptr, "DEU", true}, {"1", "DEU", true}, {"0", "DEU", false},
        {"1", "DES", false},    {"1", "PLK", false}, {"1", "deu", false},
    };
    for (const auto& c : cases) {
        IniFile ini = iniWith(std::string("InternetAccessDate=20250101\n") +
                              (c.access ? std::string("InternetAccess=") + c.access + "\n" : ""));
        const NewsSchedule s = scheduleNews(ini, {2025, 3, 1}, c.language);
        EXPECT_EQ(s.due, c.due) << (c.access ? c.access : "-") << " " << c.language;
        // The date is remembered whether or not the news are fetched.
        EXPECT_EQ(ini.readString("PARAMETER", "InternetAccessDate"), "20250301");
        EXPECT_EQ(ini.readString("PARAMETER", "NetWorkDB"), "0");
    }
}
