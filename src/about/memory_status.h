#pragma once
// The memory figures of the information box, from /proc/meminfo: the total
// physical memory and how much of it is in use, as a percentage in the manner
// of the Windows memory load.

#include <optional>
#include <string_view>

namespace orva::about {

struct MemoryStatus {
    long long totalKb = 0;
    long long availableKb = 0;
    int loadPercent() const;
    bool operator==(const MemoryStatus&) const = default;
};

// nullopt when the text has no usable MemTotal. Kernels before 3.14 have no
// MemAvailable; free memory plus buffers and page cache stands in for it.
std::optional<MemoryStatus> parseMeminfo(std::string_view text);
// This machine's figures; nullopt when /proc/meminfo cannot be read.
std::optional<MemoryStatus> readMemoryStatus();

}  // namespace orva::about
