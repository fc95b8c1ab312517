// orva-session: the headless fitting session over JSON lines, one answer per
// request line, flushed after each; a bad line never ends the driver.
#include <QCoreApplication>

#include <iostream>
#include <string>

#include "platform/standard_options.h"
#include "platform/version.h"
#include "session_driver.h"

namespace {

// Help text handed to the standard-option handling, together with the program name and the version
// text.
constexpr const char* kHelp =
    "usage: orva-session [--help | --version]\n"
    "\n"
    "The ORVA fitting session without a window, driven over JSON lines: one\n"
    "request object per line on standard input, one answer object per line on\n"
    "standard output, in order, flushed after each. A request names its\n"
    "operation in \"op\" (start, answer, state, ...); \"start\" takes the program\n"
    "folder (\"programDir\") and the working folder with the hand-over. Messages\n"
    "the window would show are answered from the script. A bad line gets\n"
    "\"ok\": false and an \"error\" text and never ends the driver.\n"
    "\n"
    "Options:\n"
    "  --help     this text\n"
    "  --version  the program version\n";

}  // namespace

int main(int argc, char** argv) {
    // A result here means --help or --version was answered. main returns that code before the Qt
    // application object or the driver exists.
    if (const auto done = orva::platform::answerStandardOptions(
            argc, argv, {"orva-session", kHelp, orva::platform::versionText(orva::platform::programVersion()), true}))
        return *done;
    // The order database needs the application object for its drivers.
    QCoreApplication app(argc, argv);
    using orva::sessiondriver::json;
    // Unsyncing from C stdio speeds up the line loop. The protocol then goes through std::cin and
    // std::cout only.
    std::ios::sync_with_stdio(false);
    orva::sessiondriver::Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank or whitespace-only lines get no answer at all, so answers pair one to one with the
        // remaining lines.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        json answer;
        try {
            answer = orva::sessiondriver::handleRequest(driver, json::parse(line));
        } catch (const std::exception& e) {
            // Both JSON parse errors and DriverError land here. Messages shown during the failed
            // request are dropped because messagesJson never ran for it; otherwise they would
            // appear in the next answer.
            answer = {{"ok", false}, {"error", e.what()}};
            driver.prompter.shown.clear();
        }
        // dump(-1) keeps each answer on one line. The replace handler swaps invalid UTF-8 for
        // U+FFFD instead of throwing, and the flush lets a piped peer read every answer at once.
        std::cout << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}
