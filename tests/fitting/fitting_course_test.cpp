// A fitting from the hand-over to the lens the host gets back, case by case
// where a step on the way went wrong: proposals, steps, types, records.
#include <gtest/gtest.h>

#include <map>

#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "fitting/lens_selections.h"
#include "platform/fixed_system.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// Splits a record at each '#' and keeps only the fields a '#' closes, so a#b# gives a and b, and
// any text after the last '#' is dropped.
std::vector<std::string> recordFields(const std::string& record) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (auto hash = record.find('#'); hash != std::string::npos; hash = record.find('#', start)) {
        f.push_back(record.substr(start, hash - start));
        start = hash + 1;
    }
    return f;
}

// The session sits behind a pointer so that start can replace it. Each start builds a fresh
// session against the same system and prompter, and these keep their queued answers and shown
// messages.
class FittingCourse : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    platform::FixedSystem system;
    ScriptedPrompter prompter;
    std::unique_ptr<FittingSession> session = std::make_unique<FittingSession>(prompter);

    FittingCourse() {
        system.program = program.path();
        system.working = work.path();
        system.language = "DEU";
        program.write("ORVA.INI", "[PATH]\r\nDATABASE=\r\n");
    }
    // References into state taken before a later start belong to the replaced session and must not
    // be kept across it.
    FittingState& s() { return session->state(); }

    // The sample hand-over with some of its lines replaced.
    void handOver(const std::string& sample, const std::map<int, std::string>& lines = {}) {
        // Line numbers are zero-based. For each one, the loop walks past that many CRLFs to the
        // line's start and replaces the text up to the next CRLF, so {0, "7.90"} rewrites the
        // first radius and {22, record} rewrites the 23rd line. The sample must have a CRLF after
        // each replaced line.
        std::string text = TempFolder::readFile(handOverSample(sample));
        for (const auto& [number, value] : lines) {
            std::size_t pos = 0;
            for (int line = 0; line < number; ++line) pos = text.find("\r\n", pos) + 2;
            text.replace(pos, text.find("\r\n", pos) - pos, value);
        }
        work.write(kHandOverFileName, text);
    }
    // A fresh session for each start, so only the folder files and the prompter carry over from an
    // earlier start in the same test.
    DisplayState start() {
        session = std::make_unique<FittingSession>(prompter);
        return session->start(system, StartOptions{true, "", 0});
    }
    DisplayState rigid() {
        start();
        return session->ButtonhartClick(false);
    }
    bool shown(const std::string& id) const {
        for (const auto& m : prompter.shown)
            if (m.id == id) return true;
        return false;
    }
    // (none) marks a missing row, so the comparison fails with a readable value.
    static std::string row(const DisplayState& d, const std::string& name) {
        for (const auto& r : d.rows)
            if (r.name == name) return r.text;
        return "(none)";
    }
};

TEST_F(FittingCourse, ToricKovaProposalKeepsItsFVariant) {
    // 7.90/7.40 on a vertical flat axis is toric; AS values of 0.6 call for F.
    handOver("normal-right", {{0, "7.90"}, {1, "7.40"}, {2, "7.95"}, {3, "7.45"}, {4, "7.96"}, {5, "7.44"},
                              {14, "90"}, {16, "0.6"}, {17, "0.6"}, {18, "0.6"}, {19, "0.6"}});
    const auto d = rigid();
    // Expected: the kova page with geometry type 2, eps 0.45 and subtype 1, its variant group on
    // item 1, and the lens described as KOVA-F-RT.
    ASSERT_EQ(s().currentPage, FamilyPage::kova);
    ASSERT_EQ(s().geometryType, 2);
    EXPECT_DOUBLE_EQ(s().toric.eps, 0.45);
    EXPECT_EQ(s().subType, 1);
    const auto* variant = d.group("RadioGroupKovaNF");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->itemIndex, 1);
    EXPECT_EQ(describeCurrentLens(s()).getByName("typ").value, "KOVA-F-RT");
}

TEST_F(FittingCourse, StepLimitsHoldTheirLargestGridValue) {
    handOver("normal-right");
    rigid();
    ASSERT_EQ(s().currentPage, FamilyPage::kova);
    DisplayState d;
    // The up clicks must come to rest at the largest value, so dg holds at 12.0 and shows as 12,0
    // with a decimal comma, and r0 holds at 11.0.
    for (int i = 0; i < 40; ++i) d = session->SpinButtondgp1UpClick();
    EXPECT_NEAR(s().lens.dg, 12.0, 1e-9);
    EXPECT_EQ(row(d, "dg"), "12,0");
    for (int i = 0; i < 80; ++i) d = session->SpinButtonr0p1UpClick();
    EXPECT_NEAR(s().lens.r0, 11.0, 1e-9);

    // A keratoconus ZR lens steps to 10.8 and no further.
    handOver("keratoconus-right");
    // A yes is queued for the question asked on the way to the rigid page; the keratoconus page is
    // asserted after it.
    prompter.answers = {Answer::yes};
    rigid();
    ASSERT_EQ(s().currentPage, FamilyPage::keratoconus);
    session->RadGrZRKCClick(2);
    for (int i = 0; i < 40; ++i) session->SpinButtdgkcUpClick();
    EXPECT_NEAR(s().lens.dg, 10.8, 1e-9);
}

TEST_F(FittingCourse, WithoutCornealDataNothingIsProposed) {
    const std::map<std::string, std::function<void()>> cases = {
        {"no hand-over", [] {}},
        {"first radius 0", [this] { handOver("normal-right", {{0, "0"}}); }},
    };
    for (const auto& [name, prepare] : cases) {
        // Removed first, so the case without preparation really has no hand-over, whatever an
        // earlier case wrote.
        std::filesystem::remove(work.path() / kHandOverFileName);
        prepare();
        prompter.shown.clear();
        rigid();
        // The no-cornea message appears both at the rigid click and at the offer button, and r0
        // stays 0 after each.
        EXPECT_TRUE(shown("_t_inf_NoCornea")) << name;
        EXPECT_EQ(s().lens.r0, 0) << name;
        EXPECT_EQ(s().toric.rfl, 0) << name;
        prompter.shown.clear();
        session->TalenOfferBTNClick();
        EXPECT_TRUE(shown("_t_inf_NoCornea")) << name;
        EXPECT_EQ(s().lens.r0, 0) << name;
    }
}

TEST_F(FittingCourse, ZrTwoIndividualKeepsTheValuesOfZrTwoBasis) {
    handOver("normal-right");
    rigid();
    session->PageContChange(true, FamilyPage::zr);
    session->RadiogroupZRClick(1);
    // One diameter step moves the basis off its proposed values, so a kept basis can be told apart
    // from a fresh proposal in all six values.
    session->SpinButtondgp1UpClick();
    const auto basis = s().lens;
    session->RadiogroupZRClick(2);
    ASSERT_EQ(s().subType, 2);
    const auto& l = s().lens;
    EXPECT_EQ(l.dg, basis.dg);
    EXPECT_EQ(l.r0, basis.r0);
    EXPECT_EQ(l.r1, basis.r1);
    EXPECT_EQ(l.d0, basis.d0);
    EXPECT_EQ(l.d1, basis.d1);
    EXPECT_EQ(l.d2, basis.d2);
}

TEST_F(FittingCourse, ProposedKeratoconusFComesBackAsF) {
    handOver("keratoconus-right");  // stage "2-3": an F lens
    prompter.answers = {Answer::yes};
    rigid();
    ASSERT_EQ(s().currentPage, FamilyPage::keratoconus);
    ASSERT_EQ(s().lens.zrkctyp, 1);
    EXPECT_EQ(s().kcVariantSuffix, "-F");
    const std::string record = lensRecordText(s(), ',');
    EXPECT_EQ(recordFields(record)[25], "5");

    handOver("keratoconus-right", {{22, record}});
    start();
    EXPECT_EQ(s().currentPage, FamilyPage::keratoconus);
    EXPECT_EQ(s().kcVariantSuffix, "-F");
}

TEST_F(FittingCourse, HandOverMemoryIsAByteCopy) {
    // Windows-1252 text (ü is one byte) with bare line feeds.
    std::string text = TempFolder::readFile(handOverSample("normal-right"));
    std::string legacy;
    // Builds the legacy text byte by byte: each CRLF becomes a bare LF, each two-byte UTF-8 ü
    // becomes the single byte 0xFC, and all other bytes are copied as they are.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            legacy += '\n';
            ++i;
        } else if (text.compare(i, 2, "\xC3\xBC") == 0) {
            legacy += '\xFC';
            ++i;
        } else {
            legacy += text[i];
        }
    }
    // Guards the premise: without a ü in the sample, the test would prove nothing about
    // single-byte text.
    ASSERT_NE(legacy.find('\xFC'), std::string::npos);
    work.write(kHandOverFileName, legacy);
    start();
    EXPECT_EQ(s().commission, "Mueller, Anna");
    // The commission is still transliterated, and the memory file holds the bytes as they were
    // given, unconverted.
    EXPECT_EQ(work.read(kHandOverMemoryFileName), legacy);
}

TEST_F(FittingCourse, PemtroLiftOffRadiusStepsDownToTheLowestItCanTake) {
    handOver("normal-right");
    rigid();
    session->PageContChange(true, FamilyPage::pemtro);
    ASSERT_EQ(s().subType, 0);
    for (int semiMeridian = 1; semiMeridian <= 4; ++semiMeridian) {
        // References to the toric fields of semi-meridian 1 to 4; they stay valid because the
        // session is not replaced inside the loop.
        double& lor = semiMeridian == 1 ? s().toric.lor1
                      : semiMeridian == 2 ? s().toric.lor2
                      : semiMeridian == 3 ? s().toric.lor3
                                          : s().toric.lor4;
        double& lo = semiMeridian == 1 ? s().toric.lo1
                     : semiMeridian == 2 ? s().toric.lo2
                     : semiMeridian == 3 ? s().toric.lo3
                                         : s().toric.lo4;
        prompter.shown.clear();
        double before = lor;
        int steps = 0;
        // At most forty steps keep the loop finite if the limit message never comes; the
        // expectation after the loop then fails.
        while (!shown("_t_inf_LiftOffLimit") && steps < 40) {
            session->SpinButtlorDownClick(semiMeridian);
            EXPECT_LE(lor, before) << semiMeridian;
            before = lor;
            ++steps;
        }
        EXPECT_TRUE(shown("_t_inf_LiftOffLimit")) << semiMeridian;
        EXPECT_GE(lo, 0) << semiMeridian;
        // Stopped where it stands: another click neither steps nor stalls silently.
        const double stop = lor;
        prompter.shown.clear();
        session->SpinButtlorDownClick(semiMeridian);
        EXPECT_EQ(lor, stop) << semiMeridian;
        EXPECT_TRUE(shown("_t_inf_LiftOffLimit")) << semiMeridian;
        // One step lower would lift off below zero: the display would raise it again.
        lor = stop - 0.25;
        session->refresh();
        EXPECT_EQ(lor, stop) << semiMeridian;
    }
}

TEST_F(FittingCourse, OvalOpticZoneFlattensTheSteepReverseZone) {
    handOver("normal-right");
    rigid();
    session->PageContChange(true, FamilyPage::lumanox);
    // The sph and HSA fields get -3,00 and 12 as typed text, and FieldExit commits them before
    // type 1 is chosen with events.
    session->EditLumanoxKorrektionswertChange("MaskEditlumanoxsph", "-3,00");
    session->EditLumanoxKorrektionswertChange("HSAedit", "12");
    session->FieldExit();
    session->selectLumanoxType(1, true);
    double previous = 0;
    for (int oval = 0; oval < 4; ++oval) {
        prompter.shown.clear();
        // For each of the four optic zone choices, r1st must not fall below the previous one, must
        // stay at 5.0 or more, must show nothing and must keep the lens within limits.
        const auto d = session->ComboBox1Change(oval);
        ASSERT_EQ(s().opticZoneIndex, oval);
        EXPECT_GE(s().toric.r1st, previous) << oval;
        EXPECT_GE(s().toric.r1st, 5.0) << oval;
        // gtest evaluates the streamed text only when the expectation fails, so front() is reached
        // only when something was shown.
        EXPECT_TRUE(prompter.shown.empty()) << oval << " " << prompter.shown.front().text;
        EXPECT_TRUE(session->lumanoxWithinLimits());
        previous = s().toric.r1st;
    }
    EXPECT_EQ(session->LensCalculateBTNClick(), FittingSession::CalculationRoute::finalCalculation);

    // A reverse zone below the spin limit is neither ordered nor handed back.
    s().toric.r1st = 4.9;
    prompter.shown.clear();
    // 4.9 lies below the 5.0 asserted above, so calculation takes no route. FLUO shows the same
    // error, writes no ANPASS.DAT and leaves the session open.
    EXPECT_EQ(session->LensCalculateBTNClick(), FittingSession::CalculationRoute::none);
    EXPECT_TRUE(shown("_t_err_LumanoxLimits"));
    prompter.shown.clear();
    session->FluoSimulationBTNClick();
    EXPECT_TRUE(shown("_t_err_LumanoxLimits"));
    EXPECT_FALSE(work.exists("ANPASS.DAT"));
    EXPECT_FALSE(session->closed());
}

TEST_F(FittingCourse, PemtroZr4ChosenByItsRoutineKeepsItsRingsInTheRecord) {
    handOver("normal-right");
    rigid();
    session->PageContChange(true, FamilyPage::pemtro);
    session->selectPemtroGeometry(1, true);
    ASSERT_EQ(s().subType, 1);
    const auto rings = s().toric.zr4Radii;
    handOver("normal-right", {{22, lensRecordText(s(), ',')}});
    start();
    EXPECT_EQ(s().currentPage, FamilyPage::pemtro);
    EXPECT_EQ(s().subType, 1);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(s().toric.zr4Radii[k][j], rings[k][j], 0.005) << k << j;
}

}  // namespace
}  // namespace orva::fitting
