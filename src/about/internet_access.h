#pragma once
// Whether this start fetches the maker's news and banner. ORVA.INI section
// PARAMETER: InternetAccess switches the news on (default on) and
// InternetAccessDate remembers the last start as yyyymmdd.
//
// The time since the last start is the difference of the two dates read as
// integers, not a number of days: 20250131 to 20250201 gives 70, so a start on
// the first of a month after a start on the last of the previous one fetches
// the news, while two starts a few days apart in the same month do not.

#include <string_view>

#include "platform/ini_file.h"
#include "platform/version.h"

namespace orva::about {

// The date an installation without a usable last start counts from.
inline constexpr int kFirstInternetAccessDate = 20190101;

struct NewsSchedule {
    bool internetAccess = true;
    long long elapsed = 0;  // today as yyyymmdd minus the stored date
    bool due = false;       // fetch the news and the banner now
    bool operator==(const NewsSchedule&) const = default;
};

int dateNumber(const platform::CalendarDate& date);

// Reads both keys and writes today's date into InternetAccessDate; the caller
// saves the file. A stored date that is empty, missing or not a whole number
// counts as 20190101: nobody knows when the news were last fetched, so they
// are fetched now, and today's date makes the next start regular. Only
// German users get the news.
NewsSchedule scheduleNews(platform::IniFile& ini, const platform::CalendarDate& today, std::string_view languageCode);

}  // namespace orva::about
