/*
 * Parses the "Key: value kB" lines of /proc/meminfo into a map, picks the total and the available
 * memory, and loadPercent derives the share in use.
 */
#include "about/memory_status.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "platform/text_file.h"

namespace orva::about {

int MemoryStatus::loadPercent() const {
    // A zero total would divide by zero, so it gives 0.
    if (totalKb <= 0) return 0;
    // The clamp keeps used between 0 and the total.
    const long long used = std::clamp(totalKb - availableKb, 0LL, totalKb);
    // Rounds half up: a total of 1000 with 575 available gives used 425, then (42500 + 500) / 1000
    // = 43.
    return static_cast<int>((used * 100 + totalKb / 2) / totalKb);
}

std::optional<MemoryStatus> parseMeminfo(std::string_view text) {
    // "MemTotal:       16303364 kB"
    std::map<std::string, long long, std::less<>> values;
    for (const auto& line : platform::splitLines(text)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t p = colon + 1;
        while (p < line.size() && line[p] == ' ') ++p;
        long long v = 0;
        const auto [end, ec] = std::from_chars(line.data() + p, line.data() + line.size(), v);
        // Lines without digits after the colon, or with a negative value, are skipped; from_chars
        // stops at " kB", so the unit is ignored.
        if (ec != std::errc{} || end == line.data() + p || v < 0) continue;
        // emplace keeps the first of duplicate keys.
        values.emplace(line.substr(0, colon), v);
    }
    const auto value = [&](std::string_view key) -> std::optional<long long> {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<long long>(it->second);
    };
    const auto total = value("MemTotal");
    if (!total || *total <= 0) return std::nullopt;
    MemoryStatus s;
    s.totalKb = *total;
    if (const auto available = value("MemAvailable")) {
        s.availableKb = *available;
    } else {
        // Missing parts count as 0: MemFree 100, Buffers 20 and no Cached give 120.
        s.availableKb = value("MemFree").value_or(0) + value("Buffers").value_or(0) + value("Cached").value_or(0);
    }
    // Available memory is capped at the total.
    s.availableKb = std::min(s.availableKb, s.totalKb);
    return s;
}

std::optional<MemoryStatus> readMemoryStatus() {
    const auto text = platform::readBinaryFile("/proc/meminfo");
    if (!text) return std::nullopt;
    return parseMeminfo(*text);
}

}  // namespace orva::about
