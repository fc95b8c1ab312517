// Working a family page from the keyboard: Tab goes from row to row, Up and
// Down step the row that has the focus.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/lens_kind_page.h"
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

}  // namespace
}  // namespace orva::ui
