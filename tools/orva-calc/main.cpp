// orva-calc: the engine over JSON lines. One answer per request line, in order,
// flushed after each; a bad line never ends the process.
#include <iostream>
#include <string>

#include "calc_ops.h"

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::cout << orva::calc::handleLine(line) << '\n' << std::flush;
    }
    return 0;
}
