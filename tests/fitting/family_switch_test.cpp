/*
 * Drives a FittingSession through its lens family pages and type groups. Each case starts from a
 * hand-over sample copied into a temporary working folder of a fixed system. The fixture starts
 * the session, opens the rigid branch with a scripted no, and then clears the recorded messages,
 * so a test sees only what its own calls show. Checks read the shared FittingState through a
 * reference and the display the session returns, and compare messages by id.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cornea_model.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "platform/fixed_system.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// Members initialise in declaration order, and this order relies on it: the session is built from
// prompter, and s is bound to the session's state, so prompter must come before session and
// session before s.
class FamilySwitch : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    FittingState& s = session.state();

    // Folders and language are set before start reads them. The no is queued before the rigid
    // click so that a question asked there is answered, and the shown list is emptied afterwards.
    void startRigid(const std::string& sample, const std::string& language = "DEU") {
        system.program = program.path();
        system.working = work.path();
        system.language = language;
        work.copyFrom(handOverSample(sample), kHandOverFileName);
        session.start(system, StartOptions{true, "", 0});
        prompter.answers = {Answer::no};
        session.ButtonhartClick(false);
        prompter.shown.clear();
    }
    // Ids in the order they were shown; the list is empty when nothing was shown, which several
    // advice cases expect.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& m : prompter.shown) ids.push_back(m.id);
        return ids;
    }
};

TEST_F(FamilySwitch, EveryRigidFamilyCanBeOpened) {
    startRigid("normal-right");
    // Each rigid family in turn: the page opens, its button tag is pressed, events stay enabled
    // and hintFlag1 is cleared.
    for (int page : {FamilyPage::orbex, FamilyPage::kova, FamilyPage::zr, FamilyPage::keratoconus}) {
        const auto d = session.PageContChange(true, page);
        EXPECT_EQ(d.page, page);
        EXPECT_EQ(s.currentPage, page);
        EXPECT_EQ(d.pressedButton, familyButtonTag(page));
        EXPECT_TRUE(s.eventsEnabled);
        EXPECT_FALSE(s.hintFlag1);
    }
    // Keratoconus was opened last, so its choice and subtype remain: subType is zrkctyp plus 2.
    EXPECT_EQ(s.kcChoice, 2);
    EXPECT_EQ(s.subType, s.lens.zrkctyp + 2);

    const auto lumanox = session.PageContChange(true, FamilyPage::lumanox);
    EXPECT_EQ(lumanox.page, FamilyPage::lumanox);
    EXPECT_GT(s.lens.r0, 6.0);  // the orthokeratology design ran on the patient's profile
    EXPECT_FALSE(s.toricLens);
    EXPECT_EQ(lumanox.calculateCaption, "CL Berechnung");
}

TEST_F(FamilySwitch, PemtroTakesTheKeratoconusBevelOnlyFromKeratoconus) {
    startRigid("normal-right");
    session.PageContChange(true, FamilyPage::orbex);
    session.PageContChange(true, FamilyPage::pemtro);
    EXPECT_FALSE(s.hintFlag2);
    EXPECT_DOUBLE_EQ(s.lens.bb, 0.35);
    EXPECT_DOUBLE_EQ(s.lens.rb, 11.25);
    EXPECT_DOUBLE_EQ(s.toric.d1, s.toric.dg - 1.6);
    // geometryType is 1 when the flat and steep radii differ by 0.01 or more, and 0 otherwise;
    // 7.80 against 7.70 gives 1, and 7.80 against 7.795 gives 0.
    EXPECT_EQ(s.geometryType, std::abs(s.toric.rfl - s.toric.rst) >= 0.01 ? 1 : 0);

    // Coming from keratoconus, the bevel becomes 0.6 and 9.75 and hintFlag2 is set.
    session.PageContChange(true, FamilyPage::keratoconus);
    const auto d = session.PageContChange(true, FamilyPage::pemtro);
    EXPECT_EQ(d.page, FamilyPage::pemtro);
    EXPECT_TRUE(s.hintFlag2);
    EXPECT_DOUBLE_EQ(s.lens.bb, 0.6);
    EXPECT_DOUBLE_EQ(s.lens.rb, 9.75);
    EXPECT_GT(s.toric.rfl, 5.0);
}

TEST_F(FamilySwitch, ZrOnAnOblateCorneaTakesTheReverseGeometry) {
    startRigid("oblate-left");
    session.PageContChange(true, FamilyPage::zr);
    ASSERT_EQ(engine::eccClassNormal(s.lens.epshh), 2);  // the sample's mean AS value is oblate
    EXPECT_EQ(s.geometryType, 0);
    EXPECT_FALSE(s.toricLens);
    EXPECT_EQ(s.subType, 7);
    EXPECT_DOUBLE_EQ(s.lens.dg, 10.2);
    EXPECT_EQ(session.display().infoPanel, "ZR 4 Reverse Basis");
}

TEST_F(FamilySwitch, ProgrammaticTypeChangesComputeNothing) {
    startRigid("normal-right");
    session.PageContChange(true, FamilyPage::orbex);
    const auto lens = s.lens;
    const auto toric = s.toric;
    // false marks the change as the program's own: no lens or toric value changes and no message
    // is shown.
    session.selectOrbexType(2, false);
    EXPECT_EQ(s.lens, lens);
    EXPECT_EQ(s.toric, toric);
    EXPECT_TRUE(prompter.shown.empty());
    // A click on a group the pointer never entered is the program's own.
    session.typeGroupClick("ORBEXRadioGroup", 2);
    EXPECT_EQ(s.toric, toric);
    session.mouseEntered("ORBEXRadioGroup");
    session.typeGroupClick("ORBEXRadioGroup", 2);
    EXPECT_EQ(s.geometryType, 2);
    EXPECT_TRUE(s.toricLens);
    session.typeGroupClick("ORBEXRadioGroup", 0);  // the flag is used up
    EXPECT_EQ(s.geometryType, 2);
}

TEST_F(FamilySwitch, GeometryAdviceFollowsTheToricityValue) {
    struct Case {
        int type;
        double toricity;
        std::vector<std::string> ids;
    };
    // Type, toricity and the advice ids expected. For example, type 2 at 40 gives EXtx18 and type
    // 2 at 46 gives none; type 0 at 0.1 and type 2 at -2 also give none.
    const Case cases[] = {
        {1, 40, {}}, {2, 40, {"EXtx18"}}, {0, 46, {"EXtx19"}}, {0, 40, {"EXtx23"}},
        {1, 30, {"EXtx17"}}, {2, 46, {}}, {0, 0.1, {}}, {2, -2, {}},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        session.showGeometryAdvice(c.type, c.toricity);
        EXPECT_EQ(shownIds(), c.ids) << c.type << " " << c.toricity;
    }
}

TEST_F(FamilySwitch, ZrIndividualFormKeepsTheBasisValues) {
    startRigid("normal-right");
    session.PageContChange(true, FamilyPage::zr);
    session.selectZrType(0, false);
    session.changeZrType(1, false);
    const auto basis = s.lens;
    session.RadiogroupZRClick(2);
    EXPECT_EQ(s.subType, 2);
    EXPECT_EQ(s.lens, basis);

    // From "ZR 1 " the "ZR 2 Indiv." form is proposed afresh.
    session.changeZrType(0, false);
    // A marker value: the fresh ZR 2 proposal must replace it, with r1 derived as r0 plus 0.8 and
    // d1 equal to d0.
    s.lens.r0 = 9.0;
    session.changeZrType(2, false);
    EXPECT_NE(s.lens.r0, 9.0);
    EXPECT_DOUBLE_EQ(s.lens.r1, s.lens.r0 + 0.8);
    EXPECT_DOUBLE_EQ(s.lens.d1, s.lens.d0);
}

TEST_F(FamilySwitch, ZrTypesSetTheirZones) {
    startRigid("normal-right");
    session.PageContChange(true, FamilyPage::zr);
    session.selectZrType(0, false);
    session.changeZrType(3, false);
    EXPECT_DOUBLE_EQ(s.lens.r3, 15.0);
    EXPECT_DOUBLE_EQ(s.lens.d1, s.lens.d0 + 0.2);
    EXPECT_EQ(session.display().infoPanel, "ZR 3 Basis");
    session.changeZrType(7, false);
    EXPECT_DOUBLE_EQ(s.lens.dg, 10.2);
    EXPECT_LT(s.lens.r1, s.lens.r0);  // reverse: the first periphery is steeper
    EXPECT_FALSE(session.display().row("dg")->visible);
    session.changeZrType(8, false);
    // After twenty down clicks dg must be at 8.6 or just above it, and below 8.7: the steps stop
    // at that limit instead of going lower.
    for (int i = 0; i < 20; ++i) session.SpinButtondgp1DownClick();
    EXPECT_GE(s.lens.dg, 8.6 - 1e-9);
    EXPECT_LT(s.lens.dg, 8.7);
    session.changeZrType(0, false);
    EXPECT_DOUBLE_EQ(s.lens.r1, s.lens.r0 + 0.001);
    // ZR type 0 takes its diameter from the iris value held in cornea index 6.
    EXPECT_DOUBLE_EQ(s.lens.dg, engine::diameterFromIris(s.cornea[6]));
}

TEST_F(FamilySwitch, ZrDiameterStepTakesTheZoneTable) {
    startRigid("normal-right");
    session.PageContChange(true, FamilyPage::zr);
    session.selectZrType(0, false);
    session.changeZrType(3, false);
    // Set directly so that one up click lands on 9.6, where zone table A gives d0 8.4 and d1 8.6.
    s.lens.dg = 9.5;
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 9.6);
    EXPECT_DOUBLE_EQ(s.lens.d0, 8.4);  // zone table A at 9.6
    EXPECT_DOUBLE_EQ(s.lens.d1, 8.6);
    EXPECT_TRUE(s.hintFlag2);
    EXPECT_TRUE(session.display().hasHint(hint::rToDg));
}

TEST_F(FamilySwitch, SpanishGroupsNeverOfferZr1AndZr2) {
    // With ESP as the language, items 0 and 2 of the ZR type group are hidden while item 3 stays
    // visible.
    startRigid("normal-right", "ESP");
    const auto d = session.PageContChange(true, FamilyPage::zr);
    const auto* types = d.group("RadiogroupZR");
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->itemVisible[0]);
    EXPECT_FALSE(types->itemVisible[2]);
    EXPECT_TRUE(types->itemVisible[3]);
}

TEST_F(FamilySwitch, NoCorneaNoCalculation) {
    system.program = program.path();
    system.working = work.path();
    work.write(kHandOverFileName, "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nDEU\r\n");
    session.start(system, StartOptions{true, "", 0});
    // A hand-over of six zero radii and the language, with events switched on by hand because no
    // rigid click is made. The orbex choice still sets geometryType but leaves the lens as it was,
    // and so does opening kova.
    s.eventsEnabled = true;
    const auto lens = s.lens;
    session.selectOrbexType(2, true);
    EXPECT_EQ(s.geometryType, 2);
    EXPECT_EQ(s.lens, lens);
    session.PageContChange(true, FamilyPage::kova);
    EXPECT_EQ(s.lens, lens);
}

}  // namespace
}  // namespace orva::fitting
