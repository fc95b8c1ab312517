#pragma once
// "LINSKONT.OK" tells the host whether a contour calculation was completed in
// this run. Leaving without one replaces it with the single line "CANCEL".

#include <filesystem>
#include <string>

namespace orva::fitting {

inline constexpr const char* kContourStatusFileName = "LINSKONT.OK";

// Writes "CANCEL" into the program folder's status file, replacing it whole.
bool konturabbr(const std::filesystem::path& programDir, std::string* error = nullptr);

}  // namespace orva::fitting
