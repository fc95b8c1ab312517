#pragma once
// "ANPASS.DAT": the value column of the lens data list for the contour
// program, one value a line and an empty line at the end (47 lines).

#include <filesystem>
#include <string>

#include "engine/lens_data_list.h"
#include "localisation/message_text.h"

namespace orva::fitting {

inline constexpr const char* kLensDataFileName = "ANPASS.DAT";

// The file's text: Windows line ends, as the contour program was built to read.
std::string lensDataFileText(const engine::LensDataList& list);
// Writes the file into the working folder, replacing it whole; a value that
// is no number (NAN, INF) is not written and the old file stays. `error`
// gets the reason in German, `reason` as a message shows it.
bool saveLensDataFile(const engine::LensDataList& list, const std::filesystem::path& workingDir,
                      std::string* error = nullptr, localisation::MessageText* reason = nullptr);

}  // namespace orva::fitting
