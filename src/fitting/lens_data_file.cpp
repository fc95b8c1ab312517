/*
 * Writes the lens data list's values as text: each value on its own line ending in CRLF, then one
 * empty line. Saving first refuses a list that holds a NAN or INF text and reports its 1-based
 * line; otherwise it replaces the file atomically. Either failure fills the optional error and
 * reason outputs.
 */
#include "fitting/lens_data_file.h"

#include "platform/text_file.h"

namespace orva::fitting {

std::string lensDataFileText(const engine::LensDataList& list) {
    // Values "7.80" and "9.60" give "7.80\r\n9.60\r\n\r\n".
    std::string text;
    for (const auto& value : list.values()) text += value + "\r\n";
    text += "\r\n";
    return text;
}

bool saveLensDataFile(const engine::LensDataList& list, const std::filesystem::path& workingDir, std::string* error,
                      localisation::MessageText* reason) {
    // The contour program would compute with it; the old file stays instead.
    const auto& values = list.values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == "NAN" || values[i] == "INF" || values[i] == "-INF") {
            const auto why = localisation::catalogueTextWith(localisation::tid("_ERR_LineNoNumber"),
                                                             {std::to_string(i + 1), values[i]});
            if (error) *error = why.german;
            if (reason) *reason = why;
            return false;
        }
    }
    std::string failure;
    if (platform::writeFileAtomic(workingDir / kLensDataFileName, lensDataFileText(list), &failure)) return true;
    if (error) *error = failure;
    if (reason) *reason = localisation::value(failure);
    return false;
}

}  // namespace orva::fitting
