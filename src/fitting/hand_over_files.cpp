// The file side of the hand-over, apart from the parsing so that the parsing
// can be checked on text alone.
#include <filesystem>

#include "fitting/hand_over.h"
#include "platform/text_file.h"

namespace orva::fitting {

HandOverRead readHandOver(const std::filesystem::path& workingDir, FittingState& state) {
    HandOverRead result;
    std::string error;
    const auto bytes = platform::readBinaryFile(workingDir / kHandOverFileName, &error);
    if (!bytes) {
        result.messages.push_back(message(
            {localisation::catalogueTextWith(localisation::tid("_ERR_HandOverFile"), {kHandOverFileName, error})},
            MessageIcon::error));
        return result;
    }
    const auto lines = platform::splitLines(platform::decodeHostText(*bytes));

    state.sameAsLastHandOver = false;
    const auto memoryPath = workingDir / kHandOverMemoryFileName;
    if (std::filesystem::exists(memoryPath)) {
        if (const auto previous = platform::readHostTextFile(memoryPath))
            state.sameAsLastHandOver = sameAsLastHandOver(lines, platform::splitLines(*previous));
    }

    const HandOverParse parse = takeHandOverLines(lines, state);

    // The host compares the memory with its next hand-over byte for byte:
    // the copy keeps the file's own encoding and line ends.
    if (!platform::writeFileAtomic(memoryPath, *bytes, &error))
        result.messages.push_back(message(
            {localisation::catalogueTextWith(localisation::tid("_ERR_FileWrite"), {kHandOverMemoryFileName, error})},
            MessageIcon::error));
    if (parse.radiusError) result.messages.push_back(radiusErrorMessage());
    if (!parse.refused.empty()) result.messages.push_back(handOverValuesMessage(parse.refused));
    result.read = true;
    return result;
}

}  // namespace orva::fitting
