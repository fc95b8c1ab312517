// The online send run without a network: the order file it writes, the lot
// question for TARLO orders, and what stays open when anything fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <filesystem>

#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "orders/send_journal.h"
#include "transmission/send_run.h"
#include "transmission_fixture.h"

namespace orva::transmission::test {
namespace {

// Minimal tree of one parsed XML element. It keeps attributes in document order so a test can
// compare the exact attribute sequence the writer produced, not just the set of attributes.
struct Element {
    QString name;
    QList<QPair<QString, QString>> attributes;  // in document order
    QList<Element> children;
    // Searches linearly and returns the first match if a name repeats. A missing attribute gives
    // the marker "<absent>" rather than an empty string, so an omitted attribute can never pass
    // for an empty one.
    QString attr(const QString& n) const {
        for (const auto& [k, v] : attributes)
            if (k == n) return v;
        return QStringLiteral("<absent>");
    }
    QStringList attributeNames() const {
        QStringList out;
        for (const auto& a : attributes) out << a.first;
        return out;
    }
};

// Expects the reader to be on a start element. Each readNextStartElement call consumes one child
// and returns false at this element's own end tag, so the recursion leaves the reader just past
// this element. Text content is ignored.
Element parse(QXmlStreamReader& r) {
    Element e{r.name().toString(), {}, {}};
    for (const auto& a : r.attributes()) e.attributes.append({a.name().toString(), a.value().toString()});
    while (r.readNextStartElement()) e.children << parse(r);
    return e;
}

// Gives nullopt when there is no root element or when the reader reports an error anywhere.
// QXmlStreamReader decodes the bytes by the declared encoding, so attribute values come back as
// Unicode with escapes undone.
std::optional<Element> parseDocument(const QByteArray& text) {
    QXmlStreamReader r(text);
    if (!r.readNextStartElement()) return std::nullopt;
    Element root = parse(r);
    while (!r.atEnd()) r.readNext();
    if (r.hasError()) return std::nullopt;
    return root;
}

// Runs sendMarkedOrders against the fixture database with a scripted prompter, a scripted lot
// question and a fake upload that counts calls and keeps the bytes of the file it was given. These
// fields live for the whole test, so a test that calls run more than once resets uploads, uploaded
// and the prompter itself where it needs to.
class SendRunTest : public TransmissionTest {
protected:
    // true means the service accepted the file, false that it refused it.
    SendResult run(bool uploadAnswer) { return run(uploadAnswer ? UploadResult::Accepted : UploadResult::Refused); }
    // `during` runs while the file is with the service.
    SendResult run(UploadResult answer, const std::function<void()>& during = {}) {
        // A fixed catalogue id, file name and date make the written file and its name predictable;
        // the upload hook is filled in below.
        SendRunContext c{*db_, prompter, lots, QStringLiteral("1.0.0.0"), fileName(), QDate(2026, 12, 13), {}, {}};
        // Captures answer and during by reference, which is valid because sendMarkedOrders returns
        // before run does. The file is read before during runs, so uploaded holds exactly what was
        // handed over.
        c.upload = [&](const QString& file) {
            ++uploads;
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) uploaded = f.readAll();
            if (during) during();
            return answer;
        };
        return sendMarkedOrders(xml, c);
    }
    // Ids of orders the send journal still holds as unconfirmed; value() assumes the journal query
    // succeeded.
    QList<qint64> unconfirmed() {
        QList<qint64> ids;
        const auto entries = orders::SendJournal(*db_).unconfirmed().value();
        for (const orders::JournalEntry& e : entries) ids << e.orderId;
        return ids;
    }
    QString lastMessage() const { return prompter.shown.empty() ? QString() : QString::fromStdString(prompter.shown.back().text); }
    // The same path on every call, which is what runs within one second would produce.
    QString fileName() const { return QDir(exportFolder()).filePath(QStringLiteral("B2026-12-13-09-05-01.XML")); }
    // The reverse of what a successful send writes, as checked at the end of the first test: still
    // active, no item status flag, no order medium recorded.
    bool isOpen(qint64 id) {
        const auto r = row(id);
        return r.flag(QStringLiteral("Aktiv")) && !r.flag(QStringLiteral("orderItemStatus")) &&
               r.text(QStringLiteral("Bestellmedium")).isEmpty();
    }

    // Reused across every run in a test.
    TXMLOrder xml;
    fitting::ScriptedPrompter prompter;
    ScriptedLotQuestion lots;
    int uploads = 0;
    QByteArray uploaded;
};

TEST_P(SendRunTest, TwoOrdersBecomeOneEscapedDocumentAndAreMarkedAfterUpload) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"},
                               {"CLGEOM", "RT"},
                               {"ReferenceName", "Frau <Müller> & \"Sohn\""},
                               {"DELIVERYDATE", "Normal"},
                               {"R0", "7.80"},
                               {"DG", "0"},
                               {"EPS", ""},
                               {"_USAGE", "ACL"},
                               {"NOTICE", "a<b & c>d"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"R0", "7.60"}, {"ReferenceName", "K2"}});
    // Unmarked, so it must not appear in the file or in result.ids.
    addOrder({{"CLTYPE", "ZR"}}, /*marked=*/false);

    const SendResult result = run(true);
    ASSERT_EQ(result.outcome, SendOutcome::Sent);
    EXPECT_EQ(result.ids, (QList<qint64>{a, b}));
    EXPECT_TRUE(result.showDoneOrders());
    EXPECT_EQ(uploads, 1);
    // The maker's code page, declared; an umlaut is one byte.
    ASSERT_TRUE(uploaded.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- Bestelldatei  -->\n"))
        << uploaded.left(80).toStdString();
    // The city comes from the fixture's address, not from the orders. Checking the raw bytes
    // proves the umlaut went out as a single code-page byte.
    EXPECT_TRUE(uploaded.contains("city=\"M\xFCnchen\""));
    EXPECT_TRUE(uploaded.contains("referenceName=\"Frau &lt;M\xFCller&gt;"));
    // The byte checked here would only appear if the text had gone out UTF-8 encoded.
    EXPECT_FALSE(uploaded.contains("\xC3"));

    // Parsing decodes by the declared windows-1252, so the comparisons below are against ordinary
    // Unicode text.
    const auto doc = parseDocument(uploaded);
    ASSERT_TRUE(doc) << uploaded.toStdString();
    EXPECT_EQ(doc->name, "ORDER");
    // The attribute order is part of the format, so the whole list is compared.
    EXPECT_EQ(doc->attributeNames(), (QStringList{"catalogID", "catalogName", "clientOrderID", "supplierID", "supplierName",
                                                  "generationDate", "generationInfo"}));
    EXPECT_EQ(doc->attr("catalogID"), "1.0.0.0");
    ASSERT_EQ(doc->children.size(), 2);
    const Element& client = doc->children[0];
    EXPECT_EQ(client.name, "CLIENT");
    EXPECT_EQ(client.attributeNames(), (QStringList{"clientID", "clientName", "responseMail"}));
    EXPECT_EQ(client.attr("clientName"), "Optik <Huber> & Söhne");
    EXPECT_EQ(client.attr("clientID"), "4711");
    ASSERT_EQ(client.children.size(), 1);
    ASSERT_EQ(client.children[0].children.size(), 1);
    const Element& address = client.children[0].children[0];
    EXPECT_EQ(address.name, "ADDRESS");
    EXPECT_EQ(address.attributeNames(), (QStringList{"id", "addressType", "clientType", "name", "name2", "street", "zip", "city",
                                                     "isoCountryCode", "phone", "fax", "email"}));
    EXPECT_EQ(address.attr("id"), "1");
    EXPECT_EQ(address.attr("city"), "München");
    EXPECT_EQ(address.attr("fax"), "089 1235");

    const Element& items = doc->children[1];
    EXPECT_EQ(items.name, "ORDERITEMS");
    ASSERT_EQ(items.children.size(), 2);
    const Element& first = items.children[0];
    EXPECT_EQ(first.attributeNames(), (QStringList{"active", "articleID", "articleName", "adressID", "clientOrderItemID",
                                                   "referenceID", "referenceName", "deliveryDate"}));
    EXPECT_EQ(first.attr("active"), "1");
    EXPECT_EQ(first.attr("articleName"), "ORBEX-RT");
    EXPECT_EQ(first.attr("referenceName"), "Frau <Müller> & \"Sohn\"");
    EXPECT_EQ(first.attr("deliveryDate"), "Normal");
    // clientOrderItemID is expected to equal the number of columns in order a's row minus one.
    EXPECT_EQ(first.attr("clientOrderItemID"), QString::number(row(a).columns.size() - 1));
    EXPECT_EQ(items.children[1].attr("articleName"), "KOVA");

    ASSERT_EQ(first.children.size(), 1);
    const Element& configuration = first.children[0];
    EXPECT_EQ(configuration.attr("quantity"), "1");
    QStringList features;
    // Renders each Feature as "templateID=selectedValue" so the whole list is checked in one
    // comparison.
    for (const Element& f : configuration.children) features << f.attr("templateID") + "=" + f.attr("selectedValue");
    // Table order of the columns; empty values and the bookkeeping columns stay out, 0 is a value.
    EXPECT_EQ(features, (QStringList{"CLTYPE=ORBEX", "CLGEOM=RT", "USAGE=ACL", "NOTICE=a<b & c>d", "R0=7.80", "DG=0"}));

    // Only after an accepted upload is each order marked: EMail as the medium, the status flag
    // set, and no longer active.
    for (qint64 id : {a, b}) {
        const auto r = row(id);
        EXPECT_EQ(r.text("Bestellmedium"), "EMail");
        EXPECT_TRUE(r.flag("orderItemStatus"));
        EXPECT_FALSE(r.flag("Aktiv"));
    }
}

TEST_P(SendRunTest, FailuresLeaveEveryOrderOpen) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"R0", "7.80"}});
    // A refused upload still leaves the written file on disk.
    EXPECT_EQ(run(false).outcome, SendOutcome::UploadFailed);
    EXPECT_TRUE(QFile::exists(fileName()));
    EXPECT_TRUE(isOpen(a));
    EXPECT_TRUE(unconfirmed().isEmpty());  // refused: the maker does not have it

    // Without the export folder nothing is written and nothing goes out.
    QFile::remove(fileName());
    // Removing the folder makes the file step fail, so the upload must never be reached.
    QDir(exportFolder()).removeRecursively();
    uploads = 0;
    EXPECT_EQ(run(true).outcome, SendOutcome::FileFailed);
    EXPECT_EQ(uploads, 0);
    EXPECT_TRUE(isOpen(a));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, "_ERR_OrderFile");
    // The prompter keeps the message id and its text, so the cause given here can be checked.
    EXPECT_NE(prompter.shown.back().text.find("does not exist"), std::string::npos);
}

// The maker reads the file in Windows-1252: a character it lacks refuses the
// run with the order and the field before anything is asked or written;
// what it has ("€" is 0x80) goes as its single byte.
TEST_P(SendRunTest, CharactersTheMakersCodePageLacksAreRefusedWithOrderAndField) {
    // A non-empty sent entry means the value must go through and appear in the file as those
    // bytes. An empty one means the run must be refused, naming the field given in named.
    const struct {
        const char* column;
        QString value;
        QByteArray sent;      // the attribute as the file carries it; empty when refused
        const char* named;    // the field the refusal names
    } cases[] = {
        {"ReferenceName", QStringLiteral("Łukasz"), {}, "referenceName"},
        {"NOTICE", QStringLiteral("Lieferung an Frau Kovácsné Sző"), {}, "NOTICE"},
        {"MATERIAL", QStringLiteral("Bo-XO2 ✓"), {}, "MATERIAL"},
        {"NOTICE", QStringLiteral("€ 20 Rabatt, Zoë"), "selectedValue=\"\x80 20 Rabatt, Zo\xEB\"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Each case starts from an empty table, so exactly these two orders are marked.
        ASSERT_TRUE(db_->exec(QStringLiteral("DELETE FROM OrderItems")));
        const qint64 fine = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Meier"}});
        // A TARLO order, so the lot question would be asked if refusal did not come first.
        const qint64 id = addOrder({{"CLTYPE", "TARLO PT"}, {"EYESIDE", "L"}, {c.column, c.value}});
        uploads = 0;
        uploaded.clear();
        prompter.shown.clear();
        // One scripted answer, used only by the case that passes.
        lots.answers = {{false, "-Start", ""}};
        lots.captions.clear();
        const SendResult result = run(true);
        // The passing case: both characters exist in the code page.
        if (!c.sent.isEmpty()) {
            EXPECT_EQ(result.outcome, SendOutcome::Sent);
            EXPECT_TRUE(uploaded.contains(c.sent)) << uploaded.toStdString();
            continue;
        }
        EXPECT_EQ(result.outcome, SendOutcome::FileFailed);
        EXPECT_EQ(uploads, 0);
        EXPECT_TRUE(lots.captions.empty());  // refused before the lot is asked
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().id, "_ERR_OrderFile");
        const QString message = lastMessage();
        // The untranslated message names the order by its id.
        EXPECT_TRUE(message.contains(QStringLiteral("Bestellung %1 ").arg(id))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Windows-1252"))) << message.toStdString();
        // A Polish name in a desk's own language: the field, the order and
        // the character stay as they are, the words around them translate.
        localisation::Translator desk;
        // Loads the English language file from the source tree. shownText renders the stored
        // message through it, so the test can check which parts get translated.
        desk.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
        desk.setCurrent(desk.FileLoad("English"));
        const std::string english = fitting::shownText(prompter.shown.back(), &desk);
        EXPECT_NE(english.find("The order file \"" + fileName().toStdString() + "\" was not written: Order " +
                               std::to_string(id) + " (commission \""),
                  std::string::npos)
            << english;
        EXPECT_NE(english.find("): The value " + std::string(c.named) + " contains the character \""), std::string::npos)
            << english;
        EXPECT_NE(english.find("which the maker's character set Windows-1252 does not have: \""),
                  std::string::npos)
            << english;
        // The order that was fine stays open too: one bad value stops the whole run.
        for (qint64 open : {fine, id}) EXPECT_TRUE(isOpen(open));
        EXPECT_EQ(row(id).text("CLTYPE"), "TARLO PT");
        // Nothing was written: the export folder is still empty.
        EXPECT_TRUE(QDir(exportFolder()).isEmpty());
        EXPECT_TRUE(unconfirmed().isEmpty());
    }
}

TEST_P(SendRunTest, NothingMarkedSaysSoAndSendsNothing) {
    addOrder({{"CLTYPE", "ORBEX"}}, /*marked=*/false);
    // No upload and exactly one information message.
    EXPECT_EQ(run(true).outcome, SendOutcome::NoOrders);
    EXPECT_EQ(uploads, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_t_inf_NoLens");
}

// Each lot answer is {cancel, suffix, lot}. The suffix replaces whatever followed "TARLO PT", so
// a, with "-Test" and the answer "-Start", becomes "TARLO PT-Start". A non-empty lot is put in
// front of the notice with " - ", so "eilig" becomes "L12 - eilig". An empty suffix and an empty
// lot leave c as it was.
TEST_P(SendRunTest, TarloOrdersTakeTheChosenLensAndLot) {
    const qint64 a = addOrder({{"CLTYPE", "TARLO PT-Test"}, {"ReferenceName", "Meier"}, {"EYESIDE", "OD"}});
    const qint64 b = addOrder({{"CLTYPE", "TARLO PT-start"}, {"ReferenceName", "Meier"}, {"EYESIDE", "OS"}, {"NOTICE", "eilig"}});
    const qint64 c = addOrder({{"CLTYPE", "TARLO PT"}, {"NOTICE", "bleibt"}});
    lots.answers = {{false, "-Start", ""}, {false, "-Test", "L12"}, {false, "", ""}};
    ASSERT_EQ(run(true).outcome, SendOutcome::Sent);
    // The caption shows the commission and the eye side, left blank when the order has neither.
    EXPECT_EQ(lots.captions, (std::deque<QString>{"Kom: Meier / Auge: OD", "Kom: Meier / Auge: OS", "Kom:  / Auge: "}));
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT-Start");
    EXPECT_EQ(row(a).text("NOTICE"), "");
    EXPECT_EQ(row(b).text("CLTYPE"), "TARLO PT-Test");
    EXPECT_EQ(row(b).text("NOTICE"), "L12 - eilig");
    EXPECT_EQ(row(c).text("CLTYPE"), "TARLO PT");
    EXPECT_EQ(row(c).text("NOTICE"), "bleibt");
    const auto doc = parseDocument(uploaded);
    ASSERT_TRUE(doc);
    QStringList articles;
    for (const Element& item : doc->children[1].children) articles << item.attr("articleName");
    // The article names in the file follow the rewritten CLTYPE.
    EXPECT_EQ(articles, (QStringList{"TARLO PT-Start", "TARLO PT-Test", "TARLO PT"}));
    EXPECT_TRUE(uploaded.contains("selectedValue=\"L12 - eilig\""));
}

// The second answer cancels the run. a's change, written before the cancel, stays in the database,
// b is untouched, and c is never asked about.
TEST_P(SendRunTest, CancelledLotQuestionStopsTheRunButKeepsWhatWasPosted) {
    const qint64 a = addOrder({{"CLTYPE", "TARLO PT-Test"}, {"NOTICE", "eilig"}});
    const qint64 b = addOrder({{"CLTYPE", "TARLO PT"}, {"NOTICE", "zwei"}});
    const qint64 c = addOrder({{"CLTYPE", "TARLO PT"}});
    lots.answers = {{false, "-Test", "L7"}, {true, "", ""}};
    EXPECT_EQ(run(true).outcome, SendOutcome::Cancelled);
    EXPECT_EQ(uploads, 0);
    // The cancel comes before the file step, so there is no file and no upload.
    EXPECT_FALSE(QFile::exists(fileName()));
    EXPECT_EQ(lots.captions.size(), 2u);
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT-Test");
    EXPECT_EQ(row(a).text("NOTICE"), "L7 - eilig");
    EXPECT_EQ(row(b).text("CLTYPE"), "TARLO PT");
    EXPECT_EQ(row(b).text("NOTICE"), "zwei");
    for (qint64 id : {a, b, c}) EXPECT_TRUE(isOpen(id));
}

TEST_P(SendRunTest, AnUploadThatMayHaveArrivedIsSentAgainOnlyWhenTheFitterSaysSo) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Meier"}});
    // An uncertain upload leaves the order open but records it in the journal as unconfirmed.
    EXPECT_EQ(run(UploadResult::Uncertain).outcome, SendOutcome::Unconfirmed);
    EXPECT_TRUE(isOpen(a));
    EXPECT_EQ(unconfirmed(), QList<qint64>{a});
    EXPECT_TRUE(lastMessage().contains("nicht bestätigt")) << lastMessage().toStdString();

    // The next run shows the pending order with yes and no. Answering no returns NotClaimed
    // without uploading, so the count stays at the first run's 1.
    prompter.answers = {fitting::Answer::no};
    SendResult r = run(UploadResult::Accepted);
    EXPECT_EQ(r.outcome, SendOutcome::NotClaimed);
    EXPECT_EQ(uploads, 1);
    ASSERT_EQ(r.unconfirmed.size(), 1);
    EXPECT_EQ(r.unconfirmed[0].orderId, a);
    EXPECT_EQ(prompter.shown.back().buttons, fitting::MessageButtons::yesNo);
    EXPECT_TRUE(isOpen(a));

    // Yes sends again, marks the order and clears the journal entry.
    prompter.answers = {fitting::Answer::yes};
    EXPECT_EQ(run(UploadResult::Accepted).outcome, SendOutcome::Sent);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(row(a).text("Bestellmedium"), "EMail");
    EXPECT_TRUE(unconfirmed().isEmpty());
}

TEST_P(SendRunTest, AMarkingThatFailsAfterTheMakerTookTheOrderSaysSo) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "Meier"}});
    // While the file is with the service, the order table refuses every change.
    const auto lockOrders = [&] {
        const QStringList statements =
            GetParam() == Engine::Sqlite
                ? QStringList{"CREATE TRIGGER locked BEFORE UPDATE ON OrderItems BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"}
                : QStringList{"CREATE FUNCTION locked() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'gesperrt'; END $$ LANGUAGE plpgsql",
                              "CREATE TRIGGER locked BEFORE UPDATE ON OrderItems FOR EACH ROW EXECUTE FUNCTION locked()"};
        for (const QString& sql : statements) {
            QSqlQuery q(db_->connection());
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
    };
    // The maker took the file, but marking fails. The message says so and passes on the database
    // error text, and the order stays open while the journal keeps it as unconfirmed.
    EXPECT_EQ(run(UploadResult::Accepted, lockOrders).outcome, SendOutcome::MarkFailed);
    EXPECT_TRUE(lastMessage().contains("Der Hersteller hat die Bestellung erhalten")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("gesperrt")) << lastMessage().toStdString();
    EXPECT_TRUE(isOpen(a));
    EXPECT_EQ(unconfirmed(), QList<qint64>{a});
}

TEST_P(SendRunTest, ASecondDeskNeitherSendsClaimedOrdersNorAnotherDesksTicks) {
    db_->setDesk("Platz 1");
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "A"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "B"}});
    // A second connection to the same store under another desk name.
    auto desk2 = store_->openDesk();
    desk2->setDesk("Platz 2");
    fitting::ScriptedPrompter prompter2;
    int uploads2 = 0;
    SendResult second;
    // Desk 2 presses send while desk 1's file is with the service.
    const auto desk2Sends = [&] {
        TXMLOrder xml2;
        // Shares lots and the file name with desk 1; nothing here should reach the lot question or
        // the upload.
        SendRunContext c{*desk2, prompter2, lots, "1.0.0.0", fileName(), QDate(2026, 12, 13), {}, {}};
        c.upload = [&](const QString&) {
            ++uploads2;
            return UploadResult::Accepted;
        };
        second = sendMarkedOrders(xml2, c);
    };
    EXPECT_EQ(run(UploadResult::Accepted, desk2Sends).outcome, SendOutcome::Sent);
    // Desk 1 has claimed both orders, so desk 2 uploads nothing and is told which orders are in
    // flight and at which desk.
    EXPECT_EQ(second.outcome, SendOutcome::NotClaimed);
    EXPECT_EQ(uploads2, 0);
    ASSERT_FALSE(prompter2.shown.empty());
    EXPECT_EQ(QString::fromStdString(prompter2.shown.back().text),
              QString("Diese Bestellungen werden gerade an einem anderen Arbeitsplatz gesendet: %1 (Platz 1), %2 (Platz 1)").arg(a).arg(b));
    for (qint64 id : {a, b}) EXPECT_EQ(row(id).text("Bestellmedium"), "EMail");

    // Each desk sends what it ticked itself.
    const qint64 c = addOrder({{"CLTYPE", "ZR"}, {"ReferenceName", "C"}}, false);
    const qint64 d = addOrder({{"CLTYPE", "ZR"}, {"ReferenceName", "D"}}, false);
    // Marks are per desk: c is ticked by desk 1, d by desk 2, and desk 1's run sends only c.
    ASSERT_TRUE(orders::OrderList(*db_).toggleMark(c));
    ASSERT_TRUE(orders::OrderList(*desk2).toggleMark(d));
    uploads = 0;
    const SendResult mine = run(true);
    EXPECT_EQ(mine.outcome, SendOutcome::Sent);
    EXPECT_EQ(mine.ids, QList<qint64>{c});
    EXPECT_TRUE(isOpen(d));
}

TEST_P(SendRunTest, RunsInTheSameSecondKeepEveryOrderFile) {
    // fileName() is the same for every run, as for runs within one second.
    for (const char* commission : {"erste", "zweite", "dritte"}) {
        addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", commission}});
        ASSERT_EQ(run(true).outcome, SendOutcome::Sent);
    }
    const QStringList files = QDir(exportFolder()).entryList(QDir::Files, QDir::Name);
    // Later runs get "-2" and "-3" added rather than overwriting. Sorting by name puts them first,
    // because '-' sorts before '.'.
    ASSERT_EQ(files, (QStringList{"B2026-12-13-09-05-01-2.XML", "B2026-12-13-09-05-01-3.XML", "B2026-12-13-09-05-01.XML"}));
    const QStringList expected{"erste", "zweite", "dritte"};
    // Reorders the files into run order: the plain name first, then -2, then -3.
    const QStringList inOrder{files[2], files[0], files[1]};
    for (int i = 0; i < 3; ++i) {
        QFile f(QDir(exportFolder()).filePath(inOrder[i]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(("referenceName=\"" + expected[i] + "\"").toUtf8())) << inOrder[i].toStdString();
    }
}

ORVA_TRANSMISSION_SUITE(SendRunTest);

// Each case breaks one precondition and checks the return code, the start of the error text, the
// file existing only on success, OnError being called exactly once on failure, and ResetAll
// clearing both the error and the items.
TEST(XmlOrder, CreateXMLFileChecksInOrder) {
    QTemporaryDir dir;
    const QString good = dir.filePath("B.XML");
    TOrderItemTag withValue;
    // One item with a single feature in slot 3, so every case except the empty-item one has a
    // valid item.
    withValue.ID[3] = {"R0", "7.80", {}};
    struct Case {
        const char* what;
        QString file;
        QString catalog, client, address;
        bool emptyItem;
        int code;
        const char* error;
    } cases[] = {
        {"missing folder", dir.filePath("nix/B.XML"), "1", "4711", "1", false, kXmlNoFolder, "Directory ["},
        {"no catalogue id", good, "", "4711", "1", false, kXmlNoOrder, "Variable \"Order\" not inizializized !..."},
        {"no customer", good, "1", "", "1", false, kXmlNoClient, "Variable \"Client\" not initializized !..."},
        {"no address", good, "1", "4711", "", false, kXmlNoAddress, "Variable \"Address\" not initializized !..."},
        {"item without values", good, "1", "4711", "1", true, kXmlItemWithoutFeature, "Exception while creating XML-position [1] !..."},
        {"written", good, "1", "4711", "1", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXMLOrder xml;
        QStringList errors;
        xml.OnError = [&](const QString& e) { errors << e; };
        TOrderTag order;
        order.catalogID = c.catalog;
        xml.SetOrder(order);
        xml.SetClient({c.client, "n", "m"});
        TAdressTag address;
        address.addressID = c.address;
        xml.SetAddress(address);
        xml.AddToOrder(withValue);
        if (c.emptyItem) xml.AddToOrder(TOrderItemTag{});
        // Removes the file so the existence check reflects only this case.
        QFile::remove(good);
        EXPECT_EQ(xml.CreateXMLFile(c.file), c.code);
        EXPECT_TRUE(c.code == 0 ? xml.error().isEmpty() : xml.error().startsWith(QString::fromUtf8(c.error))) << xml.error().toStdString();
        EXPECT_EQ(QFile::exists(good), c.code == 0);
        EXPECT_EQ(errors.size(), c.code == 0 ? 0 : 1);
        xml.ResetAll();
        EXPECT_TRUE(xml.error().isEmpty());
        EXPECT_TRUE(xml.orders().empty());
    }
}

// The writer would drop a control character or mangle a lone surrogate
// without a word; such a value, or a number that is none, is refused with
// its name, and an earlier file of the same name stays as it was.
TEST(XmlOrder, ValuesTheFileCannotCarryAreRefusedAndTheOldFileStays) {
    // The "old" file must survive each refused case byte for byte, and kXmlBadValue must name the
    // field at fault.
    QTemporaryDir dir;
    const QString name = dir.filePath("B.XML");
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const struct { const char* what; QString reference; QString value; const char* named; } cases[] = {
        {"control character in the commission", QStringLiteral("M\u0001ller"), "7.80", "referenceName"},
        {"outside Windows-1252", QStringLiteral("Łukasz"), "7.80", "referenceName"},
        {"value outside Windows-1252", QStringLiteral("Mueller"), QStringLiteral("7,80 Ω"), "R0"},
        {"lone surrogate", QStringLiteral("M") + QChar(0xDC00), "7.80", "referenceName"},
        {"NAN as a value", QStringLiteral("Mueller"), "NAN", "R0"},
        {"INF as a value", QStringLiteral("Mueller"), "-inf", "R0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TXMLOrder xml;
        TOrderTag order;
        order.catalogID = "1";
        xml.SetOrder(order);
        xml.SetClient({"4711", "n", "m"});
        TAdressTag address;
        address.addressID = "1";
        xml.SetAddress(address);
        TOrderItemTag item;
        item.referenceName = c.reference;
        item.ID[3] = {"R0", c.value, {}};
        xml.AddToOrder(item);
        EXPECT_EQ(xml.CreateXMLFile(name), kXmlBadValue);
        EXPECT_TRUE(xml.error().contains(QLatin1String(c.named))) << xml.error().toStdString();
        QFile kept(name);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
    }
}

// 120 columns go in; the item keeps slots 0 to 99, so exactly 100 Feature elements are written and
// C100 is absent.
TEST(XmlOrder, AnOrderItemTakesAtMostTheFirstHundredColumns) {
    orders::TableRow wide;
    for (int i = 0; i < 120; ++i) {
        wide.columns << QStringLiteral("C%1").arg(i);
        wide.values << QStringLiteral("v%1").arg(i);
    }
    const TOrderItemTag item = orderItemFromRow(wide, "X");
    EXPECT_EQ(item.ID[99].TemplateID, "C99");
    EXPECT_EQ(item.ID[99].selectedValue, "v99");
    TXMLOrder xml;
    xml.AddToOrder(item);
    EXPECT_EQ(xml.documentText().count("<Feature "), 100);
    EXPECT_FALSE(xml.documentText().contains("C100"));
}

TEST(XmlOrder, FileNameFromTheExportFolderAndTheRunTime) {
    // The backslashed EXPORT path is joined to the base directory with forward slashes. The name
    // is "B" followed by the run time as year-month-day-hour-minute-second and ".XML".
    const auto ini = platform::IniFile::fromText("[PATH]\nEXPORT=\\Export\\\n");
    EXPECT_EQ(orderFileName(ini, "/opt/orva", QDateTime(QDate(2026, 1, 2), QTime(9, 5, 1))),
              "/opt/orva/Export/B2026-01-02-09-05-01.XML");
}

}  // namespace
}  // namespace orva::transmission::test
