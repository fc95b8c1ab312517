// The orva command line's order path on an installation folder: send to a
// local order service, the fax form as PDF, the ERP file and a file upload.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <random>

#include "orders/order_configuration.h"
#include "orders/send_journal.h"
#include "platform/ini_file.h"
#include "test_order_service.h"
#include "transmission_fixture.h"

namespace orva::transmission::test {
namespace {

class OrvaSendCliTest : public TransmissionTest {
protected:
    void SetUp() override {
        TransmissionTest::SetUp();
        if (IsSkipped()) return;
        server = std::make_unique<TestOrderService>();
        const std::filesystem::path iniPath = store_->dataDir().toStdString() + "/ORVA.INI";
        auto ini = platform::IniFile::load(iniPath);
        ASSERT_TRUE(ini);
        ini->writeString("ORDERSERVICE", "HOST", server->host().toStdString());
        if (GetParam() == Engine::Postgres) {
            const orders::DatabaseSettings& s = store_->settings();
            ini->writeBool("PARAMETER", "NetWorkDB", true);
            ini->writeString("NETWORKDB", "HOST", s.host.toStdString());
            ini->writeInteger("NETWORKDB", "PORT", s.port);
            ini->writeString("NETWORKDB", "NAME", s.databaseName.toStdString());
            ini->writeString("NETWORKDB", "USER", s.user.toStdString());
        }
        ASSERT_TRUE(ini->save(iniPath));
        // The program adds every configured order column at its start; this
        // desk does the same first, so neither finds the table changed under it.
        db_.reset();
        db_ = store_->openDesk(orders::templateColumns(*ini));
    }

    // Runs orva while this process's event loop serves the order service.
    int orva(const QStringList& args) {
        QProcess p;
        QEventLoop loop;
        // QProcess::finished quits this local loop. A blocking waitForFinished would stop this
        // process from answering, and the child's requests to the in-process TestOrderService
        // would then go unanswered.
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        p.start(QStringLiteral(ORVA_BIN_DIR "/orva"), QStringList{"--program-dir", store_->dataDir()} + args);
        // If the binary has not started within 10 s, the result is -1, the same value a crash
        // gives, so a test expecting 0, 1 or 2 fails either way.
        if (!p.waitForStarted(10000)) return -1;
        // If the child has already ended by this point, no later finished signal will quit the
        // loop, so exec is entered only while it still runs.
        if (p.state() != QProcess::NotRunning) loop.exec();
        // out and err are overwritten on every call, so the checks that follow a call see only
        // that run's output.
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
        // A crash or a kill yields -1 rather than whatever exitCode() happens to hold.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // The service is created in SetUp, one per test. Tests queue replies and texts on it and read
    // back the requests it recorded.
    std::unique_ptr<TestOrderService> server;
    QString out, err;
};

// The steps share one installation and run in order. The send finds order a still open only
// because the export left it open, and the reprint needs the orders that send marked as sent.
TEST_P(OrvaSendCliTest, SendPrintExportAndUpload) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"R0", "7.80"}, {"ReferenceName", "Meier"}});
    const qint64 tarlo = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Kurz"}});

    // The ERP file takes the marked open orders and leaves them open.
    ASSERT_EQ(orva({"export"}), 0) << err.toStdString();
    QFile erp(QDir(store_->dataDir()).filePath("ERP.TOC"));
    ASSERT_TRUE(erp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(erp.readAll().contains("KOMMISSION: Meier\r\n"));

    // A TARLO order without an answer cancels the send; nothing goes out.
    EXPECT_EQ(orva({"send"}), 1);
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_TRUE(err.contains("--tarlo")) << err.toStdString();

    // One True reply is queued for the single upload request this send makes.
    server->replies = {TestOrderService::Reply::True};
    // The answer "test:L12" sets the article suffix and the lot. The suffix shows as "TARLO
    // PT-Test" in the uploaded file, and L12 lands in NOTICE.
    ASSERT_EQ(orva({"send", "--tarlo", "test:L12"}), 0) << err.toStdString() << out.toStdString();
    ASSERT_EQ(server->requests.size(), 1);
    EXPECT_EQ(server->requests[0].problem, "");
    EXPECT_TRUE(server->requests[0].attachments.value("afile").contains("articleName=\"TARLO PT-Test\""));
    EXPECT_TRUE(out.contains("Ihre Bestellung wurde erfolgreich übertragen!"));
    EXPECT_EQ(row(tarlo).text("NOTICE"), "L12");
    // Order a went out in the same run as the TARLO order. Bestellmedium "EMail" is how a sent
    // order is recognised.
    EXPECT_EQ(row(a).text("Bestellmedium"), "EMail");

    // The sent orders print again as a PDF when marked.
    ASSERT_TRUE(orders::OrderList(*db_).toggleMark(a));
    const QString pdf = QDir(store_->dataDir()).filePath("nochmal.pdf");
    ASSERT_EQ(orva({"print", "--done", "--pdf", pdf}), 0) << err.toStdString();
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    // Only the five header bytes are compared, not the page content.
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");

    // Nothing marked: the fax print says so and fails.
    EXPECT_EQ(orva({"print", "--pdf", pdf + "2"}), 1);
    EXPECT_TRUE(out.contains("Sie haben keine Bestellung ausgewählt!")) << out.toStdString();
    // The same command without --pdf exits 2, a code distinct from the nothing-marked failure
    // above.
    EXPECT_EQ(orva({"print"}), 2);

    // Without the default print format no form goes out: an error, nothing
    // marked as faxed, and a failing exit.
    const qint64 unprinted = addOrder({{"CLTYPE", "KOVA"}, {"R0", "7,85"}, {"ReferenceName", "Lang"}});
    // The DEF* row is removed from each of the five language tables, so no language can fall back
    // on a default format.
    for (const char* language : {"DEU", "ENG", "ITA", "ESN", "PLK"})
        ASSERT_TRUE(db_->exec(QStringLiteral("DELETE FROM PRINTFORMAT%1 WHERE cltyp = 'DEF*'").arg(QLatin1String(language))).ok);
    // Exit 1, and no PDF file is created at all.
    EXPECT_EQ(orva({"print", "--pdf", pdf + "3"}), 1);
    EXPECT_FALSE(QFile::exists(pdf + "3"));
    EXPECT_TRUE(row(unprinted).text("Bestellmedium").isEmpty());
    EXPECT_FALSE(row(unprinted).flag("orderItemStatus"));
    // The message may go to either stream, so both are searched.
    EXPECT_TRUE(out.contains("Keine Default-Formatstrings") || err.contains("Keine Default-Formatstrings"))
        << out.toStdString() << err.toStdString();

    // The upload takes two requests: the first gets the Text reply "ref-1", the second the True
    // reply. Together with the earlier send at index 0, that makes three requests.
    server->replies = {TestOrderService::Reply::Text, TestOrderService::Reply::True};
    server->texts = {QStringLiteral("ref-1")};
    ASSERT_EQ(orva({"upload", pdf, "--message", "Bitte ansehen"}), 0) << err.toStdString();
    ASSERT_EQ(server->requests.size(), 3);
    // The second upload request carries both the user's message and the reference the first reply
    // returned.
    EXPECT_EQ(server->requests[2].parameters.value("AMessage"), "Bitte ansehen");
    EXPECT_EQ(server->requests[2].parameters.value("AUrl"), "ref-1");
}

// The order file and ERP.TOC go out in the maker's code page, Windows-1252:
// "München" with its umlaut as one byte, "€" as 0x80; an order with a
// character the code page lacks is refused with its field, and nothing is
// written or sent.
TEST_P(OrvaSendCliTest, TheMakersFilesAreWindows1252) {
    // a's commission holds ü and €, both present in Windows-1252. b's holds Ł, which the code page
    // lacks.
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"R0", "7.80"}, {"ReferenceName", "Müller €"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Łukasz"}, {"EYESIDE", "L"}});
    const QString erpFile = QDir(store_->dataDir()).filePath("ERP.TOC");

    // Both commands must refuse. The message must name order b with a trailing space, the
    // character in quotes, and the code page.
    for (const char* command : {"export", "send"}) {
        EXPECT_EQ(orva({command}), 1) << command;
        for (const QString& named : {QStringLiteral("Bestellung %1 ").arg(b), QStringLiteral("\"Ł\""), QStringLiteral("Windows-1252")})
            EXPECT_TRUE(err.contains(named)) << command << ": " << err.toStdString();
    }
    // The message also names the field, in the XML attribute's spelling.
    EXPECT_TRUE(err.contains("referenceName")) << err.toStdString();
    // Nothing is written or changed: no ERP.TOC, an empty export folder, no request, and both
    // orders still active and unsent.
    EXPECT_FALSE(QFile::exists(erpFile));
    EXPECT_TRUE(QDir(exportFolder()).isEmpty());
    EXPECT_TRUE(server->requests.isEmpty());
    for (qint64 id : {a, b}) EXPECT_TRUE(row(id).flag("Aktiv") && row(id).text("Bestellmedium").isEmpty());

    // Toggling b's mark leaves only a marked, so export and send now succeed.
    ASSERT_TRUE(orders::OrderList(*db_).toggleMark(b));
    ASSERT_EQ(orva({"export"}), 0) << err.toStdString();
    QFile erp(erpFile);
    ASSERT_TRUE(erp.open(QIODevice::ReadOnly));
    // The file is compared as raw bytes, so a UTF-8 encoding of the umlaut or of € would not
    // match.
    EXPECT_TRUE(erp.readAll().contains("KOMMISSION: M\xFCller \x80\r\n"));

    server->replies = {TestOrderService::Reply::True};
    ASSERT_EQ(orva({"send"}), 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();  // nothing of Qt's own on the terminal
    ASSERT_EQ(server->requests.size(), 1);
    const QByteArray sent = server->requests[0].attachments.value("afile");
    // The XML declaration must name the code page the bytes are in.
    EXPECT_TRUE(sent.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")) << sent.left(60).toStdString();
    EXPECT_TRUE(sent.contains("city=\"M\xFCnchen\""));
    EXPECT_TRUE(sent.contains("referenceName=\"M\xFCller \x80\""));
    // A UTF-8 encoded ü would begin with byte 0xC3; its absence shows that no UTF-8 text slipped
    // into the file.
    EXPECT_FALSE(sent.contains("\xC3"));
    // Decoded through xmlFileText, the bytes give back the original Unicode commission.
    EXPECT_TRUE(xmlFileText(sent).contains("referenceName=\"Müller €\""));
    // The attachment is the file as it lies in the export folder, byte for byte.
    const QStringList files = QDir(exportFolder()).entryList({"B*.XML"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile onDisk(QDir(exportFolder()).filePath(files[0]));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), sent);
    EXPECT_EQ(row(a).text("Bestellmedium"), "EMail");
    // b was unmarked before the send, so it was not sent.
    EXPECT_TRUE(row(b).text("Bestellmedium").isEmpty());
}

// Every case must fail with its expected code and name its cause, before any answer touches the
// TARLO order. An applied "start:L1", for instance, would change CLTYPE and NOTICE.
TEST_P(OrvaSendCliTest, ArgumentsNamingSomethingMissingFailBeforeAnyChange) {
    const qint64 tarlo = addOrder({{"CLTYPE", "TARLO PT"}, {"ReferenceName", "Kurz"}, {"NOTICE", "alt"}});
    const QString missing = QDir(store_->dataDir()).filePath("gibt-es-nicht.pdf");
    struct Case {
        QStringList args;
        int code;
        QString named;  // the cause the message must name
    };
    // Exit code 2 is for a malformed --tarlo answer; 1 is for a printer, folder or file that does
    // not exist. The folder case expects the missing folder, not the file, in the message.
    const QList<Case> cases{
        {{"send", "--tarlo", "test"}, 2, "--tarlo test"},  // a test lens needs its lot number
        {{"send", "--tarlo", "start:L1", "--tarlo", "bogus"}, 2, "bogus"},
        {{"print", "--printer", "kein-solcher-drucker", "--tarlo", "start:L1"}, 1, "kein-solcher-drucker"},
        {{"print", "--pdf", store_->dataDir() + "/kein/ordner/f.pdf", "--tarlo", "start:L1"}, 1, store_->dataDir() + "/kein/ordner"},
        {{"upload", missing}, 1, missing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orva(c.args), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.named)) << c.args.join(' ').toStdString() << ": " << err.toStdString();
        // The row is read again after every case, so a case that applied its answer before failing
        // is caught at once.
        const orders::TableRow r = row(tarlo);
        EXPECT_EQ(r.text("CLTYPE"), "TARLO PT") << c.args.join(' ').toStdString();
        EXPECT_EQ(r.text("NOTICE"), "alt") << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.flag("Aktiv"));
    }
    // None of the cases may reach the service.
    EXPECT_TRUE(server->requests.isEmpty());

    // Without a service address nothing is prepared or sent.
    const std::filesystem::path iniPath = store_->dataDir().toStdString() + "/ORVA.INI";
    auto ini = platform::IniFile::load(iniPath);
    // An empty HOST counts as no service address.
    ini->writeString("ORDERSERVICE", "HOST", "");
    ASSERT_TRUE(ini->save(iniPath));
    // Exit 1, with the INI section and key named. CLTYPE unchanged shows the answer "start:L1" was
    // not applied.
    EXPECT_EQ(orva({"send", "--tarlo", "start:L1"}), 1);
    EXPECT_TRUE(err.contains("[ORDERSERVICE] HOST")) << err.toStdString();
    EXPECT_EQ(row(tarlo).text("CLTYPE"), "TARLO PT");
    EXPECT_TRUE(QDir(exportFolder()).isEmpty());
}

TEST_P(OrvaSendCliTest, UploadFailuresGiveTheirReason) {
    const QString file = QDir(store_->dataDir()).filePath("ORVA.INI");
    // With HttpError queued, the upload fails and stdout must carry both the failure text and 404.
    server->replies = {TestOrderService::Reply::HttpError};
    EXPECT_EQ(orva({"upload", file}), 1);
    EXPECT_TRUE(out.contains("Der FileUpload war nicht erfolgreich!")) << out.toStdString();
    EXPECT_TRUE(out.contains("404")) << out.toStdString();

    // The window says nothing when the service stores nothing; a script is told.
    server->replies = {TestOrderService::Reply::Text};
    // A Text reply with an empty string: the run exits 1, and only stderr gives the reason.
    server->texts = {QString()};
    EXPECT_EQ(orva({"upload", file}), 1);
    EXPECT_TRUE(err.contains("leere Antwort")) << err.toStdString();
}

// Orders whose file reached the service, by commission.
QSet<QString> receivedCommissions(const TestOrderService& server) {
    QSet<QString> out;
    // The regex is static, so it is built once. [^"]* stops at the attribute's closing quote.
    static const QRegularExpression re(QStringLiteral("referenceName=\"([^\"]*)\""));
    for (const auto& request : server.requests)
        for (auto it = re.globalMatch(xmlFileText(request.attachments.value("afile"))); it.hasNext();) {
            const QString commission = it.next().captured(1);
            EXPECT_FALSE(out.contains(commission)) << "uploaded twice: " << commission.toStdString();
            out << commission;
        }
    return out;
}

// Two processes with different ORVA_DESK values send the same six marked orders at once. Exactly
// one may succeed, and each order must arrive exactly once.
TEST_P(OrvaSendCliTest, TwoDesksSendingAtOnceUploadEachOrderOnce) {
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i) ids << addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", QString("K%1").arg(i)}});
    // The 1500 ms delay keeps the first desk's upload open while the second starts.
    server->delayMs = 1500;  // the service is still answering the first desk
    QList<QProcess*> desks;
    QEventLoop loop;
    int running = 0;
    for (const char* desk : {"Platz A", "Platz B"}) {
        // The processes are heap-allocated and deleted after their output has been read.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVA_DESK", desk);
        p->setProcessEnvironment(env);
        // running is captured by reference. The loop quits only when both processes have finished.
        QObject::connect(p, &QProcess::finished, &loop, [&] {
            if (--running == 0) loop.quit();
        });
        desks << p;
        ++running;
    }
    // Both are started back to back after all connections exist, so no finished signal is missed.
    for (QProcess* p : desks) p->start(QStringLiteral(ORVA_BIN_DIR "/orva"), {"--program-dir", store_->dataDir(), "send"});
    loop.exec();

    QStringList outs;
    int succeeded = 0;
    for (QProcess* p : desks) {
        outs << QString::fromUtf8(p->readAllStandardOutput()) + QString::fromUtf8(p->readAllStandardError());
        if (p->exitCode() == 0) ++succeeded;
        delete p;
    }
    // The joined outputs of both desks are printed if the count is not exactly one.
    EXPECT_EQ(succeeded, 1) << outs.join("\n---\n").toStdString();
    // Six distinct commissions, and receivedCommissions has already failed on any duplicate.
    EXPECT_EQ(receivedCommissions(*server).size(), 6);
    // The other desk is told which orders another desk is sending.
    const QString told = outs[0].contains("anderen Arbeitsplatz") ? outs[0] : outs[1];
    EXPECT_TRUE(told.contains("Diese Bestellungen werden gerade an einem anderen Arbeitsplatz gesendet: ")) << told.toStdString();
    for (qint64 id : ids) {
        // Every order ID appears, each followed by " (Platz " and the desk holding it.
        EXPECT_TRUE(told.contains(QString::number(id) + " (Platz ")) << told.toStdString();
        EXPECT_EQ(row(id).text("Bestellmedium"), "EMail");
    }
}

// Kills send runs at random moments over eight rounds. After each round, the marks must agree with
// what reached the service and with the send journal.
TEST_P(OrvaSendCliTest, KilledSendRunsLoseNoOrderAndMarkNothingThatWasNotUploaded) {
    constexpr int kOrders = 10;
    QMap<QString, qint64> byCommission;
    for (int i = 0; i < kOrders; ++i) {
        const QString commission = QString("K%1").arg(i);
        byCommission.insert(commission, addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", commission}}));
    }
    // A fixed seed makes the delays and kill times repeat from run to run.
    std::mt19937 random(1717);
    // Rules checked per order: never marked as sent without an upload, and an upload left unmarked
    // must appear among the journal's unconfirmed entries. The row count must also stay at
    // kOrders.
    const auto check = [&](int round) {
        auto rows = db_->select("SELECT * FROM OrderItems");
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), kOrders) << "round " << round;
        const QSet<QString> received = receivedCommissions(*server);
        QSet<qint64> unconfirmed;
        const auto entries = orders::SendJournal(*db_).unconfirmed().value();
        for (const auto& e : entries) unconfirmed << e.orderId;
        for (const orders::TableRow& r : *rows) {
            const QString commission = r.text("ReferenceName");
            const bool marked = r.text("Bestellmedium") == "EMail";
            if (marked) {
                EXPECT_TRUE(received.contains(commission)) << "round " << round << ": marked without upload: " << commission.toStdString();
            }
            if (received.contains(commission) && !marked) {
                EXPECT_TRUE(unconfirmed.contains(r.id())) << "round " << round << ": uploaded, unmarked, not shown: " << commission.toStdString();
            }
        }
    };
    for (int round = 0; round < 8; ++round) {
        // Every unsent order is made active again, so each round has something to send while sent
        // orders stay untouched.
        ASSERT_TRUE(db_->exec("UPDATE OrderItems SET Aktiv = TRUE WHERE orderItemStatus = FALSE"));
        // Delays of 0–300 ms and kill times of 30–900 ms let the kill land before, during or after
        // an upload.
        server->delayMs = std::uniform_int_distribution<int>(0, 300)(random);
        QProcess p;
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        // The timer's context is p, so the kill cannot fire after p is destroyed at the end of the
        // round.
        QTimer::singleShot(std::uniform_int_distribution<int>(30, 900)(random), &p, [&p] { p.kill(); });
        p.start(QStringLiteral(ORVA_BIN_DIR "/orva"), {"--program-dir", store_->dataDir(), "send"});
        ASSERT_TRUE(p.waitForStarted(10000));
        if (p.state() != QProcess::NotRunning) loop.exec();
        check(round);
    }

    // What may be at the maker goes out again only when asked for by ID.
    const auto pending = orders::SendJournal(*db_).unconfirmed().value();
    ASSERT_EQ(orva({"orders", "list"}), 0) << err.toStdString();
    const QStringList lines = out.split('\n');
    for (const auto& e : pending) {
        // A pending order's line begins with its ID and a tab. The line must exist and show the
        // not-confirmed status.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(QString::number(e.orderId) + "\t"); });
        ASSERT_NE(line, lines.end()) << out.toStdString();
        EXPECT_TRUE(line->contains("übertragen, nicht bestätigt")) << line->toStdString();
    }
    ASSERT_TRUE(db_->exec("UPDATE OrderItems SET Aktiv = TRUE WHERE orderItemStatus = FALSE"));
    server->delayMs = 0;
    // The exit code is ignored. A plain send must not upload pending orders again: it points to
    // --resend with the ID and leaves them unmarked.
    orva({"send"});
    for (const auto& e : pending) {
        EXPECT_TRUE(err.contains(QString("--resend %1").arg(e.orderId))) << err.toStdString();
        EXPECT_TRUE(row(e.orderId).text("Bestellmedium").isEmpty());
    }
    // 8 labels this final check after the eight killed rounds.
    check(8);
    // This part is skipped when no round left an unconfirmed upload.
    if (!pending.isEmpty()) {
        ASSERT_TRUE(db_->exec("UPDATE OrderItems SET Aktiv = TRUE WHERE orderItemStatus = FALSE"));
        const qint64 again = pending.front().orderId;
        server->requests.clear();
        // An explicit --resend with the ID succeeds and marks that order as sent.
        ASSERT_EQ(orva({"send", "--resend", QString::number(again)}), 0) << err.toStdString();
        EXPECT_EQ(row(again).text("Bestellmedium"), "EMail");
    }
}

// Instantiates the parameterised tests, so each runs once per Engine that GetParam() returns.
ORVA_TRANSMISSION_SUITE(OrvaSendCliTest);

}  // namespace
}  // namespace orva::transmission::test
