#pragma once
// Program and working folder, and paths built from configured values.
// ORVA.INI was written for Windows: folder values such as "\DB" or
// "ORVA\DB\" are relative to the program folder, use backslashes, and the
// file system they were written for ignored case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::platform {

struct CommandLine {
    std::optional<std::filesystem::path> programDir;  // from --program-dir
    std::vector<std::string> parameters;              // every other argument, in order
};
// Takes "--program-dir DIR" and "--program-dir=DIR" out; "--program-dir" as
// the last argument without a value is an error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string* error = nullptr);

// The folder of the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path executableFolder();

// --program-dir, else ORVA_HOME (when set and not empty), else the folder of
// the executable; made absolute.
std::filesystem::path resolveProgramFolder(const std::optional<std::filesystem::path>& fromCommandLine,
                                           const std::optional<std::string>& orvaHome,
                                           const std::filesystem::path& executableDir);

// A configured path value with Windows separators turned into ours.
std::filesystem::path configuredPath(std::string_view value);
// base joined with a configured relative value: leading separators do not make
// the value absolute (the original glued the texts together), trailing ones
// are dropped. "\DB", "DB\" and "/DB" all give base/DB; empty gives base.
std::filesystem::path joinConfigured(const std::filesystem::path& base, std::string_view value);
// The path as it exists on disk, finding every component that does not exist
// with this spelling by a case-insensitive match in its folder. When nothing
// matches the path is returned unchanged.
std::filesystem::path resolveCaseInsensitive(const std::filesystem::path& path);

}  // namespace orva::platform
