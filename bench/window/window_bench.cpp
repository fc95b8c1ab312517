// How fast the workstation window answers the fitter: from the start to the
// first painted window, from a click on a step button to the repainted
// value, and to the repainted fluorescein picture of a rigid page. Qt runs on the offscreen platform unless another one is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "fitting/fitting_session.h"
#include "platform/fixed_system.h"
#include "fitting/orthok_entry.h"
#include "ui/family_page.h"
#include "ui/form_lt.h"
#include "ui/lens_kind_page.h"
#include "ui/lens_on_eye.h"

namespace {

using orva::fitting::FittingSession;
using orva::fitting::ScriptedPrompter;
using orva::ui::FormLT;

// A program folder with the shipped ORVA.INI and a working folder with a
// sample hand-over, removed at the end.
struct Installation {
    Installation() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(root / "program");
        std::filesystem::create_directories(root / "work");
        const std::filesystem::path source = ORVA_SOURCE_DIR;
        std::filesystem::copy_file(source / "data" / "ORVA.INI", root / "program" / "ORVA.INI");
        std::filesystem::copy_file(source / "tests" / "data" / "handover" / "normal-right" / "KERARAD.DAT",
                                   root / "work" / "KERARAD.DAT");
        system.program = root / "program";
        system.working = root / "work";
    }
    ~Installation() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    orva::platform::FixedSystem system;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int painted = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++painted;
        return false;
    }
};

// Runs the event loop until the widget was painted once more than `before`;
// false when no paint came within a few seconds.
bool waitForPaint(const PaintCounter& counter, int before) {
    QElapsedTimer waited;
    waited.start();
    while (counter.painted <= before) {
        if (waited.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

struct Workstation {
    explicit Workstation(Installation& installation) : window(session, prompter) {
        window.start(installation.system, orva::fitting::StartOptions{true, "", 0});
    }
    ScriptedPrompter prompter;
    FittingSession session{prompter, ','};
    FormLT window;
};

void BM_StartToFirstPaintedWindow(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto station = std::make_unique<Workstation>(installation);
        PaintCounter painted(station->window.lensKindPage());
        station->window.show();
        if (!waitForPaint(painted, 0)) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.PauseTiming();
        station.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaintedWindow)->Unit(benchmark::kMillisecond);

struct Page {
    const char* button;  // navigation button; the soft page comes with the lens kind
    const char* row;
};
const Page kPages[] = {{"BtnORBEX", "r0"},       {"BtnKOVA", "r0"},    {"BtnZR", "r0"},
                       {"BtnKERATOKONUS", "r0"}, {"BtnPEMTRO", "rfl"}, {"BtnlumaNox", "r0"},
                       {nullptr, "r0"}};

// Opens family page `page` on the workstation; the row its clicks step.
orva::ui::ValueRow* openPage(Workstation& station, int page) {
    const Page& p = kPages[page];
    station.window.show();
    if (p.button) {
        station.window.lensKindPage()->rigidButton->click();
        station.window.findChild<QToolButton*>(QString::fromLatin1(p.button))->click();
    } else {
        station.window.lensKindPage()->softButton->click();
    }
    if (page == orva::fitting::FamilyPage::lumanox) {
        // The rows stay covered until a refraction is entered.
        station.window.run([](FittingSession& s) {
            s.EditLumanoxKorrektionswertChange(orva::fitting::kSphereField, "-2,00");
            s.EditLumanoxKorrektionswertChange(orva::fitting::kAxisField, "  9");
            s.EditLumanoxKorrektionswertChange(orva::fitting::kVertexField, "12");
            return s.FieldExit();
        });
    }
    auto* family = station.window.familyPage(page);
    return family ? family->row(p.row) : nullptr;
}

// arg: family page (0 ORBEX ... 6 soft); the page's base-curve row is
// stepped up and down in turn so the lens stays within its limits.
void BM_StepClickToRepaint(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    state.SetLabel(kPages[page].button ? kPages[page].button + 3 : "Weich");
    Installation installation;
    Workstation station(installation);
    auto* row = openPage(station, page);
    if (!row) {
        state.SkipWithError("no base-curve row on the page");
        return;
    }
    PaintCounter painted(row->edit);
    QApplication::processEvents();
    // Step away from a limit the proposal may sit on.
    bool up = page != orva::fitting::FamilyPage::keratoconus;
    for (auto _ : state) {
        const int before = painted.painted;
        const QString shown = row->edit->text();
        (up ? row->up : row->down)->click();
        if (row->edit->text() == shown) {
            state.SkipWithError("the step changed nothing");
            break;
        }
        if (!waitForPaint(painted, before)) {
            state.SkipWithError("the value was never repainted");
            break;
        }
        up = !up;
    }
}
BENCHMARK(BM_StepClickToRepaint)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// arg: rigid family page (0 ORBEX ... 5 lumaNox). A step of the base curve
// changes the lens, so the page's fluorescein picture and clearance profile
// are made anew and painted with the value: the time from the click until
// all three are on the screen. Target: under 16 ms.
void BM_StepClickToRepaintedPicture(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    state.SetLabel(kPages[page].button + 3);
    Installation installation;
    Workstation station(installation);
    auto* row = openPage(station, page);
    auto* eye = station.window.familyPage(page) ? station.window.familyPage(page)->lensOnEye() : nullptr;
    if (!row || !eye || !eye->picture()->isVisible()) {
        state.SkipWithError("no base-curve row or no picture on the page");
        return;
    }
    PaintCounter value(row->edit), picture(eye->picture()), profile(eye->profile());
    QApplication::processEvents();
    bool up = page != orva::fitting::FamilyPage::keratoconus;
    const int rendersBefore = eye->picture()->renders();
    for (auto _ : state) {
        const int before[3] = {value.painted, picture.painted, profile.painted};
        const QString shown = row->edit->text();
        (up ? row->up : row->down)->click();
        if (row->edit->text() == shown) {
            state.SkipWithError("the step changed nothing");
            break;
        }
        if (!waitForPaint(value, before[0]) || !waitForPaint(picture, before[1]) || !waitForPaint(profile, before[2])) {
            state.SkipWithError("the page was never repainted");
            break;
        }
        up = !up;
    }
    // Every click made the picture anew: the cache was not what was timed.
    state.counters["pictures"] = eye->picture()->renders() - rendersBefore;
}
BENCHMARK(BM_StepClickToRepaintedPicture)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on every new window would bury the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
