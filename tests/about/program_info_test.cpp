/*
 * Tests for the memory figures, the status bar version text and the program info box. parseMeminfo
 * turns meminfo-style text into total and available kilobytes, and loadPercent gives the share in
 * use. totalMemoryText and memoryLoadText format those figures for the box. The box tests build
 * AboutHooks over a ProgramFolder and register a WhenModal callback first; the callback reads and
 * answers the box while showProgramInfo is still running.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "about/about_hooks.h"
#include "about/memory_status.h"
#include "about/program_info_dialog.h"
#include "about/version_display.h"
#include "about_fixture.h"
#include "localisation/translator.h"

using namespace orva::about;
using namespace orva::about::testing;

TEST(MemoryStatus, ReadsTotalAndAvailableMemory) {
    const auto modern = parseMeminfo(
        "MemTotal:       16303364 kB\n"
        "MemFree:         1201000 kB\n"
        "MemAvailable:    9781000 kB\n"
        "Buffers:          300000 kB\n"
        "Cached:          6000000 kB\n");
    ASSERT_TRUE(modern);
    EXPECT_EQ(*modern, (MemoryStatus{16303364, 9781000}));
    EXPECT_EQ(modern->loadPercent(), 40);  // 6522364 of 16303364 in use

    // Kernels without MemAvailable: free memory, buffers and page cache.
    const auto old = parseMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 100 kB\n");
    // Without MemAvailable, 100 free + 50 buffers + 100 cached gives 250 kB available, so 750 of
    // 1000 kB are in use: 75.
    ASSERT_TRUE(old);
    EXPECT_EQ(old->availableKb, 250);
    EXPECT_EQ(old->loadPercent(), 75);

    // MemTotal is required and must be a number; empty text, a missing total or a non-numeric
    // total each give no status at all.
    EXPECT_FALSE(parseMeminfo(""));
    EXPECT_FALSE(parseMeminfo("MemFree: 100 kB\n"));
    EXPECT_FALSE(parseMeminfo("MemTotal: lots\n"));
}

TEST(MemoryStatus, ShownWithThousandsSeparatorsAndPercent) {
    const MemoryStatus m{16303364, 9781000};
    // The thousands separator follows the locale that is passed in, while the unit stays "KB" in
    // both languages.
    EXPECT_EQ(totalMemoryText(m, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("16.303.364 KB"));
    EXPECT_EQ(totalMemoryText(m, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("16,303,364 KB"));
    EXPECT_EQ(memoryLoadText(m), QStringLiteral("40 %"));
    // Without a status the text is empty rather than a zero figure.
    EXPECT_EQ(totalMemoryText(std::nullopt), QString());
}

TEST(VersionDisplay, StatusBarShowsVersionAndFileDate) {
    // The year in full, as every date the window shows.
    const QLocale german(QLocale::German, QLocale::Germany);
    // The version text goes in unchanged, flag word included; the two blanks before the date and
    // the five trailing blanks are part of the expected text.
    EXPECT_EQ(statusBarVersionText(QStringLiteral("1.2.0.7 beta"), {2026, 3, 9}, german),
              QStringLiteral("Version: 1.2.0.7 beta  09.03.2026     "));
    // A UK locale orders the date day/month/year with slashes and still shows four year digits.
    EXPECT_EQ(statusBarVersionText(QStringLiteral("1.0.0.0"), {2026, 12, 13}, QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Version: 1.0.0.0  13/12/2026     "));
}

TEST(ProgramInfo, BoxShowsThisMachineAndClosesWithOk) {
    ProgramFolder folder;
    folder.system.fileDate = {2026, 3, 9};
    orva::localisation::Translator german;
    orva::fitting::ScriptedPrompter prompter;
    // The hooks read their file date from folder.system, so the date must be set before they are
    // built.
    AboutHooks hooks(folder.system, folder.ini(), german, prompter);

    QStringList seen;
    WhenModal respond([&](QWidget* box) {
        seen << box->windowTitle();
        // The labels are found by object name, so renaming them in the dialog breaks this lookup.
        for (const char* name : {"Version", "Build", "PhysMem", "MemLoad"}) seen << box->findChild<QLabel*>(name)->text();
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::Tool));
        box->findChild<QPushButton*>("OKButton")->click();
    });
    // False means the navigation is not blocked; the call returns only after the box has been
    // answered, so the callback has already run here.
    hooks.showProgramInfo(nullptr, false);
    EXPECT_TRUE(respond.acted());
    // One window title plus the four labels.
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], QStringLiteral("ORVA Info..."));
    EXPECT_EQ(seen[1], QStringLiteral("1.2.0.7"));
    // The build label shows the file date from folder.system in the short date format.
    EXPECT_EQ(seen[2], shortDateText({2026, 3, 9}));
    // This machine's figures: whatever they are, they are there.
    EXPECT_TRUE(seen[3].endsWith(QStringLiteral(" KB"))) << seen[3].toStdString();
    EXPECT_TRUE(seen[4].endsWith(QStringLiteral(" %"))) << seen[4].toStdString();
    // After OK, no modal widget is left active.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ProgramInfo, IgnoredWhileTheNavigationIsBlocked) {
    ProgramFolder folder;
    orva::localisation::Translator german;
    orva::fitting::ScriptedPrompter prompter;
    AboutHooks hooks(folder.system, folder.ini(), german, prompter);
    WhenModal guard([](QWidget* box) { box->close(); });
    // True blocks the box, so nothing opens; the guard closes any box that does appear, so the
    // test cannot hang.
    hooks.showProgramInfo(nullptr, true);
    EXPECT_FALSE(guard.acted());
}
