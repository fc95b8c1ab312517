#pragma once
// A fitting session over the orva-session driver in a folder of its own, for
// the targets that start one: the hand-over and the driver's JSON lines.

#include <string>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "session_driver.h"

namespace orva::fuzz {

// One request; a refused one is fine, but what the session shows must never
// be a number that is none.
inline sessiondriver::json request(sessiondriver::Driver& d, const sessiondriver::json& req) {
    sessiondriver::json answer;
    try {
        answer = sessiondriver::handleRequest(d, req);
    } catch (const std::exception& e) {
        d.prompter.shown.clear();
        return {{"ok", false}, {"error", e.what()}};
    }
    if (answer.contains("display")) {
        const std::string shown = answer["display"].dump(-1, ' ', false, sessiondriver::json::error_handler_t::replace);
        FUZZ_CHECK(!showsNonNumber(shown), "the display shows a non-number after " + req.dump() + ": " + shown);
    }
    return answer;
}

inline sessiondriver::json startRequest() {
    const std::string folder = scratchFolder().string();
    return {{"op", "start"}, {"programDir", folder}, {"workingDir", folder}, {"language", "DEU"}, {"zf", 0}};
}

}  // namespace orva::fuzz
