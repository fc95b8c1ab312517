#include "fitting/lens_data_file.h"

#include "platform/text_file.h"

namespace orva::fitting {

std::string lensDataFileText(const engine::LensDataList& list) {
    std::string text;
    for (const auto& value : list.values()) text += value + "\r\n";
    text += "\r\n";
    return text;
}

bool saveLensDataFile(const engine::LensDataList& list, const std::filesystem::path& workingDir, std::string* error) {
    // The contour program would compute with it; the old file stays instead.
    const auto& values = list.values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == "NAN" || values[i] == "INF" || values[i] == "-INF") {
            if (error) *error = "Zeile " + std::to_string(i + 1) + " hat keinen Zahlenwert (" + values[i] + ")";
            return false;
        }
    }
    return platform::writeFileAtomic(workingDir / kLensDataFileName, lensDataFileText(list), error);
}

}  // namespace orva::fitting
