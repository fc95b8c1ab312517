#pragma once
// Just enough of the host's "KERARAD.DAT" for the demo: the corneal data,
// the patient name, the eye and the keratoconus stage. The fitting session
// has the complete reader; this one stays small on purpose.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/records.h"

namespace orva::demo {

struct DemoHandOver {
    engine::TRadSatz cornea{};
    std::string name;       // UTF-8
    std::string eye = "-";
    std::string stageText;  // keratoconus stage as the host wrote it
    int kerazahl = 0;
    std::vector<std::string> problems;  // lines that were no number, for the reader to see
};

// Host text: a byte-order mark decides, else valid UTF-8 stays, else Windows-1252.
std::string decodeHostBytes(const std::string& bytes);

// Stage code of the stage text (first character, and the third for 1 to 3).
int stageCode(const std::string& text);

// nullopt with `error` filled when the file cannot be read or lacks radii.
std::optional<DemoHandOver> readKerarad(const std::filesystem::path& file, std::string& error);

}  // namespace orva::demo
