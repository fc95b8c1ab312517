/*
 * Answers --help and --version from argv before a tool does anything else.
 */
#include "platform/standard_options.h"

namespace orva::platform {

std::optional<int> answerStandardOptions(int argc, const char* const* argv, const StandardOptions& options, std::FILE* out,
                                         std::FILE* err) {
    const std::string program(options.program);
    const std::string help(options.help);
    // Arguments are checked in order, so with refuseOtherArguments "tool --x --help" stops at --x
    // with code 2; without it, unknown arguments are passed over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(help.c_str(), out);
            return 0;
        }
        if (a == "--version") {
            std::fprintf(out, "%s %s\n", program.c_str(), options.version.c_str());
            return 0;
        }
        if (options.refuseOtherArguments) {
            std::fprintf(err, "%s: unknown option %s\n%s", program.c_str(), argv[i], help.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace orva::platform
