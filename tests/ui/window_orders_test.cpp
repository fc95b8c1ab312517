#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "modal.h"
#include "orders/master_data.h"
#include "ui/file_transfer_page.h"
#include "ui/lens_kind_page.h"
#include "ui/master_data_page.h"
#include "ui/navigation_bar.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

// The window opens the installation's order database at start; its pages and
// the order dialog work on it.
TEST_F(Window, OrderPagesOfTheNavigationBarShowTheStoredData) {
    start("normal-right");
    ASSERT_TRUE(form.orderStore().isOpen());
    EXPECT_TRUE(session.log().empty());
    ASSERT_TRUE(orders::addFitter(form.orderStore().database(), QStringLiteral("Beta")).ok);
    form.lensKindPage()->rigidButton->click();

    find<QToolButton>("BtnStammdaten")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::masterData);
    EXPECT_EQ(form.pageControl()->currentWidget()->objectName(), QStringLiteral("StammdatenPage"));
    EXPECT_FALSE(find<QWidget>("BottomPanel")->isVisibleTo(&form));
    EXPECT_EQ(form.masterDataPage()->field(QStringLiteral("clientID"))->text(), QStringLiteral("123400"));
    EXPECT_EQ(form.masterDataPage()->fitterGrid()->rowCount(), 1);

    find<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::fileTransfer);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, " _t_err_noCostumerIDFound");
    EXPECT_FALSE(form.fileTransferPage()->selectButton()->isEnabled());
}

TEST_F(Window, ALensPutOnTheOrderListShowsTheOpenOrders) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    QStringList list{QStringLiteral("Kommission=Maier"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                     QStringLiteral("UTYP=?"),           QStringLiteral("r0=7.800"), QStringLiteral("dg=9.600"),
                     QStringLiteral("dptfl=-1.000"),     QStringLiteral("ACL=ACL")};
    const int before = pageShown();

    testing::whenShown(QStringLiteral("OrderViewForm"), [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click(); });
    EXPECT_FALSE(form.openOrderView(list));
    EXPECT_EQ(pageShown(), before);

    QString caption;
    testing::whenShown(QStringLiteral("OrderViewForm"), [&](QDialog* d) {
        caption = d->windowTitle();
        d->findChild<QPushButton*>(QStringLiteral("ListBtn"))->click();
    });
    EXPECT_TRUE(form.openOrderView(list));
    EXPECT_EQ(caption, QStringLiteral("Bestelldaten der Anpasscontactlinse"));  // ACL=ACL: a trial lens
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    EXPECT_EQ(form.navigationBar()->currentWidget()->objectName(), QStringLiteral("PageBestellungen"));
    const auto rows = form.orderStore().database().select(QStringLiteral("SELECT * FROM OrderItems"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->front().text(QStringLiteral("CLTYPE")), QStringLiteral("ORBEX"));
    EXPECT_EQ(rows->front().text(QStringLiteral("ReferenceName")),
              QString::fromStdString(session.state().commission));  // the fitting's commission
    EXPECT_EQ(rows->front().text(QStringLiteral("ImUser")), QString::fromStdString(system.user));
}

}  // namespace
}  // namespace orva::ui
