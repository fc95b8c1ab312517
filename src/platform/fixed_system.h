#pragma once
// A System whose answers are set by the caller; it records every program it
// is asked to run and answers with the scripted results in turn (a started
// program with exit code 0 once the script is used up).

#include <deque>

#include "platform/system.h"

namespace orva::platform {

class FixedSystem : public System {
public:
    struct Run {
        std::filesystem::path program;
        std::vector<std::string> args;
        std::filesystem::path workingDir;
    };

    std::filesystem::path program = ".";
    std::filesystem::path working = ".";
    std::vector<std::string> commandParameters;
    std::string language = "DEU";
    std::string user = "tester";
    std::string version = "1.0.0.0";
    CalendarDate fileDate{2024, 1, 15};
    std::deque<ProcessResult> scriptedRuns;
    std::vector<Run> runs;

    std::filesystem::path programFolder() const override { return program; }
    std::filesystem::path workingFolder() const override { return working; }
    std::vector<std::string> parameters() const override { return commandParameters; }
    std::string languageCode() const override { return language; }
    std::string userName() const override { return user; }
    std::string versionText() const override { return version; }
    CalendarDate programFileDate() const override { return fileDate; }
    ProcessResult runAndWait(const std::filesystem::path& p, const std::vector<std::string>& args,
                             const std::filesystem::path& workingDir) override {
        runs.push_back({p, args, workingDir});
        if (scriptedRuns.empty()) return ProcessResult{true, true, 0, {}};
        ProcessResult r = scriptedRuns.front();
        scriptedRuns.pop_front();
        return r;
    }
};

}  // namespace orva::platform
