/*
 * Decides which program folder a run uses and, for the user's own default folder, fills it on
 * first start from the installation found next to the executable. chooseProgramFolder ranks the
 * sources gathered by processProgramFolderSources. provideProgramFolder then checks or creates the
 * folder, and startProgramFolder runs both and reports the outcome on stderr. Creation copies the
 * shipped tree without overwriting, links the contour program, writes ORVA.INI last through a
 * temporary file, and finally makes the copy writable for its owner.
 */
#include "platform/program_folder.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/language_code.h"
#include "platform/paths.h"

namespace orva::platform {

namespace fs = std::filesystem;

namespace {

// Falls back to the unchanged path when absolute() fails; normalizing is textual only.
fs::path absoluteNormal(const fs::path& p) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(p, ec);
    return (ec ? p : absolute).lexically_normal();
}

std::string trimmed(const std::string& s) {
    // '\r' counts as a blank, so settings files with CRLF line ends read the same.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

ProgramFolder chooseProgramFolder(const ProgramFolderSources& s) {
    // Folders named by the user or the system are never created, hence userDefault is false.
    if (s.commandLine && !s.commandLine->empty()) return {absoluteNormal(*s.commandLine), false};
    if (s.orvaHome && !s.orvaHome->empty()) return {absoluteNormal(*s.orvaHome), false};
    if (s.system && !s.system->empty()) return {absoluteNormal(*s.system), false};
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (s.xdgDataHome && fs::path(*s.xdgDataHome).is_absolute())
        return {(fs::path(*s.xdgDataHome) / "orva").lexically_normal(), true};
    // HOME must be absolute too; an empty XDG_DATA_HOME is not absolute and also falls through to
    // here.
    if (s.home && fs::path(*s.home).is_absolute())
        return {(fs::path(*s.home) / ".local" / "share" / "orva").lexically_normal(), true};
    // An empty folder makes provideProgramFolder report the missing setting.
    return {};
}

std::optional<fs::path> readSystemProgramFolderSetting(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::optional<fs::path> found;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const size_t eq = line.find('=');
        // The key is matched exactly and case-sensitively after trimming: "ORVA_HOME = /srv/orva"
        // counts, "orva_home=..." does not.
        if (eq == std::string::npos || trimmed(line.substr(0, eq)) != "ORVA_HOME") continue;
        const std::string value = trimmed(line.substr(eq + 1));
        // A later empty value clears an earlier one, so the last matching line always decides.
        found = value.empty() ? std::nullopt : std::optional<fs::path>(value);
    }
    return found;
}

ProgramFolderSources processProgramFolderSources(std::optional<fs::path> commandLine) {
    // The settings file is read even when a command-line folder will win.
    return {std::move(commandLine), processEnvironment("ORVA_HOME"), readSystemProgramFolderSetting(kSystemSettingFile),
            processEnvironment("XDG_DATA_HOME"), processEnvironment("HOME")};
}

fs::path installedShareFolder(const fs::path& executableDir) {
    // Example: /usr/bin gives /usr/share/orva, and /opt/orva/bin gives /opt/orva/share/orva.
    return (executableDir.parent_path() / "share" / "orva").lexically_normal();
}

fs::path installedContourProgram(const fs::path& executableDir) {
    return (executableDir.parent_path() / "libexec" / "orva" / "orva-contour").lexically_normal();
}

Provision provideProgramFolder(const ProgramFolder& chosen, const fs::path& shareFolder, const fs::path& contourProgram) {
    Provision r;
    std::error_code ec;
    if (chosen.folder.empty()) {
        r.error = "no program folder: neither --program-dir, ORVA_HOME nor HOME is set";
        return r;
    }
    std::error_code query;  // a missing file is an answer here, not a failure
    // A named folder is accepted without looking inside; the user's folder is accepted only when
    // ORVA.INI is already a regular file.
    if (!chosen.userDefault || fs::is_regular_file(chosen.folder / "ORVA.INI", query)) {
        r.ok = true;
        return r;
    }
    if (!fs::is_regular_file(shareFolder / "ORVA.INI", query)) {
        r.error = chosen.folder.string() + " holds no installation and there is no installed " +
                  shareFolder.string() + " to make it from; give the installation with --program-dir or ORVA_HOME";
        return r;
    }
    // From here on, ec carries the first failure, and each later step runs only while it is clear.
    fs::create_directories(chosen.folder, ec);
    if (!ec) {
        // Everything but ORVA.INI first: a folder without it counts as not
        // yet made, whatever else an interrupted start left there.
        for (auto it = fs::recursive_directory_iterator(shareFolder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Lexically: a link in the shipped folder names its own place, not its target's.
            const fs::path target = chosen.folder / it->path().lexically_relative(shareFolder);
            // skip_existing keeps whatever a user or an interrupted start already put there.
            if (it->is_directory(ec)) fs::create_directories(target, ec);
            else if (it->path().filename() != "ORVA.INI")
                fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        }
    }
    // symlink_status sees a dangling link as existing, so an existing link is never replaced.
    if (!ec && !contourProgram.empty() && fs::is_regular_file(contourProgram, query) &&
        !fs::exists(fs::symlink_status(chosen.folder / "Konturberechn", query)))
        fs::create_symlink(contourProgram, chosen.folder / "Konturberechn", ec);
    if (!ec) {
        const fs::path temp = chosen.folder / "ORVA.INI.new";
        fs::copy_file(shareFolder / "ORVA.INI", temp, fs::copy_options::overwrite_existing, ec);
        // Within one folder, rename replaces the name in one step, so ORVA.INI is either absent or
        // complete.
        if (!ec) fs::rename(temp, chosen.folder / "ORVA.INI", ec);
        if (ec) fs::remove(temp, query);
    }
    if (ec) {
        r.error = "cannot make the program folder " + chosen.folder.string() + ": " + ec.message();
        return r;
    }
    // A copy of a read-only installed tree would stay read-only; the program
    // folder is the user's to write in.
    for (auto it = fs::recursive_directory_iterator(chosen.folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Failures here are ignored; the folder is already usable.
        std::error_code ignored;
        // permissions follows links, so applying it to a link would change the installed file the
        // link points to.
        if (!it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    r.ok = true;
    r.created = true;
    return r;
}

std::optional<fs::path> startProgramFolder(const std::optional<fs::path>& commandLine, const char* programName) {
    const ProgramFolder chosen = chooseProgramFolder(processProgramFolderSources(commandLine));
    const fs::path exeDir = executableFolder();
    // The executable folder is read once here and handed to both path helpers.
    const Provision p = provideProgramFolder(chosen, installedShareFolder(exeDir), installedContourProgram(exeDir));
    if (!p.ok) {
        std::fprintf(stderr, "%s: %s\n", programName, p.error.c_str());
        return std::nullopt;
    }
    if (p.created)
        std::fprintf(stderr, "%s: your program folder %s was made from %s (ORVA_HOME or --program-dir name another)\n",
                     programName, chosen.folder.string().c_str(), installedShareFolder(exeDir).string().c_str());
    return chosen.folder;
}

}  // namespace orva::platform
