/*
 * Helpers for locating the program folder and for turning Windows-style configured folder values
 * into paths on a case-sensitive file system. parseCommandLine separates --program-dir from the
 * other arguments, and resolveProgramFolder picks among the command line, ORVA_HOME and the
 * executable folder. The configured-value helpers and resolveCaseInsensitive map backslash,
 * leading-separator and mixed-case spellings to real files.
 */
#include "platform/paths.h"

#include <algorithm>
#include <system_error>

namespace orva::platform {

namespace {

// The four-iterator std::equal also compares lengths, so "db" and "db2" differ; only ASCII letters
// are folded.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string* error) {
    static constexpr std::string_view kOption = "--program-dir";
    CommandLine out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value is the next argument whatever it looks like, so "--program-dir --x" takes
        // "--x" as the folder; a repeated option overwrites the earlier one.
        if (a == kOption) {
            if (i + 1 >= args.size()) {
                if (error) *error = "--program-dir needs a folder";
                return std::nullopt;
            }
            out.programDir = args[++i];
        } else if (a.starts_with(std::string(kOption) + "=")) {
            // "--program-dir=" yields an empty path, which resolveProgramFolder treats as not
            // given.
            out.programDir = a.substr(kOption.size() + 1);
        } else {
            out.parameters.push_back(a);
        }
    }
    return out;
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    // Linux procfs link to the running binary; any failure gives an empty path.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

std::filesystem::path resolveProgramFolder(const std::optional<std::filesystem::path>& fromCommandLine,
                                           const std::optional<std::string>& orvaHome,
                                           const std::filesystem::path& executableDir) {
    std::filesystem::path chosen;
    if (fromCommandLine && !fromCommandLine->empty()) chosen = *fromCommandLine;
    else if (orvaHome && !orvaHome->empty()) chosen = *orvaHome;
    else chosen = executableDir;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(chosen, ec);
    // When absolute() fails, the chosen path is still normalized lexically, without touching the
    // disk.
    return (ec ? chosen : absolute).lexically_normal();
}

std::filesystem::path configuredPath(std::string_view value) {
    std::string s(value);
    // Example: "ORVA\DB\" becomes "ORVA/DB/"; the trailing separator stays here.
    std::replace(s.begin(), s.end(), '\\', '/');
    return std::filesystem::path(s);
}

std::filesystem::path joinConfigured(const std::filesystem::path& base, std::string_view value) {
    std::string s(value);
    std::replace(s.begin(), s.end(), '\\', '/');
    const size_t first = s.find_first_not_of('/');
    if (first == std::string::npos) return base;
    const size_t last = s.find_last_not_of('/');
    // Leading separators are cut because operator/ with an absolute right side would discard base;
    // "\DB\" becomes "/DB/", which is cut to "DB".
    return base / s.substr(first, last - first + 1);
}

std::filesystem::path resolveCaseInsensitive(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    std::filesystem::path resolved = path.root_path();
    // Components are resolved from the root outward, so each match is searched for in a folder
    // that already exists.
    for (const auto& part : path.relative_path()) {
        std::filesystem::path next = resolved / part;
        if (!std::filesystem::exists(next, ec)) {
            // A relative path is listed from the current folder but built without a "./" prefix.
            const std::filesystem::path folder = resolved.empty() ? std::filesystem::path(".") : resolved;
            // Stops at the first case-insensitive match in directory order; a listing error leaves
            // next missing.
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                if (sameIgnoringCase(entry.path().filename().string(), part.string())) {
                    next = resolved / entry.path().filename();
                    break;
                }
            }
            // One component with no match makes the whole lookup fall back to the input.
            if (!std::filesystem::exists(next, ec)) return path;
        }
        resolved = std::move(next);
    }
    return resolved;
}

}  // namespace orva::platform
