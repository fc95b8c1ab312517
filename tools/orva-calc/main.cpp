// orva-calc: the engine over JSON lines. One answer per request line, in order,
// flushed after each; a bad line never ends the process.
#include <iostream>
#include <string>

#include "calc_ops.h"
#include "platform/standard_options.h"

namespace {

// Printed by answerStandardOptions for --help.
constexpr const char* kHelp =
    "usage: orva-calc [--help | --version]\n"
    "\n"
    "The ORVA calculation engine (corneal model, proposals, zone rules,\n"
    "orthokeratology design, soft proposal, refraction, lens description) as a\n"
    "JSON-lines service: one request object per line on standard input, one\n"
    "answer object per line on standard output, in order, flushed after each.\n"
    "Every request names its operation in \"op\"; an answer carries \"ok\": true and\n"
    "the results, or \"ok\": false and an \"error\" text. A bad line never ends\n"
    "the process; it ends with exit code 0 at the end of the input.\n"
    "\n"
    "Example:\n"
    "  echo '{\"op\":\"modelSag\",\"chord\":7.0,\"e\":0.5,\"r0\":7.8}' | orva-calc\n"
    "\n"
    "Options:\n"
    "  --help     this text\n"
    "  --version  the program version\n";

}  // namespace

int main(int argc, char** argv) {
    // A value means the options were answered and the process ends with that exit code; otherwise
    // the service loop runs.
    if (const auto done = orva::platform::answerStandardOptions(argc, argv, {"orva-calc", kHelp, ORVA_PROJECT_VERSION, true}))
        return *done;
    // Only iostreams are used, so unsyncing them from C stdio is harmless and speeds up line
    // reading.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        // Strips a trailing CR so lines ending in CRLF parse the same as LF lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank or whitespace-only lines get no answer, so answers pair only with real requests.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Flushing after each answer lets a driver waiting on a pipe read it before sending the
        // next request.
        std::cout << orva::calc::handleLine(line) << '\n' << std::flush;
    }
    return 0;
}
