// The whole send run and the file transfer against a real local order
// service, with every kind of answer it can give.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "test_order_service.h"
#include "orders/send_journal.h"
#include "transmission/order_service.h"
#include "transmission/send_run.h"
#include "transmission_fixture.h"

namespace orva::transmission::test {
namespace {

using Reply = TestOrderService::Reply;

ServiceSettings settingsFor(const QString& host, int timeout = 10) {
    const std::string text = "[ORDERSERVICE]\nHOST=" + host.toStdString() + "\nTIMEOUT=" + std::to_string(timeout) + "\n";
    return serviceSettings(platform::IniFile::fromText(text));
}

// A port nobody listens on.
QString deadHost() {
    // Listening on port 0 lets the system pick a free local port. Closing the probe straight away
    // leaves an address that nothing listens on, so a send to it fails to connect.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Each test gets a fresh test server, XML writer, scripted prompter and scripted lot answers.
// prompter.shown collects every message in the order it was shown, and the tests read the id, text
// and icon of those messages.
class OrderServiceTest : public TransmissionTest {
protected:
    void SetUp() override {
        TransmissionTest::SetUp();
        // After the application: its sockets need the event dispatcher.
        server = std::make_unique<TestOrderService>();
    }
    // A new OrderService is built for every run so the given settings take effect. The upload step
    // is a lambda that captures the service by reference, which is valid because sendMarkedOrders
    // finishes before this function returns.
    SendResult sendRun(const ServiceSettings& settings) {
        OrderService service(*db_, settings, prompter);
        const QString file = QDir(exportFolder()).filePath(QStringLiteral("B2026-12-13-10-00-00.XML"));
        // The fixed version, file name and date keep the written file predictable; the
        // accepted-send test checks only that generationDate starts with the year 2026.
        SendRunContext c{*db_, prompter, lots, QStringLiteral("1.0.0.0"), file, QDate(2026, 12, 13),
                         [&](const QString& f) { return service.sendOrder(f); }, {}};
        return sendMarkedOrders(xml, c);
    }
    // An order counts as open while Aktiv is set, orderItemStatus is not set and Bestellmedium is
    // empty. An accepted send sets Bestellmedium to EMail, and that alone ends the open state.
    bool isOpen(qint64 id) {
        const auto r = row(id);
        return r.flag(QStringLiteral("Aktiv")) && !r.flag(QStringLiteral("orderItemStatus")) &&
               r.text(QStringLiteral("Bestellmedium")).isEmpty();
    }

    std::unique_ptr<TestOrderService> server;
    TXMLOrder xml;
    fitting::ScriptedPrompter prompter;
    ScriptedLotQuestion lots;
};

// One accepted send should produce exactly one SOAP request with the order service's action,
// namespace and client fields. Its attachment must equal the file on disk byte for byte, and the
// order must be marked as sent.
TEST_P(OrderServiceTest, AcceptedOrderFileArrivesWithTheSoapCallAndMarksTheOrders) {
    ASSERT_TRUE(server->listening());
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"R0", "7.80"}, {"ReferenceName", "A&B"}});
    const SendResult result = sendRun(settingsFor(server->host()));
    // When the outcome is wrong, the last shown message is printed so the failure shows its
    // reason.
    ASSERT_EQ(result.outcome, SendOutcome::Sent) << (prompter.shown.empty() ? std::string() : prompter.shown.back().text);

    ASSERT_EQ(server->requests.size(), 1);
    const auto& r = server->requests[0];
    // An empty problem means the test server found nothing malformed in the request.
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.path, kOrderServicePath);
    EXPECT_EQ(r.soapAction, "\"urn:TalenEOrderIntf-ITalenEOrder#UploadFile\"");
    EXPECT_EQ(r.ns, "urn:TalenEOrderIntf-ITalenEOrder");
    EXPECT_EQ(r.operation, "UploadFile");
    EXPECT_EQ(r.parameters.value("aMailAdress"), "info@huber.example");
    EXPECT_EQ(r.parameters.value("AClientID"), "4711");
    EXPECT_EQ(r.parameters.value("AClientName"), "Optik <Huber> & Söhne");
    QFile written(result.fileName);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.attachments.value("afile"), written.readAll());
    // The reference A&B must reach the file escaped as A&amp;B, which shows the attribute was
    // XML-escaped and not written raw.
    EXPECT_TRUE(r.attachments.value("afile").contains("referenceName=\"A&amp;B\""));

    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, "_t_inf_SendCorrect");
    // The sent order is marked with the medium EMail and gets a generation date.
    EXPECT_EQ(row(a).text("Bestellmedium"), "EMail");
    EXPECT_EQ(row(a).text("generationDate").left(4), "2026");
}

// Each case pairs a kind of failure with the message id and text fragment it should show. The
// false answer expects an empty id, so only its text is checked.
TEST_P(OrderServiceTest, EveryFailedSendLeavesTheOrdersOpenWithItsMessage) {
    struct Case {
        const char* what;
        std::optional<Reply> reply;  // nullopt: no server at all
        const char* id;
        const char* text;
    } cases[] = {
        {"false answer", Reply::False, "", "ERROR Fehler bei der Übertragung"},
        {"SOAP fault", Reply::Fault, "_ERR_ServiceFault", "Kunde unbekannt"},
        {"HTTP error", Reply::HttpError, "_ERR_ServiceHttp", "HTTP-Status 404"},
        {"no server", std::nullopt, "_ERR_ServiceConnection", "Keine Verbindung zu http://127.0.0.1:"},
    };
    // One order serves every case; since each failure must leave it open, the next case sends it
    // again.
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"R0", "7.80"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        // In the no-server case the replies are left alone, because the dead host is never
        // reached.
        if (c.reply) server->replies = {*c.reply};
        const SendResult result = sendRun(settingsFor(c.reply ? server->host() : deadHost()));
        EXPECT_EQ(result.outcome, SendOutcome::UploadFailed);
        EXPECT_FALSE(result.showDoneOrders());
        EXPECT_TRUE(isOpen(a));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].id, c.id);
        // Only a fragment is matched because the no-server text carries a port that changes on
        // every run.
        EXPECT_NE(prompter.shown[0].text.find(c.text), std::string::npos) << prompter.shown[0].text;
        EXPECT_EQ(prompter.shown[0].icon, fitting::MessageIcon::error);
    }
}

// No answer in time, or one that cannot be read: the maker may have the
// order, so it stays open and shows as transmitted but not confirmed.
TEST_P(OrderServiceTest, AnUploadWithoutAReadableAnswerMayHaveArrived) {
    // Silent and Broken replies must give the outcome Unconfirmed and not UploadFailed. The run
    // uses a one-second timeout so the Silent case ends quickly.
    const struct {
        Reply reply;
        const char* id;
    } cases[] = {{Reply::Silent, "_ERR_ServiceTimeout"}, {Reply::Broken, "_ERR_ServiceAnswer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Switching off all earlier orders makes each pass send only its new order. The journal
        // still holds the earlier entry, so the check below looks at the last one.
        ASSERT_TRUE(db_->exec("UPDATE OrderItems SET Aktiv = FALSE"));
        const qint64 a = addOrder({{"CLTYPE", "ORBEX"}});
        prompter.shown.clear();
        server->replies = {c.reply};
        EXPECT_EQ(sendRun(settingsFor(server->host(), 1)).outcome, SendOutcome::Unconfirmed);
        // The run shows two messages in order: first the specific error, then the notice that the
        // send is unconfirmed.
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_EQ(prompter.shown[0].id, c.id);
        EXPECT_EQ(prompter.shown[1].id, "_t_inf_SendUnconfirmed");
        EXPECT_TRUE(isOpen(a));
        // The send journal must list this pass's order as unconfirmed, even though the order
        // itself stays open.
        const auto pending = orders::SendJournal(*db_).unconfirmed().value();
        ASSERT_FALSE(pending.isEmpty());
        EXPECT_EQ(pending.back().orderId, a);
    }
}

TEST_P(OrderServiceTest, WithoutACustomerNumberNothingIsSent) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}});
    // Both a set number and an empty one must stop the run with the master-data message before any
    // request leaves. Either failure outcome is accepted.
    for (const char* number : {"123400", ""}) {
        SCOPED_TRACE(number);
        setPractice(number);
        prompter.shown.clear();
        const SendOutcome outcome = sendRun(settingsFor(server->host())).outcome;
        EXPECT_TRUE(outcome == SendOutcome::UploadFailed || outcome == SendOutcome::FileFailed);
        EXPECT_TRUE(server->requests.isEmpty());
        EXPECT_TRUE(isOpen(a));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].id, "_t_inf_MasterData");

        // The file transfer refuses as well. openFileTransfer offers no file choice, and
        // uploadFile returns Refused for an existing file without contacting the server.
        OrderService service(*db_, settingsFor(server->host()), prompter);
        EXPECT_FALSE(service.openFileTransfer().canChooseFile);
        EXPECT_EQ(prompter.shown.back().id, " _t_err_noCostumerIDFound");
        EXPECT_EQ(service.uploadFile(QString::fromUtf8(ORVA_SOURCE_DIR "/data/ORVA.INI"), kInitialFileMessage), FileUploadOutcome::Refused);
        EXPECT_TRUE(server->requests.isEmpty());
    }
}

// A file transfer takes two calls. The upload answers with a reference text, then SendMail
// announces the file with that reference as AUrl; the replies are used in order, one per request.
TEST_P(OrderServiceTest, FileTransferUploadsThenAnnouncesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Topo Meier.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed explicitly so the bytes after the embedded NUL are written too.
    f.write(QByteArray("%PDF\0\x01\x02 binary", 15));
    f.close();

    OrderService service(*db_, settingsFor(server->host()), prompter);
    const auto start = service.openFileTransfer();
    EXPECT_TRUE(start.canChooseFile);
    EXPECT_EQ(start.customerNumber, "4711");

    server->replies = {Reply::Text, Reply::True};
    server->texts = {QStringLiteral("store/42")};
    EXPECT_EQ(service.uploadFile(path, kInitialFileMessage), FileUploadOutcome::Sent);
    ASSERT_EQ(server->requests.size(), 2);
    const auto& upload = server->requests[0];
    EXPECT_EQ(upload.problem, "");
    EXPECT_EQ(upload.path, kFileServicePath);
    EXPECT_EQ(upload.soapAction, "\"urn:MyWebServiceIntf-IMyWebService#UploadFile\"");
    EXPECT_EQ(upload.parameters.value("afilename"), "Topo Meier.pdf");
    EXPECT_EQ(upload.attachments.value("afile"), QByteArray("%PDF\0\x01\x02 binary", 15));
    const auto& mail = server->requests[1];
    EXPECT_EQ(mail.soapAction, "\"urn:MyWebServiceIntf-IMyWebService#SendMail\"");
    EXPECT_EQ(mail.operation, "SendMail");
    EXPECT_EQ(mail.parameters.value("AName"), "info@huber.example");
    // In the announcement, the customer number and name are joined with " - ".
    EXPECT_EQ(mail.parameters.value("AClientID"), "4711 - Optik <Huber> & Söhne");
    EXPECT_EQ(mail.parameters.value("AMessage"), kInitialFileMessage);
    EXPECT_EQ(mail.parameters.value("AUrl"), "store/42");
    EXPECT_EQ(prompter.shown.back().text, "Erfolgreicher FileUpload!");

    // No reference: the upload ends without the announcement and without a word.
    server->requests.clear();
    // An empty reference ends the transfer after the upload, with no SendMail request and no
    // message.
    prompter.shown.clear();
    server->replies = {Reply::Text};
    server->texts = {QString()};
    EXPECT_EQ(service.uploadFile(path, "x"), FileUploadOutcome::EndedSilently);
    EXPECT_EQ(server->requests.size(), 1);
    EXPECT_TRUE(prompter.shown.empty());

    // A fault or a file that cannot be read says the upload failed.
    server->replies = {Reply::Fault};
    // A SOAP fault gives Failed, and the service's own fault text is appended to the failure
    // message.
    EXPECT_EQ(service.uploadFile(path, "x"), FileUploadOutcome::Failed);
    EXPECT_EQ(prompter.shown.back().text, "Der FileUpload war nicht erfolgreich!\n\rDer Dienst meldet einen Fehler: Kunde unbekannt");
    // A file that does not exist also gives Failed.
    EXPECT_EQ(service.uploadFile(dir.filePath("fehlt.txt"), "x"), FileUploadOutcome::Failed);

    // An English desk reads the outcome and its reason in English; the
    // service's own words stay as they came.
    localisation::Translator english;
    // The English translation is loaded from the data folder. shownText renders the stored message
    // in that language, while .text stays in the default language.
    english.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
    english.setCurrent(english.FileLoad("English"));
    server->replies = {Reply::Fault};
    service.uploadFile(path, "x");
    EXPECT_EQ(fitting::shownText(prompter.shown.back(), &english),
              "The file upload was not successful!\n\rThe service reports an error: Kunde unbekannt");
    server->replies = {Reply::Text, Reply::True};
    server->texts = {QStringLiteral("store/43")};
    service.uploadFile(path, "x");
    EXPECT_EQ(prompter.shown.back().text, "Erfolgreicher FileUpload!");
    EXPECT_EQ(fitting::shownText(prompter.shown.back(), &english), "File upload successful!");
}

// TEST_P cases run only once the suite is instantiated, which is done here through the project
// macro.
ORVA_TRANSMISSION_SUITE(OrderServiceTest);

// Texts reach the maker as they were given: a CR stays a CR (a raw one would
// arrive as LF), and a character XML cannot carry stops the call with the
// parameter named instead of vanishing.
TEST(SoapEnvelope, TextsArriveUnchangedOrAreRefused) {
    // The call has an empty parameter list, which the lines below replace for each check.
    SoapCall call{QStringLiteral("urn:orva"), QStringLiteral("urn:orva#Send"), QStringLiteral("Send"), {}};
    // The text mixes CRLF, a lone CR, markup characters and a non-ASCII letter; reading the
    // envelope back must return exactly these characters.
    call.parameters = {{QStringLiteral("remark"), QStringLiteral("a\r\nb\rc <&> \u00FC"), {}}};
    QString error;
    const QByteArray envelope = soapEnvelope(call, {}, &error);
    ASSERT_FALSE(envelope.isEmpty()) << error.toStdString();
    QXmlStreamReader reader(envelope);
    QString read;
    // The loop reads up to the first remark element and takes its text; any parse error is
    // reported afterwards.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("remark")) {
            read = reader.readElementText();
            break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(read, QStringLiteral("a\r\nb\rc <&> \u00FC"));

    // A control character and a lone high surrogate cannot appear in XML. For each, the envelope
    // must come back empty and the error must name the parameter.
    for (const QString& bad : {QStringLiteral("M\u0001ller"), QStringLiteral("M") + QChar(0xD800) + QStringLiteral("x")}) {
        call.parameters = {{QStringLiteral("commission"), bad, {}}};
        error.clear();
        EXPECT_TRUE(soapEnvelope(call, {}, &error).isEmpty());
        EXPECT_TRUE(error.contains(QLatin1String("commission"))) << error.toStdString();
    }
}

TEST(ServiceSettings, HostsAndPathsFromTheConfiguration) {
    // A host with a trailing slash still gives URLs with a single slash before cgi-bin, and
    // TIMEOUT=0 gives 60 seconds.
    const auto s = serviceSettings(platform::IniFile::fromText("[ORDERSERVICE]\nHOST=https://eorder.example.com/\nTIMEOUT=0\n"));
    EXPECT_EQ(s.orderService.toString(), "https://eorder.example.com/cgi-bin/eorderserver.exe/soap/ITalenEOrder");
    EXPECT_EQ(s.fileService.toString(), "https://eorder.example.com/cgi-bin/webservice.exe/soap/IMyWebService");
    EXPECT_EQ(s.timeoutSeconds, 60);
    // An empty host, a non-HTTP scheme, a missing scheme and a scheme without a host each leave
    // the order service URL empty.
    for (const char* bad : {"", "ftp://x", "eorder.example.com", "http://"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(serviceSettings(platform::IniFile::fromText(std::string("[ORDERSERVICE]\nHOST=") + bad)).orderService.isEmpty());
    }
}

}  // namespace
}  // namespace orva::transmission::test
