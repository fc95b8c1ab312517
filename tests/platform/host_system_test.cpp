/*
 * Tests the host-facing helpers of the platform layer. These cover command-line parsing and the
 * program folder, paths from Windows-style settings, language and locale codes from environment
 * variables, the private runtime folder, and standard --help and --version answers. They also
 * cover child processes, version text, file dates, and FixedSystem as a scripted System. Several
 * tests set environment variables of the test process and put them back afterwards, because the
 * helpers read process-wide state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "platform/fixed_system.h"
#include "platform/language_code.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/runtime_folder.h"
#include "platform/standard_options.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "platform/user_name.h"
#include "platform/version.h"
#include "temp_dir.h"

using namespace orva::platform;
using orva::testing::TempDir;
namespace fs = std::filesystem;

TEST(CommandLine, ProgramDirOptionIsTakenOutOfTheParameters) {
    // --program-dir is taken out together with its value, whether the value follows as a separate
    // argument or is joined with "=". Every other argument stays in the parameters in its order.
    auto cl = parseCommandLine({"--program-dir", "/opt/orva", "/ORDERLIST", "x"});
    ASSERT_TRUE(cl.has_value());
    EXPECT_EQ(cl->programDir, fs::path("/opt/orva"));
    EXPECT_EQ(cl->parameters, (std::vector<std::string>{"/ORDERLIST", "x"}));

    cl = parseCommandLine({"/ORDERLIST", "--program-dir=/srv/o"});
    ASSERT_TRUE(cl.has_value());
    EXPECT_EQ(cl->programDir, fs::path("/srv/o"));
    EXPECT_EQ(cl->parameters, (std::vector<std::string>{"/ORDERLIST"}));

    std::string error;
    // A trailing --program-dir with no value fails, and when given the error pointer it fills in a
    // message.
    EXPECT_FALSE(parseCommandLine({"a", "--program-dir"}, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(ProgramFolder, CommandLineThenOrvaHomeThenExecutable) {
    // Precedence: a command-line folder wins, then a non-empty ORVA_HOME. An empty ORVA_HOME
    // counts as unset, so the executable's folder is used. A relative command-line folder comes
    // back absolute.
    EXPECT_EQ(resolveProgramFolder(fs::path("/a/b/"), std::string("/h"), "/exe"), fs::path("/a/b/"));
    EXPECT_EQ(resolveProgramFolder(std::nullopt, std::string("/h/x"), "/exe"), fs::path("/h/x"));
    EXPECT_EQ(resolveProgramFolder(std::nullopt, std::string(""), "/exe"), fs::path("/exe"));
    EXPECT_EQ(resolveProgramFolder(std::nullopt, std::nullopt, "/exe/bin"), fs::path("/exe/bin"));
    EXPECT_TRUE(resolveProgramFolder(fs::path("rel"), std::nullopt, "/exe").is_absolute());
    EXPECT_EQ(executableFolder().filename(), "bin");  // the test runs from build/bin
}

TEST(ProgramFolder, HostSystemReadsOrvaHome) {
    TempDir dir;
    ::setenv("ORVA_HOME", dir.path().c_str(), 1);
    HostSystem fromEnv(CommandLine{});
    ::unsetenv("ORVA_HOME");
    EXPECT_EQ(fromEnv.programFolder(), dir.path());
    // Without either it is the user's own folder, named but not made here.
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    HostSystem fromUser(CommandLine{std::nullopt, {"/ORDERLIST"}});
    ::unsetenv("XDG_DATA_HOME");
    // The folder is XDG_DATA_HOME with orva appended. The parameters and the current working
    // folder pass through unchanged.
    EXPECT_EQ(fromUser.programFolder(), dir / "data" / "orva");
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_EQ(fromUser.parameters(), (std::vector<std::string>{"/ORDERLIST"}));
    EXPECT_EQ(fromUser.workingFolder(), fs::current_path());
}

TEST(ConfiguredPaths, WindowsValuesJoinBelowTheBase) {
    struct Case { const char* value; const char* want; };
    // Leading and trailing backslashes or slashes are dropped and inner backslashes become
    // separators, so "ORVA\\DB\\" joins as /p/ORVA/DB. An empty value or a lone backslash gives
    // the base itself.
    const Case cases[] = {
        {"\\DB", "/p/DB"}, {"DB\\", "/p/DB"}, {"\\DB\\", "/p/DB"}, {"/DB", "/p/DB"},
        {"ORVA\\DB\\", "/p/ORVA/DB"}, {"", "/p"}, {"\\", "/p"}, {"Templates", "/p/Templates"},
    };
    for (const auto& c : cases) EXPECT_EQ(joinConfigured("/p", c.value), fs::path(c.want)) << c.value;
    // A UNC value becomes a path with two leading slashes. An absolute POSIX path is kept as it
    // is.
    EXPECT_EQ(configuredPath("\\\\server\\orva\\DB"), fs::path("//server/orva/DB"));
    EXPECT_EQ(configuredPath("/srv/orva/DB"), fs::path("/srv/orva/DB"));
}

TEST(ConfiguredPaths, CaseInsensitiveResolution) {
    TempDir dir;
    fs::create_directories(dir / "DB" / "Lang");
    std::ofstream(dir / "DB" / "Lang" / "English.HLD") << "x";
    // Each component is matched against the names on disk regardless of case, and the names as
    // found on disk are returned.
    EXPECT_EQ(resolveCaseInsensitive(dir / "db" / "LANG" / "english.hld"), dir / "DB" / "Lang" / "English.HLD");
    EXPECT_EQ(resolveCaseInsensitive(dir / "DB" / "Lang" / "English.HLD"), dir / "DB" / "Lang" / "English.HLD");
    // When the full path cannot be found, the input comes back unchanged, even though "db" alone
    // would match "DB".
    EXPECT_EQ(resolveCaseInsensitive(dir / "db" / "Polish.HLD"), dir / "db" / "Polish.HLD");  // unchanged
}

TEST(LanguageCode, LocaleToWindowsAbbreviation) {
    struct Case { const char* locale; const char* code; };
    // Language and country together pick the code: de_CH gives DES, bare en gives ENU, es_PE gives
    // ESR. C, POSIX, C.UTF-8 and an empty locale give DEU. The unknown xx_YY gives XXY, while
    // de_BE, a known language with an unlisted country, gives DEU.
    const Case cases[] = {
        {"de_DE.UTF-8", "DEU"}, {"de_CH.UTF-8", "DES"}, {"de_AT@euro", "DEA"}, {"de", "DEU"},
        {"en_GB.UTF-8", "ENG"}, {"en_US", "ENU"}, {"en", "ENU"}, {"es_ES.UTF-8", "ESN"}, {"es_PE", "ESR"},
        {"es_MX", "ESM"}, {"it_IT.UTF-8", "ITA"}, {"it_CH", "ITS"}, {"pl_PL.UTF-8", "PLK"}, {"ru_RU", "RUS"},
        {"fr_FR", "FRA"}, {"C", "DEU"}, {"POSIX", "DEU"}, {"C.UTF-8", "DEU"}, {"", "DEU"},
        {"xx_YY", "XXY"}, {"de_BE", "DEU"},
    };
    for (const auto& c : cases) EXPECT_EQ(abbreviationForLocale(c.locale), c.code) << c.locale;
}

TEST(LanguageCode, EnvironmentPrecedence) {
    using Env = std::map<std::string, std::string>;
    // codeFor gives the function a lookup over a fixed map instead of the process environment, so
    // each case controls exactly which variables exist.
    auto codeFor = [](Env env) {
        return userLanguageAbbreviation([env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
    };
    // These cases show LC_ALL over LC_MESSAGES over LANG, and ORVA_LANGUAGE over LANG.
    // ORVA_LANGUAGE may be a three-letter code, which is upper-cased, or a locale name, which is
    // converted like one.
    EXPECT_EQ(codeFor({{"LANG", "pl_PL.UTF-8"}}), "PLK");
    EXPECT_EQ(codeFor({{"LANG", "pl_PL"}, {"LC_MESSAGES", "it_IT"}}), "ITA");
    EXPECT_EQ(codeFor({{"LANG", "pl_PL"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "es_PE"}}), "ESR");
    EXPECT_EQ(codeFor({{"LANG", "pl_PL"}, {"LC_ALL", ""}}), "PLK");  // an empty variable counts as unset
    EXPECT_EQ(codeFor({{"LANG", "pl_PL"}, {"ORVA_LANGUAGE", "esp"}}), "ESP");
    EXPECT_EQ(codeFor({{"LANG", "pl_PL"}, {"ORVA_LANGUAGE", "en_GB"}}), "ENG");
    EXPECT_EQ(codeFor({}), "DEU");
}

// The locale whose short date the fitter reads: the same settings as the
// language code, a code standing for its main country.
TEST(LanguageCode, LocaleOfTheFittersLanguage) {
    using Env = std::map<std::string, std::string>;
    // A three-letter code maps to a locale: eng to en_GB, DEU to de_DE, PLK to bare pl. A locale
    // name loses its encoding and modifier, so en_US.UTF-8@euro gives en_US. An unknown code, C,
    // POSIX or no variable at all falls back to de_DE.
    const struct {
        Env env;
        const char* locale;
    } cases[] = {
        {{{"LANG", "de_CH.UTF-8"}}, "de_CH"},
        {{{"LANG", "pl_PL"}, {"LC_ALL", "en_US.UTF-8@euro"}}, "en_US"},
        {{{"LANG", "pl_PL"}, {"ORVA_LANGUAGE", "eng"}}, "en_GB"},
        {{{"LANG", "pl_PL"}, {"ORVA_LANGUAGE", "DEU"}}, "de_DE"},
        {{{"LANG", "de_DE"}, {"ORVA_LANGUAGE", "PLK"}}, "pl"},
        {{{"LANG", "de_DE"}, {"ORVA_LANGUAGE", "es_PE.UTF-8"}}, "es_PE"},
        {{{"LANG", "de_DE"}, {"ORVA_LANGUAGE", "XYZ"}}, "de_DE"},
        {{{"LANG", "C.UTF-8"}}, "de_DE"},
        {{{"LANG", "POSIX"}}, "de_DE"},
        {{}, "de_DE"},
    };
    for (const auto& c : cases) {
        // The environment is copied so that the lambda can own it by value.
        const Env env = c.env;
        EXPECT_EQ(userLocaleName([env](const char* name) -> std::optional<std::string> {
                      auto it = env.find(name);
                      if (it == env.end()) return std::nullopt;
                      return it->second;
                  }),
                  c.locale)
            << c.locale;
    }
}

// Qt's GUI start wants a runtime folder; a session without one gets a
// private folder for the run, removed after it. A session's own stays.
TEST(RuntimeFolder, PrivateForTheRunOnlyWhenTheSessionHasNone) {
    // The current value is saved first so it can be put back at the end of the test.
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::path made;
    {
        // With XDG_RUNTIME_DIR unset, the folder is made with mode 0700 and the variable points at
        // it for the folder object's lifetime.
        PrivateRuntimeFolder folder;
        made = folder.made();
        ASSERT_FALSE(made.empty());
        ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
        EXPECT_EQ(fs::path(std::getenv("XDG_RUNTIME_DIR")), made);
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // A file is left inside to show that the folder is removed together with its contents.
        std::ofstream(made / "socket-stand-in") << "x";
    }
    // After destruction the folder and its contents are gone and the variable is unset again.
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);

    ::setenv("XDG_RUNTIME_DIR", "/run/user/4711", 1);
    {
        // With a session folder already set, nothing is made and the variable is left alone, also
        // after destruction.
        PrivateRuntimeFolder folder;
        EXPECT_TRUE(folder.made().empty());
        EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4711");
    }
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4711");
    if (before) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
}

// --help and --version of every tool, answered before it starts anything.
TEST(StandardOptions, HelpVersionAndOtherArguments) {
    // out and err are the texts expected on each stream. code is the expected return value, or
    // none when the tool should go on running.
    const struct {
        std::vector<const char*> args;
        bool refuseOthers;
        std::optional<int> code;
        const char* out;
        const char* err;
    } cases[] = {
        {{"tool", "--help"}, true, 0, "HELP\n", ""},
        {{"tool", "-h"}, false, 0, "HELP\n", ""},
        {{"tool", "orders", "--version"}, false, 0, "tool 1.2.3.4\n", ""},
        {{"tool", "--bogus", "--help"}, true, 2, "", "tool: unknown option --bogus\nHELP\n"},
        {{"tool", "orders", "list"}, false, std::nullopt, "", ""},
        {{"tool"}, true, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        // Both streams are temporary files, so the text written can be read back after the call.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        const auto code = answerStandardOptions(static_cast<int>(c.args.size()), c.args.data(),
                                                {"tool", "HELP\n", "1.2.3.4", c.refuseOthers}, out, err);
        // read rewinds the stream, collects every byte and closes the file, so each stream is read
        // once per case.
        auto read = [](std::FILE* f) {
            std::rewind(f);
            std::string text;
            for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
            std::fclose(f);
            return text;
        };
        const std::string args = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(code, c.code) << args;
        EXPECT_EQ(read(out), c.out) << args;
        EXPECT_EQ(read(err), c.err) << args;
    }
}

TEST(UserName, ComesFromTheAccount) {
    EXPECT_FALSE(loginUserName().empty());
}

TEST(Process, ExitCodeWorkingFolderAndFailures) {
    TempDir dir;
    // The child runs in dir, so pwd writes that folder's canonical path. Exit code 3 comes back
    // with exited set.
    auto r = runAndWait("/bin/sh", {"-c", "pwd > where.txt; exit 3"}, dir.path());
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(splitLines(readBinaryFile(dir / "where.txt").value_or("")),
              std::vector<std::string>{fs::canonical(dir.path()).string()});

    // A program that does not exist is reported as not started, with its name in the error.
    r = runAndWait(dir / "Konturberechn", {});
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.error.find("Konturberechn"), std::string::npos);

    // The shell killing itself counts as started but not exited, and the signal number appears in
    // the error.
    r = runAndWait("/bin/sh", {"-c", "kill -9 $$"});
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.exited);
    EXPECT_NE(r.error.find("signal 9"), std::string::npos);
}

TEST(Process, LocateProgramWithOrWithoutExe) {
    TempDir dir;
    EXPECT_TRUE(locateProgram(dir.path(), "Konturberechn").empty());
    // A file named with .EXE in any case is found for the plain program name. When a file with
    // exactly the plain name also exists, that file is preferred.
    std::ofstream(dir / "konturberechn.EXE") << "x";
    EXPECT_EQ(locateProgram(dir.path(), "Konturberechn"), dir / "konturberechn.EXE");
    std::ofstream(dir / "Konturberechn") << "x";
    EXPECT_EQ(locateProgram(dir.path(), "Konturberechn"), dir / "Konturberechn");  // the plain name first
}

TEST(Version, TextWithFlagsInOrder) {
    EXPECT_EQ(versionText(std::nullopt), "NoVersionInfo");
    // The four numbers are joined by dots. Flags come out in the fixed order debug, beta, private,
    // special, whatever order they were combined in.
    EXPECT_EQ(versionText(VersionInfo{2, 10, 0, 65535, 0}), "2.10.0.65535");
    EXPECT_EQ(versionText(VersionInfo{1, 0, 3, 7, kVersionSpecialBuild | kVersionDebug | kVersionPrivateBuild |
                                                    kVersionPreRelease}),
              "1.0.3.7 debug beta private special");
    EXPECT_EQ(versionText(VersionInfo{1, 0, 3, 7, kVersionPrivateBuild | 4}), "1.0.3.7 private");
    const auto v = programVersion();
    // programVersion with no flags must print as the configured project version.
    EXPECT_EQ(versionText(VersionInfo{v.major, v.minor, v.release, v.build, 0}), ORVA_PROJECT_VERSION);
}

TEST(Version, ProgramFileDateIsTheFilesLocalDate) {
    TempDir dir;
    const auto file = dir / "orva";
    std::ofstream(file) << "x";
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 2 is the third month. tm_isdst -1 lets mktime
    // decide on daylight saving, and noon keeps the local day away from any shift.
    local.tm_year = 2023 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 9;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    utimbuf times{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    EXPECT_EQ(programFileDate(file), (CalendarDate{2023, 3, 9}));
    // A missing file falls back to buildConfigureDate.
    EXPECT_EQ(programFileDate(dir / "missing"), buildConfigureDate());
    EXPECT_GE(buildConfigureDate().year, 2024);
}

TEST(FixedSystem, RecordsRunsAndAnswersAsScripted) {
    FixedSystem sys;
    // The one scripted result answers the first run. The second run finds no script left and gets
    // exit code 0. Both runs are recorded with their arguments.
    sys.scriptedRuns.push_back(ProcessResult{false, false, -1, "cannot start"});
    System& s = sys;
    EXPECT_FALSE(s.runAndWait("/p/Konturberechn", {"a"}, "/w").started);
    EXPECT_EQ(s.runAndWait("/p/Konturberechn", {}, "/w").exitCode, 0);
    ASSERT_EQ(sys.runs.size(), 2u);
    EXPECT_EQ(sys.runs[0].args, std::vector<std::string>{"a"});
}
