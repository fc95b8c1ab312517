#pragma once
// Where the program folder (the installation with ORVA.INI, the database and
// the language files) is, and its first start on a desk.
//
// Chosen in this order: --program-dir; ORVA_HOME; the system-wide setting in
// /etc/orva/orva.conf (a line "ORVA_HOME=/srv/orva", for practices that share
// one folder between desks); else the user's own folder below the XDG data
// folder, $XDG_DATA_HOME/orva or ~/.local/share/orva. Only the user's own
// folder is ever created by the programs: on first start it is filled from
// the installed share/orva. Nothing is written beside an executable or into
// share/orva.

#include <filesystem>
#include <optional>
#include <string>

namespace orva::platform {

struct ProgramFolderSources {
    std::optional<std::filesystem::path> commandLine;
    std::optional<std::string> orvaHome;          // the environment's ORVA_HOME
    std::optional<std::filesystem::path> system;  // from /etc/orva/orva.conf
    std::optional<std::string> xdgDataHome;       // the environment's XDG_DATA_HOME
    std::optional<std::string> home;              // the environment's HOME
};

struct ProgramFolder {
    std::filesystem::path folder;  // absolute; empty when none can be named
    bool userDefault = false;      // the user's own folder, which may be created
};

ProgramFolder chooseProgramFolder(const ProgramFolderSources& sources);
// Sources taken from the process: its environment and /etc/orva/orva.conf.
ProgramFolderSources processProgramFolderSources(std::optional<std::filesystem::path> commandLine);
// The ORVA_HOME line of a setting file ("#" and ";" start comments, the last
// line wins); nullopt when the file or the line is missing or the value empty.
std::optional<std::filesystem::path> readSystemProgramFolderSetting(const std::filesystem::path& file);
inline constexpr const char* kSystemSettingFile = "/etc/orva/orva.conf";

// An installation's shipped folder and sample contour program, found
// relative to the folder of the executable (bin/ -> share/orva,
// libexec/orva), so an unpacked or relocated tree works as well as /usr.
std::filesystem::path installedShareFolder(const std::filesystem::path& executableDir);
std::filesystem::path installedContourProgram(const std::filesystem::path& executableDir);

struct Provision {
    bool ok = false;
    bool created = false;  // the folder was filled from the shipped one just now
    std::string error;
};
// Makes sure the program folder holds an installation. A folder someone named
// is used as it is; the user's own folder without ORVA.INI is filled from
// shareFolder (files that exist stay), ORVA.INI last so an interrupted first
// start is completed at the next, and contourProgram, when it exists, is
// linked in as "Konturberechn" (it answers beside the name it was started
// by, so in the user's folder).
Provision provideProgramFolder(const ProgramFolder& chosen, const std::filesystem::path& shareFolder,
                               const std::filesystem::path& contourProgram);

// The program folder a program starts with: chosen from the process's
// sources, and the user's own made on first start from the installation
// around the running executable, saying so on stderr under programName.
// nullopt after saying on stderr why there is none.
std::optional<std::filesystem::path> startProgramFolder(const std::optional<std::filesystem::path>& commandLine,
                                                        const char* programName);

}  // namespace orva::platform
