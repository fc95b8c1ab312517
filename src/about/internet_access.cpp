/*
 * Decides at each start whether the news are fetched. It reads the PARAMETER keys from the ini in
 * memory and writes today's date back, leaving the save to the caller.
 */
#include "about/internet_access.h"

#include <charconv>
#include <optional>
#include <string>

namespace orva::about {

namespace {

constexpr std::string_view kSection = "PARAMETER";

// A whole number as the original read it: blanks around it, an optional
// sign, decimal digits, and it must fit a 32-bit integer.
std::optional<int> wholeNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars refuses a '+', so it is removed here; " +20240115 " gives 20240115, and a '-' is
    // left for from_chars.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters or a value out of int range reject the whole value, so "2024x" counts as
    // missing.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

// For example 1 February 2025 gives 20250201.
int dateNumber(const platform::CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

NewsSchedule scheduleNews(platform::IniFile& ini, const platform::CalendarDate& today, std::string_view languageCode) {
    NewsSchedule s;
    s.internetAccess = ini.readBool(kSection, "InternetAccess", true);
    const int stored = wholeNumber(ini.readString(kSection, "InternetAccessDate")).value_or(kFirstInternetAccessDate);
    const int now = dateNumber(today);
    // The subtraction is done in long long, so extreme stored values cannot overflow it.
    s.elapsed = static_cast<long long>(now) - stored;
    // Written whatever due turns out to be: 20250103 after 20250101 gives 2, not due, and the next
    // start counts from 20250103.
    ini.writeString(kSection, "InternetAccessDate", std::to_string(now));
    // Strictly greater than 5, so an elapsed value of 5 is not due.
    s.due = s.internetAccess && s.elapsed > 5 && languageCode == "DEU";
    return s;
}

}  // namespace orva::about
