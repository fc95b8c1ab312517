// What the order page starts: the fax print (to a PDF through the printer
// path, and through the preview), the lot dialog of TARLO orders, the send
// run against a local order service with its progress, the details dialog
// and the ERP export.
#include "orders/send_journal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QStandardPaths>

#include "../transmission/test_order_service.h"
#include "order_page_fixture.h"
#include "transmission/service_settings.h"
#include "ui/detail_form.h"
#include "ui/tarlo_dlg_form.h"

namespace orva::ui::order_page_test {
namespace {

using transmission::test::TestOrderService;

// Turns a PDF into text with the poppler tool, where -layout keeps the page layout and - sends the
// text to standard output; a missing tool fails the test, and a run not finished after 30 seconds
// gives an empty string, so every contains check after it fails too.
QString pdfText(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed";
        return {};
    }
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the lot dialog: the item, the lot, and confirm.
std::function<void(TTARLODlgForm*)> answerLot(TTARLODlgForm::Item item, const QString& lot, QString* caption = nullptr) {
    // The closure copies item, lot and the caption pointer, so it stays usable after answerLot
    // returns; the caption, when asked for, is read before the answer changes the dialog.
    return [=](TTARLODlgForm* f) {
        if (caption) *caption = f->commissionLabel()->text();
        f->item(item)->click();
        f->lotEdit()->setText(lot);
        f->confirmButton()->click();
    };
}

class OrderTransmissionPage : public OrderPageTest {
protected:
    // Open means not done and no medium recorded, the state an order has before any fax or send.
    bool isOpen(qint64 id) {
        const auto r = row(id);
        return !r.flag("orderItemStatus") && r.text("Bestellmedium").isEmpty();
    }
};

TEST_P(OrderTransmissionPage, FaxPrintWritesTheFormAndMarksTheOrdersAsFaxed) {
    // a and t are added marked, while open is added with false and must stay untouched by the fax.
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}, {"R0", "7.80"}, {"DG", "9.60"}, {"FITTER", "Berg"}});
    const qint64 t = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Toni"}, {"EYESIDE", "OS"}, {"NOTICE", "eilig"}});
    const qint64 open = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Olga"}}, false);
    const QString pdf = QDir(store_->dataDir()).filePath("fax.pdf");
    // With a PDF file set, the fax print writes to it; without one, as in the preview test, a
    // print preview opens.
    page->setFormPdfFile(pdf);
    page->enterPage();
    // Entering the page cleared the marks; the fitter marks again.
    for (qint64 id : {a, t}) ASSERT_TRUE(orders::OrderList(*db_).toggleMark(id).ok);

    QString caption;
    // Only the TARLO order asks for a lot; the answer Test with lot L12 appends -Test to its type
    // and puts L12 - before its remark.
    modal.then<TTARLODlgForm>("lot", answerLot(TTARLODlgForm::Test, "L12", &caption));
    page->faxButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_EQ(caption, "Kom: Toni  / Auge: OS");
    EXPECT_EQ(row(t).text("CLTYPE"), "TARLO PT-Test");
    EXPECT_EQ(row(t).text("NOTICE"), "L12 - eilig");
    for (qint64 id : {a, t}) {
        EXPECT_EQ(row(id).text("Bestellmedium"), "Fax");
        EXPECT_TRUE(row(id).flag("orderItemStatus"));
    }
    EXPECT_TRUE(isOpen(open));
    // After the print the page shows the done view, which holds the two faxed orders.
    EXPECT_TRUE(page->showingDoneOrders());
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_TRUE(prompter.shown.empty());

    const QString text = pdfText(pdf);
    // The PDF must carry the customer number field and its value, the commissions, the fitter and
    // the remark with its lot.
    for (const char* expected : {"Kundennummer:", "4711", "Anna", "Toni", "Berg", "L12 - eilig"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_P(OrderTransmissionPage, ACancelledLotQuestionPrintsNothing) {
    // The page is not entered here, so both orders are still marked as they were added.
    const qint64 a = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Anna"}, {"NOTICE", "eilig"}});
    const qint64 b = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Berta"}});
    const QString pdf = QDir(store_->dataDir()).filePath("fax.pdf");
    page->setFormPdfFile(pdf);

    QString refused;
    // The first dialog confirms Test without a lot, reads the refusal from the lot label, then
    // answers properly with L7; the second dialog is cancelled.
    modal.then<TTARLODlgForm>("test without lot is refused", [&](TTARLODlgForm* f) {
        f->item(TTARLODlgForm::Test)->click();
        f->confirmButton()->click();
        refused = f->lotLabel()->text();
        answerLot(TTARLODlgForm::Test, "L7")(f);
    });
    modal.then<TTARLODlgForm>("cancel the second", [](TTARLODlgForm* f) { f->cancelButton()->click(); });
    page->faxButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_EQ(refused, "Die Lotnummer ist bei der TARLO-Test Pflichtfeld!");
    // A cancel ends the whole run: no PDF is written and neither order becomes faxed, but the lot
    // already written into the first order stays.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT-Test");  // the first answer is kept
    EXPECT_EQ(row(a).text("NOTICE"), "L7 - eilig");
    EXPECT_EQ(row(b).text("CLTYPE"), "TARLO PT");
    for (qint64 id : {a, b}) {
        EXPECT_TRUE(isOpen(id));
        EXPECT_TRUE(row(id).flag("Aktiv"));  // still marked for the next try
    }
}

TEST_P(OrderTransmissionPage, OnlyAPrintedPreviewCountsAsFaxed) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Berta"}});
    const qint64 c = addOrder({{"CLTYPE", "ZR"}, {"ReferenceName", "Carla"}});
    // pages stays -1 unless the dialog holds a preview widget.
    int pages = -1;
    // Closed (Esc) without printing: nothing is faxed, the orders stay marked.
    modal.then<QPrintPreviewDialog>("preview", [&](QPrintPreviewDialog* d) {
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        if (preview) {
            // updatePreview renders the pages so that pageCount counts them: three orders at two
            // per page give 2.
            preview->updatePreview();
            pages = preview->pageCount();
        }
        d->reject();
    });
    page->faxButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_EQ(pages, 2);  // two orders on a page
    for (qint64 id : {a, b, c}) {
        EXPECT_TRUE(isOpen(id));
        EXPECT_TRUE(row(id).text("Bestellmedium").isEmpty());
        EXPECT_TRUE(row(id).flag("Aktiv"));
    }
    EXPECT_TRUE(prompter.shown.empty());
    // The preview's print action hands the pages over and accepts.
    modal.then<QPrintPreviewDialog>("printed", [](QPrintPreviewDialog* d) { d->accept(); });
    page->faxButton()->click();
    ASSERT_TRUE(modal.done());
    for (qint64 id : {a, b, c}) EXPECT_EQ(row(id).text("Bestellmedium"), "Fax");

    // Done orders marked again print again and stay as they are.
    ASSERT_TRUE(orders::OrderList(*db_).toggleMark(a).ok);
    modal.then<QPrintPreviewDialog>("reprint", [](QPrintPreviewDialog* d) { d->reject(); });
    page->reprintButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_EQ(row(a).text("Bestellmedium"), "Fax");
    EXPECT_FALSE(page->showingDoneOrders());
}

// Adds a local order service; SetUp sets the environment again because the base SetUp built it
// before the server existed.
class SendPage : public OrderTransmissionPage {
protected:
    void SetUp() override {
        OrderTransmissionPage::SetUp();
        if (IsSkipped()) return;
        server = std::make_unique<TestOrderService>();
        ASSERT_TRUE(server->listening());
        page->setEnvironment(environment());
    }
    // The server check matters because the base SetUp calls this override before the server is
    // started, and at that point the environment gets no service settings.
    OrderPageEnvironment environment() override {
        OrderPageEnvironment env = OrderPageTest::environment();
        if (server) {
            // The service address comes from an ORDERSERVICE section written as INI text, with a
            // timeout of 10.
            const std::string text = "[ORDERSERVICE]\nHOST=" + server->host().toStdString() + "\nTIMEOUT=10\n";
            env.services = transmission::serviceSettings(platform::IniFile::fromText(text));
        }
        return env;
    }
    std::unique_ptr<TestOrderService> server;
};

TEST_P(SendPage, SendRunShowsItsProgressAndMarksTheOrdersAfterTheUpload) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}});
    const qint64 t = addOrder({{"CLTYPE", "TARLO PT-Start"}, {"ReferenceName", "Toni"}, {"EYESIDE", "OD"}});
    // The service answers the one upload with True; the TARLO order is answered Start with an
    // empty lot, which is accepted.
    server->replies = {TestOrderService::Reply::True};
    QString label, caption;
    bool progressShown = false;
    modal.then<TTARLODlgForm>("lot", [&](TTARLODlgForm* f) {
        // While the lot dialog is open, the progress dialog is already visible and names the order
        // being prepared, the second of two.
        if (QProgressDialog* p = page->sendProgress()) {
            progressShown = p->isVisible();
            label = p->labelText();
        }
        answerLot(TTARLODlgForm::Start, "", &caption)(f);
    });
    page->onlineButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(label, "Bestellung 2 von 2: TARLO PT-Start");
    EXPECT_EQ(caption, "Kom: Toni / Auge: OD");
    // After the run the page holds no progress dialog any more.
    EXPECT_EQ(page->sendProgress(), nullptr);

    // Both orders travel in one request: the attachment afile holds both, and the client id goes
    // along as a parameter.
    ASSERT_EQ(server->requests.size(), 1);
    EXPECT_TRUE(server->requests[0].problem.isEmpty()) << server->requests[0].problem.toStdString();
    EXPECT_EQ(server->requests[0].parameters.value("AClientID"), "4711");
    const QByteArray file = server->requests[0].attachments.value("afile");
    EXPECT_TRUE(file.contains("TARLO PT-Start")) << file.toStdString();
    EXPECT_TRUE(file.contains("Anna"));
    // A confirmed upload marks both orders as sent by EMail, says so once and shows the done view.
    for (qint64 id : {a, t}) EXPECT_EQ(row(id).text("Bestellmedium"), "EMail");
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_t_inf_SendCorrect"});
    EXPECT_TRUE(page->showingDoneOrders());
}

TEST_P(SendPage, CancellingTheProgressBeforeTheUploadSendsNothing) {
    const qint64 t = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Toni"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Berta"}});
    // Cancelling the progress while the lot dialog is open and then answering must still stop the
    // run before the upload: no request, both orders open and marked, no message.
    modal.then<TTARLODlgForm>("cancel the progress, then answer", [&](TTARLODlgForm* f) {
        ASSERT_NE(page->sendProgress(), nullptr);
        page->sendProgress()->cancel();
        answerLot(TTARLODlgForm::Start, "")(f);
    });
    page->onlineButton()->click();
    ASSERT_TRUE(modal.done());
    EXPECT_TRUE(server->requests.isEmpty());
    for (qint64 id : {t, b}) {
        EXPECT_TRUE(isOpen(id));
        EXPECT_TRUE(row(id).flag("Aktiv"));
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_P(SendPage, ARefusedUploadLeavesTheOrdersOpen) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}});
    // The service answers False: the one request is made, the order stays open and the error text
    // is shown.
    server->replies = {TestOrderService::Reply::False};
    page->onlineButton()->click();
    EXPECT_EQ(server->requests.size(), 1);
    EXPECT_TRUE(isOpen(a));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "ERROR Fehler bei der Übertragung");
    EXPECT_FALSE(page->showingDoneOrders());

    // Nothing marked: said, and nothing sent.
    prompter.shown.clear();
    page->onlineButton()->click();
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_t_inf_NoLens"});
    EXPECT_EQ(server->requests.size(), 1);
}

TEST_P(SendPage, ASilentServiceCanBeCancelledAndTheOrderShowsAsNotConfirmed) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}});
    // Silent leaves the request unanswered, so the run waits until it is cancelled.
    server->replies = {TestOrderService::Reply::Silent};
    // Cancel once the service holds the file; the service never answers.
    QTimer cancel;
    // The timer fires while the click is still waiting and cancels only once the service holds the
    // request, so the cancel hits the wait for the answer rather than the preparation.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (server->requests.size() == 1 && page->sendProgress()) page->sendProgress()->cancel();
    });
    cancel.start(20);
    page->onlineButton()->click();
    cancel.stop();
    ASSERT_EQ(server->requests.size(), 1);
    // The cancel is reported first, then that the send is unconfirmed.
    EXPECT_EQ(messageIds(), (std::vector<std::string>{"_ERR_ServiceCancelled", "_t_inf_SendUnconfirmed"}));
    EXPECT_TRUE(isOpen(a));
    // The send journal keeps one unconfirmed entry for a, while the order itself stays open.
    const auto pending = orders::SendJournal(*db_).unconfirmed().value();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].orderId, a);
    // The grid says so where the medium would be, now and in the next view.
    const QString state = orders::unconfirmedText(pending[0]);
    EXPECT_TRUE(state.startsWith(QStringLiteral("übertragen, nicht bestätigt ("))) << state.toStdString();
    // The medium cell shows the unconfirmed text, also after reloading the open view, and the same
    // text as its tooltip.
    EXPECT_EQ(model().index(rowOf(a), OrderTableModel::Bestellmedium).data().toString(), state);
    page->showOpenOrders();
    EXPECT_EQ(model().index(rowOf(a), OrderTableModel::Bestellmedium).data().toString(), state);
    EXPECT_EQ(model().index(rowOf(a), OrderTableModel::Bestellmedium).data(Qt::ToolTipRole).toString(), state);
}

// An empty HOST is reported before any upload: only the address error, no request, the order still
// open.
TEST_P(SendPage, NoServiceAddressIsSaidBeforeAnythingIsWritten) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Anna"}});
    // The base environment is used so that the override's service settings give way to the empty
    // host.
    OrderPageEnvironment env = OrderPageTest::environment();
    env.services = transmission::serviceSettings(platform::IniFile::fromText("[ORDERSERVICE]\nHOST=\n"));
    page->setEnvironment(env);
    page->onlineButton()->click();
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_ERR_ServiceAddress"});
    EXPECT_TRUE(isOpen(a));
    EXPECT_TRUE(server->requests.isEmpty());
}

TEST_P(OrderTransmissionPage, DetailsShowTheOrderAsThePrintWould) {
    // The fitter is stored as Bitte auswählen and the details show it as -; no delivery field is
    // set and the details show Normal.
    const qint64 id = addOrder({{"CLTYPE", "ORBEX"},
                                {"ReferenceName", "Meier"},
                                {"EYESIDE", "OD"},
                                {"R0", "7.80"},
                                {"DG", "9.60"},
                                {"FITTER", "Bitte auswählen"},
                                {"NOTICE", "eilig"},
                                {"EXCHANGE", "o.R."}},
                               false);
    // The stored date reads in the short format of the fitter's language, in
    // the grid and in the details.
    const QByteArray language = qgetenv("ORVA_LANGUAGE");
    // The former value is saved so that it can be put back after the dialog.
    qputenv("ORVA_LANGUAGE", "DEU");
    markDone(id, "Fax", "2026-12-13");
    page->showDoneOrders();
    // The stored date shows in the short format of the language set above, day first.
    EXPECT_EQ(column(OrderTableModel::Bestelldatum), QStringList{"13.12.2026"});
    makeCurrent(id);
    std::map<std::string, QString> shown;
    QStringList fields;
    // The handler reads the named labels and the field list, then rejects the dialog.
    modal.then<TDetailForm>("details", [&](TDetailForm* f) {
        for (const char* name : {"KommissionValue", "AugeValue", "LieferungValue", "AnpasserValue", "RueckgabeValue", "BemerkungValue",
                                 "StatusLabel", "HeaderLabel", "Params1Label"})
            shown[name] = f->label(name)->text();
        fields = f->fields();
        f->reject();
    });
    page->showDetails();
    ASSERT_TRUE(modal.done());
    EXPECT_EQ(shown["KommissionValue"], "Meier");
    EXPECT_EQ(shown["AugeValue"], "OD");
    EXPECT_EQ(shown["LieferungValue"], "Normal");
    EXPECT_EQ(shown["AnpasserValue"], "-");
    EXPECT_EQ(shown["RueckgabeValue"], "o.R.");
    EXPECT_EQ(shown["BemerkungValue"], "eilig");
    // The status line joins the order date and the medium.
    EXPECT_EQ(shown["StatusLabel"], "Bestellt am 13.12.2026 via Fax");
    qputenv("ORVA_LANGUAGE", language);
    EXPECT_TRUE(shown["HeaderLabel"].startsWith("ORBEX")) << shown["HeaderLabel"].toStdString();
    EXPECT_TRUE(shown["Params1Label"].contains("r0 ")) << shown["Params1Label"].toStdString();
    // The parameter line names r0 and has no brackets left in it.
    EXPECT_FALSE(shown["Params1Label"].contains("[")) << shown["Params1Label"].toStdString();
    // Field names in fields() are upper case, REFERENCENAME for ReferenceName.
    EXPECT_TRUE(fields.contains("REFERENCENAME=Meier")) << fields.join(", ").toStdString();
    // Once the dialog is closed, the page's detail form holds no fields.
    EXPECT_TRUE(page->detailForm()->fields().isEmpty());

    // A double click on a row opens them too.
    modal.then<TDetailForm>("double click", [](TDetailForm* f) { f->reject(); });
    const QRect cell = page->grid()->visualRect(model().index(rowOf(id), OrderTableModel::Kommission));
    // A single click comes before the double click on the same cell, and the double click must
    // open the details.
    QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(page->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(modal.done());
}

TEST_P(OrderTransmissionPage, ErpExportWritesTheMarkedOpenOrders) {
    // Both orders are added marked; the export writes ERP.TOC into the data directory with a
    // KOMMISSION line for each and leaves the orders open.
    addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Meier"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Huber"}});
    page->exportButton()->click();
    QFile erp(QDir(store_->dataDir()).filePath("ERP.TOC"));
    ASSERT_TRUE(erp.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(erp.readAll());
    EXPECT_TRUE(text.contains("KOMMISSION: Meier"));
    EXPECT_TRUE(text.contains("KOMMISSION: Huber"));
    EXPECT_TRUE(isOpen(b));

    // Nothing marked: said, and the open orders shown.
    page->enterPage();
    page->exportButton()->click();
    EXPECT_EQ(messageIds(), std::vector<std::string>{"_t_inf_NoLens"});
    EXPECT_EQ(model().rowCount(), 2);
}

}  // namespace
ORVA_TRANSMISSION_SUITE(OrderTransmissionPage);
ORVA_TRANSMISSION_SUITE(SendPage);
}  // namespace orva::ui::order_page_test
