/*
 * HostSystem answers the System interface from the real process: its environment, current folder,
 * login name and /proc/self/exe, with the program folder fixed at construction.
 */
#include "platform/system.h"

#include <system_error>

#include "platform/language_code.h"
#include "platform/program_folder.h"
#include "platform/user_name.h"

namespace orva::platform {

// Only chooses the folder; it is neither checked nor created here, which is left to
// startProgramFolder.
HostSystem::HostSystem(CommandLine commandLine)
    : programFolder_(chooseProgramFolder(processProgramFolderSources(commandLine.programDir)).folder),
      parameters_(std::move(commandLine.parameters)) {}

std::filesystem::path HostSystem::workingFolder() const {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    // A current folder that cannot be read, for example one removed in the meantime, gives ".".
    return ec ? std::filesystem::path(".") : cwd;
}

// Reads the environment on each call, so later changes to ORVA_LANGUAGE or LANG take effect.
std::string HostSystem::languageCode() const { return userLanguageAbbreviation(); }

std::string HostSystem::userName() const { return loginUserName(); }

std::string HostSystem::versionText() const { return platform::versionText(programVersion()); }

CalendarDate HostSystem::programFileDate() const {
    std::error_code ec;
    return platform::programFileDate(std::filesystem::read_symlink("/proc/self/exe", ec));
}

ProcessResult HostSystem::runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& workingDir) {
    return platform::runAndWait(program, args, workingDir);
}

}  // namespace orva::platform
