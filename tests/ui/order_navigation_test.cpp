// The order group of the navigation bar opens the order page on the
// window's own order database; the window's other pages come back after it.
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include <QAbstractButton>

#include "orders/order_database.h"
#include "ui/lens_kind_page.h"
#include "ui/navigation_bar.h"
#include "ui/order_page.h"
#include "ui/order_table_model.h"
#include "window_fixture.h"

namespace orva::ui::testing {
namespace {

// Two rows go straight into the window's own database, one active and open, one inactive and done,
// so each order button must pick exactly one of them; a page that read another database would show
// neither.
TEST_F(Window, OrderButtonsShowTheOpenAndDoneOrdersOfTheWindowsDatabase) {
    start("normal-right");
    orders::OrderDatabase* db = form.orderDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->exec("INSERT INTO OrderItems (Aktiv, orderItemStatus, ReferenceName) VALUES (?, ?, ?)", {true, false, "Offen"}).ok);
    ASSERT_TRUE(db->exec("INSERT INTO OrderItems (Aktiv, orderItemStatus, ReferenceName) VALUES (?, ?, ?)", {false, true, "Erledigt"}).ok);
    form.lensKindPage()->rigidButton->click();
    // The bottom panel is confirmed visible on the rigid page first, so its hiding below can only
    // come from the switch to the orders page.
    ASSERT_TRUE(find<QWidget>("BottomPanel")->isVisibleTo(&form));

    find<QToolButton>("BtnOpenOrders")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    EXPECT_FALSE(find<QWidget>("BottomPanel")->isVisibleTo(&form));
    OrderTableModel* model = form.orderPage()->model();
    // Only the open row is listed, and its Kommission column holds the ReferenceName written
    // above.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, OrderTableModel::Kommission).data().toString(), "Offen");
    // Entering the list clears the marks.
    EXPECT_FALSE(model->row(0).flag("Aktiv"));
    EXPECT_TRUE(find<QToolButton>("BtnOpenOrders")->isChecked());
    EXPECT_FALSE(find<QToolButton>("BtnDoneOrders")->isChecked());
    EXPECT_TRUE(find<QPushButton>("MailOrderBtn")->isEnabled());  // DEU: online ordering is offered

    find<QToolButton>("BtnDoneOrders")->click();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, OrderTableModel::Kommission).data().toString(), "Erledigt");
    // The done list is expected to select the second entry, index 1, of the order status box.
    EXPECT_EQ(find<QComboBox>("OrderStatBox")->currentIndex(), 1);
    EXPECT_TRUE(find<QToolButton>("BtnDoneOrders")->isChecked());
    EXPECT_FALSE(find<QToolButton>("BtnOpenOrders")->isChecked());

    // The family button for the display state's pressedButton leaves the orders page and must
    // bring the bottom panel back.
    form.navigationBar()->familyButton(session.display().pressedButton)->click();
    EXPECT_NE(pageShown(), fitting::FamilyPage::orders);
    EXPECT_TRUE(find<QWidget>("BottomPanel")->isVisibleTo(&form));
}

}  // namespace
}  // namespace orva::ui::testing
