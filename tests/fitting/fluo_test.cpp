#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fitting/contour_status.h"
#include "fitting/fitting_session.h"
#include "fitting/hand_over.h"
#include "fitting/lens_data_file.h"
#include "fitting/lens_record.h"
#include "platform/fixed_system.h"
#include "english.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using testing::handOverSample;
using testing::TempFolder;

// Runs programs for real; everything else as the fixed system says.
class RunningSystem : public platform::FixedSystem {
public:
    // Logs the program, its arguments and the working folder, then returns the real process
    // result.
    platform::ProcessResult runAndWait(const std::filesystem::path& p, const std::vector<std::string>& args,
                                       const std::filesystem::path& workingDir) override {
        runs.push_back({p, args, workingDir});
        return platform::runAndWait(p, args, workingDir);
    }
};

class Fluo : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder work;
    RunningSystem system;
    ScriptedPrompter prompter;

    Fluo() {
        system.program = program.path();
        system.working = work.path();
        // A settings file with an empty DATABASE entry and the normal-right sample as hand-over,
        // both in place before any session starts.
        program.write("ORVA.INI", "[PATH]\r\nDATABASE=\r\n");
        work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    }
    // Links the built orva-contour binary into the program folder under the name the session runs.
    void installSampleContourProgram() {
        std::filesystem::create_symlink(std::filesystem::path(ORVA_BIN_DIR) / "orva-contour",
                                        program.path() / "Konturberechn");
    }
    // A sh script made executable with mode 0755. Its first argument is its own path, so dirname
    // of $1 is the program folder where Kontfeedback.txt is read.
    void installScript(const std::string& body) {
        program.write("Konturberechn", "#!/bin/sh\n" + body + "\n");
        ::chmod((program.path() / "Konturberechn").c_str(), 0755);
    }
    std::unique_ptr<FittingSession> rigidSession() {
        auto session = std::make_unique<FittingSession>(prompter);
        session->start(system, StartOptions{true, "", 0});
        session->ButtonhartClick(false);
        return session;
    }
};

TEST_F(Fluo, HandsTheLensBackAndTheNextStartRestoresIt) {
    installSampleContourProgram();
    auto session = rigidSession();
    // The state after one dg step is the fitted lens; the record and the next start are compared
    // against it.
    session->SpinButtondgp1UpClick();
    const FittingState fitted = session->state();

    session->FluoSimulationBTNClick();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    EXPECT_TRUE(session->closed());
    EXPECT_TRUE(session->state().contourDone);
    EXPECT_TRUE(work.exists(kLensDataFileName));
    // The answer starts with 0 and the status file is gone, and the single run got its own path as
    // its only argument.
    EXPECT_EQ(program.read("Kontfeedback.txt").substr(0, 3), "0\r\n");
    EXPECT_FALSE(program.exists(kContourStatusFileName));
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0].args, (std::vector<std::string>{system.runs[0].program.string()}));
    const std::string record = work.read(kLensRecordFileName);
    ASSERT_FALSE(record.empty());
    // The record file holds the record text of the fitted state, built with ',', followed by CRLF.
    EXPECT_EQ(record, lensRecordText(fitted, ',') + "\r\n");

    // The host hands the record back as line 22.
    std::string handOver = work.read(kHandOverFileName);
    std::size_t pos = 0;
    for (int line = 0; line < 22; ++line) pos = handOver.find("\r\n", pos) + 2;
    handOver.replace(pos, handOver.find("\r\n", pos) - pos, record.substr(0, record.size() - 2));
    work.write(kHandOverFileName, handOver);
    FittingSession next{prompter};
    const auto d = next.start(system, StartOptions{true, "", 0});
    const auto& r = next.state();
    EXPECT_EQ(d.page, fitted.currentPage);
    EXPECT_EQ(r.toricLens, fitted.toricLens);
    EXPECT_EQ(r.geometryType, fitted.geometryType);
    EXPECT_EQ(r.subType, fitted.subType);
    // Which fields are compared depends on toricLens: toric values for a toric lens, lens values
    // otherwise.
    if (fitted.toricLens) {
        EXPECT_EQ(r.toric.rfl, fitted.toric.rfl);
        EXPECT_EQ(r.toric.rst, fitted.toric.rst);
        EXPECT_EQ(r.toric.dg, fitted.toric.dg);
    } else {
        EXPECT_EQ(r.lens.r0, fitted.lens.r0);
        EXPECT_EQ(r.lens.asw, fitted.lens.asw);
        EXPECT_EQ(r.lens.dg, fitted.lens.dg);
        EXPECT_EQ(r.lens.d0, fitted.lens.d0);
    }
    // A session restored from a handed-back record reports origin code 19.
    EXPECT_EQ(r.originCode, 19);
}

TEST_F(Fluo, FailuresOfTheContourProgramKeepTheProgramOpen) {
    struct Case {
        const char* name;
        std::string script;  // empty: no program installed
        const char* messageId;
        std::string english;  // how the message begins for an English desk
    };
    // An empty script installs nothing. The other scripts write no answer, a non-numeric answer or
    // an empty file next to themselves. Each case must give exactly one message, whose English
    // text begins as given and has no % left unfilled.
    const Case cases[] = {
        {"no program", "", "_ERR_ContourProgram", "The contour program \"Konturberechn\" cannot be started: not found"},
        {"no answer", "exit 0", "_ERR_ContourFeedback",
         "The answer of the contour program \"Kontfeedback.txt\" cannot be read: "},
        {"answer not a number", "printf 'fertig\\r\\nx\\r\\n' > \"$(dirname \"$1\")/Kontfeedback.txt\"",
         "_ERR_ContourFeedbackNumber",
         "The answer of the contour program \"Kontfeedback.txt\" does not start with a whole number."},
        {"empty answer", ": > \"$(dirname \"$1\")/Kontfeedback.txt\"", "_ERR_ContourFeedbackNumber",
         "The answer of the contour program \"Kontfeedback.txt\" does not start with a whole number."},
    };
    for (const auto& c : cases) {
        // Clears what an earlier case left behind; remove on a missing path only returns false.
        std::filesystem::remove(program.path() / "Konturberechn");
        std::filesystem::remove(work.path() / kLensDataFileName);
        if (!c.script.empty()) installScript(c.script);
        // An answer from an earlier run is no answer to this one.
        program.write("Kontfeedback.txt", "0\r\nalt\r\n");
        prompter.shown.clear();
        auto session = rigidSession();
        session->FluoSimulationBTNClick();
        ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompter.shown[0].id, c.messageId) << c.name;
        // Compared in English through the shipped language file, so the check covers the filled-in
        // text and not only the id.
        EXPECT_TRUE(inEnglish(prompter.shown[0]).starts_with(c.english)) << inEnglish(prompter.shown[0]);
        EXPECT_EQ(inEnglish(prompter.shown[0]).find('%'), std::string::npos) << c.name;
        EXPECT_FALSE(session->closed()) << c.name;
        EXPECT_FALSE(session->state().contourDone) << c.name;
        // The lens data exists even when the run fails, but no record follows it.
        EXPECT_TRUE(work.exists(kLensDataFileName)) << c.name;
        EXPECT_FALSE(work.exists(kLensRecordFileName)) << c.name;
    }
}

TEST_F(Fluo, SoftPageHandsTheSoftRecordBackForTheNextVisit) {
    installSampleContourProgram();
    FittingSession session{prompter};
    session.start(system, StartOptions{true, "", 0});
    // true opens the soft page, which starts on profile item 1 with FLUO enabled.
    const auto started = session.ButtonhartClick(true);
    ASSERT_EQ(session.state().currentPage, FamilyPage::soft);
    // The page starts on its default profile, and FLUO has something to do.
    ASSERT_NE(started.group("RadioGroupCSProfil"), nullptr);
    EXPECT_EQ(started.group("RadioGroupCSProfil")->itemIndex, 1);
    EXPECT_TRUE(started.fluoEnabled);
    session.SpinButtsorelleUpClick("r0");
    session.SpinButtsorelleDownClick("dg");
    session.RadioGroupCSProfilClick(2);
    const SoftPageFields fitted = session.state().softPage;

    session.FluoSimulationBTNClick();
    EXPECT_TRUE(work.exists(kLensDataFileName));
    EXPECT_TRUE(system.runs.empty());  // no contour for a soft lens
    EXPECT_TRUE(session.closed());
    const std::string record = work.read(kLensRecordFileName);
    // The soft record is w#8#, then the soft type and r0, dg and d0 as page text, then C#0#; no
    // contour program runs for it.
    EXPECT_EQ(record, "w#8#" + std::to_string(fitted.softType) + "#" + fitted.r0 + "#" + fitted.dg + "#" + fitted.d0 +
                          "#C#0#\r\n");

    std::string handOver = work.read(kHandOverFileName);
    std::size_t pos = 0;
    for (int line = 0; line < 22; ++line) pos = handOver.find("\r\n", pos) + 2;
    handOver.replace(pos, handOver.find("\r\n", pos) - pos, record.substr(0, record.size() - 2));
    work.write(kHandOverFileName, handOver);
    FittingSession next{prompter};
    const auto d = next.start(system, StartOptions{true, "", 0});
    EXPECT_EQ(d.page, FamilyPage::soft);
    EXPECT_EQ(next.state().softPage.softType, fitted.softType);
    EXPECT_EQ(next.state().softPage.r0, fitted.r0);
    EXPECT_EQ(next.state().softPage.dg, fitted.dg);
    // Profile 2, chosen before FLUO, comes back with the page.
    EXPECT_EQ(next.state().softPage.profileIndex, 2);
    EXPECT_TRUE(d.fluoEnabled);
}

TEST_F(Fluo, CoveredLumanoxPageDoesNothing) {
    installSampleContourProgram();
    auto session = rigidSession();
    // Set directly to lumanox with dpt 0: FLUO then writes no lens data and runs nothing.
    session->state().currentPage = FamilyPage::lumanox;
    session->state().lens.dpt = 0;
    session->FluoSimulationBTNClick();
    EXPECT_FALSE(work.exists(kLensDataFileName));
    EXPECT_TRUE(system.runs.empty());
}

}  // namespace
}  // namespace orva::fitting
