/*
 * Starts an outside program with posix_spawn and blocks until it ends, reporting start failures,
 * exit codes and signal ends in one ProcessResult. locateProgram finds the program file under the
 * spellings a Windows copy may use.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

extern char** environ;

namespace orva::platform {

ProcessResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDir) {
    ProcessResult result;
    std::vector<std::string> owned;
    owned.push_back(program.string());
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the buffers of owned, so owned must not change size after this line.
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child only; our own working folder stays.
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must name the file itself; the child inherits
    // our environment.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = "cannot start " + program.string() + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;

    int status = 0;
    // A signal arriving during the wait does not mean the child has ended, so the wait is
    // repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.error = "cannot wait for " + program.string() + ": " + std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // exited stays false and exitCode stays -1.
        result.error = program.filename().string() + " was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

std::filesystem::path locateProgram(const std::filesystem::path& folder, const std::string& baseName) {
    for (const std::string& name : {baseName, baseName + ".exe"}) {
        const auto candidate = resolveCaseInsensitive(folder / name);
        std::error_code ec;
        // is_regular_file follows links, so the Konturberechn link made in the user's folder is
        // found.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace orva::platform
