/*
 * Tests the PEMTRO page for a toric cornea, whose values are held per semi-meridian in s.toric.
 * The constructor points the fixed system at two temporary folders and writes a templates path
 * into ORVA.INI. open() copies a hand-over sample, starts the session, presses the hard-lens
 * button and switches to the PEMTRO page. lens() then overwrites the toric state with round
 * numbers and refreshes, so tests call open() before lens(), and calling lens() again resets the
 * lens between cases. Each test calls handlers and reads their effect from s and from the returned
 * DisplayState.
 */
#include <gtest/gtest.h>

#include "engine/numbers.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "fitting/pemtro_geometry.h"
#include "platform/fixed_system.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// A toric cornea on the PEMTRO page, reached through the family button.
class PemtroPage : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    FittingState& s = session.state();

    // Tests call open themselves because some of them check the display it returns.
    PemtroPage() {
        system.program = program.path();
        system.working = work.path();
        program.write("ORVA.INI", "[PATH]\r\nTEMPLATES=\\Templates\r\n");
    }
    DisplayState open(const std::string& sample = "toric-left") {
        work.copyFrom(handOverSample(sample), kHandOverFileName);
        system.language = "DEU";
        session.start(system, StartOptions{true, "", 0});
        session.ButtonhartClick(false);
        prompter.shown.clear();
        // The prompter is cleared before the page switch, so messages raised by the switch itself
        // stay visible to the test.
        return session.PageContChange(true, FamilyPage::pemtro);
    }
    // A toric four-zone lens with round numbers, geometry "AS" or "ZR 4".
    DisplayState lens(int geometry, double axis = 10.0) {
        auto& t = s.toric;
        s.geometryType = 1;
        s.subType = geometry;
        // The flat meridian counts as horizontal within 45° of 0, 180 or 360: axes 10 and 178.2
        // are horizontal, 100 and 268 vertical.
        s.flatMeridianHorizontal = axis <= 45 || axis >= 315 || (axis >= 135 && axis <= 225);
        t.axisCopy = axis;
        t.rfl = 8.0;
        t.rst = 7.5;
        t.dg = 10.0;
        t.d0 = 6.0;
        // "ZR 4" (geometry 1) uses d1 7.6 and "AS" uses 8.4, both inside d2 8.8 and dg 10.
        t.d1 = geometry == 1 ? 7.6 : 8.4;
        t.d2 = 8.8;
        t.asw1 = t.asw2 = t.asw3 = t.asw4 = 4;
        t.eps = t.eps2 = t.eps3 = t.eps4 = 0.4;
        t.lor1 = t.lor2 = t.lor3 = t.lor4 = 10.0;
        // Indexed [ring][semi-meridian]: three rings, each with flat radii on semi-meridians 1 and
        // 3 and steeper ones on 2 and 4.
        t.zr4Radii = {{{8.4, 7.9, 8.4, 7.9}, {8.9, 8.4, 8.9, 8.4}, {9.6, 9.1, 9.6, 9.1}}};
        return session.refresh();
    }
    static std::string text(const DisplayState& d, const std::string& label) {
        const auto* l = d.label(label);
        // A missing label reads "(none)", so a comparison fails with a readable value.
        return l ? l->text : "(none)";
    }
};

TEST_F(PemtroPage, AsValuesSkipMinusTwoToTwo) {
    open();
    lens(0);
    // Sets asw3, steps it count times through semi-meridian 3 and records each value.
    const auto steps = [&](int from, bool up, int count) {
        s.toric.asw3 = from;
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            up ? session.SpinButteflUpClick(3) : session.SpinButteflDownClick(3);
            seen.push_back(s.toric.asw3);
        }
        return seen;
    };
    // Down from 3 skips to 0. Only with negative values allowed does 0 go on to -3, so values
    // strictly between -3 and 3 other than 0 never appear.
    EXPECT_EQ(steps(4, false, 3), (std::vector<int>{3, 0, 0}));
    s.hintFlag1 = true;  // negative AS values allowed
    EXPECT_EQ(steps(3, false, 3), (std::vector<int>{0, -3, -4}));
    EXPECT_EQ(steps(-10, false, 1), (std::vector<int>{-10}));
    EXPECT_EQ(steps(-9, false, 1), (std::vector<int>{-9}));
    EXPECT_EQ(steps(-4, true, 4), (std::vector<int>{-3, 0, 3, 4}));
    EXPECT_EQ(steps(14, true, 2), (std::vector<int>{15, 15}));
    // At 15, eps3 has become 1.5.
    EXPECT_DOUBLE_EQ(s.toric.eps3, 1.5);
    EXPECT_EQ(s.toric.asw1, 4);  // the other semi-meridians stay
    EXPECT_TRUE(s.hintFlag4);
    EXPECT_EQ(session.display().row("asw3")->text, "15");

    // The handler shared with the ORBEX toric AS value acts on semi-meridian 1 here.
    s.toric.asw1 = 0;
    session.SpinButteflUpClick();
    EXPECT_EQ(s.toric.asw1, 3);
}

TEST_F(PemtroPage, AxisTurnsTheAngleLabelsAndTheirColours) {
    open();
    struct Case {
        double axis;
        std::vector<std::string> angles;
        std::string nasalColour, flat;
    };
    // The four labels lie a quarter turn apart, with 0 shown as 360. The flat label takes angle 1
    // when the flat meridian is horizontal and angle 2 when vertical (268 gives 88). The nasal
    // colour is red only for vertical.
    const Case cases[] = {
        {100.0, {"10°", "100°", "190°", "280°"}, "red", "100°"},
        {10.0, {"10°", "100°", "190°", "280°"}, "blue", "10°"},
        {0.0, {"360°", "90°", "180°", "270°"}, "blue", "360°"},
        {178.2, {"359°", "89°", "179°", "269°"}, "blue", "359°"},
        {268.0, {"358°", "88°", "178°", "268°"}, "red", "88°"},
    };
    for (const auto& c : cases) {
        const auto d = lens(0, c.axis);
        std::vector<std::string> angles;
        for (int i = 1; i <= 4; ++i) angles.push_back(text(d, "LabelAngle" + std::to_string(i)));
        EXPECT_EQ(angles, c.angles) << c.axis;
        EXPECT_EQ(d.label("LabelAngle1")->colour, c.nasalColour) << c.axis;
        EXPECT_EQ(d.label("LabelAngle3")->colour, c.nasalColour) << c.axis;
        EXPECT_NE(d.label("LabelAngle2")->colour, c.nasalColour) << c.axis;
        EXPECT_EQ(text(d, "LabelFlatMeridian"), c.flat) << c.axis;
    }
    // The axis is shown with one decimal and a comma.
    EXPECT_EQ(text(lens(0, 100.0), "axis"), "100,0");

    // With the flat meridian vertical the vertical semi-meridians take r flat:
    // the lift-offs of axis 100 are those of axis 10 turned by a quarter.
    const auto horizontal = lens(0, 10.0);
    const auto vertical = lens(0, 100.0);
    EXPECT_EQ(text(vertical, "lo2"), text(horizontal, "lo1"));
    EXPECT_EQ(text(vertical, "lo1"), text(horizontal, "lo2"));
    EXPECT_NE(text(horizontal, "lo1"), text(horizontal, "lo2"));
}

TEST_F(PemtroPage, NegativeLiftOffRaisesItsRadiusByOneStep) {
    open();
    lens(0);
    s.toric.lor2 = 7.05;  // far steeper than the cornea: the band digs in
    const double lor1 = s.toric.lor1;
    const auto d = session.refresh();
    // The refresh itself raises lor2 from 7.05 to 7.3, leaves lor1 alone and keeps lift-off 1
    // positive.
    EXPECT_DOUBLE_EQ(s.toric.lor2, 7.3);
    EXPECT_EQ(d.row("lor2")->text, "7,30");
    EXPECT_EQ(s.toric.lor1, lor1);
    EXPECT_GT(s.toric.lo1, 0);
    EXPECT_EQ(text(d, "lo1"), engine::formatFixed(s.toric.lo1, 15, 3, ','));
}

TEST_F(PemtroPage, LiftOffRadiusAndBandWidthStayInTheirRanges) {
    open();
    lens(0);
    // The lift-off radius stops at 13.0 going up. With the cornea at 6.0 it stops at 7.0 going
    // down.
    s.toric.lor1 = 12.75;
    session.SpinButtlorUpClick(1);
    EXPECT_DOUBLE_EQ(s.toric.lor1, 13.0);
    session.SpinButtlorUpClick(1);
    EXPECT_DOUBLE_EQ(s.toric.lor1, 13.0);
    s.toric.rfl = s.toric.rst = 6.0;  // a cornea steeper than every lift-off radius
    s.toric.lor1 = 7.25;
    session.SpinButtlorDownClick(1);
    session.SpinButtlorDownClick(1);
    EXPECT_DOUBLE_EQ(s.toric.lor1, 7.0);

    // Band 0.8 wide: up to 1.9, 2.0 and no further; down to 0.1.
    s.toric.d1 = 8.4;
    // The band is (dg - d1) / 2, so each band step moves d1 by 0.2: d1 8.4 gives 0.8, and 8.2
    // shows 0,90.
    EXPECT_EQ(session.SpinButtbandUpClick().row("band")->text, "0,90");
    EXPECT_DOUBLE_EQ(s.toric.d1, 8.2);
    s.toric.d1 = 6.2;
    session.SpinButtbandUpClick();
    EXPECT_NEAR(s.toric.d1, 6.0, 1e-9);
    const auto atLimit = session.display();
    // At band 2.0 (d1 6.0) a further click returns an equal display.
    EXPECT_EQ(session.SpinButtbandUpClick(), atLimit);
    EXPECT_NEAR(s.toric.d1, 6.0, 1e-9);
    // A band of 0.1 still steps down to none.
    s.toric.d1 = 9.8;
    session.SpinButtbandDownClick();
    EXPECT_NEAR(s.toric.d1, 10.0, 1e-9);
    session.SpinButtbandDownClick();
    EXPECT_NEAR(s.toric.d1, 10.0, 1e-9);
}

TEST_F(PemtroPage, D0FollowsTheGeometrysLimits) {
    open();
    lens(0);
    s.toric.rst = 7.0;
    s.toric.d0 = 5.8;  // 0.84 r steep = 5.88
    session.SpinButtd0kcUpClick();
    EXPECT_DOUBLE_EQ(s.toric.d0, 5.9);
    session.SpinButtd0kcUpClick();
    EXPECT_DOUBLE_EQ(s.toric.d0, 5.9);
    lens(1);
    // With "ZR 4" the upper bound comes from d1 7.6: from 7.3, d0 stops at 7.5.
    s.toric.d0 = 7.3;  // d1 7.6
    session.SpinButtd0kcUpClick();
    session.SpinButtd0kcUpClick();
    session.SpinButtd0kcUpClick();
    EXPECT_DOUBLE_EQ(s.toric.d0, 7.5);
    // The lower bound of 3.0 is reached through the toric d0 handler.
    s.toric.d0 = 3.2;
    for (int i = 0; i < 3; ++i) session.SpinButtonokld0TorischDownClicl();
    EXPECT_DOUBLE_EQ(s.toric.d0, 3.0);

    // A steeper r steep shrinks d0 until it sees at most 24.5 degrees.
    lens(1);
    s.toric.d0 = 7.0;
    s.toric.rst = 7.5;
    session.SpinButtrstDownClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.45);
    EXPECT_DOUBLE_EQ(s.toric.d0, 6.1);  // 6.2 / 7.45 / 2 = 0.416 > sin 24.5 = 0.4147
}

TEST_F(PemtroPage, Zr4RingsAndRSteepKeepTheirNeighbours) {
    open();
    lens(1);
    // Ring 1 of semi-meridian 1 (central radius r flat 8.0), ring 2 at 8.9.
    session.SpinButtzr4rDownClick(1, 1);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[0][0], 8.35);
    s.toric.zr4Radii[0][0] = 8.05;
    session.SpinButtzr4rDownClick(1, 1);
    session.SpinButtzr4rDownClick(1, 1);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[0][0], 8.0);
    s.toric.zr4Radii[0][0] = 8.85;
    session.SpinButtzr4rUpClick(1, 1);
    session.SpinButtzr4rUpClick(1, 1);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[0][0], 8.9);
    s.toric.zr4Radii[2][1] = 10.95;  // ring 3 against 11.0
    session.SpinButtzr4rUpClick(3, 2);
    session.SpinButtzr4rUpClick(3, 2);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[2][1], 11.0);
    // Reverse radii may pass their neighbours by up to 1 mm.
    session.CheckBoxReverseClick(true);
    session.SpinButtzr4rUpClick(3, 2);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[2][1], 11.05);
    s.toric.zr4Radii[0][0] = 7.05;
    session.SpinButtzr4rDownClick(1, 1);
    session.SpinButtzr4rDownClick(1, 1);
    EXPECT_DOUBLE_EQ(s.toric.zr4Radii[0][0], 7.0);

    // r steep below its first rings (7.9 on the vertical semi-meridians here).
    session.CheckBoxReverseClick(false);
    s.hintFlag4 = false;
    s.toric.rst = 7.6;
    // r flat is set to 8.5 so only the first rings bound r steep. The step from 7.6 also sets
    // hintFlag4.
    s.toric.rfl = 8.5;
    session.SpinButtrstUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.65);
    EXPECT_TRUE(s.hintFlag4);
    s.toric.rst = 7.85;
    session.SpinButtrstUpClick();
    session.SpinButtrstUpClick();
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.9);  // not from 7.87 (7.9 - 0.03) on

    // Zone diameters: d1 keeps 0.15 from d0 and d2, d2 0.75 inside dg.
    s.toric.d1 = 6.2;
    s.toric.d0 = 6.0;
    session.SpinButtzr4dDownClick(1);
    session.SpinButtzr4dDownClick(1);
    EXPECT_DOUBLE_EQ(s.toric.d1, 6.1);
    s.toric.d2 = 9.2;
    session.SpinButtzr4dUpClick(2);
    session.SpinButtzr4dUpClick(2);
    EXPECT_DOUBLE_EQ(s.toric.d2, 9.3);
}

TEST_F(PemtroPage, SagittaTableShowsEachRingAndMarksUnreachableOnes) {
    open();
    auto d = lens(1);
    const auto* table = d.table("SagittaTable");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible);
    // Optic zone: 8 - sqrt(64 - 9) = 0.5838, 7.5 - sqrt(56.25 - 9) = 0.6261.
    EXPECT_EQ(table->cell(0, 0), "0,584");
    EXPECT_EQ(table->cell(0, 1), "0,626");
    EXPECT_EQ(table->cell(0, 2), "");
    EXPECT_EQ(table->cell(0, 3), "");
    // Ring 1 of semi-meridian 1: + sqrt(8.4^2 - 3^2) - sqrt(8.4^2 - 3.8^2) = 0.3547.
    EXPECT_EQ(table->cell(1, 0), "0,938");

    // A ring radius below the ring's inner semi-chord, or only below its outer one.
    s.toric.zr4Radii[0][2] = 2.9;
    s.toric.zr4Radii[1][3] = 4.0;  // y1 = 3.8 < 4.0 < y2 = 4.4
    d = session.refresh();
    table = d.table("SagittaTable");
    // 9999,900 marks a ring whose radius is below its inner semi-chord, in that ring and the ring
    // after it.
    EXPECT_EQ(table->cell(1, 2), "9999,900");
    EXPECT_EQ(table->cell(2, 2), "9999,900");
    // The ring 2 radius of 4.0 on semi-meridian 4 lies between its semi-chords. Ring 1 still
    // matches semi-meridian 2, while rings 2 and 3 show 9,999.
    EXPECT_EQ(table->cell(1, 3), table->cell(1, 1));
    EXPECT_EQ(table->cell(2, 3), "9,999");
    EXPECT_EQ(table->cell(3, 3), "9,999");

    // Geometry "AS" hides the rings and shows the lift-off.
    d = lens(0);
    EXPECT_FALSE(d.table("SagittaTable")->visible);
    EXPECT_TRUE(d.hasPanel("PanelLiftOff"));
    EXPECT_FALSE(d.hasPanel("PanelRings"));
}

TEST_F(PemtroPage, CheckBoxesAndTheRingButton) {
    auto d = open();
    ASSERT_NE(d.checkBox("CheckBoxKC"), nullptr);
    EXPECT_FALSE(d.checkBox("CheckBoxKC")->checked);
    EXPECT_EQ(d.group("PEMTRORadioGroup")->itemIndex, s.geometryType);

    const auto before = s.toric;
    d = session.CheckBoxReverseClick(true);
    EXPECT_TRUE(s.hintFlag3);
    EXPECT_TRUE(d.checkBox("CheckBoxReverse")->checked);
    // The reverse box only sets hintFlag3 and leaves every toric value unchanged.
    EXPECT_EQ(s.toric, before);

    d = session.CheckBoxNegASClick(true);
    EXPECT_TRUE(s.hintFlag1);
    EXPECT_TRUE(d.checkBox("CheckBoxNegAS")->checked);

    d = session.CheckBoxKCClick(true);
    EXPECT_TRUE(s.hintFlag2);
    // The KC box makes the geometry toric only when r flat exceeds r steep by at least 0.01.
    EXPECT_EQ(s.geometryType, s.toric.rfl - s.toric.rst >= 0.01 ? 1 : 0);

    // "ZR 4": a step of r steep offers fitting the rings again.
    lens(1);
    s.toric.rst = 7.6;
    d = session.SpinButtrstUpClick();
    EXPECT_TRUE(d.hasHint(hint::ringsToR0));
    d = session.BitBtnr123anpClick();
    EXPECT_FALSE(d.hasHint(hint::ringsToR0));
    // The rings button removes the hint but keeps r steep at its stepped 7.65.
    EXPECT_DOUBLE_EQ(s.toric.rst, 7.65);  // the rings follow the radii, not the reverse
}

TEST_F(PemtroPage, DifferenceWarningsOfTheToricPage) {
    open();
    struct Case {
        int geometry;
        double rst;
        std::vector<std::string> warnings;
    };
    // Against r flat 8.0: 7.8 raises the AS or the ZR 4 minimum warning, 7.65 raises none, and
    // 5.95 raises the maximum warning.
    const Case cases[] = {
        {0, 7.8, {label::pemtroMinDifference}},
        {1, 7.8, {label::pemtroMinDifferenceZr4}},
        {0, 7.65, {}},
        {0, 5.95, {label::pemtroMaxDifference}},
    };
    for (const auto& c : cases) {
        lens(c.geometry);
        s.toric.rst = c.rst;
        EXPECT_EQ(session.refresh().warnings, c.warnings) << c.geometry << " " << c.rst;
    }
}

TEST_F(PemtroPage, StoredZr4LensComesBackWithItsRings) {
    open();
    lens(1, 100.0);
    const std::string record = lensRecordText(s, ',');

    TempFolder again;
    std::string text = TempFolder::readFile(handOverSample("toric-left"));
    std::size_t pos = 0;
    // Skips the first 22 CRLF lines of the toric sample and replaces the next line with the
    // record, so a fresh session starts from that stored lens.
    for (int line = 0; line < 22; ++line) pos = text.find("\r\n", pos) + 2;
    text.replace(pos, text.find("\r\n", pos) - pos, record);
    again.write(kHandOverFileName, text);
    system.working = again.path();
    ScriptedPrompter quiet;
    // A separate session with its own prompter, so the fixture's session and messages stay
    // untouched.
    FittingSession restored{quiet};
    const auto d = restored.start(system, StartOptions{true, "", 0});
    EXPECT_EQ(d.page, FamilyPage::pemtro);
    EXPECT_EQ(d.subPage, 1);
    EXPECT_EQ(d.group("PemtroGeometryGroup")->itemIndex, 1);
    EXPECT_TRUE(d.hasPanel("PanelRings"));
    EXPECT_EQ(d.row("zr4r23")->text, "8,90");
    EXPECT_EQ(d.row("d1")->text, "7,6");
    EXPECT_EQ(d.table("SagittaTable")->cell(0, 0), "0,584");
    // The info panel text ends in a blank.
    EXPECT_EQ(d.infoPanel, "PEMTRO ");
}

}  // namespace
}  // namespace orva::fitting
