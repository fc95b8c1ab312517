/*
 * Drives FittingSession end to end from files on disk. Each test points a FixedSystem at two
 * temporary folders (program and working) and places a sample hand-over there, sometimes with a
 * stored lens record spliced in. It then calls start, drives the handlers and checks three things:
 * the returned DisplayState, the session's FittingState through the reference s, and the
 * ScriptedPrompter's shown messages. Answers for a question are set before the call that asks it.
 * A test that needs a second session builds a new FittingSession against a fresh working or
 * program folder, because start reads and writes files in both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fitting/contour_status.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "platform/fixed_system.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "english.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// Measures v in units of step and accepts it when it lies within 1e-6 units of a whole number. For
// example, 7.85 / 0.05 = 157 passes and 7.87 / 0.05 = 157.4 fails. The tolerance absorbs the
// binary rounding of 0.05.
bool onGrid(double v, double step) {
    const double n = v / step;
    return std::abs(n - std::round(n)) < 1e-6;
}

// Members are initialised in declaration order. The folders, system and prompter therefore exist
// before session is built from prompter, and s can bind to session.state() only because it is
// declared after session.
class Session : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    FittingState& s = session.state();

    // Every test starts with FIRSTSTART=1 in the program folder's ORVA.INI. The Polish agreement
    // test depends on this flag and checks that TEMPLATES survives the rewrite.
    Session() {
        system.program = program.path();
        system.working = work.path();
        program.write("ORVA.INI", "[PATH]\r\nDATABASE=\\DB\r\nTEMPLATES=\\Templates\r\n[PARAMETER]\r\nFIRSTSTART=1\r\n");
    }
    // Copies the sample under the hand-over name, so a missing sample file means start sees no
    // hand-over at all. The first StartOptions field is true here; the order-list test passes
    // false to get the database connection error.
    DisplayState startWith(const std::string& sample, const std::string& language = "DEU") {
        work.copyFrom(handOverSample(sample), kHandOverFileName);
        system.language = language;
        return session.start(system, StartOptions{true, "", 0});
    }
    // The sample hand-over with a stored lens record as line 22.
    void handOverWithRecord(const std::string& sample, const std::string& record) {
        std::string text = TempFolder::readFile(handOverSample(sample));
        std::size_t pos = 0;
        // Skips 22 CRLF-terminated lines, so the sample needs at least 23 lines.
        for (int line = 0; line < 22; ++line) pos = text.find("\r\n", pos) + 2;
        // Only the line's text is replaced and its CRLF is kept, so the line count of the file
        // does not change.
        text.replace(pos, text.find("\r\n", pos) - pos, record);
        work.write(kHandOverFileName, text);
    }
    // Keeps the order of prompts, so comparing whole vectors also catches any extra or repeated
    // message.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& m : prompter.shown) ids.push_back(m.id);
        return ids;
    }
};

// Without a stored record, start stops on the lens-kind page with no prompt and writes the memory
// file. The click then proposes one of three families on a hand cursor with fluo enabled.
TEST_F(Session, WithoutStoredLensTheFitterChoosesTheLensKind) {
    const auto d = startWith("normal-right");
    EXPECT_EQ(d.page, FamilyPage::lensKind);
    EXPECT_EQ(d.topPage, 7);
    EXPECT_FALSE(d.fluoVisible);
    EXPECT_FALSE(d.proposalVisible);
    EXPECT_EQ(d.cursor, NavigationCursor::noEntry);
    // rfind from position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(d.statusParentApp.rfind("ParentApp: ", 0), 0u);
    EXPECT_EQ(d.statusVersion, "Version: 1.0.0.0  15.01.2024     ");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(work.exists(kHandOverMemoryFileName));

    const auto rigid = session.ButtonhartClick(false);
    EXPECT_TRUE(rigid.page == FamilyPage::orbex || rigid.page == FamilyPage::kova || rigid.page == FamilyPage::zr)
        << rigid.page;
    EXPECT_EQ(rigid.page, s.currentPage);
    EXPECT_EQ(rigid.cursor, NavigationCursor::hand);
    EXPECT_TRUE(rigid.fluoVisible);
    EXPECT_TRUE(rigid.fluoEnabled);
    EXPECT_TRUE(s.eventsEnabled);
    EXPECT_EQ(s.originCode, 0);
    EXPECT_TRUE(prompter.shown.empty());  // no keratoconus stage, no question
    // The proposed radius sits in toric.rfl for a toric proposal and in lens.r0 otherwise; both
    // must be on the 0.05 grid.
    const double radius = s.toricLens ? s.toric.rfl : s.lens.r0;
    EXPECT_GT(radius, 6.0);
    EXPECT_TRUE(onGrid(radius, 0.05)) << radius;
    EXPECT_FALSE(rigid.rows.empty());
}

// The keratoconus sample arrives with kerazahl 6, and the single question is asked during the
// click, before any page is chosen.
TEST_F(Session, KeratoconusStageAsksBeforeTheProposal) {
    startWith("keratoconus-right");
    EXPECT_EQ(s.lens.kerazahl, 6);
    prompter.answers = {Answer::yes};
    const auto d = session.ButtonhartClick(false);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "EXtx30");
    EXPECT_EQ(prompter.shown[0].text, "Keratokonus Stadium 2-3\n\rKC-Anpassung betätigen");
    // Each text in the fitter's language, the stage between them.
    EXPECT_EQ(inEnglish(prompter.shown[0]), "Keratoconus stage 2-3\n\rConfirm keratoconus fitting");
    EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::yesNo);
    EXPECT_EQ(d.page, FamilyPage::keratoconus);
    // A yes answer sets kcChoice 2, zrkctyp 1 and subType 3 together with the keratoconus page.
    EXPECT_EQ(s.kcChoice, 2);
    EXPECT_EQ(s.lens.zrkctyp, 1);
    EXPECT_EQ(s.subType, 3);
}

// A no answer sets kcChoice 1 and leads to another family. The refusal must survive into the
// record text built with ',' as separator.
TEST_F(Session, DecliningTheKeratoconusFittingProposesARigidFamily) {
    startWith("keratoconus-right");
    prompter.answers = {Answer::no};
    const auto d = session.ButtonhartClick(false);
    EXPECT_EQ(s.kcChoice, 1);
    EXPECT_NE(d.page, FamilyPage::keratoconus);
    EXPECT_NE(lensRecordText(s, ',').find("#1#0#"), std::string::npos);  // field 25 keeps the refusal
}

TEST_F(Session, StoredLensOfEveryRigidFamilyIsRestored) {
    struct Case {
        int page, geometryType, subType;
    };
    // Covers orbex, kova and zr with plain and non-zero geometry types, plus the keratoconus and
    // pemtro pages.
    const Case cases[] = {{FamilyPage::orbex, 0, 0}, {FamilyPage::orbex, 2, 1}, {FamilyPage::kova, 1, 1},
                          {FamilyPage::zr, 0, 4},    {FamilyPage::zr, 2, 6},    {FamilyPage::keratoconus, 0, 2},
                          {FamilyPage::pemtro, 1, 1}};
    for (const auto& c : cases) {
        FittingState stored;
        stored.currentPage = c.page;
        stored.geometryType = c.geometryType;
        stored.subType = c.subType;
        // Pemtro counts as toric even at geometry type 1 by this rule. This flag decides below
        // whether the toric or the plain values are compared.
        stored.toricLens = c.geometryType > 0 || c.page == FamilyPage::pemtro;
        stored.lens.r0 = 7.75;
        stored.lens.dg = 9.6;
        stored.lens.asw = 4;
        stored.lens.eps = 0.4;
        stored.lens.d0 = 8.0;
        stored.toric.rfl = 7.9;
        stored.toric.rst = 7.45;
        stored.toric.dg = 9.8;
        stored.toric.zr4Radii[1][2] = 8.55;
        stored.lens.fi1 = 14;

        // Each case gets its own working folder. The record is first written into the fixture's
        // work folder and then copied into the case folder before start.
        TempFolder caseWork;
        system.working = caseWork.path();
        FittingSession restoredSession{prompter};
        handOverWithRecord("normal-right", lensRecordText(stored, ','));
        caseWork.write(kHandOverFileName, work.read(kHandOverFileName));
        const auto d = restoredSession.start(system, StartOptions{true, "", 0});
        const auto& r = restoredSession.state();
        const std::string name = std::to_string(c.page) + "/" + std::to_string(c.geometryType);
        EXPECT_EQ(d.page, c.page) << name;
        EXPECT_EQ(r.geometryType, c.geometryType) << name;
        EXPECT_EQ(r.subType, c.subType) << name;
        // originCode 19 marks a lens taken from the stored record, and no proposal may remain
        // pending after it.
        EXPECT_EQ(r.originCode, 19) << name;
        if (stored.toricLens) {
            EXPECT_EQ(r.toric.rfl, 7.9) << name;
            EXPECT_EQ(r.toric.dg, 9.8) << name;
        } else {
            EXPECT_EQ(r.lens.r0, 7.75) << name;
            EXPECT_EQ(r.lens.asw, 4) << name;
        }
        if (c.page == FamilyPage::pemtro) {
            EXPECT_EQ(r.toric.zr4Radii[1][2], 8.55) << name;
        }
        EXPECT_FALSE(r.proposalPending) << name;
    }
    // Clearing shown before the last start means the single EXtx22 proves that neither start nor
    // activate shows anything else for this hand-written record.
    prompter.shown.clear();
    system.working = work.path();
    FittingSession again{prompter};
    handOverWithRecord("normal-right", "h#a#9,6#0,4#7,85#8,85#9,50#11,20#8,2#9,0#9,3#0,00#0,55#f#f#f#f#f#f#14#f#0,35#"
                                       "11,25#0,43#0#0#3#0000#1000#3#####-#-1,0#");
    again.start(system, StartOptions{true, "", 0});
    again.activate();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"EXtx22"}));
}

TEST_F(Session, DamagedStoredRecordIsReportedAndTheLensProposed) {
    // Only five fields are present. The message names that count against 36, storedLensRecord
    // falls back to "X", and a rigid family is proposed instead.
    handOverWithRecord("normal-right", "h#a#9,6#0,4#7,85#");
    const auto d = session.start(system, StartOptions{true, "", 0});
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"_ERR_LensRecord"}));
    // The reason too reads in the fitter's language.
    EXPECT_EQ(prompter.shown[0].text,
              "Die gespeicherten Linsendaten sind unvollständig oder fehlerhaft und werden nicht übernommen "
              "(nur 5 von 36 Feldern).");
    EXPECT_EQ(inEnglish(prompter.shown[0]),
              "The stored lens data are incomplete or faulty and are not used (only 5 of 36 fields).");
    EXPECT_TRUE(d.page == FamilyPage::orbex || d.page == FamilyPage::kova || d.page == FamilyPage::zr);
    EXPECT_EQ(s.storedLensRecord, "X");
    EXPECT_TRUE(d.fluoEnabled);
}

TEST_F(Session, SoftRecordStartsTheSoftFitting) {
    // This record opens the soft page directly with originCode 18. Its r0 stays the text "8,60",
    // and profile 2 and pass-through 7 come from the later fields.
    handOverWithRecord("normal-right", "w#8#1#8,60#14,20#8,00#C#7#");
    const auto d = session.start(system, StartOptions{true, "", 0});
    EXPECT_EQ(d.page, FamilyPage::soft);
    EXPECT_EQ(s.originCode, 18);
    EXPECT_EQ(s.softPage.softType, 1);
    EXPECT_EQ(s.softPage.r0, "8,60");
    EXPECT_EQ(s.softPage.profileIndex, 2);
    EXPECT_EQ(s.passThroughValue, 7);
    EXPECT_TRUE(s.softMode);
}

// A fresh session and working folder per sample keep each start independent. The Spanish code must
// set kovaForOrbex, hide the transfer page, never propose orbex and remove soft types 3 then 2.
TEST_F(Session, SpanishProposalsAreKovaAndZrTypesLimited) {
    for (const char* sample : {"normal-right", "toric-left", "oblate-left", "short-seven-lines"}) {
        TempFolder caseWork;
        system.working = caseWork.path();
        caseWork.copyFrom(handOverSample(sample), kHandOverFileName);
        system.language = "ESN";
        FittingSession spanish{prompter};
        spanish.start(system, StartOptions{true, "", 0});
        EXPECT_TRUE(spanish.state().kovaForOrbex);
        EXPECT_FALSE(spanish.display().transferPageShown);
        const auto d = spanish.ButtonhartClick(false);
        EXPECT_NE(d.page, FamilyPage::orbex) << sample;
        EXPECT_EQ(spanish.languageAdjustments().removedSoftTypes, (std::vector<int>{3, 2}));
    }
}

// Declining the agreement closes the session and writes CANCEL to LINSKONT.OK in the program
// folder. A second session that accepts stays open and stores FIRSTSTART as false. The default of
// true in readBool makes a missing key fail the check.
TEST_F(Session, PolishFirstStartNeedsTheUsageAgreement) {
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    system.language = "PLK";
    prompter.answers = {Answer::no};
    session.start(system, StartOptions{true, "", 0});
    EXPECT_TRUE(session.closed());
    // Declining closes the window like any other close: the contour hand-back is cancelled.
    EXPECT_EQ(platform::readBinaryFile(program.path() / "LINSKONT.OK").value_or(""), "CANCEL\r\n");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"_CONFIRM_UsageAgreement"}));
    EXPECT_FALSE(s.showLensCalculate);

    ScriptedPrompter accepting;
    accepting.answers = {Answer::yes};
    FittingSession second{accepting};
    second.start(system, StartOptions{true, "", 0});
    EXPECT_FALSE(second.closed());
    const auto ini = platform::IniFile::load(program.path() / "ORVA.INI");
    ASSERT_TRUE(ini);
    EXPECT_FALSE(ini->readBool("PARAMETER", "FIRSTSTART", true));
    EXPECT_EQ(ini->readString("PATH", "TEMPLATES"), "\\Templates");
}

// /ORDERLIST opens the orders page on navigation page 1 with an arrow cursor and no bottom panel.
TEST_F(Session, OrderListModeAndUnreachableDatabase) {
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    system.commandParameters = {"/ORDERLIST"};
    auto d = session.start(system, StartOptions{true, "", 0});
    EXPECT_TRUE(s.orderListMode);
    EXPECT_EQ(d.page, FamilyPage::orders);
    EXPECT_EQ(d.navigationPage, 1);
    EXPECT_EQ(d.cursor, NavigationCursor::arrow);
    EXPECT_FALSE(d.bottomPanelVisible);

    FittingSession noDatabase{prompter};
    // With the database unreachable, start logs exactly one error and stops early. Even with
    // /ORDERLIST still set, orderListMode stays false and no language code is read.
    d = noDatabase.start(system, StartOptions{false, "", 0});
    EXPECT_EQ(noDatabase.log(), (std::vector<std::string>{"ERROR: Fehler bei der Datenbankconnection"}));
    EXPECT_FALSE(noDatabase.state().orderListMode);  // the rest of the create phase is skipped
    EXPECT_EQ(noDatabase.state().languageCode, "");
}

TEST_F(Session, MissingHandOverIsReported) {
    // No hand-over was written, so the error is shown, cornea stays zero and fluo stays hidden.
    const auto d = session.start(system, StartOptions{true, "", 0});
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"_ERR_HandOverFile"}));
    EXPECT_EQ(s.cornea[0], 0);
    EXPECT_FALSE(d.fluoVisible);
}

// Closing without a contour writes CANCEL. A separate program folder is needed for the contourDone
// case, because otherwise the first CANCEL file would already exist.
TEST_F(Session, ClosingWithoutContourCancelsIt) {
    startWith("normal-right");
    session.close();
    EXPECT_EQ(program.read(kContourStatusFileName), "CANCEL\r\n");

    TempFolder otherProgram;
    system.program = otherProgram.path();
    FittingSession done{prompter};
    done.start(system, StartOptions{true, "", 0});
    done.state().contourDone = true;
    done.close();
    EXPECT_FALSE(otherProgram.exists(kContourStatusFileName));
}

// At start the axis of 5 is copied into the toric data with class 0 and the flat meridian is
// marked horizontal. d1Initial is -1 and expert mode is on.
TEST_F(Session, AxisIsPreparedAtStart) {
    startWith("toric-left");  // axis 5
    EXPECT_EQ(s.toric.axisCopy, 5);
    EXPECT_EQ(s.toric.axisClass, 0);
    EXPECT_TRUE(s.flatMeridianHorizontal);
    EXPECT_EQ(s.d1Initial, -1);
    EXPECT_TRUE(s.expertMode);
}

}  // namespace
}  // namespace orva::fitting
