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
    return platform::writeFileAtomic(workingDir / kLensDataFileName, lensDataFileText(list), error);
}

}  // namespace orva::fitting
