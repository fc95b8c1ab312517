#pragma once
// Finding the cornea contour file a topography host left beside the hand-over
// file. Only a file written together with this hand-over counts: the common
// file within seconds of it, the eye's own files within half a day.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/cornea_file.h"
#include "engine/records.h"

namespace orva::platform {

// A larger file is no contour of a cornea; it is not read at all.
constexpr std::uintmax_t kMaxCorneaFileBytes = 64u * 1024u * 1024u;

struct CorneaFileImport {
    int result = 0;                   // 0 none used, 1 a "Cornea_F" file, 2 a "Cornea" file
    std::filesystem::path file;       // the file that was used or last looked at
    std::string note;                 // why no file was used, for the log
};

// `handOverFile` is the host's "KERARAD.DAT"; the cornea files lie in its
// folder. `measured` is written only when a file is used.
CorneaFileImport readCorneaFile(const std::filesystem::path& handOverFile, const std::string& eyeSide,
                                const engine::TRadSatz& cornea, engine::MeasuredProfile& measured);

// Time stamp of `a` minus that of `b` in days; false when either cannot be read.
bool fileAgeDifferenceDays(const std::filesystem::path& a, const std::filesystem::path& b, double& days);

}  // namespace orva::platform
