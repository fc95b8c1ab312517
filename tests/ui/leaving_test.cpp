/*
 * Tests how the fitting window is left. The fluorescein simulation button hands the rigid lens to
 * an external contour program and closes the window, or reports an error when that program is
 * missing; closing the window instead writes a cancellation into the contour status file. Each
 * test copies a keratometry hand-over into the work directory and opens the rigid lens kind
 * through startRigid. RunningSystem records every run and the cursor in force when it starts, then
 * really runs the process, so the tests can check the wait cursor and the files the program
 * leaves.
 */
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <fstream>

#include "fitting/contour_status.h"
#include "fitting/lens_record.h"
#include "platform/process.h"
#include "ui/lens_kind_page.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the
// tests read as "not written".
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the contour program for real.
class RunningSystem : public platform::FixedSystem {
public:
    // Shape of the override cursor at the most recent run; stays ArrowCursor if nothing ran or no
    // override cursor was set.
    Qt::CursorShape cursorWhileRunning = Qt::ArrowCursor;
    platform::ProcessResult runAndWait(const std::filesystem::path& p, const std::vector<std::string>& args,
                                       const std::filesystem::path& workingDir) override {
        // Recorded before running, so runs counts attempts even when the program fails.
        runs.push_back({p, args, workingDir});
        const QCursor* cursor = QApplication::overrideCursor();
        cursorWhileRunning = cursor ? cursor->shape() : Qt::ArrowCursor;
        // Delegates to the real platform runner, so the linked contour program actually executes
        // and writes its files.
        return platform::runAndWait(p, args, workingDir);
    }
};

class Leaving : public testing::Window {
protected:
    void startRigid() {
        // The hand-over must be in the work directory before start, since the window starts from
        // it.
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover/normal-right/KERARAD.DAT",
                                   work.path / "KERARAD.DAT");
        running.program = program.path;
        running.working = work.path;
        form.show();
        form.start(running, fitting::StartOptions{true, "", 0});
        form.lensKindPage()->rigidButton->click();
    }
    RunningSystem running;
};

TEST_F(Leaving, FluoHandsTheLensBackAndClosesTheWindow) {
    // Links the built orva-contour binary under the name the window runs; the test without this
    // link covers the missing-program path.
    std::filesystem::create_symlink(std::filesystem::path(ORVA_BIN_DIR) / "orva-contour",
                                    program.path / "Konturberechn");
    startRigid();
    ASSERT_TRUE(form.isVisible());
    form.findChild<QPushButton*>(QStringLiteral("FluoSimulationBTN"))->click();
    // The streamed text is only built when the expectation fails, that is when shown is non-empty,
    // so front() has an element.
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    // The window waits for the contour program under the wait cursor, and
    // gives the normal cursor back.
    ASSERT_EQ(running.runs.size(), 1u);
    EXPECT_EQ(running.cursorWhileRunning, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(session.closed());
    EXPECT_FALSE(readFile(work.path / fitting::kLensRecordFileName).empty());
    // A finished hand-back is not cancelled by the closing.
    EXPECT_FALSE(std::filesystem::exists(program.path / fitting::kContourStatusFileName));
}

TEST_F(Leaving, FluoWithoutContourProgramReportsItAndKeepsTheWindowOpen) {
    startRigid();
    form.findChild<QPushButton*>(QStringLiteral("FluoSimulationBTN"))->click();
    // Without the program the run fails: exactly one error prompt, the window stays and no lens
    // record is written.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().icon, fitting::MessageIcon::error);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(session.closed());
    EXPECT_FALSE(std::filesystem::exists(work.path / fitting::kLensRecordFileName));
}

TEST_F(Leaving, ClosingTheWindowCancelsTheContourHandBack) {
    startRigid();
    form.close();
    EXPECT_TRUE(session.closed());
    // CANCEL must appear somewhere in the status file; a missing file reads as empty and fails the
    // check too.
    EXPECT_NE(readFile(program.path / fitting::kContourStatusFileName).find("CANCEL"), std::string::npos);
}

}  // namespace
}  // namespace orva::ui
