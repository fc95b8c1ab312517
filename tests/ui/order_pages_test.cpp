/*
 * Tests for the master data page and the file transfer page, both built on the fixture's
 * OrderStore and its recording Prompter. Master data is saved and read back through a second page
 * and through loadMasterData; control characters are refused before anything is stored, and
 * fitters are added and deleted in both grid and database. File transfers run against a
 * TestOrderService whose scripted replies answer each request in turn, while the page's chooseFile
 * hook stands in for the file dialog. A successful upload is two requests in order, UploadFile
 * then SendMail carrying the URL the first reply returned, and every ending restores the cursor
 * and the upload button.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../transmission/test_order_service.h"
#include "order_fixture.h"
#include "localisation/translator.h"
#include "transmission/order_service.h"
#include "ui/file_transfer_page.h"
#include "ui/master_data_page.h"
#include "ui/navigation_bar.h"

namespace orva::ui {
namespace {

using testing::OrderStoreTest;

class MasterData : public OrderStoreTest {};

TEST_F(MasterData, SavedFieldsAreThoseOfTheNextStart) {
    MasterDataPage page(store, prompter);
    // On a fresh installation loadFields is expected to return 2 and the client number field to
    // show the seeded placeholder; after a full save the next page returns 0.
    ASSERT_EQ(page.loadFields(), 2);  // a new installation: only the placeholder number
    EXPECT_EQ(page.field(QStringLiteral("clientID"))->text(), QStringLiteral("123400"));

    // Every field is typed, clientID left empty on purpose: the stored id must come back empty
    // rather than as the placeholder, and the country code is typed freely rather than picked from
    // a list.
    const QList<QPair<const char*, const char*>> typed{
        {"clientName", "Optik Huber"}, {"street", "Hauptstr. 1"}, {"zip", "80331"},   {"city", "München"},
        {"isoCountryCode", "FR"},      {"phone", "089 1234"},     {"fax", "089 1235"}, {"clientID", ""},
        {"responseMail", "info@huber.example"}};
    for (const auto& [control, text] : typed) page.field(QString::fromLatin1(control))->setText(QString::fromUtf8(text));
    page.SaveBtnClick();
    // A successful save shows exactly one message, the done message.
    EXPECT_EQ(shownIds(), std::vector<std::string>{"_t_dat_done"});

    // A second page on the same store stands for the next start; it can only know the values from
    // the database, so equal texts show that every field was written.
    MasterDataPage next(store, prompter);
    EXPECT_EQ(next.loadFields(), 0);
    for (const auto& [control, text] : typed)
        EXPECT_EQ(next.field(QString::fromLatin1(control))->text(), QString::fromUtf8(text)) << control;
    EXPECT_EQ(next.countryBox()->currentText(), QStringLiteral("FR"));  // typed freely, stored as typed
    orders::MasterData stored;
    orders::loadMasterData(store.database(), stored);
    EXPECT_EQ(stored.isoCountryCode, QStringLiteral("FR"));
    EXPECT_TRUE(stored.clientid.isEmpty());
}

TEST_F(MasterData, ASaveThatFailsIsSaid) {
    MasterDataPage page(store, prompter);
    page.field(QStringLiteral("clientName"))->setText(QStringLiteral("Optik Huber"));
    // Closing the database under the page makes the save fail; the failure must reach the prompter
    // as a single message with the error icon.
    store.database().close();
    page.SaveBtnClick();
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_t_dat_failed"});
    EXPECT_EQ(prompter.shown[0].icon, fitting::MessageIcon::error);
}

// Every order file carries these values; a character it cannot hold is
// refused when saving, with the field named, and nothing is stored.
TEST_F(MasterData, CharactersAnOrderFileCannotHoldAreRefused) {
    MasterDataPage page(store, prompter);
    page.loadFields();
    page.field(QStringLiteral("clientName"))->setText(QStringLiteral("Optik Huber"));
    // U+0001 is a control character; the message must name the field by its caption and give the
    // code point, and the client name typed alongside must not be stored, so the whole save is
    // refused, not just the bad field.
    page.field(QStringLiteral("city"))->setText(QStringLiteral("M\u0001nchen"));
    page.SaveBtnClick();
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_ERR_TextCharacter"});
    EXPECT_NE(prompter.shown[0].text.find("Ort"), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("U+0001"), std::string::npos);
    orders::MasterData stored;
    orders::loadMasterData(store.database(), stored);
    EXPECT_NE(stored.clientName, QStringLiteral("Optik Huber"));

    prompter.shown.clear();
    // enter reloads the fitter grid, so the row count taken here can be compared after re-entering
    // once the add with an ESC character has been refused.
    page.enter();
    const int fitters = page.fitterGrid()->rowCount();
    page.fitterEdit()->setText(QStringLiteral("Eva\u001B"));
    page.AddFitterClick();
    EXPECT_EQ(shownIds(), std::vector<std::string>{"_ERR_TextCharacter"});
    page.enter();
    EXPECT_EQ(page.fitterGrid()->rowCount(), fitters);
}

TEST_F(MasterData, FittersAreAddedAndDeletedInTheGrid) {
    MasterDataPage page(store, prompter);
    int changes = 0;
    // The callback counts notifications: none for the empty add, one per added fitter and one per
    // deleted one, giving 3 and then 4.
    page.onFittersChanged = [&] { ++changes; };
    page.enter();
    auto gridNames = [&] {
        QStringList names;
        for (int r = 0; r < page.fitterGrid()->rowCount(); ++r) names << page.fitterGrid()->item(r, 0)->text();
        return names;
    };
    auto storedNames = [&] {
        QStringList names;
        const auto stored = orders::fitters(store.database());
        for (const auto& f : stored.value()) names << f.name;
        return names;
    };
    EXPECT_EQ(page.fitterGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Anpasser :"));
    EXPECT_TRUE(gridNames().isEmpty());

    // With the edit empty, adding does nothing and notifies no one.
    page.AddFitterClick();  // empty: nothing
    EXPECT_EQ(changes, 0);
    // A duplicate and a name with an apostrophe are both accepted: the same name twice gives two
    // rows, and the quote must survive the database write and read unchanged.
    for (const char* name : {"Beta", "O'Brien", "Beta"}) {
        page.fitterEdit()->setText(QString::fromUtf8(name));
        // The button is clicked rather than the handler called, so its wiring to the add is tested
        // too.
        page.findChild<QPushButton*>(QStringLiteral("AddFitterBtn"))->click();
        EXPECT_EQ(page.fitterEdit()->text(), QString::fromUtf8(name));  // the edit keeps its text
    }
    const QStringList added{QStringLiteral("Beta"), QStringLiteral("O'Brien"), QStringLiteral("Beta")};
    EXPECT_EQ(gridNames(), added);
    EXPECT_EQ(storedNames(), added);
    EXPECT_EQ(changes, 3);

    // Row 1 holds the apostrophe name; deleting the current row removes only it and leaves both
    // duplicates, so deletion goes by row, not by name.
    page.fitterGrid()->setCurrentCell(1, 0);
    page.findChild<QPushButton*>(QStringLiteral("DeleteFitterBtn"))->click();
    const QStringList left{QStringLiteral("Beta"), QStringLiteral("Beta")};
    EXPECT_EQ(gridNames(), left);
    EXPECT_EQ(storedNames(), left);
    EXPECT_EQ(changes, 4);
    // None of the adds or the delete shows a message.
    EXPECT_TRUE(prompter.shown.empty());
}

class FileTransfer : public OrderStoreTest {
protected:
    // OrderStoreTest::SetUp calls adjustIni before opening the store, so the test server's host
    // and a ten-second timeout are in ORVA.INI when the store reads it.
    void adjustIni(platform::IniFile& ini) override {
        ini.writeString("ORDERSERVICE", "HOST", server.host().toStdString());
        ini.writeString("ORDERSERVICE", "TIMEOUT", "10");
    }
    void SetUp() override {
        // The server must be listening before the base SetUp writes its host into the settings.
        ASSERT_TRUE(server.listening());
        OrderStoreTest::SetUp();
        file = QString::fromStdString((program.path / "anpassung.pdf").string());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Seventeen bytes: the 14 text characters, a NUL, 0x01 and the literal's closing NUL, so
        // the attachment comparison below shows that binary content goes out whole rather than
        // stopping at the first NUL.
        f.write(QByteArray("%PDF-1.4 Linse\0\x01", 17));
    }
    void choose(FileTransferPage& page) {
        // The hook returns the prepared path, so clicking select chooses the file without a
        // dialog.
        page.chooseFile = [this](QWidget*) { return file; };
        page.selectButton()->click();
    }

    transmission::test::TestOrderService server;
    QString file;
};

TEST_F(FileTransfer, WithoutACustomerNumberNoFileCanBeChosen) {
    FileTransferPage page(store, prompter);
    // The seeded placeholder client number counts as no customer number: entering shows the
    // no-customer-id message and leaves both select and upload disabled, while the number is still
    // displayed.
    page.enter();  // the seed's placeholder number
    EXPECT_EQ(shownIds(), std::vector<std::string>{" _t_err_noCostumerIDFound"});
    EXPECT_FALSE(page.selectButton()->isEnabled());
    EXPECT_FALSE(page.uploadButton()->isEnabled());
    EXPECT_EQ(page.customerNumber()->text(), QStringLiteral("123400"));
}

TEST_F(FileTransfer, TheFirstClickIntoTheMessageClearsItForWriting) {
    FileTransferPage page(store, prompter);
    auto* field = page.messageField();
    // The field starts read-only and holds the prompt text, so typing into it changes nothing.
    EXPECT_EQ(field->toPlainText(), QString::fromUtf8(transmission::kInitialFileMessage));
    EXPECT_TRUE(field->isReadOnly());
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(field->toPlainText(), QString::fromUtf8(transmission::kInitialFileMessage));

    // The first click clears the prompt and makes the field writable; the second click after
    // typing keeps the text, so only the first click clears.
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_FALSE(field->isReadOnly());
    QTest::keyClicks(field, QStringLiteral("Bitte pruefen"));
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Bitte pruefen"));
}

TEST_F(FileTransfer, UploadSendsTheFileThenTheMessageWhileTheWindowWaits) {
    setCustomerNumber(QStringLiteral("4711"));
    // One reply per request, used in order: Text answers UploadFile with the stored path from
    // texts, True answers SendMail.
    server.replies = {transmission::test::TestOrderService::Reply::Text, transmission::test::TestOrderService::Reply::True};
    server.texts = {QStringLiteral("uploads/4711/anpassung.pdf")};
    FileTransferPage page(store, prompter);
    page.enter();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(page.customerName()->text(), QStringLiteral("Optik Huber"));
    EXPECT_EQ(page.customerNumber()->text(), QStringLiteral("4711"));
    // Upload stays disabled until a file is chosen.
    EXPECT_FALSE(page.uploadButton()->isEnabled());
    choose(page);
    EXPECT_EQ(page.fileLabel()->text(), file);
    ASSERT_TRUE(page.uploadButton()->isEnabled());

    // Seen from inside the wait: the event loop runs, with hourglass and progress.
    bool waited = false, hourglass = false, progress = false, buttonOff = false;
    // A zero-delay timer fires only when the event loop runs; the upload blocks inside click, so
    // the timer firing before click returns shows that the wait spins the loop, and lets the test
    // see the cursor, the progress dialog and the button mid-wait.
    QTimer::singleShot(0, [&] {
        waited = true;
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) progress = true;
        buttonOff = !page.uploadButton()->isEnabled();
    });
    page.uploadButton()->click();

    EXPECT_TRUE(waited);
    EXPECT_TRUE(hourglass);
    EXPECT_TRUE(progress);
    EXPECT_TRUE(buttonOff);
    // Exactly two requests: the file first, then the mail.
    ASSERT_EQ(server.requests.size(), 2);
    const auto& upload = server.requests[0];
    EXPECT_TRUE(upload.problem.isEmpty()) << upload.problem.toStdString();
    EXPECT_EQ(upload.operation, QStringLiteral("UploadFile"));
    EXPECT_EQ(upload.parameters.value(QStringLiteral("afilename")), QStringLiteral("anpassung.pdf"));
    EXPECT_EQ(upload.attachments.value(QStringLiteral("afile")), QByteArray("%PDF-1.4 Linse\0\x01", 17));
    const auto& mail = server.requests[1];
    EXPECT_EQ(mail.operation, QStringLiteral("SendMail"));
    EXPECT_EQ(mail.parameters.value(QStringLiteral("AName")), QStringLiteral("info@huber.example"));
    // AClientID joins client number and client name with " - ".
    EXPECT_EQ(mail.parameters.value(QStringLiteral("AClientID")), QStringLiteral("4711 - Optik Huber"));
    // The prompt was never clicked away: it is the message.
    EXPECT_EQ(mail.parameters.value(QStringLiteral("AMessage")), QString::fromUtf8(transmission::kInitialFileMessage));
    // AUrl is the text the upload reply returned, tying the mail to the stored file.
    EXPECT_EQ(mail.parameters.value(QStringLiteral("AUrl")), QStringLiteral("uploads/4711/anpassung.pdf"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Erfolgreicher FileUpload!");
    // After the wait the override cursor is gone and the button is enabled again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page.uploadButton()->isEnabled());
}

TEST_F(FileTransfer, AMessageTheEnvelopeCannotCarryIsRefusedBeforeAnythingIsSent) {
    setCustomerNumber(QStringLiteral("4711"));
    FileTransferPage page(store, prompter);
    page.enter();
    choose(page);
    // The click clears the prompt before the text is set; U+0002 must stop the upload before any
    // request goes out, with the code point named and the chosen file kept for another try.
    QTest::mouseClick(page.messageField()->viewport(), Qt::LeftButton);
    page.messageField()->setPlainText(QStringLiteral("Neue\u0002Topographie"));
    page.uploadButton()->click();

    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_ERR_TextCharacter"});
    EXPECT_NE(prompter.shown[0].text.find("U+0002"), std::string::npos);
    EXPECT_EQ(page.chosenFile(), file);
    EXPECT_TRUE(page.uploadButton()->isEnabled());
}

TEST_F(FileTransfer, ARefusedUploadIsSaidAndLosesNothing) {
    setCustomerNumber(QStringLiteral("4711"));
    // A single Fault reply fails the upload, so no SendMail follows it.
    server.replies = {transmission::test::TestOrderService::Reply::Fault};
    FileTransferPage page(store, prompter);
    page.enter();
    choose(page);
    QTest::mouseClick(page.messageField()->viewport(), Qt::LeftButton);
    QTest::keyClicks(page.messageField(), QStringLiteral("Neue Topographie"));
    page.uploadButton()->click();

    ASSERT_EQ(server.requests.size(), 1);  // no message without a stored file
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The text joins the failure line and the service's fault reason with "\n\r".
    EXPECT_EQ(prompter.shown[0].text, "Der FileUpload war nicht erfolgreich!\n\rDer Dienst meldet einen Fehler: Kunde unbekannt");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page.uploadButton()->isEnabled());
    EXPECT_EQ(page.chosenFile(), file);
    EXPECT_EQ(page.messageField()->toPlainText(), QStringLiteral("Neue Topographie"));

    // The same file and message go out on the next try.
    server.replies = {transmission::test::TestOrderService::Reply::Text, transmission::test::TestOrderService::Reply::True};
    server.texts = {QStringLiteral("uploads/1")};
    // The retry reuses the kept file and message: requests 1 and 2 are the new upload and mail,
    // and the mail carries the text typed before the failure.
    page.uploadButton()->click();
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[2].parameters.value(QStringLiteral("AMessage")), QStringLiteral("Neue Topographie"));
    EXPECT_EQ(prompter.shown.back().text, "Erfolgreicher FileUpload!");
}

// A service that takes the file and never answers: the wait shows a cancel
// button in the fitter's language, and cancel ends it with the reason said.
TEST_F(FileTransfer, AnUploadTheServiceNeverAnswersCanBeCancelled) {
    // The English translator gives the page its captions, so the progress label and the cancel
    // button are checked in English while the prompter still records the German text.
    localisation::Translator english;
    english.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
    english.setCurrent(english.FileLoad("English"));
    setCustomerNumber(QStringLiteral("4711"));
    // Silent takes the request and never answers, so only cancel can end the wait before the
    // ten-second timeout.
    server.replies = {transmission::test::TestOrderService::Reply::Silent};
    FileTransferPage page(store, prompter);
    page.setTranslator(&english);
    page.enter();
    choose(page);

    QString label, cancelCaption;
    bool buttonOff = false;
    QTimer cancel;
    // Each tick does nothing until the one upload request has arrived and the progress dialog is
    // visible; then it records the label and button state and clicks the dialog's cancel button.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        QProgressDialog* progress = page.uploadProgress();
        if (server.requests.size() != 1 || !progress || !progress->isVisible()) return;
        label = progress->labelText();
        buttonOff = !page.uploadButton()->isEnabled();
        if (auto* b = progress->findChild<QPushButton*>(); b && b->isVisible()) {
            cancelCaption = b->text();
            b->click();
        }
    });
    // Polling every 20 ms, stopped once click returns so it cannot fire into the later checks.
    cancel.start(20);
    page.uploadButton()->click();
    cancel.stop();

    EXPECT_EQ(label, QStringLiteral("The file is being transmitted ..."));
    EXPECT_EQ(cancelCaption, QStringLiteral("Cancel"));
    EXPECT_TRUE(buttonOff);
    // Cancel ends the upload before any SendMail.
    ASSERT_EQ(server.requests.size(), 1);  // the message is never announced
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_t_err_FileUpload"});
    EXPECT_EQ(prompter.shown[0].text.rfind("Der FileUpload war nicht erfolgreich!\n\rDie Übertragung an ", 0), 0u)
        << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("wurde abgebrochen."), std::string::npos) << prompter.shown[0].text;
    // shownText renders the recorded message through the English translator, so the cancel message
    // must have a translation as well.
    const std::string inEnglish = fitting::shownText(prompter.shown[0], &english);
    EXPECT_EQ(inEnglish.rfind("The file upload was not successful!\n\rThe transmission to ", 0), 0u) << inEnglish;
    EXPECT_NE(inEnglish.find("was cancelled."), std::string::npos) << inEnglish;
    // The progress dialog is taken down once the wait ends.
    EXPECT_EQ(page.uploadProgress(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page.uploadButton()->isEnabled());
    EXPECT_EQ(page.chosenFile(), file);
}

class FileTransferShortTimeout : public FileTransfer {
protected:
    // The base settings are written first, so this TIMEOUT of 1 replaces its 10.
    void adjustIni(platform::IniFile& ini) override {
        FileTransfer::adjustIni(ini);
        ini.writeString("ORDERSERVICE", "TIMEOUT", "1");
    }
};

// Nobody cancels: the configured time-out ends the wait and says so.
TEST_F(FileTransferShortTimeout, AnUnansweredUploadEndsAtTheTimeout) {
    setCustomerNumber(QStringLiteral("4711"));
    server.replies = {transmission::test::TestOrderService::Reply::Silent};
    FileTransferPage page(store, prompter);
    page.enter();
    choose(page);
    QString label;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // The label is recorded only while the progress dialog exists; with no translator set it
        // is the German text.
        if (page.uploadProgress()) label = page.uploadProgress()->labelText();
    });
    look.start(20);
    page.uploadButton()->click();
    look.stop();

    EXPECT_EQ(label, QStringLiteral("Die Datei wird übertragen ..."));
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_t_err_FileUpload"});
    // The timeout message names the configured value, here 1 second.
    EXPECT_NE(prompter.shown[0].text.find("antwortet nicht innerhalb von 1 Sekunden."), std::string::npos)
        << prompter.shown[0].text;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page.uploadButton()->isEnabled());
}

}  // namespace
}  // namespace orva::ui
