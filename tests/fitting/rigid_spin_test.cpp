/*
 * Tests the rigid-lens spin handlers of a FittingSession on the ORBEX, KOVA, ZR and soft pages:
 * how each step moves a value, where it stops, which other values it pulls along, and which hints,
 * warnings and flags it sets. The fixture builds a session on a ScriptedPrompter and keeps a
 * reference to the session's state. Each test writes lens values straight into that state and
 * picks a page and type with onPage, which refreshes. It then calls a handler and checks the state
 * and the display the handler returns.
 */
#include <gtest/gtest.h>

#include "fitting/fitting_session.h"

namespace orva::fitting {
namespace {

class RigidSpin : public ::testing::Test {
protected:
    // Declared before session because the session is built on it, and members are initialised in
    // declaration order.
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    // Bound after session exists; writes through it change the session's own state, so handlers
    // see them on the next click.
    FittingState& s = session.state();

    // Sets page, geometry type and subtype together and refreshes, so the display and the flags
    // derived from the type match the new page before any click.
    void onPage(int page, int geometryType = 0, int subType = 0) {
        s.currentPage = page;
        s.geometryType = geometryType;
        s.subType = subType;
        session.refresh();
    }
    // Fills a spherical lens with fixed zones 8.0/8.4/8.8 and peripheral radii 0.4 apart; r0 7.8
    // gives r1 8.2, r2 8.6, r3 9.0.
    void sphericalLens(double r0, double dg) {
        s.lens.r0 = r0;
        s.lens.dg = dg;
        s.lens.d0 = 8.0;
        s.lens.d1 = 8.4;
        s.lens.d2 = 8.8;
        s.lens.r1 = r0 + 0.4;
        s.lens.r2 = r0 + 0.8;
        s.lens.r3 = r0 + 1.2;
    }
    // Fills only the toric record; s.lens.dg is left as it was, so tests that depend on it set it
    // themselves.
    void toricLens(double rfl, double rst, double dg) {
        s.toric.rfl = rfl;
        s.toric.rst = rst;
        s.toric.dg = dg;
        s.toric.d0 = 8.0;
        s.toric.d1 = 8.4;
        s.toric.d2 = 8.8;
        s.toric.r1fl = rfl + 0.4;
        s.toric.r2fl = rfl + 0.8;
        s.toric.r3fl = rfl + 1.2;
    }
};

// The AS grid skips -2 to 3: from -6, up goes -5, -4, -3, then 4, and stops at 9. eps follows as
// asw / 10 (9 gives 0.9, -6 gives -0.6).
TEST_F(RigidSpin, AsValueSkipsTheValuesThatAreNotMade) {
    onPage(FamilyPage::orbex);
    s.lens.asw = -6;
    std::vector<int> up;
    // The comma expression clicks first and then records asw, so each entry is the value after
    // that click.
    for (int i = 0; i < 16; ++i) up.push_back((session.SpinButtonepsUpClick(), s.lens.asw));
    EXPECT_EQ(up, (std::vector<int>{-5, -4, -3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_DOUBLE_EQ(s.lens.eps, 0.9);
    std::vector<int> down;
    for (int i = 0; i < 11; ++i) down.push_back((session.SpinButtonepsDownClick(), s.lens.asw));
    EXPECT_EQ(down, (std::vector<int>{8, 7, 6, 5, 4, -3, -4, -5, -6, -6, -6}));
    EXPECT_DOUBLE_EQ(s.lens.eps, -0.6);
    // Values off the grid (from an old record) step onto it or stay.
    const std::pair<int, int> upFrom[] = {{-2, -1}, {0, 1}, {3, 4}};
    // Up from an off-grid value steps by one (-2 to -1, 0 to 1, 3 to 4). Down leaves 3, 0 and -1
    // as they are, and only -2 steps to -3.
    for (auto [from, to] : upFrom) {
        s.lens.asw = from;
        session.SpinButtonepsUpClick();
        EXPECT_EQ(s.lens.asw, to) << from;
    }
    const std::pair<int, int> downFrom[] = {{3, 3}, {0, 0}, {-1, -1}, {-2, -3}};
    for (auto [from, to] : downFrom) {
        s.lens.asw = from;
        session.SpinButtonepsDownClick();
        EXPECT_EQ(s.lens.asw, to) << from;
    }
}

// Only the ORBEX page raises the r0ToAs hint and hintFlag1. The flag is cleared before the KOVA
// click so that a set flag could only come from that click.
TEST_F(RigidSpin, AsValueOffersTheR0AdjustmentOnOrbexOnly) {
    onPage(FamilyPage::orbex);
    s.lens.asw = 4;
    EXPECT_TRUE(session.SpinButtonepsUpClick().hasHint(hint::r0ToAs));
    EXPECT_TRUE(s.hintFlag1);
    s.hintFlag1 = false;
    onPage(FamilyPage::kova);
    session.SpinButtonepsUpClick();
    EXPECT_FALSE(s.hintFlag1);
    // The TARLO soft lens has no AS steps.
    onPage(FamilyPage::soft);
    s.softPage.softType = 2;
    s.lens.asw = 5;
    session.SpinButtonepsUpClick();
    EXPECT_EQ(s.lens.asw, 5);
}

// r0 moves in 0.05 steps within 4.8 to 11.0. A click at the upper limit leaves the value, shows it
// with a decimal comma and returns the asToR0 hint.
TEST_F(RigidSpin, OrbexR0StaysBetweenItsLimits) {
    onPage(FamilyPage::orbex);
    s.lens.r0 = 10.95;
    session.Spinbuttonr0UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 11.0);
    const auto d = session.Spinbuttonr0UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 11.0);
    EXPECT_EQ(d.row("r0")->text, "11,00");
    EXPECT_TRUE(d.hasHint(hint::asToR0));
    s.lens.r0 = 4.85;
    session.Spinbuttonr0DownClick();
    session.Spinbuttonr0DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 4.8);
}

// On KOVA, dg moves by 0.1. Only the step between 10.7 and 10.8 shifts r0 by 0.05: up sets
// originCode 3 and hintFlag2, and down from 10.8 undoes it.
TEST_F(RigidSpin, KovaDiameterStepChangesTheRadiusBetween107And108) {
    onPage(FamilyPage::kova);
    sphericalLens(7.8, 10.7);
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 10.8);
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.85);
    EXPECT_EQ(s.originCode, 3);
    EXPECT_TRUE(s.hintFlag2);
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.85);  // only the step across 10.7/10.8 moves it
    session.SpinButtondgp1DownClick();
    session.SpinButtondgp1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 10.7);
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.8);

    // A toric KOVA lens moves both radii, judged by its own diameter.
    onPage(FamilyPage::kova, 2);
    // s.lens.dg is set far from the boundary so that only the toric diameter 10.7 can decide the
    // radius change.
    toricLens(7.9, 7.5, 10.7);
    s.lens.dg = 9.0;
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 7.95);
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.55);
    session.SpinButtondgp1DownClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 7.9);
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.5);
}

// Down stops at 8.0 (8.2, 8.1, 8.0, 8.0) and moves the spherical and toric diameters together.
TEST_F(RigidSpin, DiameterDownStopsAtTheLimitAndShrinksCrowdedZones) {
    onPage(FamilyPage::orbex);
    sphericalLens(7.8, 8.2);
    s.lens.d0 = 6.5;
    s.lens.d1 = 7.9;
    s.lens.d2 = 7.9;
    toricLens(7.8, 7.4, 8.2);
    for (int i = 0; i < 4; ++i) session.SpinButtondgp1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 8.0);
    EXPECT_DOUBLE_EQ(s.toric.dg, 8.0);
    // dg - d1 below 0.4 after each of the two steps: the zones moved twice,
    // and not again while the diameter stayed at its limit.
    EXPECT_DOUBLE_EQ(s.lens.d0, 6.3);
    EXPECT_DOUBLE_EQ(s.lens.d1, 7.7);

    // A second rule: at dg 9.5, d0 8.5 leaves a margin of 1.0, below 1.09, so d0 and d2 each drop
    // by 0.1.
    sphericalLens(7.8, 9.6);
    s.lens.d0 = 8.5;
    s.lens.d1 = 8.6;
    s.lens.d2 = 8.6;
    session.SpinButtondgp1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 9.5);
    EXPECT_DOUBLE_EQ(s.lens.d0, 8.4);  // 9.5 - 8.5 < 1.09
    EXPECT_DOUBLE_EQ(s.lens.d2, 8.5);
}

TEST_F(RigidSpin, DiameterUpMovesSmallToricZonesAlong) {
    onPage(FamilyPage::orbex, 2);
    toricLens(7.8, 7.4, 9.0);
    s.toricLens = true;
    s.lens.dg = 11.95;
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.toric.dg, 9.1);
    EXPECT_DOUBLE_EQ(s.toric.d0, 8.1);
    EXPECT_DOUBLE_EQ(s.lens.dg, 12.05);
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 12.05);  // 12 is the limit
    s.toric.dg = 9.6;
    session.SpinButtondgp1UpClick();
    EXPECT_DOUBLE_EQ(s.toric.dg, 9.7);
    EXPECT_DOUBLE_EQ(s.toric.d0, 8.2);  // no zone step at 9.6 and above
}

// Flat and steep radius are kept 0.3 to 2.5 apart: a step that would break a limit either pulls
// the other radius along or is refused with a warning.
TEST_F(RigidSpin, FlatAndSteepRadiusKeepTheirDifference) {
    onPage(FamilyPage::orbex, 2);
    toricLens(9.0, 6.6, 9.6);
    // rfl 9.0 to 9.05 would leave 2.45 + 0.05 apart; rst follows to 6.55 so the gap stays 2.5, and
    // hintFlag4 is set.
    session.SpinButtrflUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 9.05);
    EXPECT_DOUBLE_EQ(s.toric.rst, 6.55);  // at most 2.5 apart after a step above 2.4
    EXPECT_TRUE(s.hintFlag4);

    toricLens(9.0, 6.55, 9.6);
    session.SpinButtrstDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 6.5);
    const auto d = session.SpinButtrstDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 6.5);  // 2.49 below rfl is the limit
    EXPECT_TRUE(d.hasWarning(label::maxDifference));

    // Up from 7.6 gives 7.65 and 7.7, then stops, because a gap of 0.3 is the minimum.
    toricLens(8.0, 7.6, 9.6);
    session.SpinButtrstUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.65);
    session.SpinButtrstUpClick();
    session.SpinButtrstUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.7);  // no step from 0.31 or less below rfl

    // rfl down from 8.0 with rst 7.75 (gap 0.25) drags rst to 7.65, so the gap becomes 0.3, and
    // the minDifference warning is raised.
    toricLens(8.0, 7.75, 9.6);
    const auto down = session.SpinButtrflDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 7.95);
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.65);
    EXPECT_TRUE(down.hasWarning(label::minDifference));

    // Lower and upper limits of rfl: 5.1 cannot go lower with rst 4.8, and 10.15 reaches 10.2 and
    // stops.
    toricLens(5.1, 4.8, 9.6);
    session.SpinButtrflDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 5.1);  // not below 0.3 + 4.81
    toricLens(10.15, 9.0, 9.6);
    session.SpinButtrflUpClick();
    session.SpinButtrflUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 10.2);
}

// The toric AS grid differs from the spherical one: -2 and -1 stay where they are on up. Down
// writes eps as asw1 / 10 each time.
TEST_F(RigidSpin, ToricAsValueKeepsNegativeValuesOfAToricLens) {
    onPage(FamilyPage::orbex, 2);
    s.toricLens = true;
    const std::pair<int, int> up[] = {{-6, -5}, {-4, -3}, {-3, 4}, {-2, -2}, {-1, -1}, {8, 9}, {9, 9}};
    for (auto [from, to] : up) {
        s.toric.asw1 = from;
        session.SpinButteflUpClick();
        EXPECT_EQ(s.toric.asw1, to) << from;
        // Set again before the next step so that each click starts from a toric lens.
        s.toricLens = true;
    }
    const std::pair<int, int> down[] = {{5, 4}, {4, -3}, {-1, -2}, {-2, -3}, {-5, -6}, {-6, -6}, {3, 3}};
    for (auto [from, to] : down) {
        s.toric.asw1 = from;
        session.SpinButteflDownClick();
        EXPECT_EQ(s.toric.asw1, to) << from;
        EXPECT_DOUBLE_EQ(s.toric.eps, to / 10.0) << from;
    }
    EXPECT_TRUE(s.hintFlag4);
}

// One r0 handler serves several pages. On KOVA, r1 follows r0 but r2 stays. On ZR type 3, r1 and
// r3 follow r0 down by 0.05.
TEST_F(RigidSpin, SharedR0HandlerCouplesThePeripheralRadii) {
    onPage(FamilyPage::kova);
    sphericalLens(7.8, 9.6);
    session.SpinButtonr0p1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.85);
    EXPECT_DOUBLE_EQ(s.lens.r1, 8.25);
    EXPECT_DOUBLE_EQ(s.lens.r2, 8.6);

    onPage(FamilyPage::zr, 0, 3);
    sphericalLens(7.8, 9.6);
    session.SpinButtonr0p1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.75);
    EXPECT_DOUBLE_EQ(s.lens.r1, 8.15);
    EXPECT_DOUBLE_EQ(s.lens.r3, 8.95);

    // Individual ZR types keep r1 and stop r0 just below it.
    onPage(FamilyPage::zr, 0, 4);
    sphericalLens(7.8, 9.6);
    s.lens.r1 = 7.85;
    session.SpinButtonr0p1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.8);
    EXPECT_DOUBLE_EQ(s.lens.r1, 7.85);
    s.lens.r1 = 7.9;
    session.SpinButtonr0p1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.85);
    EXPECT_DOUBLE_EQ(s.lens.r1, 7.9);
}

// r1 must stay more than 0.056 from its neighbours on normal types: it cannot rise to 8.25 next to
// r2 8.25, and it cannot drop from 7.85 next to r0 7.8.
TEST_F(RigidSpin, ZrSphericalPeripheralRadiiStayInOrder) {
    onPage(FamilyPage::zr, 0, 6);
    sphericalLens(7.8, 9.6);  // r1 8.2, r2 8.6, r3 9.0
    s.lens.r2 = 8.25;
    session.SpinButtr1UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, 8.2);  // r2 - 0.056 is not above r1
    session.SpinButtr1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, 8.15);
    s.lens.r1 = 7.85;
    session.SpinButtr1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, 7.85);  // not closer than 0.056 to r0

    // Reverse types: r1 may go below r0.
    onPage(FamilyPage::zr, 0, 8);
    sphericalLens(7.8, 10.2);
    s.lens.r1 = 7.85;
    session.SpinButtr1DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, 7.8);

    // ZR 1 and ZR 2 move r3 with r2.
    onPage(FamilyPage::zr, 0, 2);
    sphericalLens(7.8, 9.6);
    session.SpinButtonr2UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r2, 8.65);
    EXPECT_DOUBLE_EQ(s.lens.r3, 9.05);
    session.SpinButtonr2DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r3, 9.0);

    // r3 stops at 11.0 and cannot go down from 8.65 while r2 is 8.6.
    onPage(FamilyPage::zr, 0, 6);
    sphericalLens(7.8, 9.6);
    s.lens.r3 = 10.95;
    session.SpinButtonr3UpClick();
    session.SpinButtonr3UpClick();
    EXPECT_DOUBLE_EQ(s.lens.r3, 11.0);
    s.lens.r3 = 8.65;
    session.SpinButtonr3DownClick();
    EXPECT_DOUBLE_EQ(s.lens.r3, 8.65);
}

// The toric ZR handlers take an index (1 to 3 for r1fl to r3fl, 0 to 2 for d0 to d2) and a toric
// flag that selects the toric or spherical zones.
TEST_F(RigidSpin, ZrToricPeripheralRadiiAndZones) {
    onPage(FamilyPage::zr, 2, 6);
    toricLens(7.8, 7.3, 9.6);  // r1fl 8.2, r2fl 8.6, r3fl 9.0
    session.SpinButtzrtoir1UpClick(1);
    EXPECT_DOUBLE_EQ(s.toric.r1fl, 8.25);
    // 8.55 cannot rise because r2fl is 8.6, and r2fl cannot fall toward 8.55. A gap of 0.09 is
    // kept between the flat radii.
    s.toric.r1fl = 8.55;
    session.SpinButtzrtoir1UpClick(1);
    EXPECT_DOUBLE_EQ(s.toric.r1fl, 8.55);
    session.SpinButtzrtoir1DownClick(2);
    EXPECT_DOUBLE_EQ(s.toric.r2fl, 8.6);  // not within 0.09 of r1fl
    session.SpinButtzrtoir1DownClick(3);
    EXPECT_DOUBLE_EQ(s.toric.r3fl, 8.95);
    s.toric.r1fl = 7.85;
    session.SpinButtzrtoir1DownClick(1);
    EXPECT_DOUBLE_EQ(s.toric.r1fl, 7.85);

    // Zones: d0 below d1 - 0.15, d1 below dg - 0.81, d2 below dg - 0.85.
    s.toric.d0 = 8.2;
    s.toric.d1 = 8.4;
    s.toric.d2 = 8.5;
    session.SpinButtzrtoid0UpClick(0, true);
    EXPECT_DOUBLE_EQ(s.toric.d0, 8.3);
    session.SpinButtzrtoid0UpClick(0, true);
    EXPECT_DOUBLE_EQ(s.toric.d0, 8.3);
    session.SpinButtzrtoid0UpClick(1, true);
    EXPECT_DOUBLE_EQ(s.toric.d1, 8.4);  // d2 - 0.15 is not above d1
    // d2 8.5 goes 8.6, 8.7, 8.8, then stops: 8.8 is not below 9.6 - 0.85 = 8.75.
    for (int i = 0; i < 4; ++i) session.SpinButtzrtoid0UpClick(2, true);
    EXPECT_DOUBLE_EQ(s.toric.d2, 8.8);  // the last step from below 9.6 - 0.85

    onPage(FamilyPage::zr, 0, 4);
    sphericalLens(7.8, 9.6);
    // The spherical d0 stops at 6.0 going down.
    s.lens.d0 = 6.1;
    session.SpinButtzrtoid0DownClick(0, false);
    session.SpinButtzrtoid0DownClick(0, false);
    EXPECT_DOUBLE_EQ(s.lens.d0, 6.0);
    s.lens.d1 = 8.0;
    s.lens.d2 = 8.0;
    session.SpinButtzrtoid0UpClick(1, false);
    EXPECT_DOUBLE_EQ(s.lens.d1, 8.1);  // equal d1 and d2 move together below type 5
    EXPECT_DOUBLE_EQ(s.lens.d2, 8.1);
}

// The ZR toric warnings come from refresh: at a gap of 2.5 the flat radius up is blocked, and at
// 0.25 the flat radius down moves rst with it.
TEST_F(RigidSpin, ZrDifferenceWarningBlocksTheFlatRadius) {
    onPage(FamilyPage::zr, 2, 3);
    toricLens(9.0, 6.5, 9.6);
    auto d = session.refresh();
    EXPECT_TRUE(d.hasWarning(label::zrMaxDifference));
    session.SpinButtrflzrUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 9.0);
    toricLens(7.8, 7.55, 9.6);
    d = session.refresh();
    EXPECT_TRUE(d.hasWarning(label::zrMinDifference));
    session.SpinButtrflzrDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rfl, 7.75);
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.5);  // moves along while the warning shows
}

// Each ZR type shows its own set of rows, and the info panel carries that type's entry in
// RadiogroupZR.
TEST_F(RigidSpin, ZrDisplayShowsTheRowsOfTheType) {
    sphericalLens(7.8, 9.6);
    struct Case {
        int type;
        std::vector<std::string> visible;
    };
    const Case cases[] = {
        {3, {"r0", "dg"}},
        {2, {"r0", "dg", "r1", "d0"}},
        {4, {"r0", "dg", "r1", "r2", "d0", "d1"}},
        {6, {"r0", "dg", "r1", "r2", "r3", "d0", "d1", "d2"}},
        {7, {"r0"}},
    };
    for (const auto& c : cases) {
        onPage(FamilyPage::zr, 0, c.type);
        std::vector<std::string> shown;
        for (const auto& r : session.display().rows)
            if (r.visible) shown.push_back(r.name);
        EXPECT_EQ(shown, c.visible) << c.type;
        EXPECT_EQ(session.display().infoPanel, std::string(session.display().group("RadiogroupZR")->items[static_cast<std::size_t>(c.type)]));
    }
    // Geometry type 1 makes the lens toric and names it with the MAC suffix.
    onPage(FamilyPage::zr, 1, 3);
    EXPECT_EQ(session.display().infoPanel, "ZR 3 MAC");
    EXPECT_TRUE(s.toricLens);
}

// Type 8 checks that the radii really reverse; radii flatter outward raise the notReverse warning
// and reverseWarning, and steeper ones clear both.
TEST_F(RigidSpin, ZrReverseWarningAndSpanishTypes) {
    onPage(FamilyPage::zr, 0, 8);
    sphericalLens(7.8, 10.2);  // not reverse: every radius flatter than the one before
    EXPECT_TRUE(session.refresh().hasWarning(label::notReverse));
    EXPECT_TRUE(s.reverseWarning);
    s.lens.r1 = 7.3;
    s.lens.r2 = 7.1;
    s.lens.r3 = 7.5;
    EXPECT_FALSE(session.refresh().hasWarning(label::notReverse));
    EXPECT_FALSE(s.reverseWarning);

    session.applyLanguage("ESN");
    const auto spanish = session.refresh();
    const auto* types = spanish.group("RadiogroupZR");
    ASSERT_NE(types, nullptr);
    // In Spanish the first three ZR types are hidden, and clicks on them leave subType unchanged.
    EXPECT_EQ(types->itemVisible, (std::vector<bool>{false, false, false, true, true, true, true, true, true}));
    const int type = s.subType;
    for (int hidden = 0; hidden < 3; ++hidden) session.RadiogroupZRClick(hidden);
    EXPECT_EQ(s.subType, type);
}

// AS 4 gives the as6 hint. AS -3 sets the " OBLONG" suffix that is appended to "ORBEX " in the
// info panel, so two spaces appear.
TEST_F(RigidSpin, OrbexDisplayHintsAndOblongSuffix) {
    onPage(FamilyPage::orbex);
    s.lens.asw = 4;
    auto d = session.refresh();
    EXPECT_TRUE(d.hasHint(hint::as6));
    EXPECT_EQ(d.infoPanel, "ORBEX ");
    s.lens.asw = -3;
    d = session.refresh();
    EXPECT_FALSE(d.hasHint(hint::as6));
    EXPECT_EQ(s.typeNameSuffix, " OBLONG");
    EXPECT_EQ(d.infoPanel, "ORBEX  OBLONG");
    EXPECT_FALSE(s.toricLens);
    EXPECT_TRUE(s.eventsEnabled);

    // A gap of exactly 0.3 already shows minDifference. hintFlag4 set beforehand brings the
    // radiiToAs hint.
    onPage(FamilyPage::orbex, 2);
    toricLens(7.8, 7.5, 9.6);
    s.hintFlag4 = true;
    d = session.refresh();
    EXPECT_TRUE(d.hasWarning(label::minDifference));
    EXPECT_TRUE(d.hasHint(hint::radiiToAs));
    EXPECT_TRUE(s.toricLens);
    EXPECT_EQ(d.row("rst")->text, "7,50");
}

// KOVA geometry type 1 computes rst itself on refresh, overwriting the 7.0 given, and shows no rst
// row.
TEST_F(RigidSpin, KovaMacDisplayDerivesTheSteepRadius) {
    onPage(FamilyPage::kova, 1, 1);
    toricLens(7.9, 7.0, 9.6);
    const auto d = session.refresh();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.55);
    EXPECT_EQ(d.group("RadioGroupKovaNF")->itemIndex, 1);
    EXPECT_EQ(d.row("rst"), nullptr);
    EXPECT_EQ(d.infoPanel, "KOVA ");
}

}  // namespace
}  // namespace orva::fitting
