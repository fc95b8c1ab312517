/*
 * Formats VersionInfo as text and gives the program's dates. programVersion and buildConfigureDate
 * read build-time macros. programFileDate falls back to the configure date when the file cannot be
 * stat'ed or its time cannot be converted.
 */
#include "platform/version.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/build_version.h"

namespace orva::platform {

std::string versionText(const std::optional<VersionInfo>& info) {
    if (!info) return "NoVersionInfo";
    std::string text = std::to_string(info->major) + "." + std::to_string(info->minor) + "." +
                       std::to_string(info->release) + "." + std::to_string(info->build);
    if (info->flags & kVersionDebug) text += " debug";
    if (info->flags & kVersionPreRelease) text += " beta";
    if (info->flags & kVersionPrivateBuild) text += " private";
    if (info->flags & kVersionSpecialBuild) text += " special";
    return text;
}

VersionInfo programVersion() {
    return VersionInfo{ORVA_VERSION_MAJOR, ORVA_VERSION_MINOR, ORVA_VERSION_RELEASE, ORVA_VERSION_BUILD,
                       ORVA_VERSION_FLAGS};
}

CalendarDate buildConfigureDate() {
    // "yyyy-mm-dd"
    const std::string d = ORVA_CONFIGURE_DATE;
    // Takes the fields at offsets 0, 5 and 8 of "yyyy-mm-dd"; std::stoi throws when a field holds
    // no digits.
    return CalendarDate{std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2))};
}

CalendarDate programFileDate(const std::filesystem::path& executable) {
    struct stat st{};
    if (executable.empty() || ::stat(executable.c_str(), &st) != 0) return buildConfigureDate();
    std::tm local{};
    const time_t t = st.st_mtime;
    if (!::localtime_r(&t, &local)) return buildConfigureDate();
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace orva::platform
