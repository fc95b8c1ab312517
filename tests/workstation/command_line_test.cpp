#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/command_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = orva::test::CommandRun;

// The program copied into a folder of its own, so that whatever it writes
// "beside the executable" shows up there.
class Workstation : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orva-ws-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::create_directories(dir / "bin");
        fs::copy_file(fs::path(ORVA_BIN_DIR) / "orva-workstation", dir / "bin" / "orva-workstation");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Without a display and without ORVA_HOME: an attempt to open a window
    // would fail loudly instead of passing unnoticed. HOME is a folder of the
    // test's that does not exist, so the user's own program folder would show.
    Outcome run(const std::string& args) const {
        const std::string cmd = "cd '" + dir.string() + "' && env -u ORVA_HOME -u XDG_DATA_HOME -u DISPLAY " +
                                "-u WAYLAND_DISPLAY HOME='" + (dir / "home").string() + "' QT_QPA_PLATFORM=xcb '" + (dir / "bin" / "orva-workstation").string() + "' " + args +
                                " 2>&1";
        return orva::test::runCommand(cmd);
    }

    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), dir));
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

bool has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

}  // namespace

TEST_F(Workstation, HelpAndVersionAnswerAndWriteNothing) {
    struct Case {
        const char* args;
        const char* expected;
    };
    for (const Case& c : {Case{"--help", "usage: orva-workstation"}, Case{"-h", "--program-dir DIR"},
                          Case{"--version", "orva-workstation " ORVA_PROJECT_VERSION},
                          Case{"/ORDERLIST --help", "usage: orva-workstation"}}) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.expected)) << c.args << "\n" << r.out;
        EXPECT_EQ(entries(dir), (std::vector<std::string>{"bin", "bin/orva-workstation"})) << c.args;
    }
}

TEST_F(Workstation, FolderWithoutInstallationIsRefusedUntouched) {
    fs::create_directories(dir / "empty");
    struct Case {
        std::string args, message;
    };
    // Without a folder named and no installed share/orva beside bin/, the
    // user's own folder cannot be made.
    for (const Case& c : {Case{"", "there is no installed"},
                          Case{"--program-dir '" + (dir / "empty").string() + "'", "no ORVA.INI"}}) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_EQ(entries(dir), (std::vector<std::string>{"bin", "bin/orva-workstation", "empty"})) << c.args;
    }
    const Outcome missingValue = run("--program-dir");
    EXPECT_EQ(missingValue.exitCode, 2);
    EXPECT_TRUE(has(missingValue.out, "--program-dir needs a folder")) << missingValue.out;
}
