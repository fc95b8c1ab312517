// The windows that live with the main window: the lens data list behind
// Ctrl+Alt+right click, the lens information of "Endgültige Berechnung" and
// the contour window.
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>

#include "engine/lens_data_list.h"
#include "platform/text_file.h"
#include "ui/contour_window.h"
#include "ui/lens_data_window.h"
#include "ui/lens_info_window.h"
#include "ui/lens_kind_page.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

// The tests only call this inside the grid's row and column counts, where every cell has an item.
QString cell(QTableWidget* grid, int row, int column) { return grid->item(row, column)->text(); }

// The value the grid shows for a name.
QString gridValue(QTableWidget* grid, const QString& name) {
    // Column 1 holds the name and column 2 its value; the first row with a matching name wins.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (cell(grid, r, 1) == name) return cell(grid, r, 2);
    // A missing name then shows up as a readable mismatch in the failed comparison.
    return QStringLiteral("<no row>");
}

TEST_F(Window, CtrlAltRightClickOnTheTopPanelShowsTheLensDataOfTheLensInFront) {
    start("normal-right");
    form.show();
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    ASSERT_EQ(session.state().currentPage, fitting::FamilyPage::orbex);
    auto* window = form.lensDataWindow();
    auto* topPanel = find<QWidget>("TopPanel");
    ASSERT_NE(topPanel, nullptr);

    // Other clicks leave it closed.
    QTest::mouseClick(topPanel, Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
    // Ctrl+right click without Alt and Ctrl+Alt with the left button must both leave the window
    // hidden; only Ctrl+Alt+right opens it.
    QTest::mouseClick(topPanel, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    EXPECT_FALSE(window->isVisible());

    QTest::mouseClick(topPanel, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datensatz"));
    auto* grid = window->grid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("Datgrid"));
    // One row per entry of engine::LensDataList::names(); the Nr column counts from 1, so row r
    // shows r + 1.
    ASSERT_EQ(grid->rowCount(), 46);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Nr"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    const auto& names = engine::LensDataList::names();
    for (int r = 0; r < 46; ++r) {
        EXPECT_EQ(cell(grid, r, 0), QString::number(r + 1));
        EXPECT_EQ(cell(grid, r, 1).toStdString(), names[static_cast<std::size_t>(r)]);
    }
    EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("typ"));
    EXPECT_EQ(cell(grid, 45, 1), QStringLiteral("epss"));
    EXPECT_TRUE(gridValue(grid, "typ").contains(QStringLiteral("ORBEX")));
    // Formatted with engine::lensDataNumber, so the grid value is compared as text in the same
    // format.
    const QString r0 = QString::fromStdString(engine::lensDataNumber(session.state().lens.r0));
    EXPECT_EQ(gridValue(grid, "r0"), r0);

    // Closed with "Schließen", it comes back with the values of the lens as it is then.
    window->closeButton()->click();
    EXPECT_FALSE(window->isVisible());
    // The same window object is reused after closing, not made anew.
    EXPECT_EQ(form.lensDataWindow(), window);
    // Stepping r0 changes the lens; reopening, here through InfoPanel, must show the stepped value
    // rather than the one from the first opening.
    familyShown()->row("r0")->up->click();
    QTest::mouseClick(find<QWidget>("InfoPanel"), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(window->isVisible());
    const QString stepped = QString::fromStdString(engine::lensDataNumber(session.state().lens.r0));
    EXPECT_NE(stepped, r0);
    EXPECT_EQ(gridValue(window->grid(), "r0"), stepped);
}

TEST_F(Window, FinalCalculationShowsTheOrderDataAndReturnsToTheFamilyPage) {
    { std::ofstream(program.path / "kunde.txt") << "Augenoptik Muster\r\nzweite Zeile\r\n"; }
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnKOVA")->click();
    auto* button = find<QPushButton>("CalculateBtn");
    ASSERT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Endgültige Berechnung"));

    QStringList shown;
    // Acts on the modal dialog the click opens: takes the lines of a UeberLinse dialog and closes
    // any modal so button->click() returns.
    testing::WhenModal read([&](QWidget* modal) {
        auto* info = dynamic_cast<UeberLinse*>(modal);
        if (info) shown = info->lines();
        modal->close();
    });
    button->click();
    ASSERT_TRUE(read.acted());
    // At least the 46 lens data entries plus ten header lines such as Kunde, Auge and zf.
    ASSERT_GE(shown.size(), 46 + 10);
    EXPECT_EQ(shown.front(), QStringLiteral("Kunde=Augenoptik Muster"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Auge=") + QString::fromStdString(session.state().eyeSide)));
    EXPECT_TRUE(shown.contains(QStringLiteral("zf=0")));
    // The lens data list follows in row order, typ first.
    int typ = 0;
    while (typ < shown.size() && !shown[typ].startsWith(QStringLiteral("typ="))) ++typ;
    ASSERT_LE(typ + 46, shown.size());
    EXPECT_TRUE(shown[typ].contains(QStringLiteral("KOVA")));
    EXPECT_TRUE(shown[typ + 11].startsWith(QStringLiteral("r0=")));
    EXPECT_EQ(shown[typ + 11],
              QStringLiteral("r0=") + QString::fromStdString(engine::lensDataNumber(session.state().lens.r0)));
    EXPECT_TRUE(shown[typ + 45].startsWith(QStringLiteral("epss=")));
    // After the dialog closes, the KOVA family page is still in front.
    EXPECT_EQ(pageShown(), fitting::FamilyPage::kova);
}

TEST_F(Window, ContourWindowLivesUnseenAndWritesTheCancellation) {
    start("normal-right");
    form.show();
    auto* contour = form.contourWindow();
    ASSERT_NE(contour, nullptr);
    EXPECT_FALSE(contour->isVisible());
    EXPECT_EQ(contour->windowTitle(), QStringLiteral("Tabelle Kontur"));
    EXPECT_EQ(contour->grid()->objectName(), QStringLiteral("KGrid"));
    EXPECT_EQ(contour->grid()->columnCount(), 1);
    { std::ofstream(program.path / "LINSKONT.OK") << "OK\r\nalt\r\n"; }
    ASSERT_TRUE(contour->konturabbr(program.path));
    // readBinaryFile gives no value for an unreadable file; value_or("") turns that into a plain
    // mismatch.
    EXPECT_EQ(platform::readBinaryFile(program.path / "LINSKONT.OK").value_or(""), "CANCEL\r\n");
}

}  // namespace
}  // namespace orva::ui
