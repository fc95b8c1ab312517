/*
 * Tests how the program folder is chosen and filled. chooseProgramFolder picks a folder from the
 * sources in a fixed order and marks whether it is the user's default. provideProgramFolder then
 * fills only such a default folder from the installed share folder, copying files and linking the
 * contour program. tree() takes a snapshot of a folder as names and contents, so a test can
 * compare a whole folder before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/program_folder.h"
#include "temp_dir.h"

using namespace orva::platform;
using orva::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Missing parent folders are created first, so a test can write a nested file in one call.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every entry below root with its content ("" for folders, "-> target" for links).
std::map<std::string, std::string> tree(const fs::path& root) {
    // Keys are paths relative to root, and a link is recorded with its target rather than its
    // content. A missing root gives an empty map.
    std::map<std::string, std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        if (e.is_symlink()) out[name] = "-> " + fs::read_symlink(e.path()).string();
        else out[name] = e.is_directory() ? std::string() : read(e.path());
    }
    return out;
}

// An installed tree as the package lays it out: bin/, share/orva, libexec/orva.
struct Installation {
    // The share and contour paths come from the platform functions applied to root/bin, so the
    // fixture follows wherever those functions place them.
    explicit Installation(const fs::path& root) : root(root) {
        write(share() / "ORVA.INI", "[PATH]\nDATABASE=\\DB\n");
        write(share() / "orders-schema.sql", "create table x(a);\n");
        write(share() / "DB" / "English.HLD", "1=Hello\n");
        fs::create_directories(share() / "Templates");
        write(contour(), "#!/bin/sh\n");
    }
    fs::path share() const { return installedShareFolder(root / "bin"); }
    fs::path contour() const { return installedContourProgram(root / "bin"); }
    fs::path root;
};

}  // namespace

TEST(ProgramFolder, ChosenInOrderOfPrecedence) {
    struct Case {
        const char* what;
        ProgramFolderSources sources;
        fs::path folder;
        bool userDefault;
    };
    // Sources are tried in order: command line, ORVA_HOME, system setting, XDG_DATA_HOME, HOME. An
    // empty ORVA_HOME counts as unset, and a relative XDG_DATA_HOME falls through to
    // HOME/.local/share/orva. Only those two last sources set userDefault. With no source at all
    // the result is an empty path.
    const Case cases[] = {
        {"command line first", {fs::path("/c/"), "/h", fs::path("/s"), "/x", "/home/u"}, "/c/", false},
        {"ORVA_HOME next", {std::nullopt, "/h/x", fs::path("/s"), "/x", "/home/u"}, "/h/x", false},
        {"empty ORVA_HOME is unset", {std::nullopt, "", fs::path("/s"), "/x", "/home/u"}, "/s", false},
        {"the system setting", {std::nullopt, std::nullopt, fs::path("/srv/orva"), "/x", "/home/u"}, "/srv/orva", false},
        {"XDG data folder", {std::nullopt, std::nullopt, std::nullopt, "/x/data", "/home/u"}, "/x/data/orva", true},
        {"relative XDG_DATA_HOME is ignored", {std::nullopt, std::nullopt, std::nullopt, "rel", "/home/u"},
         "/home/u/.local/share/orva", true},
        {"HOME without XDG_DATA_HOME", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "/home/u"},
         "/home/u/.local/share/orva", true},
        {"nothing at all", {}, fs::path(), false},
    };
    for (const Case& c : cases) {
        const ProgramFolder got = chooseProgramFolder(c.sources);
        EXPECT_EQ(got.folder, c.folder) << c.what;
        EXPECT_EQ(got.userDefault, c.userDefault) << c.what;
    }
    // A relative command-line folder comes back absolute.
    EXPECT_TRUE(chooseProgramFolder({fs::path("rel"), {}, {}, {}, {}}).folder.is_absolute());
}

TEST(ProgramFolder, SystemSettingFile) {
    TempDir dir;
    // Lines starting with # or ; are skipped, blanks around key and value are trimmed, and the
    // last ORVA_HOME line wins. In empty.conf that last value is empty, which gives none.
    write(dir / "orva.conf", "# shared folder of the practice\n; old\nORVA_HOME=/old\n  ORVA_HOME = /srv/orva \nOTHER=1\n");
    EXPECT_EQ(readSystemProgramFolderSetting(dir / "orva.conf"), fs::path("/srv/orva"));
    write(dir / "empty.conf", "ORVA_HOME=/a\nORVA_HOME=\n");
    EXPECT_EQ(readSystemProgramFolderSetting(dir / "empty.conf"), std::nullopt);
    write(dir / "none.conf", "#ORVA_HOME=/a\n");
    EXPECT_EQ(readSystemProgramFolderSetting(dir / "none.conf"), std::nullopt);
    EXPECT_EQ(readSystemProgramFolderSetting(dir / "missing.conf"), std::nullopt);
}

TEST(ProgramFolder, UserFolderIsMadeFromTheInstallationOnce) {
    TempDir dir;
    const Installation inst(dir / "usr");
    const auto shipped = tree(inst.share());
    const ProgramFolder user{dir / "home" / "orva", true};

    // The first provision copies the shipped tree and links Konturberechn to the installed contour
    // program, leaving the installation itself unchanged.
    const Provision first = provideProgramFolder(user, inst.share(), inst.contour());
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.created);
    auto expected = shipped;
    expected["Konturberechn"] = "-> " + inst.contour().string();
    EXPECT_EQ(tree(user.folder), expected);
    EXPECT_EQ(tree(inst.share()), shipped);

    // The user's changes stay: a folder with ORVA.INI is left alone.
    write(user.folder / "ORVA.INI", "[PATH]\nDATABASE=\\Mine\n");
    fs::remove(user.folder / "orders-schema.sql");
    // The presence of ORVA.INI decides: the removed orders-schema.sql is not restored and created
    // is false.
    const Provision again = provideProgramFolder(user, inst.share(), inst.contour());
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(read(user.folder / "ORVA.INI"), "[PATH]\nDATABASE=\\Mine\n");
    EXPECT_FALSE(fs::exists(user.folder / "orders-schema.sql"));
}

TEST(ProgramFolder, InterruptedFirstStartIsCompletedKeepingWhatIsThere) {
    TempDir dir;
    const Installation inst(dir / "usr");
    const ProgramFolder user{dir / "home" / "orva", true};
    write(user.folder / "DB" / "English.HLD", "1=Mine\n");
    // The folder has files but no ORVA.INI, so it is filled again. Files already there are kept,
    // missing ones are copied, and an empty contour path makes no link.
    const Provision p = provideProgramFolder(user, inst.share(), fs::path());
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.created);
    EXPECT_EQ(read(user.folder / "DB" / "English.HLD"), "1=Mine\n");
    EXPECT_EQ(read(user.folder / "ORVA.INI"), read(inst.share() / "ORVA.INI"));
    EXPECT_EQ(read(user.folder / "orders-schema.sql"), "create table x(a);\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user.folder / "Konturberechn")));  // none installed
}

TEST(ProgramFolder, ReadOnlyInstallationGivesAWritableCopy) {
    TempDir dir;
    const Installation inst(dir / "usr");
    // Share files are made read-only, yet the copies are expected to get owner write, so
    // permissions are not copied as they are.
    for (const auto& e : fs::recursive_directory_iterator(inst.share()))
        if (e.is_regular_file()) fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ProgramFolder user{dir / "home" / "orva", true};
    ASSERT_TRUE(provideProgramFolder(user, inst.share(), inst.contour()).ok);
    EXPECT_NE(fs::status(user.folder / "ORVA.INI").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_NE(fs::status(user.folder / "DB" / "English.HLD").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(ProgramFolder, NamedFoldersAreNeverMadeOrFilled) {
    TempDir dir;
    const Installation inst(dir / "usr");
    struct Case {
        const char* what;
        ProgramFolder chosen;
        fs::path share;
        bool ok;
    };
    // Only a user default folder is ever made. A named folder is used even when empty, while a
    // missing share or an empty folder path is an error. In every case nothing on disk changes.
    const Case cases[] = {
        {"a named empty folder is used as it is", {dir / "named", false}, inst.share(), true},
        {"no installation to make the user's from", {dir / "home" / "orva", true}, dir / "nowhere", false},
        {"no folder at all", {fs::path(), false}, inst.share(), false},
    };
    for (const Case& c : cases) {
        // A snapshot of the whole temporary folder shows that nothing was created or changed.
        const auto before = tree(dir.path());
        const Provision p = provideProgramFolder(c.chosen, c.share, inst.contour());
        EXPECT_EQ(p.ok, c.ok) << c.what << ": " << p.error;
        EXPECT_FALSE(p.created) << c.what;
        EXPECT_EQ(p.error.empty(), c.ok) << c.what;
        EXPECT_EQ(tree(dir.path()), before) << c.what;
    }
}
