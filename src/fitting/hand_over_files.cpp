// The file side of the hand-over, apart from the parsing so that the parsing
// can be checked on text alone.
#include <filesystem>

#include "fitting/hand_over.h"
#include "platform/text_file.h"

namespace orva::fitting {

HandOverRead readHandOver(const std::filesystem::path& workingDir, FittingState& state) {
    HandOverRead result;
    std::string error;
    const auto text = platform::readHostTextFile(workingDir / kHandOverFileName, &error);
    if (!text) {
        result.messages.push_back({"_ERR_HandOverFile",
                                   "Die Übergabedatei \"" + std::string(kHandOverFileName) +
                                       "\" kann nicht gelesen werden: " + error,
                                   MessageIcon::error, MessageButtons::ok});
        return result;
    }
    const auto lines = platform::splitLines(*text);

    state.sameAsLastHandOver = false;
    const auto memoryPath = workingDir / kHandOverMemoryFileName;
    if (std::filesystem::exists(memoryPath)) {
        if (const auto previous = platform::readHostTextFile(memoryPath))
            state.sameAsLastHandOver = sameAsLastHandOver(lines, platform::splitLines(*previous));
    }

    const HandOverParse parse = takeHandOverLines(lines, state);

    std::string memory;
    for (const auto& line : lines) memory += line + "\r\n";
    if (!platform::writeFileAtomic(memoryPath, memory, &error))
        result.messages.push_back({"_ERR_FileWrite",
                                   "Die Datei \"" + std::string(kHandOverMemoryFileName) +
                                       "\" kann nicht geschrieben werden: " + error,
                                   MessageIcon::error, MessageButtons::ok});
    if (parse.radiusError) result.messages.push_back(radiusErrorMessage());
    result.read = true;
    return result;
}

}  // namespace orva::fitting
