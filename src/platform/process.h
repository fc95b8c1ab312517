#pragma once
// Starting an outside program (the contour calculation) and waiting for it.
// The wait has no time limit, as the fitter waits for the program's window.

#include <filesystem>
#include <string>
#include <vector>

namespace orva::platform {

struct ProcessResult {
    bool started = false;   // false: the program could not be run at all
    bool exited = false;    // true when it ended normally (not by a signal)
    int exitCode = -1;      // its exit status when exited
    std::string error;      // why it did not start or did not exit normally
};

// Runs program with args in workingDir (empty: ours) and waits for it to end.
ProcessResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDir = {});

// A program file in folder by its base name: the name as given, then with
// ".exe", each also without regard to case (installations copied from
// Windows keep "Konturberechn.exe"). Empty when there is none.
std::filesystem::path locateProgram(const std::filesystem::path& folder, const std::string& baseName);

}  // namespace orva::platform
