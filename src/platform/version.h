#pragma once
// The program's version as the version resource of a Windows program file
// carried it: four 16-bit numbers and a set of flags. Its text is shown in
// the status bar and the information box, compared with the update server's
// version text, and used as the catalogue id of XML orders.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orva::platform {

struct VersionInfo {
    uint16_t major = 0, minor = 0, release = 0, build = 0;
    uint32_t flags = 0;  // the bits below
};
inline constexpr uint32_t kVersionDebug = 1;
inline constexpr uint32_t kVersionPreRelease = 2;
inline constexpr uint32_t kVersionPrivateBuild = 8;
inline constexpr uint32_t kVersionSpecialBuild = 32;

// "1.2.0.7", then " debug", " beta", " private", " special" for the flags
// in that order; "NoVersionInfo" without version information.
std::string versionText(const std::optional<VersionInfo>& info);
// This build's version, from the project version.
VersionInfo programVersion();

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate&) const = default;
};
// The date (local time) the program file was last written, as Windows shows
// a file's date; the day the build was configured when the file cannot be
// looked at.
CalendarDate programFileDate(const std::filesystem::path& executable);
CalendarDate buildConfigureDate();

}  // namespace orva::platform
