// The window and its dialogs on the screen the offscreen platform is given
// (see tests.cmake): every button, the navigation bar and the status bar lie
// inside the screen and are shown whole on every page and dialog, and the
// window keeps the size it was given.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../ui/window_fixture.h"
#include "ui/lens_info_window.h"
#include "ui/lens_kind_page.h"
#include "ordering/lens_order_list.h"
#include "ui/navigation_bar.h"
#include "ui/order_page.h"
#include "ui/order_view_form.h"
#include "ui/screen_fit.h"
#include "ui/tarlo_dlg_form.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"

namespace orva::ui {
namespace {

using fitting::DisplayState;

// A taskbar takes its share of the screen; the platform adds the title bar.
constexpr int kTaskbar = 40;

// The usable screen area with kTaskbar more pixels cut off its bottom; open() sizes the window to
// it, while expectShownWhole checks against the uncut area.
QRect room() { return QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 0, -kTaskbar); }

// Walks up to the top-level window and returns false at the first hidden widget, so a button on a
// hidden page counts as not shown.
bool shown(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->isHidden()) return false;
        if (p->isWindow()) break;
    }
    return true;
}

// Where the widget is cut by one of the widgets it lies in (a scroll area's
// viewport among them): the name of that one, empty when it is shown whole.
std::string clippedBy(const QWidget* w) {
    // Both rectangles are taken in global coordinates, so every ancestor can be compared, not just
    // the direct parent. Example: a 100x30 button at 0,0 inside an 80x200 viewport at the same
    // point is not contained, and the viewport is named.
    const QRect own(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect area(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (!area.contains(own)) return p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName().toStdString();
        // The top-level window is the last one compared; a window it is parented to is not.
        if (p->isWindow()) break;
    }
    return {};
}

// For failure messages: the object name plus, for buttons, their text.
std::string nameOf(const QWidget* w) {
    const QString text = [&] {
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
        return QString();
    }();
    return (w->objectName() + QLatin1Char(' ') + text).toStdString();
}

// Every shown button and the given parts of the window lie inside the screen and
// are cut by nothing they lie in.
void expectShownWhole(QWidget* window, const std::vector<QWidget*>& parts, const std::string& where) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the title bar the platform adds.
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << where << ": window " << frame.width() << "x" << frame.height() << " at "
                                        << frame.x() << "," << frame.y();
    std::vector<QWidget*> all = parts;
    // Buttons that belong to another window, such as a dialog parented to this one, are left out
    // here.
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window) all.push_back(b);
    for (QWidget* w : all) {
        if (!shown(w)) continue;
        const std::string cut = clippedBy(w);
        EXPECT_TRUE(cut.empty()) << where << ": " << nameOf(w) << " is cut by " << cut;
    }
}

// Opens the window at the screen's size and, after each step, checks that it kept that size and
// shows everything whole.
class ScreenFit : public testing::Window {
protected:
    void open() {
        start("normal-right");
        form.show();
        // Events are handled first so the window has its frame and the difference between frame
        // and inner geometry is known.
        QApplication::processEvents();
        // The window as large as the screen leaves room for, with its frame.
        const QRect frame = form.frameGeometry(), inner = form.geometry();
        // The frame widths are taken off room() so the framed window fills it. Example: a 1-pixel
        // border and a 30-pixel title bar give adjusted(1, 30, -1, -1).
        form.setGeometry(room().adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                         inner.right() - frame.right(), inner.bottom() - frame.bottom()));
        QApplication::processEvents();
        // The reference size every later check compares against.
        size = form.size();
    }
    void expectWindowFits(const std::string& where) {
        // Handles pending events so a change made by the last step is laid out before the size is
        // compared.
        QApplication::processEvents();
        EXPECT_EQ(form.size(), size) << where << ": the window resized itself to " << form.width() << "x" << form.height() << " from " << size.width() << "x" << size.height();
        // The navigation and status bars are no buttons, so they are passed as extra parts.
        expectShownWhole(&form, {form.navigationBar(), form.statusBar()}, where);
    }
    void expectDialogFits(QWidget* dialog, const std::string& where) {
        dialog->show();
        // Handled several times, since handling events can post further layout events.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        expectShownWhole(dialog, {}, where);
        dialog->hide();
    }
    QSize size;
};

// Text shrinks on small screens (80 % up to 1024 pixels wide, 85 % up to
// 1280), stays on the common ones and grows on large ones, up to one and a half.
TEST(ScreenScale, FollowsTheScreenSize) {
    // Pairs of sizes one pixel apart mark the limits. Example: 1920 wide gives 1920/1366, about
    // 1.41, and 3840 wide would give about 2.81 but is capped at 1.5.
    const struct {
        QSize screen;
        double scale;
    } cases[] = {{{800, 600}, 1.0},     {{801, 600}, 0.8},      {{1024, 768}, 0.8},    {{1025, 768}, 0.85},
                 {{1280, 800}, 0.85},   {{1281, 1024}, 1.0},    {{1366, 768}, 1.0},    {{1600, 768}, 1.0},
                 {{1920, 1080}, 1920.0 / 1366}, {{1920, 1200}, 1920.0 / 1366}, {{3840, 2160}, 1.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(screenScale(c.screen), c.scale) << c.screen.width() << "x" << c.screen.height();
}

TEST_F(ScreenFit, EveryPageOfTheWindowFits) {
    open();
    expectWindowFits("lens kind");
    form.lensKindPage()->rigidButton->click();
    // family(n) returns a step that switches the session to page n, the number captured by value.
    const auto family = [](int page) { return [page](FittingSession& s) { return s.PageContChange(true, page); }; };
    // Each step has a label for failure messages and a call on the session, passed to form.run;
    // the window is checked after each one.
    const std::vector<std::pair<const char*, std::function<DisplayState(FittingSession&)>>> steps = {
        {"orbex", family(0)},
        {"orbex mac", [](FittingSession& s) { return s.selectOrbexType(1, true); }},
        {"orbex toric", [](FittingSession& s) { return s.selectOrbexType(2, true); }},
        {"kova", family(1)},
        {"kova toric", [](FittingSession& s) { return s.selectKovaType(2, true); }},
        {"zr", family(2)},
        {"zr 4 individual", [](FittingSession& s) { return s.RadiogroupZRClick(6); }},
        {"zr mac", [](FittingSession& s) { return s.selectZrType(1, true); }},
        {"zr toric", [](FittingSession& s) { return s.selectZrType(2, true); }},
        {"zr toric reverse individual", [](FittingSession& s) { return s.RadioGroupZRtoClick(8); }},
        {"keratoconus", family(3)},
        {"keratoconus zr kc i", [](FittingSession& s) { return s.RadGrZRKCClick(4); }},
        {"keratoconus toric", [](FittingSession& s) { return s.selectKcType(1, true); }},
        {"pemtro", family(4)},
        {"pemtro zr4",
         [](FittingSession& s) {
             s.mouseEntered("PemtroGeometryGroup");
             return s.typeGroupClick("PemtroGeometryGroup", 1);
         }},
        {"pemtro toric", [](FittingSession& s) { return s.selectPemtroType(1, true); }},
        {"lumanox covered", family(5)},
        {"lumanox",
         [](FittingSession& s) {
             s.EditLumanoxKorrektionswertChange("MaskEditlumanoxsph", "-2,00");
             s.EditLumanoxKorrektionswertChange("HSAedit", "12");
             return s.FieldExit();
         }},
        {"lumanox toric", [](FittingSession& s) { return s.selectLumanoxType(1, true); }},
        {"soft", family(6)},
        {"soft tarlo", [](FittingSession& s) { return s.RadioGroupWeichClick(2); }},
    };
    for (const auto& [name, drive] : steps) {
        form.run(drive);
        expectWindowFits(name);
    }
    // false shows the open orders, true the done ones, as the labels name them.
    form.showOrderPage(false);
    expectWindowFits("open orders");
    form.showOrderPage(true);
    expectWindowFits("done orders");
    for (const char* button : {"BtnStammdaten", "BtnTransfer"}) {
        form.navigationBar()->button(QString::fromLatin1(button))->click();
        expectWindowFits(button);
    }
    // Every page of the navigation bar opened in turn.
    for (int i = 0; i < form.navigationBar()->count(); ++i) {
        form.navigationBar()->setCurrentIndex(i);
        expectWindowFits("navigation page " + std::to_string(i));
    }
}

TEST_F(ScreenFit, EveryDialogFits) {
    open();
    // Rigid kind, page 2 and ZR type 2, the "zr toric" step above, before the refraction dialog is
    // prepared from the session's state.
    form.lensKindPage()->rigidButton->click();
    form.run([](FittingSession& s) { return s.PageContChange(true, 2); });
    form.run([](FittingSession& s) { return s.selectZrType(2, true); });

    RefractionEnvironment env;
    env.prompter = &prompter;
    const QString ini = QString::fromStdString((program.path / "ORVA.INI").string());
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        TBRefForm refraction(env, &form);
        refraction.prepare(ordering::orderParameterList(session.state(), program.path), ini, true);
        expectDialogFits(&refraction, "refraction, empty");
        for (const auto& [name, text] :
             {std::pair{"SPHEdit", "-3"}, {"CYLEdit", "-0.5"}, {"AXISEdit", "180"}, {"HSAEdit", "12"}}) {
            // Each field gets a value and FieldExit, as on leaving the field, so the dialog is
            // checked again with its order panel.
            auto* e = refraction.findChild<QLineEdit*>(QLatin1String(name));
            e->setText(QLatin1String(text));
            refraction.FieldExit(e);
        }
        expectDialogFits(&refraction, "refraction with its order panel");
    }
    // Page 6 and item 2 of the soft group, the "soft tarlo" step above.
    form.run([](FittingSession& s) { return s.PageContChange(true, 6); });
    form.run([](FittingSession& s) { return s.RadioGroupWeichClick(2); });
    {
        TBRefWLSphForm soft(env, &form);
        soft.prepare(ordering::orderParameterList(session.state(), program.path), ini, true);
        expectDialogFits(&soft, "soft refraction");
    }
    {
        TOrderViewForm order(&form);
        order.prepare({QStringLiteral("Kommission=Muster"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                       QStringLiteral("UTYP=?"), QStringLiteral("r0=7.800"), QStringLiteral("eps=0.300"),
                       QStringLiteral("dg=9.600"), QStringLiteral("d0=8.000"), QStringLiteral("dptfl=-2.250")},
                      orderViewSetup(session.state(), form.orderStore(), prompter, form.translator()));
        expectDialogFits(&order, "order dialog");
    }
    {
        TTARLODlgForm tarlo(&form);
        expectDialogFits(&tarlo, "TARLO order");
    }
    expectDialogFits(form.lensInformationWindow(), "lens information");
}

}  // namespace
}  // namespace orva::ui

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The application object must exist before any widget is made; the screen scale is applied
    // once, before any test builds a window.
    orva::ui::testing::application();
    orva::ui::applyScreenScale();
    return RUN_ALL_TESTS();
}
