/*
 * Runs each shipped program with --help and --version from a fresh empty temp folder and checks
 * the exit code, how the text begins, that the version answer is one line, and that nothing
 * appears in the working folder, the test's HOME or the folder of the executables. A second test
 * checks that the two JSON services refuse an unknown option with exit code 2 and a message naming
 * it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "../support/command_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = orva::test::CommandRun;

// In an empty working folder, with a HOME of the test's that does not exist
// and no program folder named: whatever a program would make shows up.
Outcome runIn(const fs::path& dir, const std::string& program, const std::string& args) {
    // env -u drops ORVA_HOME, XDG_DATA_HOME and the display variables, and HOME points to
    // dir/home, which does not exist, so a program that makes its user folder makes it inside dir;
    // stdin from /dev/null lets a service that reads standard input end at once instead of
    // waiting.
    const std::string cmd = "cd '" + dir.string() + "' && env -u ORVA_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY " +
                            "HOME='" + (dir / "home").string() + "' QT_QPA_PLATFORM=xcb '" +
                            (fs::path(ORVA_BIN_DIR) / program).string() + "' " + args + " 2>&1 </dev/null";
    return orva::test::runCommand(cmd);
}

// Lists only the direct entries by file name; a set makes the before and after comparison
// independent of order.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

}  // namespace

TEST(Programs, AnswerHelpAndVersionWithoutSideEffects) {
    const fs::path dir = fs::temp_directory_path() / ("orva-help-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto binBefore = names(ORVA_BIN_DIR);
    for (const std::string program : {"orva", "orva-calc", "orva-session", "orva-workstation", "orva-contour"}) {
        const Outcome help = runIn(dir, program, "--help");
        EXPECT_EQ(help.exitCode, 0) << program << "\n" << help.out;
        // rfind with position 0 only matches at the start, so the output must begin with "usage: "
        // followed by the program name and a space.
        EXPECT_EQ(help.out.rfind("usage: " + program + " ", 0), 0u) << program << "\n" << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << program;

        const Outcome version = runIn(dir, program, "--version");
        EXPECT_EQ(version.exitCode, 0) << program << "\n" << version.out;
        EXPECT_EQ(version.out.rfind(program + " " ORVA_PROJECT_VERSION, 0), 0u) << program << "\n" << version.out;
        // The first newline must be the last character, so the version answer is exactly one
        // newline-ended line.
        EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << program << ": one line\n" << version.out;

        // HOME is dir/home, so a created user folder also makes dir non-empty.
        EXPECT_TRUE(fs::is_empty(dir)) << program << " left something in the working folder or HOME";
        EXPECT_EQ(names(ORVA_BIN_DIR), binBefore) << program << " wrote beside its executable";
    }
    fs::remove_all(dir);
}

TEST(Programs, JsonServicesRefuseUnknownOptions) {
    const fs::path dir = fs::temp_directory_path() / ("orva-opt-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Only these two programs are checked here; both must exit with 2 and name the refused option.
    for (const std::string program : {"orva-calc", "orva-session"}) {
        const Outcome r = runIn(dir, program, "--verbose");
        EXPECT_EQ(r.exitCode, 2) << program << "\n" << r.out;
        EXPECT_NE(r.out.find("unknown option --verbose"), std::string::npos) << program << "\n" << r.out;
    }
    fs::remove_all(dir);
}
