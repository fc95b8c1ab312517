#include <gtest/gtest.h>

#include "engine/proposal_soft.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "platform/fixed_system.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

class SoftPage : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    FittingState& s = session.state();

    // A real soft record opens the soft page by itself, so the extra click is made only for "X".
    void start(const std::string& record = "X", const std::string& language = "ENG") {
        std::string text = TempFolder::readFile(handOverSample("normal-right"));
        std::size_t pos = 0;
        for (int line = 0; line < 22; ++line) pos = text.find("\r\n", pos) + 2;
        text.replace(pos, text.find("\r\n", pos) - pos, record);
        work.write(kHandOverFileName, text);
        system.program = program.path();
        system.working = work.path();
        system.language = language;
        session.start(system, StartOptions{true, "", 0});
        if (record == "X") session.ButtonhartClick(true);
        prompter.shown.clear();
    }
    // Passes ',' as decimal separator, which matches the comma texts such as "8,6" that the page
    // shows.
    engine::TWeidat proposal() const {
        engine::TWeidat w;
        engine::proposeSoft(s.cornea, w, false, ',');
        return w;
    }
    // Yields "?" for a missing row, so a wrong layout fails the comparison instead of
    // dereferencing null.
    std::string text(const DisplayState& d, const char* row) const { return d.row(row) ? d.row(row)->text : "?"; }
};

TEST_F(SoftPage, EachTypeShowsItsProposalAndItsRows) {
    start();
    const auto w = proposal();
    struct Case {
        int type;
        std::string r0, dg;
        bool d0, profile, flattening;
    };
    // Ferit's radius is shown with a "Typ" prefix. Only type 0 shows d0, types 0 and 1 show the
    // profile group and its info label, and only type 2 shows the flattening row.
    const Case cases[] = {{0, w.sorelleRad, w.sorelleDm, true, true, false},
                          {1, w.lumiraRad, w.lumiraDm, false, true, false},
                          {2, w.tarloRad, w.tarloDm, false, false, true},
                          {3, "Typ" + w.feritRad, w.feritDm, false, false, false},
                          {4, w.solvaneRad, w.solvaneDm, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto d = session.RadioGroupWeichClick(c.type);
        EXPECT_EQ(d.page, FamilyPage::soft);
        EXPECT_EQ(text(d, "r0"), c.r0);
        EXPECT_EQ(text(d, "dg"), c.dg);
        EXPECT_EQ(d.row("d0")->visible, c.d0);
        EXPECT_EQ(d.group("RadioGroupCSProfil")->visible, c.profile);
        EXPECT_EQ(d.labelShown("LabelCSPInfo"), c.profile);
        EXPECT_EQ(d.row("flattening")->visible, c.flattening);
        EXPECT_EQ(d.group("RadioGroupWeich")->itemIndex, c.type);
        // Each type click refreshes the page and records originCode 16.
        EXPECT_EQ(s.originCode, 16);  // a soft change, shown
    }
    // Returning to type 0 restores the proposed d0 as well.
    EXPECT_EQ(text(session.RadioGroupWeichClick(0), "d0"), w.sorelleD0);
    EXPECT_EQ(session.display().calculateCaption, "CL Berechnung");
    EXPECT_TRUE(s.softMode);
}

// Edits on type 0 are thrown away by a type change. Type 1 shows its own proposal, profile resets
// to 1 and the picture follows as T-WAVE_<profile>.bmp.
TEST_F(SoftPage, TypeChangeReplacesEveryEditedValue) {
    start();
    session.RadioGroupWeichClick(0);
    session.RadioGroupCSProfilClick(2);
    session.SpinButtsorelleDownClick("dg");
    session.SpinButtsorelleUpClick("r0");
    const auto w = proposal();
    EXPECT_NE(s.softPage.dg, w.sorelleDm);
    const auto d = session.RadioGroupWeichClick(1);
    EXPECT_EQ(text(d, "dg"), w.lumiraDm);
    EXPECT_EQ(text(d, "r0"), w.lumiraRad);
    EXPECT_EQ(s.softPage.profileIndex, 1);
    EXPECT_EQ(d.picture("ImageCSProfil")->file, s.templatesFolder + "T-WAVE_1.bmp");
}

TEST_F(SoftPage, SpinButtonsKeepEachTypeWithinItsLimits) {
    start();
    struct Case {
        int type;
        std::string r0, dg, d0;
        const char* field;
        bool up;
        std::string expected;  // the field's text afterwards
    };
    // Type 1 r0 stops at 9,6 and 7,4, and type 2 r0 at 7,25 with 0,05 steps. A value already past
    // a limit, like 7,20, is left as it is. Type 3 r0 moves through named texts between TypES and
    // TypEF.
    const Case cases[] = {
        {1, "9,6", "14,0", "", "r0", true, "9,6"},
        {1, "9,5", "14,0", "", "r0", true, "9,6"},
        {1, "7,5", "14,0", "", "r0", false, "7,4"},
        {1, "7,4", "14,0", "", "r0", false, "7,4"},
        {1, "8,6", "12,5", "", "dg", false, "12,5"},
        {2, "7,30", "14,0", "", "r0", false, "7,25"},
        {2, "7,25", "14,0", "", "r0", false, "7,25"},
        {2, "7,20", "14,0", "", "r0", false, "7,20"},
        {2, "9,55", "14,0", "", "r0", true, "9,55"},
        {2, "8,60", "12,1", "", "dg", false, "12,0"},
        {2, "8,60", "12,0", "", "dg", false, "12,0"},
        {0, "8,6", "14,3", "13,7", "d0", true, "13,8"},
        {0, "8,6", "14,3", "13,8", "d0", true, "13,8"},
        {0, "8,6", "15,5", "14,5", "d0", true, "14,5"},
        {0, "8,6", "14,3", "10,0", "d0", false, "10,0"},
        {0, "8,6", "13,1", "12,6", "dg", false, "13,1"},
        {0, "8,6", "13,2", "12,6", "dg", false, "13,1"},
        {0, "8,6", "15,5", "12,6", "dg", true, "15,5"},
        {3, "TypN", "13,4", "", "dg", false, "13,3"},
        {3, "TypN", "13,3", "", "dg", false, "13,3"},
        {3, "TypN", "14,0", "", "r0", true, "TypF"},
        {3, "TypEF", "14,0", "", "r0", true, "TypEF"},
        {3, "TypES", "14,0", "", "r0", true, "TypS"},
        {3, "TypES", "14,0", "", "r0", false, "TypES"},
        {3, "TypS", "14,0", "", "r0", false, "TypES"},
        {3, "TypEF", "14,0", "", "r0", false, "TypF"},
    };
    // Each case first selects its type, then overwrites the three texts, so one case's values
    // cannot leak into the next.
    for (const auto& c : cases) {
        session.RadioGroupWeichClick(c.type);
        s.softPage.r0 = c.r0;
        s.softPage.dg = c.dg;
        s.softPage.d0 = c.d0;
        const auto d = c.up ? session.SpinButtsorelleUpClick(c.field) : session.SpinButtsorelleDownClick(c.field);
        EXPECT_EQ(text(d, c.field), c.expected)
            << "type " << c.type << " " << c.field << (c.up ? " up from " : " down from ") << c.r0 << "/" << c.dg
            << "/" << c.d0;
    }
}

// Solvane has two value pairs, 8,6/14,2 and 8,3/13,6. Stepping either field down or up switches
// both fields to the other pair, and a repeat click in the same direction changes nothing.
TEST_F(SoftPage, SolvaneSwitchesBetweenItsTwoValueSets) {
    start();
    session.RadioGroupWeichClick(4);
    s.softPage.r0 = "8,6";
    s.softPage.dg = "14,2";
    auto d = session.SpinButtsorelleDownClick("dg");
    EXPECT_EQ(text(d, "r0"), "8,3");
    EXPECT_EQ(text(d, "dg"), "13,6");
    d = session.SpinButtsorelleDownClick("dg");
    EXPECT_EQ(text(d, "dg"), "13,6");
    d = session.SpinButtsorelleDownClick("r0");
    EXPECT_EQ(text(d, "r0"), "8,3");
    d = session.SpinButtsorelleUpClick("r0");
    EXPECT_EQ(text(d, "r0"), "8,6");
    EXPECT_EQ(text(d, "dg"), "14,2");
    d = session.SpinButtsorelleUpClick("dg");
    EXPECT_EQ(text(d, "dg"), "14,2");
    // Spin edits set originCode 2 rather than the 16 of a type change.
    EXPECT_EQ(s.originCode, 2);  // edited, not yet shown by a refresh
}

TEST_F(SoftPage, TarloFlatteningStepsItsScaleOnTheAsButton) {
    start();
    session.RadioGroupWeichClick(2);
    const int asw = s.lens.asw;
    struct Case {
        std::string from;
        bool up;
        std::string to;
    };
    // Upward the scale runs XS, S, N, F and stops at F. XF stays on up and steps down to F. An
    // empty value stays empty.
    const Case cases[] = {{"XS", true, "S"}, {"S", true, "N"}, {"N", true, "F"}, {"F", true, "F"},
                          {"XF", true, "XF"}, {"XF", false, "F"}, {"S", false, "XS"}, {"XS", false, "XS"},
                          {"", false, ""}};
    for (const auto& c : cases) {
        s.softPage.flattening = c.from;
        const auto d = c.up ? session.SpinButtonepsUpClick() : session.SpinButtonepsDownClick();
        EXPECT_EQ(text(d, "flattening"), c.to) << c.from << (c.up ? " up" : " down");
    }
    EXPECT_EQ(s.lens.asw, asw);  // the rigid AS value is not touched
    // Other soft types have no AS steps at all.
    session.RadioGroupWeichClick(1);
    const auto before = session.display();
    EXPECT_EQ(session.SpinButtonepsUpClick(), before);
    EXPECT_EQ(s.lens.asw, asw);
}

// A profile click swaps only the picture, so the r0 edited to 9,1 survives and originCode stays 2.
TEST_F(SoftPage, ProfileClickChangesThePictureOnly) {
    start();
    session.RadioGroupWeichClick(0);
    s.softPage.r0 = "9,0";
    session.SpinButtsorelleUpClick("r0");
    const auto d = session.RadioGroupCSProfilClick(0);
    EXPECT_EQ(d.picture("ImageCSProfil")->file, s.templatesFolder + "T-WAVE_0.bmp");
    EXPECT_EQ(text(d, "r0"), "9,1");  // no refresh replaced the edit
    EXPECT_EQ(s.originCode, 2);
}

// The record's type 1 and profile 2 select the radio items and picture, and its texts fill the
// edits instead of the proposal.
TEST_F(SoftPage, SoftRecordValuesReplaceTheProposalInTheEdits) {
    start("w#8#1#8,70#14,20#8,00#C#7#");
    const auto& d = session.display();
    EXPECT_EQ(d.page, FamilyPage::soft);
    EXPECT_EQ(text(d, "r0"), "8,70");
    EXPECT_EQ(text(d, "dg"), "14,20");
    EXPECT_EQ(d.group("RadioGroupWeich")->itemIndex, 1);
    EXPECT_EQ(d.group("RadioGroupCSProfil")->itemIndex, 2);
    EXPECT_EQ(d.picture("ImageCSProfil")->file, s.templatesFolder + "T-WAVE_2.bmp");
}

// Leaving for orbex and coming back makes the page select type 2, with its flattening row shown.
TEST_F(SoftPage, GermanInterfaceStartsOnTarlo) {
    start("X", "DEU");
    session.PageContChange(true, FamilyPage::orbex);
    const auto d = session.PageContChange(true, FamilyPage::soft);
    EXPECT_EQ(d.group("RadioGroupWeich")->itemIndex, 2);
    EXPECT_TRUE(d.row("flattening")->visible);
}

// The language's soft types are the only ones the page offers and the only
// ones a click (from the window or a script) can choose.
TEST_F(SoftPage, LanguageLimitsTheSoftTypesOffered) {
    struct Case {
        std::string language;
        // The flags are indexed by type number 0 to 4.
        std::vector<bool> offered;  // T-WAVE, nLumira, TARLO, Ferit, Solvane
    };
    const Case cases[] = {{"DEU", {true, true, true, true, true}},
                          {"PLK", {true, true, true, false, true}},
                          {"ESN", {true, true, false, false, true}},
                          {"ESP", {true, true, false, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        FittingSession fresh{prompter};
        system.program = program.path();
        system.working = work.path();
        system.language = c.language;
        work.write(kHandOverFileName, TempFolder::readFile(handOverSample("normal-right")));
        fresh.start(system, StartOptions{true, "", 0});
        fresh.ButtonhartClick(true);
        const auto* group = fresh.display().group("RadioGroupWeich");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->itemVisible, c.offered);
        // Every click starts from type 0, so a type the language does not offer leaves the
        // selection at 0, and the radio group must agree with the state.
        for (int type = 0; type < 5; ++type) {
            fresh.RadioGroupWeichClick(0);
            const auto d = fresh.RadioGroupWeichClick(type);
            EXPECT_EQ(fresh.state().softPage.softType, c.offered[static_cast<std::size_t>(type)] ? type : 0) << type;
            EXPECT_EQ(d.group("RadioGroupWeich")->itemIndex, fresh.state().softPage.softType);
        }
    }
}

}  // namespace
}  // namespace orva::fitting
