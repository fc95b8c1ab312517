#pragma once
// Runs a command line through the shell, as a user at a terminal would, and
// keeps what it printed and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace orva::test {

struct CommandRun {
    int exitCode = -1;  // -1: it did not start or did not end by itself
    std::string out;
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace orva::test
