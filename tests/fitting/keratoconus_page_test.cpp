#include <gtest/gtest.h>

#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "platform/fixed_system.h"
#include "english.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// A keratoconus cornea, the stage question answered "yes": the proposal
// opens the keratoconus page.
class KeratoconusPage : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    FittingSession session{prompter};
    FittingState& s = session.state();

    KeratoconusPage() {
        system.program = program.path();
        system.working = work.path();
        program.write("ORVA.INI", "[PATH]\r\nTEMPLATES=\\Templates\r\n");
    }
    DisplayState open(const std::string& language = "DEU") {
        work.copyFrom(handOverSample("keratoconus-right"), kHandOverFileName);
        system.language = language;
        session.start(system, StartOptions{true, "", 0});
        prompter.answers = {Answer::yes};
        session.ButtonhartClick(false);
        prompter.shown.clear();
        return spherical(2);
    }
    // The spherical keratoconus lens of a type, as the fitter would reach it.
    DisplayState spherical(int type) {
        s.geometryType = 0;
        s.subType = type;
        return session.refresh();
    }
    std::string labelText(const DisplayState& d, const std::string& name) {
        const auto* l = d.label(name);
        return l && l->visible ? l->text : "(hidden)";
    }
};

TEST_F(KeratoconusPage, ProIsRefusedAboveTheDeliveryRangeAndKeepsThePreviousType) {
    open();
    s.lens.r0 = 7.65;
    const auto before = session.display();
    const auto d = session.RadGrZRKCClick(5);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Ausgewählte Basiskurve liegt außerhalb des Lieferbereichs.\n\rr0 max. 7,60 mm !\n\r"
              "Bitte mit unserer Anpassberatung Rücksprache halten.");
    EXPECT_EQ(inEnglish(prompter.shown[0]),
              "The selected base curve is outside the delivery range.\n\rr0 max. 7,60 mm !\n\r"
              "Please consult our fitting advice service.");
    EXPECT_EQ(s.subType, 2);
    EXPECT_EQ(s.lens.r0, 7.65);
    EXPECT_EQ(d.group("RadGrZRKC")->itemIndex, 2);
    EXPECT_EQ(d, before);

    // The toric group checks r flat the same way.
    s.geometryType = 1;
    s.subType = 2;
    session.refresh();
    s.toric.rfl = 7.65;
    prompter.shown.clear();
    session.RadGrTokcClick(5);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(s.subType, 2);

    // 7.6 itself is inside the range.
    s.geometryType = 0;
    spherical(2);
    s.lens.r0 = 7.6;
    prompter.shown.clear();
    const auto pro = session.RadGrZRKCClick(5);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(s.subType, 5);
    EXPECT_EQ(pro.group("RadGrProTyp")->visible, true);
    EXPECT_EQ(pro.infoPanel, "ZR KC Pro");
}

TEST_F(KeratoconusPage, IndividualZonesKeepTheGeometryTheyComeFrom) {
    open();
    // "ZR KC N" to "ZR KC I": the N zones stay and become editable.
    s.lens.kerazahl = 5;  // would choose F zones if a fresh proposal ran
    session.RadGrZRKCClick(2);
    const auto n = s.lens;
    auto d = session.RadGrZRKCClick(4);
    EXPECT_EQ(s.lens.r1, n.r1);
    EXPECT_EQ(s.lens.d2, n.d2);
    EXPECT_EQ(s.lens.zrkctyp, 0);
    EXPECT_EQ(s.kcVariantSuffix, "-N");
    EXPECT_TRUE(s.hintFlag4);
    EXPECT_TRUE(d.hasPanel("PanelKCIndividual"));
    EXPECT_TRUE(d.row("r2")->visible);

    // "ZR KC Pro" from "ZR KC I": same zones, AS 0, derived from the I lens.
    s.lens.r0 = 7.2;
    s.lens.asw = 3;
    s.lens.eps = 0.3;
    const auto individual = s.lens;
    d = session.RadGrZRKCClick(5);
    EXPECT_EQ(s.lens.r1, individual.r1);
    EXPECT_EQ(s.lens.d0, individual.d0);
    EXPECT_EQ(s.lens.r0, 7.2);
    EXPECT_EQ(s.lens.asw, 0);
    EXPECT_EQ(s.lens.eps, 0);
    EXPECT_EQ(s.lens.fi1, 14);
    EXPECT_EQ(s.kcVariantSuffix, "-I");
    EXPECT_TRUE(s.hintFlag4);
    EXPECT_EQ(labelText(d, "LabelDerivation"), "Ausgehend von ZRKC-I");
    EXPECT_EQ(labelText(d, "fi1"), "14");

    // "ZR KC I" after "KC 20" proposes afresh, with F zones for stage 5.
    session.RadGrZRKCClick(0);
    EXPECT_FALSE(s.hintFlag4);
    session.RadGrZRKCClick(4);
    EXPECT_EQ(s.lens.zrkctyp, 1);
    EXPECT_EQ(s.kcVariantSuffix, "-F");

    // "ZR KC Pro" from "ZR KC F" names the F lens.
    session.RadGrZRKCClick(3);
    s.lens.r0 = 7.0;
    d = session.RadGrZRKCClick(5);
    EXPECT_EQ(s.kcVariantSuffix, "-F");
    EXPECT_EQ(labelText(d, "LabelDerivation"), "Ausgehend von ZRKC-F");
    EXPECT_FALSE(d.row("r1")->visible);  // the individual rows only after "ZR KC I"
}

TEST_F(KeratoconusPage, AsValueOfKc20StaysBetween6And9AndOffersTheR0Adjustment) {
    open();
    auto d = spherical(0);
    EXPECT_EQ(labelText(d, "LabelASRange"), "6 - 9");
    EXPECT_TRUE(d.row("asw")->visible);
    s.lens.asw = 7;
    s.lens.eps = 0.7;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) seen.push_back((session.SpinButtepskcUpClick(), s.lens.asw));
    for (int i = 0; i < 5; ++i) seen.push_back((session.SpinButtepskcDownClick(), s.lens.asw));
    EXPECT_EQ(seen, (std::vector<int>{8, 9, 9, 8, 7, 6, 6, 6}));
    EXPECT_DOUBLE_EQ(s.lens.eps, 0.6);
    d = session.display();
    EXPECT_TRUE(d.hasHint(hint::r0ToAs));
    const double r0 = s.lens.r0;
    d = session.BitBtnr0kcClick();
    EXPECT_FALSE(d.hasHint(hint::r0ToAs));
    EXPECT_EQ(s.lens.asw, 6);  // the radius follows the AS value, not the other way
    EXPECT_NE(s.lens.r0, r0);

    // Types without an editable AS value hide the row and the range.
    d = spherical(3);
    EXPECT_FALSE(d.row("asw")->visible);
    EXPECT_EQ(labelText(d, "LabelASRange"), "(hidden)");
    d = session.RadGrZRKCClick(6);
    EXPECT_EQ(labelText(d, "LabelASRange"), "10 - 15 (Superior)");
    EXPECT_EQ(labelText(d, "LabelBevelPE"), "d0=4mm  Bevel r=9,75mm/0,6mm breit");
    EXPECT_EQ(s.lens.asw, 10);

    // "KC Asph PE" steps within the range it shows.
    seen.clear();
    for (int i = 0; i < 6; ++i) seen.push_back((session.SpinButtepskcUpClick(), s.lens.asw));
    for (int i = 0; i < 7; ++i) seen.push_back((session.SpinButtepskcDownClick(), s.lens.asw));
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10, 10, 10}));
    EXPECT_DOUBLE_EQ(s.lens.eps, 1.0);
}

TEST_F(KeratoconusPage, StepsStopAtTheirTypesLimits) {
    open();
    struct Case {
        int type;
        double r0;
        double r0AfterUp;
    };
    // KC 30 stops below 7.79, Pro below 7.59, the multi-curve types 0.3 inside r3.
    const Case cases[] = {{1, 7.75, 7.8}, {1, 7.8, 7.8}, {5, 7.55, 7.6}, {5, 7.6, 7.6}, {0, 9.95, 10.0}, {0, 10.0, 10.0}};
    for (const auto& c : cases) {
        spherical(c.type);
        s.kcVariantSuffix = "-N";
        s.lens.r0 = c.r0;
        session.SpinButtr0kcUpClick();
        EXPECT_DOUBLE_EQ(s.lens.r0, c.r0AfterUp) << c.type << " " << c.r0;
    }
    spherical(2);
    s.lens.r0 = 7.0;
    s.lens.r3 = 7.3;
    session.SpinButtr0kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.r0, 7.0);

    // KC 30 keeps its diameter at 9.2 and warns above it.
    auto d = spherical(1);
    s.lens.dg = 9.1;
    d = session.SpinButtdgkcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 9.2);
    EXPECT_EQ(s.originCode, 3);
    EXPECT_TRUE(d.hasWarning(label::kc30MaxDiameter));
    session.SpinButtdgkcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.dg, 9.2);

    // Individual zones keep their order: r1 < r2 < r3, d0 < d1 < d2 < dg.
    spherical(4);
    s.hintFlag4 = true;
    s.lens.r0 = 7.0;
    s.lens.r1 = 7.5;
    s.lens.r2 = 7.55;
    s.lens.r3 = 7.6;
    s.lens.d0 = 6.0;
    s.lens.d1 = 6.2;
    s.lens.d2 = 8.3;
    s.lens.dg = 9.0;
    session.SpinButtr1kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, 7.5);
    session.SpinButtr3kcDownClick();
    EXPECT_DOUBLE_EQ(s.lens.r3, 7.6);
    session.SpinButtd0kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.d0, 6.1);
    session.SpinButtd0kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.d0, 6.1);
    session.SpinButtd2kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.d2, 8.3);
    session.SpinButtd2kcDownClick();
    EXPECT_DOUBLE_EQ(s.lens.d2, 8.2);
}

TEST_F(KeratoconusPage, ToricPageDerivesTheSuffixFromItsZonesAndWarns) {
    open();
    s.geometryType = 1;
    s.subType = 2;
    session.refresh();
    session.RadGrTokcClick(2);
    s.toric.rfl = 7.2;
    auto d = session.RadGrTokcClick(4);
    EXPECT_TRUE(s.hintFlag4);
    EXPECT_TRUE(d.group("RadioGroupOZkc")->visible);
    EXPECT_TRUE(d.row("r1fl")->visible);
    // Zone steps on this page move the toric record's zones.
    s.toric.d0 = 6.0;
    s.toric.d1 = 7.0;
    s.toric.d2 = 7.1;
    const double sphericalD1 = s.lens.d1;
    session.SpinButtd1kcDownClick();
    session.SpinButtd2kcUpClick();
    session.SpinButtd2kcUpClick();
    EXPECT_DOUBLE_EQ(s.toric.d1, 6.9);
    EXPECT_DOUBLE_EQ(s.toric.d2, 7.3);
    EXPECT_EQ(s.lens.d1, sphericalD1);
    EXPECT_EQ(session.display().row("d1")->text, "6,9");
    d = session.RadGrTokcClick(5);
    EXPECT_EQ(s.kcVariantSuffix, "-I");
    EXPECT_EQ(s.toric.asw1, 0);
    EXPECT_TRUE(d.group("RadioGroupOZkc")->visible);
    EXPECT_TRUE(d.group("RadGrProTypTo")->visible);
    EXPECT_EQ(labelText(d, "LabelDerivation"), "Ausgehend von ZRKC-I");

    // The optic zone group of this page sets the optic zone, not the stored type.
    s.subType2 = 2;
    d = session.RadioGroupOZClick(2);
    EXPECT_EQ(s.opticZoneIndex, 2);
    EXPECT_EQ(s.subType2, 2);
    EXPECT_EQ(d.group("RadioGroupOZkc")->itemIndex, 2);

    // KC 20 on a strongly toric cornea: r steep at most 1.0 below r flat.
    s.cornea[engine::rad::centralA] = 8.2;
    s.cornea[engine::rad::centralB] = 6.0;
    d = session.RadGrTokcClick(0);
    EXPECT_NEAR(s.toric.rfl - s.toric.rst, 1.0, 1e-9);
    EXPECT_GE(s.toric.asw1, 6);
    EXPECT_TRUE(d.row("asw1")->visible);
    EXPECT_FALSE(d.hasWarning(label::kcMinDifference));
    s.toric.rst = s.toric.rfl - 0.3;
    EXPECT_TRUE(session.refresh().hasWarning(label::kcMinDifference));
    s.toric.rst = s.toric.rfl - 2.55;
    d = session.refresh();
    EXPECT_TRUE(d.hasWarning(label::kcMaxDifference));
    EXPECT_FALSE(d.hasWarning(label::kcMinDifference));
}

TEST_F(KeratoconusPage, ProTypeGroupOnlyStoresTheChoice) {
    open();
    s.lens.r0 = 7.0;
    session.RadGrZRKCClick(5);
    const auto lens = s.lens;
    const auto d = session.RadGrProTypClick(1);
    EXPECT_EQ(s.proType, 1);
    EXPECT_EQ(d.group("RadGrProTyp")->itemIndex, 1);
    EXPECT_EQ(s.lens, lens);
}

TEST_F(KeratoconusPage, SpanishInterfaceOffersNeitherKc20NorKc30) {
    const auto d = open("ESN");
    for (const char* name : {"RadGrZRKC", "RadGrTokc"}) {
        const auto* g = d.group(name);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->itemVisible[0]) << name;
        EXPECT_FALSE(g->itemVisible[1]) << name;
        EXPECT_TRUE(g->itemVisible[2]) << name;
    }
    // Nor does a click reach them.
    const int type = s.subType;
    session.RadGrZRKCClick(0);
    session.RadGrZRKCClick(1);
    EXPECT_EQ(s.subType, type);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(KeratoconusPage, StoredLensComesBackOnItsType) {
    open();
    s.lens.r0 = 7.0;
    session.RadGrZRKCClick(4);
    session.RadGrZRKCClick(5);
    session.RadGrProTypClick(1);
    const std::string record = lensRecordText(s, ',');

    TempFolder again;
    std::string text = TempFolder::readFile(handOverSample("keratoconus-right"));
    std::size_t pos = 0;
    for (int line = 0; line < 22; ++line) pos = text.find("\r\n", pos) + 2;
    text.replace(pos, text.find("\r\n", pos) - pos, record);
    again.write(kHandOverFileName, text);
    system.working = again.path();
    ScriptedPrompter quiet;
    FittingSession restored{quiet};
    const auto d = restored.start(system, StartOptions{true, "", 0});
    const auto& r = restored.state();
    EXPECT_EQ(d.page, FamilyPage::keratoconus);
    EXPECT_EQ(r.subType, 5);
    EXPECT_EQ(r.proType, 1);
    EXPECT_EQ(r.kcVariantSuffix, "-I");
    EXPECT_EQ(d.group("RadGrZRKC")->itemIndex, 5);
    EXPECT_EQ(d.group("RadGrProTyp")->itemIndex, 1);
    EXPECT_EQ(labelText(d, "LabelDerivation"), "Ausgehend von ZRKC-I");
    EXPECT_EQ(d.row("r0")->text, "7,00");
    EXPECT_EQ(d.infoPanel, "ZR KC Pro");
}

TEST_F(KeratoconusPage, ZrKcPeIiTakesItsZonesFromAD2InsideTheLens) {
    open();
    // From a lens without zones the record's d2 is no zone of this lens;
    // from the N lens it is that lens's d2.
    s.lens.d2 = 0;
    session.RadGrZRKCClick(7);
    EXPECT_NEAR(s.lens.d2, s.lens.dg - 1.0, 1e-9);
    EXPECT_NEAR(s.lens.d0, s.lens.d2 - 1.0, 1e-9);
    EXPECT_NEAR(s.lens.d1, s.lens.d2 - 0.5, 1e-9);
    session.RadGrZRKCClick(3);
    const double d2 = s.lens.d2;
    session.RadGrZRKCClick(7);
    EXPECT_DOUBLE_EQ(s.lens.d2, d2);
}

}  // namespace
}  // namespace orva::fitting
