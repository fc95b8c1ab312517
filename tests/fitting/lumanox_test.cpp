/*
 * Tests the Lumanox page, where a spectacle refraction typed into four masked fields becomes the
 * lens correction dpt and the lens is designed for it. The fixture starts the session from a
 * hand-over file in a temporary working folder, presses the hard-lens button, switches to the
 * Lumanox page and clears the prompter's record, so each test starts on the covered page with no
 * messages. Tests call the session's handlers, then read the returned DisplayState and the shared
 * FittingState s. Where they can, they check lens geometry against the engine functions
 * (r0FromTarget, refitR1AfterD0, refitRadiiToChord) rather than fixed numbers. The order matters:
 * the fields are typed first, and FieldExit then validates the entry and designs the lens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/numbers.h"
#include "engine/orthok_design.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_data_file.h"
#include "fitting/lens_record.h"
#include "fitting/orthok_entry.h"
#include "platform/fixed_system.h"
#include "english.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// The four refraction fields as typed text in the masked forms the fields expect, with a comma
// decimal; blanks stand for positions the fitter left empty.
struct Refraction {
    std::string sphere, cylinder, axis, vertex;
};

class Lumanox : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    // Members are built in declaration order, so prompter must come before the session that takes
    // it, and s can bind only once session exists.
    FittingSession session{prompter};
    FittingState& s = session.state();

    // Every test starts on the right-eye sample; a test that needs another cornea calls
    // openLumanox again, which restarts the session over the same folders.
    void SetUp() override { openLumanox("normal-right"); }

    void openLumanox(const std::string& sample) {
        work.copyFrom(handOverSample(sample), kHandOverFileName);
        startLumanox();
    }
    // A hand-over of the two central radii only; the rest as the host leaves it unmeasured.
    void openLumanox(const std::string& flat, const std::string& steep) {
        // The lines are joined with CRLF, and the two given radii come first.
        std::string text = flat + "\r\n" + steep + "\r\n";
        for (const char* line : {"8.10", "7.50", "8.12", "7.48", "DEU", "12.0", "0", "-", "-1", "0", "0", "0", "175",
                                 "R", "-11", "-11", "-11", "-11", "-2", "-1", "X"})
            text += std::string(line) + "\r\n";
        work.write(kHandOverFileName, text);
        startLumanox();
    }
    void startLumanox() {
        system.program = program.path();
        system.working = work.path();
        system.language = "DEU";
        session.start(system, StartOptions{true, "", 0});
        // The scripted answer is queued before the hard-lens click, so any question that click
        // asks is answered without a user.
        prompter.answers = {Answer::no};
        session.ButtonhartClick(false);
        session.PageContChange(true, FamilyPage::lumanox);
        // Messages raised while starting are dropped, so a test sees only the messages its own
        // actions cause.
        prompter.shown.clear();
    }
    // Only the last field's display is returned, because it alone reflects all four values;
    // without FieldExit the entry is neither validated nor designed.
    DisplayState type(const Refraction& r) {
        session.EditLumanoxKorrektionswertChange(kSphereField, r.sphere);
        session.EditLumanoxKorrektionswertChange(kCylinderField, r.cylinder);
        session.EditLumanoxKorrektionswertChange(kAxisField, r.axis);
        return session.EditLumanoxKorrektionswertChange(kVertexField, r.vertex);
    }
    DisplayState enter(const Refraction& r) {
        type(r);
        return session.FieldExit();
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& m : prompter.shown) ids.push_back(m.id);
        return ids;
    }
    // A corrected lens whose correction can still be made stronger.
    void corrected(double dpt) {
        // A first entry of -2 designs a lens, then dpt is overwritten and a refresh recomputes the
        // display, so spin tests start from a chosen correction.
        enter({"-2,00", " 0,00", "  0", "12"});
        s.lens.dpt = dpt;
        session.refresh();
        prompter.shown.clear();
    }
};

TEST_F(Lumanox, PageIsCoveredUntilTheFirstEntry) {
    const auto d = session.refresh();
    EXPECT_TRUE(d.hasPanel("LumanoxPanel"));
    EXPECT_FALSE(d.textField("Editokldpt")->visible);
    EXPECT_FALSE(d.labelShown("LabellumanoxKorrrektionswert"));
    EXPECT_EQ(d.focus, kSphereField);
    EXPECT_EQ(d.textField(kSphereField)->mask, "!#9,99");
    EXPECT_EQ(d.textField(kAxisField)->mask, "!999");
    // The FLUO button does nothing on the covered page.
    EXPECT_EQ(session.FluoSimulationBTNClick(), d);
    EXPECT_FALSE(work.exists(kLensDataFileName));
    // A plus sphere gives a correction of 0, yet the page is uncovered and FLUO acts.
    enter({" 0,50", " 0,00", "  0", "12"});
    EXPECT_EQ(s.lens.dpt, 0);
    session.FluoSimulationBTNClick();
    EXPECT_TRUE(work.exists(kLensDataFileName));
}

TEST_F(Lumanox, FirstEntryTurnsTheSpectacleSphereIntoTheCorrection) {
    struct Case {
        Refraction r;
        double dpt, dptgen, dptrund;
        std::string shown;
        bool limited;
    };
    // Worked numbers: -4,62 at vertex 12 gives dptgen -4.377, rounded to the nearest quarter -4.5,
    // leaving dptrund 0.123 (-4.377 minus -4.5). At -5,25 dptgen is already held at -4.5, so the
    // limit label shows. A plus sphere keeps dptgen 0.5 but gives dpt 0.
    const Case cases[] = {
        {{"-5,25", " 0,00", "  0", "12"}, -4.5, -4.5, 0, "-4,50", true},
        {{"-4,62", " 0,00", "  0", "12"}, -4.5, -4.377, 0.123, "-4,50", false},
        {{" 0,50", " 0,00", "  0", "12"}, 0, 0.5, 0.5, "0,00", false},
        {{"-2,00", " 0,00", "  0", "12"}, -2.0, -2.0, 0, "-2,00", false},
    };
    for (const auto& c : cases) {
        const auto d = enter(c.r);  // typing makes every entry a first one
        SCOPED_TRACE(c.r.sphere);
        EXPECT_DOUBLE_EQ(s.lens.dpt, c.dpt);
        // The tolerance covers the three decimals the expected values are written with.
        EXPECT_NEAR(s.lens.dptgen, c.dptgen, 0.0006);
        EXPECT_NEAR(s.lens.dptrund, c.dptrund, 0.0006);
        EXPECT_EQ(d.textField("Editokldpt")->text, c.shown);
        EXPECT_TRUE(d.textField("Editokldpt")->visible);
        EXPECT_FALSE(d.hasPanel("LumanoxPanel"));
        EXPECT_EQ(d.labelShown("LabelKorrektionswertBegrenzt"), c.limited);
        // The first entry designs the lens for the correction.
        EXPECT_DOUBLE_EQ(s.lens.r0, engine::r0FromTarget(s.cornea, s.lens.dpt));
        EXPECT_EQ(s.geometryType, 0);
        EXPECT_FALSE(s.hintFlag2);
    }
}

TEST_F(Lumanox, MissingOrOutOfRangeFieldsAreRefusedWithTheFocusOnThem) {
    struct Case {
        Refraction r;
        std::string focus;
        std::string textPart;
        std::string english;  // the whole text an English desk shows
    };
    // Each case has exactly one bad field. The German text is matched by a part and the English
    // whole, which also checks that the translation turns the German LF CR into CR LF.
    const Case cases[] = {
        {{"  ,  ", " 0,00", "  0", "12"}, kSphereField, "Bitte geben sie alle Werte an!", "Please enter all values!"},
        {{"-2,00", " 0,00", "   ", "12"}, kAxisField, "Bitte geben sie alle Werte an!", "Please enter all values!"},
        {{"-2,00", " 0,00", "  0", "  "}, kVertexField, "Bitte geben sie alle Werte an!", "Please enter all values!"},
        {{"-2,00", "-9,00", "  0", "12"}, kCylinderField,
         "Datenfeld (cyl) ausserhalb des zulässigen Bereichs !...\n\r(von -8,00 bis 8,00)",
         "Data field (cyl) outside the permitted range !...\r\n(from -8,00 to 8,00)"},
        {{"-2,00", " 0,00", "181", "12"}, kAxisField, "Datenfeld (Achse)",
         "Data field (Axis) outside the permitted range !...\r\n(from 0,00 to 180,00)"},
        {{"-2,00", " 0,00", "  0", "21"}, kVertexField, "Datenfeld (HSA)",
         "Data field (VD) outside the permitted range !...\r\n(from 0,00 to 20,00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus + " " + c.textPart);
        // The lens is captured so a refused entry can be shown to leave it untouched.
        const auto before = s.lens;
        prompter.shown.clear();
        const auto d = enter(c.r);
        // ASSERT rather than EXPECT, since the checks below index the first message.
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_NE(prompter.shown[0].text.find(c.textPart), std::string::npos) << prompter.shown[0].text;
        EXPECT_EQ(inEnglish(prompter.shown[0]), c.english);
        EXPECT_EQ(prompter.shown[0].icon, MessageIcon::error);
        EXPECT_EQ(d.focus, c.focus);
        EXPECT_EQ(s.lens, before);
        EXPECT_TRUE(d.hasPanel("LumanoxPanel"));
    }
}

TEST_F(Lumanox, HighAstigmatismAndPathologyOnlyWarn) {
    struct Case {
        std::string sphere, cylinder;
        bool astigmatism;
    };
    // A plus cylinder is transposed before the test.
    const Case cases[] = {{"-2,00", "-2,50", true}, {"-2,00", "-2,49", false}, {"-3,00", "+1,00", false},
                          {"-4,00", "+2,50", true}};
    // The service centre's name and phone come from ORVA.INI in the program folder and end the
    // warning text.
    program.write("ORVA.INI", "[SERVICECENTER]\r\nCOMPANY=Talen Service\r\nPHONE=0800 123\r\n");
    for (const auto& c : cases) {
        prompter.shown.clear();
        enter({c.sphere, c.cylinder, " 90", "12"});
        bool warned = false;
        // Other messages may appear as well, so only the astigmatism text is looked for.
        // correctionShown proves the entry still went through.
        for (const auto& m : prompter.shown) {
            if (m.text != "Astigmatismus zu hoch! Ortho-K nicht empfohlen.\nKontaktieren Sie das Service-Center\n"
                          "Talen Service\n0800 123")
                continue;
            warned = true;
            EXPECT_EQ(inEnglish(m), "Astigmatism too high! Ortho-K not recommended.\r\nPlease contact the service "
                                    "centre\r\nTalen Service\n0800 123");
        }
        EXPECT_EQ(warned, c.astigmatism) << c.cylinder;
        EXPECT_TRUE(s.orthoKRefraction.correctionShown) << c.cylinder;
    }
    // A keratoconus stage warns before a first entry only.
    s.kcStageText = "12";
    type({"-2,00", " 0,00", "  0", "12"});
    prompter.shown.clear();
    // The first exit after typing is a first entry and shows only the stage message EXtx39; the
    // second exit is a repeated entry and shows nothing.
    session.FieldExit();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"EXtx39"}));
    prompter.shown.clear();
    session.FieldExit();
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Lumanox, ChangedRefractionAsksForANewFirstEntry) {
    enter({"-2,00", " 0,00", "  0", "12"});
    // Changing any field after an entry clears the correction to 0 and covers the page again, so
    // the fitter must confirm the new refraction.
    const auto d = session.EditLumanoxKorrektionswertChange(kCylinderField, "-0,50");
    EXPECT_EQ(s.lens.dpt, 0);
    EXPECT_TRUE(d.hasPanel("LumanoxPanel"));
    EXPECT_FALSE(d.textField("Editokldpt")->visible);
    EXPECT_EQ(d.textField("Editokldpt")->text, "0,00");
    EXPECT_EQ(d.textField(kCylinderField)->text, "-0,50");
    // Typing is no refresh: the focus stays where the fitter is.
    EXPECT_TRUE(d.focus.empty());
    // The window's own writes during a refresh change the text only.
    s.eventsEnabled = false;
    session.EditLumanoxKorrektionswertChange(kSphereField, "-3,00");
    s.eventsEnabled = true;
    // The text is stored even with events off, and the next FieldExit designs from it.
    EXPECT_EQ(s.orthoKRefraction.sphere, "-3,00");
    const auto again = session.FieldExit();
    EXPECT_FALSE(again.hasPanel("LumanoxPanel"));
    EXPECT_DOUBLE_EQ(s.lens.r0, engine::r0FromTarget(s.cornea, s.lens.dpt));
}

TEST_F(Lumanox, RepeatedEntryTakesR0FromTheExactCorrection) {
    enter({"-2,00", " 0,00", "  0", "12"});
    // rst is zeroed so the check below proves FieldExit copied the new r0 into it.
    s.toric.rst = 0;
    s.orthoKRefraction.overLimitWarning = true;
    s.orthoKRefraction.sphere = "-4,62";  // as if typed while events were off
    // A repeated entry rounds -4,62 to dpt -4.5, but r0 is designed from the unrounded dptgen. The
    // over-limit flag set above does not bring up the caution label.
    const auto d = session.FieldExit();
    EXPECT_DOUBLE_EQ(s.lens.dpt, -4.5);
    EXPECT_DOUBLE_EQ(s.lens.r0, engine::r0FromTarget(s.cornea, s.lens.dptgen));
    EXPECT_DOUBLE_EQ(s.toric.rst, s.lens.r0);
    EXPECT_FALSE(d.labelShown("LabelKorrekturVorsicht"));
    // r1 was refitted to the new r0: the lens keeps its sagitta at d1.
    auto refit = s.lens;
    // Running the engine refit on a copy of the result must leave r1 unchanged, which holds only
    // if the session already refitted it.
    engine::refitR1AfterD0(refit);
    EXPECT_NEAR(s.lens.r1, refit.r1, 1e-9);
}

TEST_F(Lumanox, CorrectionSpinStepsQuartersWithR0) {
    // From -4.25 one down step reaches -4.5 and flattens r0 by 0.05, and rfl follows r0.
    corrected(-4.25);
    const double r0 = s.lens.r0;
    auto d = session.SpinButtonLumanoxKorrektionsWertDownClick();
    EXPECT_DOUBLE_EQ(s.lens.dpt, -4.5);
    EXPECT_NEAR(s.lens.r0, r0 + 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(s.toric.rfl, s.lens.r0);
    EXPECT_EQ(d.textField("Editokldpt")->text, "-4,50");
    // The refraction says -2: the stepped value differs from it.
    EXPECT_TRUE(d.labelShown("LabelKorrektionswertGeaendert"));
    EXPECT_FALSE(d.labelShown("LabelKorrekturVorsicht"));  // the stronger step never warns
    const auto lens = s.lens;
    session.SpinButtonLumanoxKorrektionsWertDownClick();
    // A second down step leaves the whole lens equal, because -4.5 is the strongest correction
    // here.
    EXPECT_EQ(s.lens, lens);

    // The over-limit flag is set first to show that a weaker step does not turn it into the
    // caution label.
    s.orthoKRefraction.overLimitWarning = true;
    d = session.SpinButtonLumanoxKorrektionsWertUpClick();
    EXPECT_DOUBLE_EQ(s.lens.dpt, -4.25);
    EXPECT_NEAR(s.lens.r0, r0, 1e-9);
    EXPECT_FALSE(d.labelShown("LabelKorrekturVorsicht"));

    // At 0 there is no weaker correction, so the up spin changes nothing.
    corrected(0);
    const auto atZero = s.lens;
    session.SpinButtonLumanoxKorrektionsWertUpClick();
    EXPECT_EQ(s.lens, atZero);
}

TEST_F(Lumanox, R0StepsWarnBeyondTheStrongestCorrection) {
    corrected(-4.5);
    // limit is the r0 of the strongest correction for this cornea. r1 is set well below it, so
    // only the r0 rule is exercised.
    const double limit = engine::r0ForMaxCorrection(s.cornea);
    s.lens.r0 = limit;
    s.lens.r1 = limit - 0.5;
    // One step flatter than limit shows the caution and copies r0 into rst. Stepping back to limit
    // hides it, so the label is for r0 strictly beyond limit.
    auto d = session.SpinButtonr0p1UpClick();
    EXPECT_NEAR(s.lens.r0, limit + 0.05, 1e-9);
    EXPECT_TRUE(d.labelShown("LabelKorrekturVorsicht"));
    EXPECT_DOUBLE_EQ(s.toric.rst, s.lens.r0);
    d = session.SpinButtonr0p1DownClick();
    EXPECT_NEAR(s.lens.r0, limit, 1e-9);
    EXPECT_FALSE(d.labelShown("LabelKorrekturVorsicht"));
}

TEST_F(Lumanox, FirstD1ChangeKeepsTheFittedD1ForTheRadiiRefit) {
    corrected(-2.0);
    s.lens.d0 = 6.0;
    s.lens.d1 = 7.3;
    s.lens.dg = 10.6;
    s.hintFlag2 = false;
    // The first d1 step after a design stores the fitted 7.3 in d1Initial and offers the radii
    // refit hint; later steps keep 7.3.
    auto d = session.SpinButtd1kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.d1, 7.4);
    EXPECT_DOUBLE_EQ(s.d1Initial, 7.3);
    EXPECT_TRUE(d.hasHint("Radien an d1 anpassen"));
    session.SpinButtd1kcUpClick();
    EXPECT_DOUBLE_EQ(s.lens.d1, 7.5);
    EXPECT_DOUBLE_EQ(s.d1Initial, 7.3);

    auto expected = s.lens;
    auto toric = s.toric;
    // The button's radii must match the engine refit given 7.3 as the earlier d1, not the current
    // 7.5.
    engine::refitRadiiToChord(expected, toric, false, 7.3, s.sagProfile, s.cornea);
    d = session.ButtoklrandClick();
    EXPECT_DOUBLE_EQ(s.lens.r1, expected.r1);
    EXPECT_DOUBLE_EQ(s.lens.r2, expected.r2);
    EXPECT_FALSE(s.hintFlag2);
    EXPECT_FALSE(d.hasHint("Radien an d1 anpassen"));
    // After the refit the next change starts a new first change.
    session.SpinButtd1kcDownClick();
    EXPECT_DOUBLE_EQ(s.d1Initial, 7.5);
}

TEST_F(Lumanox, RowsStayWithinTheirLimits) {
    corrected(-2.0);
    struct Case {
        const char* name;
        double* value;
        double start;
        // A pointer to member lets one loop drive each row's handler.
        DisplayState (FittingSession::*click)();
        double end;
    };
    auto& l = s.lens;
    // d1, r0 and r2 are fixed so the bounds measured from them are known.
    l.d1 = 7.0;
    l.r0 = 8.5;
    l.r2 = 8.0;
    const Case cases[] = {
        {"d0 down", &l.d0, 4.3, &FittingSession::SpinButtkld0DownClick, 4.0},
        {"d0 up", &l.d0, 6.5, &FittingSession::SpinButtkld0UpClick, 6.9},
        {"bb up", &l.bb, 0.6, &FittingSession::SpinButtbbUpClick, 0.8},
        {"bb down", &l.bb, 0.5, &FittingSession::SpinButtbbDownClick, 0.3},
        {"rb up", &l.rb, 12.0, &FittingSession::SpinButtrbUpClick, 12.5},
        {"rb down", &l.rb, 11.5, &FittingSession::SpinButtrbDownClick, 11.0},
        {"epsper up", &l.epsper, 0.6, &FittingSession::SpinButtepsperUpClick, 0.9},
        {"epsper down", &l.epsper, 0.6, &FittingSession::SpinButtepsperDownClick, 0.3},
    };
    // Each row starts near one end and is clicked eight times. The end value is where stepping
    // stops, e.g. d0 stops at 4.0 going down from 4.3 and at 6.9 going up from 6.5.
    for (const auto& c : cases) {
        *c.value = c.start;
        for (int i = 0; i < 8; ++i) (session.*c.click)();
        EXPECT_NEAR(*c.value, c.end, 1e-9) << c.name;
    }
    // r1 stays more than 0.07 below r0 and r2.
    l.r1 = 7.8;
    for (int i = 0; i < 8; ++i) session.SpinButtr1kcUpClick();
    EXPECT_NEAR(l.r1, 7.95, 1e-9);
    l.r1 = 5.1;
    for (int i = 0; i < 8; ++i) session.SpinButtr1kcDownClick();
    EXPECT_NEAR(l.r1, 5.0, 1e-9);
}

TEST_F(Lumanox, ToricTypeShowsTheSteepRowsAndTheOpticZone) {
    corrected(-2.0);
    // Each type click is preceded by mouseEntered, as a fitter's click would be.
    session.mouseEntered("LumanoxRadioGroup");
    const auto d = session.typeGroupClick("LumanoxRadioGroup", 1);
    EXPECT_EQ(s.geometryType, 1);
    EXPECT_TRUE(s.toricLens);
    EXPECT_DOUBLE_EQ(s.toric.eps3, s.lens.epsper);
    EXPECT_TRUE(d.row("r1st")->visible);
    EXPECT_TRUE(d.row("r2st")->visible);
    EXPECT_TRUE(d.group("ComboBox1")->visible);
    // The design picks a zone index as soon as the type becomes toric.
    EXPECT_GE(s.opticZoneIndex, 0);  // the design chose the zone
    EXPECT_FALSE(d.row("r3")->visible);
    EXPECT_EQ(d.row("d2")->text, d.row("dg")->text);

    // Choosing a zone the design can make keeps it.
    const int chosen = std::min(3, s.opticZoneIndex + 1);
    session.ComboBox1Change(chosen);
    EXPECT_EQ(s.opticZoneIndex, chosen);
    EXPECT_DOUBLE_EQ(s.toric.ovalzone, 0.5 * chosen);

    session.mouseEntered("LumanoxRadioGroup");
    const auto back = session.typeGroupClick("LumanoxRadioGroup", 0);
    EXPECT_FALSE(s.toricLens);
    EXPECT_FALSE(back.row("r1st")->visible);
    EXPECT_FALSE(back.group("ComboBox1")->visible);
}

TEST_F(Lumanox, OpticZoneTooRoundForTheSteepZoneIsRefused) {
    // So toric a cornea that only the most oval zone makes the steep reverse zone.
    openLumanox("8.00", "7.20");
    corrected(-2.0);
    s.geometryType = 1;
    s.opticZoneIndex = 2;
    session.refresh();
    prompter.shown.clear();
    // From zone 2, the rounder zone 1 is refused with one error; the combo then shows item 3 while
    // the state stays at 2.
    const auto d = session.ComboBox1Change(1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The German text keeps its blanks, including the trailing one.
    EXPECT_EQ(prompter.shown[0].text, "oval 0,5  nicht möglich  r1steil zu klein ");
    // A language file's values lose their outer blanks, as INI values do.
    EXPECT_EQ(inEnglish(prompter.shown[0]), "oval 0,5 not possible  r1steep too small");
    // A later choice of 3 is accepted, giving ovalzone 1.5.
    EXPECT_EQ(d.group("ComboBox1")->itemIndex, 3);
    EXPECT_EQ(s.opticZoneIndex, 2);
    session.ComboBox1Change(3);
    EXPECT_EQ(s.opticZoneIndex, 3);
    EXPECT_DOUBLE_EQ(s.toric.ovalzone, 1.5);
    // The program's own selection during a refresh is no choice.
    s.eventsEnabled = false;
    session.ComboBox1Change(0);
    EXPECT_EQ(s.opticZoneIndex, 3);
}

TEST_F(Lumanox, SagittasOfLensAndCorneaAreListedPerZoneBorder) {
    enter({"-2,00", " 0,00", "  0", "12"});
    auto d = session.display();
    // The table has 20 cells. Row 1 is the d1 border: the lens sagitta scht, then the flat cornea
    // sagitta schtd1f, and the steep values in columns 3 and 4 only for a toric lens.
    const auto* t = d.table("LumanoxSagittas");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->cells.size(), 20u);
    // Three decimals in a width of 5 with a comma, as the table prints them.
    const auto three = [](double v) { return engine::formatFixed(v, 5, 3, ','); };
    EXPECT_EQ(t->cell(1, 0), "Bei d1 :");
    EXPECT_EQ(t->cell(1, 1), three(s.lens.scht));
    EXPECT_EQ(t->cell(1, 2), three(s.lens.HHST.schtd1f));
    EXPECT_EQ(t->cell(2, 1), three(s.lens.scht2));
    EXPECT_EQ(t->cell(3, 1), three(s.lens.scht3));
    EXPECT_EQ(t->cell(1, 3), "");  // no steep meridian of its own
    // The lens rests on the cornea at d1 with its clearance.
    EXPECT_GT(s.lens.scht, s.lens.HHST.schtd1f);

    session.mouseEntered("LumanoxRadioGroup");
    d = session.typeGroupClick("LumanoxRadioGroup", 1);
    t = d.table("LumanoxSagittas");
    // With the toric type, column 3 takes the toric lens's first after-axis sagitta and column 4
    // the steep cornea sagitta.
    EXPECT_EQ(t->cell(1, 3), three(s.toric.afterAxis[0]));
    EXPECT_EQ(t->cell(1, 4), three(s.lens.HHST.schtd1s));
}

TEST_F(Lumanox, SteepReverseZoneGivesTheAdvice) {
    corrected(-2.0);
    s.lens.r0 = 8.5;
    // r1 three millimetres steeper than r0 brings both the warning and the advice label.
    s.lens.r1 = 5.5;  // three millimetres steeper than r0
    auto d = session.refresh();
    EXPECT_TRUE(d.hasWarning("r1 zu steil"));
    EXPECT_EQ(d.label("LabelR1Hinweis")->text, "Bei \"r1 zu steil\" d0 verkleinern.");
    s.lens.r1 = 7.9;
    d = session.refresh();
    EXPECT_FALSE(d.hasWarning("r1 zu steil"));
    // At 7.9 the advice label is absent from the display rather than left empty.
    EXPECT_EQ(d.label("LabelR1Hinweis"), nullptr);
}

TEST_F(Lumanox, MaskedFieldsAreTidiedOnExitAndEnterMovesOn) {
    struct Case {
        const char* field;
        std::string typed, shown;
    };
    // On exit a vertex of "1 " right-aligns to " 1" and an axis of "9  " to "  9", while "0  "
    // stays. A cylinder gets a sign and two decimals except at zero, and "-2,5 " becomes "-2,50".
    const Case cases[] = {
        {kVertexField, "1 ", " 1"},      {kVertexField, "  ", "  "},       {kAxisField, "9  ", "  9"},
        {kAxisField, "0  ", "0  "},      {kCylinderField, " 1,25", "+1,25"}, {kCylinderField, "-1,5 ", "-1,50"},
        {kCylinderField, " 0,00", "0,00"}, {kSphereField, "-2,5 ", "-2,50"},  {kSphereField, " 0,00", " 0,00"},
        {kSphereField, "42,  ", "4,20"},
    };
    for (const auto& c : cases) {
        session.EditLumanoxKorrektionswertChange(c.field, c.typed);
        const auto d = session.CyleditExit(c.field);
        EXPECT_EQ(d.textField(c.field)->text, c.shown) << c.field << " '" << c.typed << "'";
    }
    const std::pair<const char*, const char*> order[] = {{kSphereField, kCylinderField},
                                                         {kCylinderField, kAxisField},
                                                         {kAxisField, kVertexField},
                                                         {kVertexField, "RefractionLumanoxBtn"}};
    // Key 13 (Enter) moves the focus field by field to the refraction button.
    for (auto [from, to] : order) EXPECT_EQ(session.EditLumanoxKorrektionswertKeyDown(from, 13).focus, to);
    // Key 9 (Tab) from the sphere goes straight to the refraction button.
    EXPECT_EQ(session.EditLumanoxKorrektionswertKeyDown(kSphereField, 9).focus, "RefractionLumanoxBtn");
}

TEST_F(Lumanox, StoredRecordBringsBackTheCorrectionAndItsNotes) {
    enter({"-5,25", " 0,00", "  0", "12"});
    // The record is written with comma decimals.
    const std::string record = lensRecordText(s, ',');

    const auto restore = [&](const std::string& text) {
        // The restore works on a copy with the refraction and dpt cleared, so every value checked
        // must come from the text. The quiet prompter keeps its messages out of the fixture's.
        FittingState back = s;
        back.orthoKRefraction = {};
        back.lens.dpt = 0;
        ScriptedPrompter quiet;
        EXPECT_TRUE(restoreLensRecord(text, back, ',', quiet, {}).restored);
        return back;
    };
    auto back = restore(record);
    EXPECT_EQ(back.currentPage, FamilyPage::lumanox);
    EXPECT_DOUBLE_EQ(back.lens.dpt, -4.5);
    EXPECT_TRUE(back.orthoKRefraction.correctionShown);
    EXPECT_TRUE(back.orthoKRefraction.limitedNote);  // -5.00 at the cornea
    EXPECT_FALSE(back.orthoKRefraction.correctionChanged);
    EXPECT_EQ(back.orthoKRefraction.sphere, "-5,25");

    // A correction the fitter stepped away from the refraction is marked.
    std::string stepped = record;
    // The stored correction is found by the field after it, and the 7 characters "#-4,50#" become
    // "#-3,50#", keeping the separators.
    stepped.replace(stepped.find("#-4,50#-1"), 7, "#-3,50#");
    back = restore(stepped);
    EXPECT_DOUBLE_EQ(back.lens.dpt, -3.5);
    EXPECT_TRUE(back.orthoKRefraction.correctionChanged);

    // Older records without a correction text: the sphere edit takes the correction.
    std::string older = record;
    // The sphere and vertex texts are emptied and the correction replaced by "-". The restore then
    // gives vertex "0" and marks the refraction as not measured.
    older.replace(older.find("#-5,25#"), 7, "##");
    older.replace(older.find("#12#"), 4, "##");
    older.replace(older.find("#-4,50#-1"), 7, "#-#");
    back = restore(older);
    EXPECT_EQ(back.orthoKRefraction.vertexDistance, "0");
    EXPECT_TRUE(back.orthoKRefraction.notMeasured);
}

}  // namespace
}  // namespace orva::fitting
