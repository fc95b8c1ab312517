/*
 * Drives the main window through its order-related parts on a session started from the sample
 * hand-over: the master-data and transfer pages of the navigation bar, the order dialog opened by
 * openOrderView, the status-bar fitter panel and the lens-kind background picture. The dialog is
 * answered by a handler given to testing::whenShown before openOrderView is called, so the test
 * decides which button ends it. Results are read back from widgets, from the prompter's record of
 * shown messages and from the order database the window opened at start.
 */
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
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

using testing::Folder;
using testing::Window;

// The window opens the installation's order database at start; its pages and
// the order dialog work on it.
TEST_F(Window, OrderPagesOfTheNavigationBarShowTheStoredData) {
    start("normal-right");
    ASSERT_TRUE(form.orderStore().isOpen());
    EXPECT_TRUE(session.log().empty());
    // One stored fitter, so the master-data fitter grid checked below must have exactly one row.
    ASSERT_TRUE(orders::addFitter(form.orderStore().database(), QStringLiteral("Beta")).ok);
    // Leaving the lens-kind page first matters: before that choice the navigation buttons clicked
    // next do not act.
    form.lensKindPage()->rigidButton->click();

    find<QToolButton>("BtnStammdaten")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::masterData);
    EXPECT_EQ(form.pageControl()->currentWidget()->objectName(), QStringLiteral("StammdatenPage"));
    // isVisibleTo(&form) judges visibility relative to the form, so it holds even though the form
    // is never shown on screen.
    EXPECT_FALSE(find<QWidget>("BottomPanel")->isVisibleTo(&form));
    EXPECT_EQ(form.masterDataPage()->field(QStringLiteral("clientID"))->text(), QStringLiteral("123400"));
    EXPECT_EQ(form.masterDataPage()->fitterGrid()->rowCount(), 1);

    find<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::fileTransfer);
    // The transfer page without a customer ID reports through the prompter; back() is the message
    // it recorded last.
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, " _t_err_noCostumerIDFound");
    // With no customer ID there is nothing to select, so the select button stays disabled.
    EXPECT_FALSE(form.fileTransferPage()->selectButton()->isEnabled());
}

TEST_F(Window, ALensPutOnTheOrderListShowsTheOpenOrders) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    QStringList list{QStringLiteral("Kommission=Maier"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                     QStringLiteral("UTYP=?"),           QStringLiteral("r0=7.800"), QStringLiteral("dg=9.600"),
                     QStringLiteral("dptfl=-1.000"),     QStringLiteral("ACL=ACL")};
    // The page in front is kept so the test can show that a dialog closed without ordering does
    // not switch pages.
    const int before = pageShown();

    // CloseBtn ends the dialog without ordering: openOrderView returns false and nothing is
    // stored.
    testing::whenShown(QStringLiteral("OrderViewForm"), [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click(); });
    EXPECT_FALSE(form.openOrderView(list));
    EXPECT_EQ(pageShown(), before);

    QString caption;
    // The caption is read inside the handler, while the dialog is still open.
    testing::whenShown(QStringLiteral("OrderViewForm"), [&](QDialog* d) {
        caption = d->windowTitle();
        d->findChild<QPushButton*>(QStringLiteral("ListBtn"))->click();
    });
    // ListBtn puts the lens on the list: openOrderView returns true and the window moves to the
    // orders page.
    EXPECT_TRUE(form.openOrderView(list));
    EXPECT_EQ(caption, QStringLiteral("Bestelldaten der Anpasscontactlinse"));  // ACL=ACL: a trial lens
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    EXPECT_EQ(form.navigationBar()->currentWidget()->objectName(), QStringLiteral("PageBestellungen"));
    const auto rows = form.orderStore().database().select(QStringLiteral("SELECT * FROM OrderItems"));
    ASSERT_TRUE(rows);
    // Exactly one row, which shows that the dialog closed earlier stored nothing.
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->front().text(QStringLiteral("CLTYPE")), QStringLiteral("ORBEX"));
    EXPECT_EQ(rows->front().text(QStringLiteral("ReferenceName")),
              QString::fromStdString(session.state().commission));  // the fitting's commission
    EXPECT_EQ(rows->front().text(QStringLiteral("ImUser")), QString::fromStdString(system.user));
}

// Status bar panel 1 names the fitter of the last order put on the list, and
// "[...]" when the order left the fitter unchosen.
TEST_F(Window, StatusBarShowsTheFitterOfTheLastOrder) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    EXPECT_EQ(form.statusPanel(0)->text(), QStringLiteral("Anpasser :"));
    EXPECT_TRUE(form.statusPanel(1)->text().isEmpty());
    const QStringList list{QStringLiteral("Kommission=Maier"), QStringLiteral("Auge=OD"), QStringLiteral("TYP=ORBEX"),
                           QStringLiteral("UTYP=?"),           QStringLiteral("r0=7.800"), QStringLiteral("dg=9.600"),
                           QStringLiteral("dptfl=-1.000"),     QStringLiteral("ACL=ACL")};
    // Each call opens the dialog on its own copy of the list; a null fitter leaves the selector as
    // it is, and place picks ListBtn over CloseBtn.
    const auto order = [&](const QString& fitter, bool place) {
        QStringList copy = list;
        testing::whenShown(QStringLiteral("OrderViewForm"), [&](QDialog* d) {
            if (!fitter.isNull()) d->findChild<QComboBox*>(QStringLiteral("FitterDBComboBox"))->setCurrentText(fitter);
            d->findChild<QPushButton*>(QString::fromLatin1(place ? "ListBtn" : "CloseBtn"))->click();
        });
        return form.openOrderView(copy);
    };

    ASSERT_TRUE(order(QString(), true));  // no fitters stored: the selector is empty
    EXPECT_EQ(form.statusPanel(1)->text(), QStringLiteral("[...]"));
    // The fitters are stored only now, so the first order above ran with an empty selector and the
    // next one can pick Bert.
    for (const char* name : {"Eva", "Bert"})
        ASSERT_TRUE(orders::addFitter(form.orderStore().database(), QString::fromLatin1(name)).ok);
    ASSERT_TRUE(order(QStringLiteral("Bert"), true));
    EXPECT_EQ(form.statusPanel(1)->text(), QStringLiteral("Bert"));
    // A dialog closed without an order chose nobody.
    EXPECT_FALSE(order(QStringLiteral("Eva"), false));
    EXPECT_EQ(form.statusPanel(1)->text(), QStringLiteral("Bert"));
}

// The maker's picture behind the lens-kind choice, for the desks that order
// Verdantia online, when the installation has the file; without it, nothing.
TEST_F(Window, VerdantiaBackgroundWhenTheDeskOffersItAndTheFileExists) {
    // file asks for a valid picture, broken for a file of plain text under the picture's name,
    // shown for the expected result; supplierPort goes into StartOptions.
    struct Case {
        const char* what;
        std::string language, supplierPort;
        bool file, broken, shown;
    };
    // For example the fourth case, an ENG desk with port IE and a valid file, expects the picture;
    // the fifth differs only in port DE and expects none.
    const Case cases[] = {
        {"German desk with the file", "DEU", "", true, false, true},
        {"German desk without the file", "DEU", "", false, false, false},
        {"a broken file", "DEU", "", true, true, false},
        {"English desk of an Irish supplier", "ENG", "IE", true, false, true},
        {"English desk of another supplier", "ENG", "DE", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folders and window, so a picture written for one case cannot
        // reach another's window.
        Folder program2, work2;
        for (const char* name : {"ORVA.INI", "orders-schema.sql", "orders-seed.sql", "orders-views.sql"})
            std::filesystem::copy_file(std::filesystem::path(ORVA_SOURCE_DIR) / "data" / name, program2.path / name);
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover" / "normal-right" / "KERARAD.DAT",
                                   work2.path / "KERARAD.DAT");
        std::filesystem::create_directories(program2.path / "Templates");
        const QString file = QString::fromStdString((program2.path / "Templates" / "Verdantia.jpg").string());
        // A 40 by 20 JPEG, so a loaded background can be recognised by its size.
        if (c.file && !c.broken) {
            QImage picture(40, 20, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(file, "JPEG"));
        } else if (c.broken) {
            QFile broken(file);
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("not a picture");
        }
        // Copying the fixture's system keeps its other fields, such as the user; only folders and
        // language are set per case.
        platform::FixedSystem desk = system;
        desk.program = program2.path;
        desk.working = work2.path;
        desk.language = c.language;
        // A prompter of its own, whose shown list must stay empty: no case may show a message.
        fitting::ScriptedPrompter quiet;
        fitting::FittingSession fitting{quiet, ','};
        FormLT window{fitting, quiet};
        window.start(desk, fitting::StartOptions{true, c.supplierPort, 0});
        const QPixmap& shown = window.lensKindPage()->background();
        EXPECT_EQ(!shown.isNull(), c.shown);
        if (c.shown) {
            EXPECT_EQ(shown.size(), QSize(40, 20));
        }
        window.show();
        // The page must paint whether the background loaded or not, the broken file included.
        EXPECT_FALSE(window.lensKindPage()->grab().isNull());  // painted with or without it
        EXPECT_TRUE(quiet.shown.empty());
    }
}

}  // namespace
}  // namespace orva::ui
