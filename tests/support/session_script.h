#pragma once
// Feeds a JSON-lines script to orva-session and reads its answers back.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"

namespace orva::test {

// One answer per line; a line that is no JSON is kept as a discarded value,
// so a test sees it rather than losing the count.
inline std::vector<nlohmann::json> runSessionScript(const std::filesystem::path& script) {
    const CommandRun run =
        runCommand(std::string("\"") + ORVA_BIN_DIR + "/orva-session\" < \"" + script.string() + "\"");
    std::vector<nlohmann::json> answers;
    std::size_t start = 0;
    for (std::size_t nl = run.out.find('\n'); nl != std::string::npos; nl = run.out.find('\n', start)) {
        answers.push_back(nlohmann::json::parse(run.out.substr(start, nl - start), nullptr, false));
        start = nl + 1;
    }
    return answers;
}

}  // namespace orva::test
