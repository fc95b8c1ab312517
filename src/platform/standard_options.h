#pragma once
// --help and --version of the command-line tools, answered before a tool
// starts anything (no application object, no installation, no database), so
// they work anywhere, also where help2man asks them while packaging.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace orva::platform {

struct StandardOptions {
    std::string_view program;  // "orva-calc": the word in front of the version and of errors
    std::string_view help;     // the whole --help text
    std::string version;       // "1.0.0.0"
    // The JSON-lines tools take no arguments of their own: anything else is
    // an error with the help text. orva passes everything else on.
    bool refuseOtherArguments = false;
};

// The exit code when the tool is done (help or version printed, or an
// argument refused); nullopt when it goes on with its own work.
std::optional<int> answerStandardOptions(int argc, const char* const* argv, const StandardOptions& options,
                                         std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace orva::platform
