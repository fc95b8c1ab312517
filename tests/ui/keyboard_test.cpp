// Working the window from the keyboard: Tab goes from control to control,
// Up and Down step the row that has the focus or move the choice of a type
// group, Enter presses the focused button.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "fitting/orthok_entry.h"
#include "modal.h"
#include "ui/lens_kind_page.h"
#include "ui/top_area.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

TEST_F(Window, TabGoesThroughTheOrbexRowsAndArrowsStepTheFocusedOne) {
    start("normal-right");
    form.show();
    QApplication::setActiveWindow(&form);
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    ASSERT_EQ(pageShown(), fitting::FamilyPage::orbex);
    ASSERT_EQ(familyShown()->currentSubPage(), 0);
    auto* page = familyShown();

    page->row("r0")->edit->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    for (int row = 0; row < 3; ++row) {
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        visited.push_back(focused->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Editr0ORBEX", "EditaswORBEX", "EditdgORBEX"}));

    // Back to the AS value with Shift+Tab and step it from the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), page->row("asw")->edit);
    const std::string before = page->row("asw")->edit->text().toStdString();
    const double asw = session.state().lens.asw;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_GT(session.state().lens.asw, asw);
    EXPECT_EQ(page->row("asw")->edit->text().toStdString(), session.display().row("asw")->text);
    EXPECT_NE(page->row("asw")->edit->text().toStdString(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(session.state().lens.asw, asw);
    EXPECT_EQ(page->row("asw")->edit->text().toStdString(), before);
    // Stepping keeps the focus on the row.
    EXPECT_EQ(QApplication::focusWidget(), page->row("asw")->edit);
}

QWidget* focused() { return QApplication::focusWidget(); }

std::string nameOf(const QWidget* w) { return w ? w->objectName().toStdString() : "(none)"; }

// Tab until the focus is on a control that `wanted` accepts; the names of the
// controls passed on the way. Gives up after a round through any window.
std::vector<std::string> tabTo(const std::function<bool(QWidget*)>& wanted) {
    std::vector<std::string> passed;
    for (int i = 0; i < 80 && focused() && !wanted(focused()); ++i) {
        passed.push_back(nameOf(focused()));
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    EXPECT_TRUE(focused() && wanted(focused())) << "Tab never reached it; last " << nameOf(focused());
    return passed;
}

std::function<bool(QWidget*)> named(const char* name) {
    return [name](QWidget* w) { return w->objectName() == QLatin1String(name); };
}

void typeInto(const char* field, const char* text) {
    tabTo(named(field));
    QTest::keyClicks(focused(), QString::fromLatin1(text));
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A rigid lens fitted and put on the order list with the keyboard alone.
TEST_F(Window, ARigidFittingGoesToTheOrderListByKeyboardAlone) {
    start("normal-right");
    // The practice's master data, without which nothing is ordered.
    ASSERT_TRUE(form.orderStore().database().exec(QStringLiteral("UPDATE Client SET clientName = ?"),
                                                  {QStringLiteral("Optik Huber")}).ok);
    form.show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    if (!focused()) form.lensKindPage()->softButton->setFocus(Qt::TabFocusReason);

    // The lens kind: Tab to "Formstabile Linse", Enter chooses it.
    tabTo([this](QWidget* w) { return w == form.lensKindPage()->rigidButton; });
    QTest::keyClick(focused(), Qt::Key_Return);
    const int family = pageShown();
    ASSERT_GE(family, fitting::FamilyPage::orbex);
    ASSERT_LE(family, fitting::FamilyPage::zr);

    // The type group: Down moves the choice to the next type, and that is the
    // fitter's choice as a click is.
    const int type = session.state().geometryType;
    ASSERT_LT(type, 2);
    auto* typeGroup = form.topArea()->currentWidget();
    tabTo([typeGroup](QWidget* w) { return qobject_cast<QRadioButton*>(w) && typeGroup->isAncestorOf(w); });
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(session.state().geometryType, type + 1);
    EXPECT_EQ(familyShown()->currentSubPage(), type + 1);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(session.state().geometryType, type);
    EXPECT_EQ(familyShown()->currentSubPage(), type);

    // A row of the page stepped with Up.
    tabTo([this](QWidget* w) { return w == familyShown()->row("r0")->edit; });
    const std::string r0 = familyShown()->row("r0")->edit->text().toStdString();
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_NE(familyShown()->row("r0")->edit->text().toStdString(), r0);

    // On to the calculation; FLUO, which ends the session, is not on the way.
    const auto passed = tabTo(named("LensCalculateBTN"));
    EXPECT_FALSE(contains(passed, "FluoSimulationBTN"));
    EXPECT_TRUE(contains(tabTo(named("FluoSimulationBTN")), "CalculateBtn"));
    QTest::keyClick(focused(), Qt::Key_Backtab);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(nameOf(focused()), "LensCalculateBTN");

    // The refraction typed in, the order button pressed with Enter, and the
    // order dialog's list button too.
    bool ordered = false;
    testing::whenShown(QStringLiteral("BRefForm"), [&](QDialog* refraction) {
        QApplication::setActiveWindow(refraction);
        typeInto("SPHEdit", "-3");
        typeInto("CYLEdit", "-0,5");
        typeInto("AXISEdit", "180");
        typeInto("HSAEdit", "12");
        tabTo(named("OrderBtn"));
        testing::whenShown(QStringLiteral("OrderViewForm"), [&](QDialog* order) {
            QApplication::setActiveWindow(order);
            tabTo(named("ListBtn"));
            QTest::keyClick(focused(), Qt::Key_Return);
            ordered = !order->isVisible();
        });
        QTest::keyClick(focused(), Qt::Key_Return);
        // The window manager hands the activation back when the order dialog closes.
        QApplication::setActiveWindow(refraction);
        if (refraction->isVisible()) {
            tabTo(named("CloseBtn"));
            QTest::keyClick(focused(), Qt::Key_Return);
        }
    });
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    const auto rows = form.orderStore().database().select(QStringLiteral("SELECT * FROM OrderItems"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

// The lumaNox refraction typed field after field: Enter moves on and what is
// typed next lands in the next field; Home and a value replace the zero the
// axis shows.
TEST_F(Window, LumanoxRefractionTakesWhatIsTypedAfterEnterAndHome) {
    start("normal-right");
    form.show();
    QApplication::setActiveWindow(&form);
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnlumaNox")->click();
    auto* sphere = find<QLineEdit>(fitting::kSphereField);
    ASSERT_EQ(focused(), sphere);
    QTest::keyClicks(focused(), "-2");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(nameOf(focused()), fitting::kCylinderField);
    QTest::keyClicks(focused(), "-1");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(nameOf(focused()), fitting::kAxisField);
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClicks(focused(), "90");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(nameOf(focused()), fitting::kVertexField);
    QTest::keyClicks(focused(), "12");
    const auto& typed = session.state().orthoKRefraction;
    EXPECT_EQ(typed.sphere, "-2,00");
    EXPECT_EQ(typed.cylinder, "-1,00");
    EXPECT_EQ(QString::fromStdString(typed.axis).trimmed(), QStringLiteral("90"));
    EXPECT_EQ(QString::fromStdString(typed.vertexDistance).trimmed(), QStringLiteral("12"));
    EXPECT_EQ(find<QLineEdit>(fitting::kAxisField)->displayText().trimmed(), QStringLiteral("90"));
}

}  // namespace
}  // namespace orva::ui
