// orva-screenshots: the fitting window on the installation it is given,
// driven through each page and written as one PNG per page into the folder
// named by the last parameter. Meant to run offscreen; the window fills the
// platform's screen as it does on the fitter's, text scaled for that screen.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "fitting/fitting_session.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "ui/family_page.h"
#include "ui/form_lt.h"
#include "ui/lens_kind_page.h"
#include "ui/lens_on_eye.h"
#include "ordering/lens_order_list.h"
#include "ui/navigation_bar.h"
#include "ui/order_view_form.h"
#include "ui/screen_fit.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"
#include "ui/top_area.h"

namespace {

using orva::fitting::DisplayState;
using orva::fitting::FittingSession;

// Writes one PNG of the widget as it is now. Pending events are processed first, so the paint and
// layout changes from the last step reach the grab. The path goes to stdout on success and a
// message to stderr on failure, and the result feeds the exit code.
bool save(QWidget& window, const QDir& out, const char* name) {
    QApplication::processEvents();
    const QString file = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "orva-screenshots: cannot write %s\n", file.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", file.toLocal8Bit().constData());
    return true;
}

}  // namespace

// The last parameter is the output folder and the rest go to HostSystem. The window is then driven
// through the pages and dialogs, saving each one. Returns 2 on a bad command line, and 1 when the
// folder cannot be made or any picture or expected dialog failed. Otherwise it returns 0.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA Anpassmodul"));
    orva::ui::applyScreenScale();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::string error;
    auto commandLine = orva::platform::parseCommandLine(args, &error);
    if (!commandLine || commandLine->parameters.empty()) {
        std::fprintf(stderr, "usage: orva-screenshots [--program-dir DIR] OUTPUT-FOLDER\n");
        return 2;
    }
    // The folder is removed before HostSystem sees the parameters, so it is never taken for a
    // hand-over parameter.
    const QDir out(QString::fromStdString(commandLine->parameters.back()));
    commandLine->parameters.pop_back();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) return 1;

    orva::platform::HostSystem system(*commandLine);
    // Questions are answered "No" and messages acknowledged; nothing blocks.
    orva::fitting::ScriptedPrompter prompter;
    // The comma separator matches values typed below, such as "-2,00".
    FittingSession session(prompter, ',');
    orva::ui::FormLT window(session, prompter);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.resize(screen->availableGeometry().size());
    window.show();
    window.start(system);

    // The lens kind page is saved first; the rigid button then leads on to the rigid families that
    // the shots drive.
    bool ok = save(window, out, "lens-kind");
    window.lensKindPage()->rigidButton->click();

    // Each shot pairs a file name with the session step passed to window.run before the window is
    // saved.
    struct Shot {
        const char* name;
        std::function<DisplayState(FittingSession&)> drive;
    };
    // family(n) builds a step that calls PageContChange(true, n); the shot names pair 0 with ORBEX
    // and 6 with the soft lenses.
    auto family = [](int page) { return [page](FittingSession& s) { return s.PageContChange(true, page); }; };
    // Order matters: each type or radio step acts on the family that the preceding family(n) step
    // brought in front.
    const std::vector<Shot> shots = {
        {"orbex-spherical", family(0)},
        {"orbex-mac", [](FittingSession& s) { return s.selectOrbexType(1, true); }},
        {"orbex-toric", [](FittingSession& s) { return s.selectOrbexType(2, true); }},
        {"kova-spherical", family(1)},
        {"kova-mac", [](FittingSession& s) { return s.selectKovaType(1, true); }},
        {"kova-toric", [](FittingSession& s) { return s.selectKovaType(2, true); }},
        {"zr-spherical", family(2)},
        {"zr-spherical-zr4-indiv", [](FittingSession& s) { return s.RadiogroupZRClick(6); }},
        {"zr-mac", [](FittingSession& s) { return s.selectZrType(1, true); }},
        {"zr-toric", [](FittingSession& s) { return s.selectZrType(2, true); }},
        {"zr-toric-reverse-indiv", [](FittingSession& s) { return s.RadioGroupZRtoClick(8); }},
        {"keratoconus", family(3)},
        {"keratoconus-spherical", [](FittingSession& s) { return s.selectKcType(0, true); }},
        {"keratoconus-zr-kc-i", [](FittingSession& s) { return s.RadGrZRKCClick(4); }},
        {"keratoconus-toric", [](FittingSession& s) { return s.selectKcType(1, true); }},
        {"pemtro", family(4)},
        {"pemtro-zr4",
         [](FittingSession& s) {
             s.mouseEntered("PemtroGeometryGroup");
             return s.typeGroupClick("PemtroGeometryGroup", 1);
         }},
        {"lumanox-covered", family(5)},
        {"lumanox-spherical",
         [](FittingSession& s) {
             // Sphere and vertex distance are typed in, and FieldExit ends the edit to give the
             // state shown in the shot.
             s.EditLumanoxKorrektionswertChange("MaskEditlumanoxsph", "-2,00");
             s.EditLumanoxKorrektionswertChange("HSAedit", "12");
             return s.FieldExit();
         }},
        {"lumanox-toric", [](FittingSession& s) { return s.selectLumanoxType(1, true); }},
        {"soft-t-wave", family(6)},
        {"soft-tarlo", [](FittingSession& s) { return s.RadioGroupWeichClick(2); }},
    };
    // The refraction dialogs on the lens in front, the rigid one with a
    // refraction typed in.
    orva::ui::RefractionEnvironment env;
    // With the scripted prompter, no refraction dialog waits for an answer.
    env.prompter = &prompter;
    const QString ini = QString::fromStdString((system.programFolder() / "ORVA.INI").string());
    // Built when called, so its parameter list comes from the session state at that moment, which
    // is after the zr-toric-reverse-indiv shot. The dialog lives only for the one save.
    const auto rigidDialog = [&] {
        orva::ui::TBRefForm refraction(env);
        refraction.prepare(orva::ordering::orderParameterList(session.state(), system.programFolder()), ini, true);
        // Each edit is looked up by object name, filled in and left through FieldExit, in this
        // order.
        for (const auto& [name, text] :
             {std::pair{"SPHEdit", "-3"}, {"CYLEdit", "-0.5"}, {"AXISEdit", "180"}, {"HSAEdit", "12"}}) {
            auto* e = refraction.findChild<QLineEdit*>(QLatin1String(name));
            e->setText(QLatin1String(text));
            refraction.FieldExit(e);
        }
        refraction.show();
        return save(refraction, out, "refraction-rigid");
    };
    // The fluorescein picture and profile of the page in front, alone.
    const auto saveLensOnEye = [&](int page, const char* name) {
        auto* family = window.familyPage(page);
        auto* eye = family ? family->lensOnEye() : nullptr;
        if (!eye || !eye->isVisible()) {
            std::fprintf(stderr, "orva-screenshots: no fluorescein picture for %s\n", name);
            return false;
        }
        return save(*eye, out, name);
    };
    // The ORBEX lens as proposed, 0.3 mm flatter (resting on the centre) and
    // 0.3 mm steeper (pooling under the centre).
    window.run(family(0));
    ok = saveLensOnEye(0, "fluo-orbex-aligned") && ok;
    // With six steps making the 0.3 mm, one r0 step is 0.05 mm.
    for (int i = 0; i < 6; ++i) window.run(&FittingSession::Spinbuttonr0UpClick);
    ok = saveLensOnEye(0, "fluo-orbex-flat") && ok;
    ok = save(window, out, "orbex-spherical-flat") && ok;
    // Twelve steps down: six return to the proposal and six more reach the steeper side.
    for (int i = 0; i < 12; ++i) window.run(&FittingSession::Spinbuttonr0DownClick);
    ok = saveLensOnEye(0, "fluo-orbex-steep") && ok;
    // "Demo Fluobild": the computed picture of the lens in front.
    if (auto* demo = window.topArea()->group(QStringLiteral("ORBEXDemoGroup"))) {
        demo->itemButton(2)->click();
        if (auto* shown = window.findChild<QDialog*>(QStringLiteral("DemoForm"))) {
            ok = save(*shown, out, "demo-fluobild") && ok;
            // Hidden again so it stays out of the later shots.
            shown->hide();
        } else {
            ok = false;
        }
    }
    // Extra pictures are taken right after the shot whose page they need in front. These are the
    // fluorescein pictures of pages 0, 3, 4 and 5, and the rigid refraction dialog after the last
    // ZR step.
    for (const auto& shot : shots) {
        window.run(shot.drive);
        // save is called before "&& ok", so every save still runs after an earlier failure.
        ok = save(window, out, shot.name) && ok;
        if (std::string_view(shot.name) == "orbex-toric") ok = saveLensOnEye(0, "fluo-orbex-toric") && ok;
        if (std::string_view(shot.name) == "keratoconus") ok = saveLensOnEye(3, "fluo-keratoconus") && ok;
        if (std::string_view(shot.name) == "pemtro") ok = saveLensOnEye(4, "fluo-pemtro") && ok;
        if (std::string_view(shot.name) == "lumanox-spherical") ok = saveLensOnEye(5, "fluo-lumanox") && ok;
        if (std::string_view(shot.name) == "zr-toric-reverse-indiv") ok = rigidDialog() && ok;
    }
    // Taken after the last shot, soft-tarlo, so its parameters come from that lens.
    orva::ui::TBRefWLSphForm soft(env);
    soft.prepare(orva::ordering::orderParameterList(session.state(), system.programFolder()), ini, true);
    soft.show();
    ok = save(soft, out, "refraction-soft-tarlo") && ok;
    window.showOrderPage(false);
    ok = save(window, out, "orders-open") && ok;
    window.showOrderPage(true);
    ok = save(window, out, "orders-done") && ok;

    // Master data, file transfer and the order dialog for an ORBEX lens.
    for (const auto& [button, name] : {std::pair{"BtnStammdaten", "master-data"}, std::pair{"BtnTransfer", "file-transfer"}}) {
        if (auto* b = window.navigationBar()->button(QString::fromLatin1(button))) b->click();
        ok = save(window, out, name) && ok;
    }
    // The order dialog gets a fixed key=value list for an ORBEX lens rather than one from the
    // session, with the window as its parent.
    orva::ui::TOrderViewForm order(&window);
    order.prepare({QStringLiteral("Kommission=Muster"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                   QStringLiteral("UTYP=?"), QStringLiteral("r0=7.800"), QStringLiteral("eps=0.300"),
                   QStringLiteral("dg=9.600"), QStringLiteral("d0=8.000"), QStringLiteral("dptfl=-2.250")},
                  orva::ui::orderViewSetup(session.state(), window.orderStore(), prompter, window.translator()));
    order.show();
    QApplication::processEvents();
    const QString orderFile = out.filePath(QStringLiteral("order-dialog.png"));
    // Saved inline rather than through save, so a failed write prints nothing and only clears ok.
    if (order.grab().save(orderFile)) std::printf("%s\n", orderFile.toLocal8Bit().constData());
    else ok = false;
    return ok ? 0 : 1;
}
