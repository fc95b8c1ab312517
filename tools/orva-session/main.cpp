// orva-session: the headless fitting session over JSON lines, one answer per
// request line, flushed after each; a bad line never ends the driver.
#include <iostream>
#include <string>

#include "session_driver.h"

int main() {
    using orva::sessiondriver::json;
    std::ios::sync_with_stdio(false);
    orva::sessiondriver::Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        json answer;
        try {
            answer = orva::sessiondriver::handleRequest(driver, json::parse(line));
        } catch (const std::exception& e) {
            answer = {{"ok", false}, {"error", e.what()}};
            driver.prompter.shown.clear();
        }
        std::cout << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}
