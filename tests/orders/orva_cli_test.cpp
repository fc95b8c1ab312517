// The orva command line on a configured store: embedded, and the PostgreSQL
// server of a practice with several desks.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include "orders/master_data.h"
#include "orders/order_configuration.h"
#include "orders/order_list.h"
#include "orders/send_journal.h"
#include "orders/order_writer.h"
#include "platform/ini_file.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

// The store is opened both through the program's own reading of ORVA.INI and through the orva
// binary, so the test's rows and the command line see one database.
class OrvaCliTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The base SetUp may skip, for example with no PostgreSQL server configured; nothing else
        // is set up then.
        if (IsSkipped()) return;
        const std::filesystem::path iniPath = store_->dataDir().toStdString() + "/ORVA.INI";
        auto ini = platform::IniFile::load(iniPath);
        ASSERT_TRUE(ini);
        // For PostgreSQL, the store's connection settings are written into the INI so the binary
        // reaches the same server.
        if (GetParam() == Engine::Postgres) {
            const DatabaseSettings& s = store_->settings();
            ini->writeBool("PARAMETER", "NetWorkDB", true);
            ini->writeString("PATH", "DATABASE", store_->dataDir().toStdString() + "/DB");
            ini->writeString("NETWORKDB", "HOST", s.host.toStdString());
            ini->writeInteger("NETWORKDB", "PORT", s.port);
            ini->writeString("NETWORKDB", "NAME", s.databaseName.toStdString());
            ini->writeString("NETWORKDB", "USER", s.user.toStdString());
            ASSERT_TRUE(ini->save(iniPath));
        }
        // The program's own view of the configuration is the one under test.
        ASSERT_EQ(databaseSettings(*ini, store_->dataDir().toStdString()).engine,
                  GetParam() == Engine::Postgres ? DbEngine::Postgres : DbEngine::Sqlite);
        // The old desk is released before the new one opens.
        db_.reset();
        // The desk is reopened with the template columns the INI names, matching what the binary
        // will use.
        db_ = store_->openDesk(templateColumns(*ini));
    }

    // One order item with product, radius and eye, stored through createOrderRow. The result is -1
    // when no row is made, which later lookups will not find.
    qint64 addOrder(const QString& commission, const QString& product) {
        TOrder o;
        o.items.emplace_back();
        o.items[0].ID[0] = {QStringLiteral("CLTYPE"), product, QStringLiteral("CLTYPE")};
        // The radius is stored with a decimal comma, as the list and details show it back.
        o.items[0].ID[1] = {QStringLiteral("R0"), QStringLiteral("7,80"), QStringLiteral("r0")};
        o.items[0].ID[2] = {QStringLiteral("EYESIDE"), QStringLiteral("L"), QStringLiteral("Auge")};
        return createOrderRow(*db_, o, {QStringLiteral("u"), QDateTime::currentDateTime(), QStringLiteral("1"), commission,
                                        QStringLiteral("BASIS")})
            .value_or(-1);
    }

    struct Run {
        int code;
        QString out, err;
    };
    // `input` goes to standard input; `env` adds to or (with an empty value) removes from the environment.
    Run orva(const QStringList& args, const QByteArray& input = {}, const QMap<QString, QString>& env = {}) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (auto it = env.begin(); it != env.end(); ++it) {
            if (it.value().isEmpty()) e.remove(it.key());
            else e.insert(it.key(), it.value());
        }
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(ORVA_BIN_DIR "/orva"), QStringList{"--program-dir", store_->dataDir()} + args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // A failed count returns -1, which never equals a real count.
    int orderCount() {
        const auto rows = db_->select(QStringLiteral("SELECT COUNT(*) FROM OrderItems"));
        return rows ? rows->front().values.value(0).toInt() : -1;
    }
};

TEST_P(OrvaCliTest, OrderListOperations) {
    const qint64 a = addOrder(QStringLiteral("Maier O'Neil"), QStringLiteral("ORBEX"));
    const qint64 b = addOrder(QStringLiteral("Schulz"), QStringLiteral("TARLO-T-Start"));

    Run r = orva({"orders", "list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A list line is tab-separated; commission, eye and product appear in that order with the
    // apostrophe intact.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier O'Neil\tL\tORBEX")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Schulz")));

    // Lower-case text with an apostrophe still finds "Maier O'Neil" and not "Schulz".
    r = orva({"orders", "search", "o'neil"});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Schulz")));
    // No hit gives exit code 1 and the message on standard error.
    r = orva({"orders", "search", "nobody"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Kein entsprechenden Datensatz gefunden !...")));

    // `mark` sets the Aktiv flag; with --sent it records the medium, and the order then appears in
    // the done list.
    ASSERT_EQ(orva({"orders", "mark", QString::number(a)}).code, 0);
    OrderList list(*db_);
    EXPECT_TRUE(list.order(a)->flag(QStringLiteral("Aktiv")));
    ASSERT_EQ(orva({"orders", "mark", "--sent", "Fax", QString::number(a)}).code, 0);
    EXPECT_EQ(list.order(a)->text(QStringLiteral("Bestellmedium")), QStringLiteral("Fax"));
    r = orva({"orders", "list", "--done"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Schulz")));

    // `duplicate` prints the new ID on standard output. The copy has CLTYPE "TARLO-T" although the
    // original was stored with "TARLO-T-Start", and it takes the fitter given on the command line.
    r = orva({"orders", "duplicate", QString::number(b), "--fitter", "D'Souza"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto copy = list.order(r.out.trimmed().toLongLong());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(QStringLiteral("CLTYPE")), QStringLiteral("TARLO-T"));
    EXPECT_EQ(copy->text(QStringLiteral("R0")), QStringLiteral("7,80"));
    EXPECT_EQ(copy->text(QStringLiteral("FITTER")), QStringLiteral("D'Souza"));
    EXPECT_EQ(copy->text(QStringLiteral("ReferenceName")), QStringLiteral("Schulz"));

    r = orva({"orders", "show", QString::number(a)});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Kommission: Maier O'Neil")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("via Fax")));

    // After deletion the order lookup is empty.
    ASSERT_EQ(orva({"orders", "delete", QString::number(b)}).code, 0);
    EXPECT_FALSE(list.order(b));
    // An unknown ID exits with 1, while a malformed ID or a missing subcommand exits with 2, as a
    // usage error.
    EXPECT_EQ(orva({"orders", "delete", "99999"}).code, 1);
    EXPECT_EQ(orva({"orders", "mark", "x1"}).code, 2);
    EXPECT_EQ(orva({"orders"}).code, 2);
}

TEST_P(OrvaCliTest, EveryIdIsCheckedBeforeAnythingChanges) {
    const qint64 a = addOrder(QStringLiteral("Maier"), QStringLiteral("ORBEX"));
    OrderList list(*db_);
    // Each command names the existing order together with an unknown ID. It must fail with exit
    // code 1 and name the unknown ID, and order `a` must stay unmarked and without a medium.
    const QList<QStringList> commands{{"orders", "mark", QString::number(a), "999999"},
                                      {"orders", "mark", "--sent", "Fax", QString::number(a), "999999"},
                                      {"orders", "delete", "999999"},
                                      {"orders", "show", "999999"}};
    for (const QStringList& command : commands) {
        const Run r = orva(command);
        EXPECT_EQ(r.code, 1) << command.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("999999"))) << r.err.toStdString();
        const auto row = list.order(a);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->flag(QStringLiteral("Aktiv"))) << command.join(' ').toStdString();
        EXPECT_TRUE(row->text(QStringLiteral("Bestellmedium")).isEmpty()) << command.join(' ').toStdString();
    }
    // A medium the program does not accept is a usage error (exit 2), named in the message.
    const Run r = orva({"orders", "mark", "--sent", "Brief", QString::number(a)});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Brief")));
}

// The same hits on both engines, whatever the case of the typed name.
TEST_P(OrvaCliTest, SearchIgnoresCaseInGermanPolishAndSpanish) {
    addOrder(QStringLiteral("Ölmann"), QStringLiteral("ORBEX"));
    addOrder(QStringLiteral("Łukasiewicz"), QStringLiteral("KOVA"));
    addOrder(QStringLiteral("Núñez"), QStringLiteral("ZR"));
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {{"Ölmann", "Ölmann"},           {"ölmann", "Ölmann"}, {"ÖLMANN", "Ölmann"},
                 {"łukasiewicz", "Łukasiewicz"}, {"ŁUKASIEWICZ", "Łukasiewicz"},
                 {"núñez", "Núñez"},             {"NÚÑEZ", "Núñez"}};
    for (const auto& c : cases) {
        const Run r = orva({"orders", "search", QString::fromUtf8(c.typed)});
        EXPECT_EQ(r.code, 0) << c.typed << ": " << r.err.toStdString();
        const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
        // The output is one title line plus one line per hit, so two lines mean exactly one order
        // was found.
        ASSERT_EQ(lines.size(), 2) << c.typed << ": " << r.out.toStdString();  // the titles and one order
        // The commission is enclosed in tabs, so it must be a whole field, not part of another
        // one.
        EXPECT_TRUE(lines[1].contains(QLatin1Char('\t') + QString::fromUtf8(c.found) + QLatin1Char('\t'))) << lines[1].toStdString();
    }
    // "OLMANN" finds nothing: O and Ö are different letters, not different cases of one letter.
    const Run none = orva({"orders", "search", "OLMANN"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Kein entsprechenden Datensatz gefunden"))) << none.err.toStdString();
}

TEST_P(OrvaCliTest, MasterDataAndFitters) {
    // `master set` takes NAME=value pairs; the apostrophe reaches the stored name unchanged.
    ASSERT_EQ(orva({"master", "set", "clientName=Optik O'Hara", "isoCountryCode=FR"}).code, 0);
    Run r = orva({"master", "show"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("clientName=Optik O'Hara\n")));
    // A value the command did not set is shown alongside the ones it did.
    EXPECT_TRUE(r.out.contains(QStringLiteral("clientid=123400\n")));
    // An unknown master data name is a usage error (exit 2).
    EXPECT_EQ(orva({"master", "set", "nosuch=1"}).code, 2);

    ASSERT_EQ(orva({"fitters", "add", "O'Connor"}).code, 0);
    ASSERT_EQ(orva({"fitters", "add", "Beta"}).code, 0);
    r = orva({"fitters", "list"});
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // Fitter lines are "id<TAB>name"; the first field of O'Connor's line is the ID that `fitters
    // delete` takes.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tO'Connor")));
    ASSERT_EQ(orva({"fitters", "delete", lines[0].section(QLatin1Char('\t'), 0, 0)}).code, 0);
    // Section 1 is everything after the first tab, so only Beta's name is left.
    EXPECT_EQ(orva({"fitters", "list"}).out.trimmed().section(QLatin1Char('\t'), 1), QStringLiteral("Beta"));
}

// A practice system enters orders with the names of the order parameter
// list; they take the order dialog's way: its preparation (eye letter,
// exchange), the formatting of each value, the fitter chosen.
TEST_P(OrvaCliTest, ScriptsAddOrdersTheOrderDialogsWay) {
    // Alpha is added first; an order without a fitter gets it.
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("Alpha")));
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("Beta")));
    // Parameters as an object. Values may be strings or numbers, with a decimal point or comma;
    // the eye is "OD".
    const QByteArray asObject = R"({"parameters": {"Kommission": "Ölmann", "Auge": "OD", "TYP": "ORBEX", "r0": "7.8", "dg": 9.6,
                                    "eps": "0,5", "ACL": "ECL", "dptfl": "-2.30", "BR_SPH": "-2.5"},
                                    "fitter": "Beta", "withoutReturn": false})";
    Run r = orva({"orders", "add", "--json", "-"}, asObject);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    OrderList list(*db_);
    const auto row = list.order(r.out.trimmed().toLongLong());
    ASSERT_TRUE(row) << r.out.toStdString();
    // What the dialog's preparation stores. OD becomes EYESIDE R, "7.8" becomes "7,80", 9.6
    // becomes "9,6", "0,5" becomes "0,50", and "-2.30" becomes "-2,25". A false withoutReturn
    // gives EXCHANGE "m.R.", and ACL lands in _USAGE.
    const QList<QPair<QString, QString>> expected{{"ReferenceName", "Ölmann"}, {"EYESIDE", "R"},   {"CLTYPE", "ORBEX"},
                                                  {"R0", "7,80"},               {"DG", "9,6"},     {"EPS", "0,50"},
                                                  {"DPTFL", "-2,25"},           {"EXCHANGE", "m.R."}, {"_USAGE", "ECL"},
                                                  {"FITTER", "Beta"},           {"DELIVERYTYPE", "BASIS"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(row->text(column), value) << column.toStdString();
    // A new order is open, not done.
    EXPECT_FALSE(row->flag(QStringLiteral("orderItemStatus")));

    // The same list as NAME=value lines, from a file, with the dialog's defaults.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("order.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same order as an array of NAME=value strings with the left eye, no fitter and no
    // withoutReturn, read from a file instead of standard input.
    file.write(R"({"parameters": ["Kommission=Ölmann", "Auge=OS", "TYP=ORBEX", "r0=7.8", "dg=9.6", "eps=0,5", "ACL=ECL", "dptfl=-2.30"]})");
    file.close();
    r = orva({"orders", "add", "--json", file.fileName()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto second = list.order(r.out.trimmed().toLongLong());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(QStringLiteral("EYESIDE")), QStringLiteral("L"));
    EXPECT_EQ(second->text(QStringLiteral("DPTFL")), QStringLiteral("-2,25"));
    EXPECT_EQ(second->text(QStringLiteral("EXCHANGE")), QStringLiteral("o.R."));  // the dialog's own choice for ORBEX
    EXPECT_EQ(second->text(QStringLiteral("FITTER")), QStringLiteral("Alpha"));   // the first of the practice

    // Whatever is wrong is named, and nothing is stored.
    const int before = orderCount();
    const QByteArray lens = R"("Auge": "OD", "TYP": "ORBEX", "r0": "7.8")";
    // The cases include a trailing comma, a top-level array, an unknown name "rO", a malformed,
    // boolean or control-character value, an unknown eye, a missing eye, a name given twice in
    // different case, an unknown fitter, unknown top-level keys, a non-boolean withoutReturn and
    // an unknown type.
    const struct {
        QByteArray json;
        const char* named;
    } bad[] = {
        {"{\"parameters\": {" + lens + ",}", "not valid JSON"},
        {"[\"Auge=OD\"]", "JSON object"},
        {"{\"parameters\": {" + lens + ", \"rO\": \"7.8\"}}", "\"rO\""},
        {"{\"parameters\": {\"Auge\": \"OD\", \"TYP\": \"ORBEX\", \"r0\": \"7,8x\"}}", "r0"},
        {"{\"parameters\": {\"Auge\": \"OD\", \"TYP\": \"ORBEX\", \"r0\": true}}", "r0"},
        {"{\"parameters\": {\"Auge\": \"links\", \"TYP\": \"ORBEX\", \"r0\": \"7.8\"}}", "links"},
        {"{\"parameters\": {\"TYP\": \"ORBEX\", \"r0\": \"7.8\"}}", "Auge"},
        {"{\"parameters\": {" + lens + ", \"Kommission\": \"A\\u0001B\"}}", "Kommission"},
        {"{\"parameters\": [\"Auge=OD\", \"AUGE=OS\"]}", "AUGE"},
        {"{\"parameters\": {" + lens + "}, \"fitter\": \"Gamma\"}", "Gamma"},
        {"{\"parameters\": {" + lens + "}, \"material\": \"Bo-XO\"}", "material"},
        {"{\"parameters\": {" + lens + "}, \"withoutReturn\": \"ja\"}", "withoutReturn"},
        {"{\"parameters\": {" + lens + "}, \"colour\": \"blau\"}", "colour"},
        {"{\"parameters\": {\"Auge\": \"OD\", \"TYP\": \"NIXDA\"}}", "NIXDA"},
    };
    for (const auto& c : bad) {
        r = orva({"orders", "add", "--json", "-"}, c.json);
        EXPECT_NE(r.code, 0) << c.json.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << c.json.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.json.toStdString();
    }
    // A missing file is a failure (exit 1) that names the file. A file name given without --json
    // is a usage error (exit 2).
    r = orva({"orders", "add", "--json", dir.filePath(QStringLiteral("missing.json"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("missing.json"))) << r.err.toStdString();
    EXPECT_EQ(orva({"orders", "add", "order.json"}).code, 2);
    EXPECT_EQ(orderCount(), before);
}

// Practice systems read the list and the details as JSON; people read dates
// in the short format of their language.
TEST_P(OrvaCliTest, ListAndDetailsAsJsonAndDatesInTheFittersLanguage) {
    // Three orders in three states: one open, one marked as sent by fax on 2026-12-13, and one
    // whose upload was started from desk "Platz 2".
    const qint64 open = addOrder(QStringLiteral("Łukasz Żółw"), QStringLiteral("ORBEX"));
    const qint64 sent = addOrder(QStringLiteral("Müller"), QStringLiteral("KOVA"));
    const qint64 pending = addOrder(QStringLiteral("Weiß"), QStringLiteral("ZR 1"));
    OrderList list(*db_);
    ASSERT_EQ(list.markAsSent({sent}, QStringLiteral("Fax"), QDate(2026, 12, 13)), 0);
    {
        SendJournal journal(*db_, QStringLiteral("Platz 2"));
        // The claim must take the pending order. After startUpload the list reports it as
        // transmitted but not confirmed, with the desk and the time.
        ASSERT_EQ(journal.claim({pending}, {}, 60).claimed, QList<qint64>{pending});
        ASSERT_TRUE(journal.startUpload({pending}, QStringLiteral("B.XML")));
    }

    Run r = orva({"orders", "list", "--all", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    QMap<qint64, QJsonObject> byId;
    // QJsonValue's subscript reads the "id" member of each array element; the objects are keyed by
    // that ID.
    for (const QJsonValue& v : doc.array()) byId.insert(v[QStringLiteral("id")].toInteger(), v.toObject());
    ASSERT_EQ(byId.size(), 3);
    const QStringList keys{"commission", "done",   "eye",    "fitter",    "geometry",      "id",          "marked",
                           "medium",     "orderDate", "product", "remark", "sendState", "transmittedAt", "transmittingDesk"};
    // QJsonObject::keys returns its keys sorted, so this alphabetical list means every object has
    // exactly these 14 keys, empty ones included.
    for (const QJsonObject& o : byId) EXPECT_EQ(o.keys(), keys);
    EXPECT_EQ(byId[open][QStringLiteral("commission")], QStringLiteral("Łukasz Żółw"));
    EXPECT_EQ(byId[open][QStringLiteral("sendState")], QString());
    // In JSON the order date is ISO, whatever the language; only the text output follows the
    // language.
    EXPECT_EQ(byId[sent][QStringLiteral("orderDate")], QStringLiteral("2026-12-13"));
    EXPECT_EQ(byId[sent][QStringLiteral("medium")], QStringLiteral("Fax"));
    EXPECT_TRUE(byId[sent][QStringLiteral("done")].toBool());
    EXPECT_EQ(byId[pending][QStringLiteral("sendState")], QStringLiteral("übertragen, nicht bestätigt"));
    EXPECT_EQ(byId[pending][QStringLiteral("transmittingDesk")], QStringLiteral("Platz 2"));
    EXPECT_TRUE(QDateTime::fromString(byId[pending][QStringLiteral("transmittedAt")].toString(), Qt::ISODate).isValid());

    r = orva({"orders", "show", QString::number(sent), "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject details = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(details[QStringLiteral("commission")], QStringLiteral("Müller"));
    EXPECT_EQ(details[QStringLiteral("columns")][QStringLiteral("R0")], QStringLiteral("7,80"));
    // The details carry the stored columns and a list of display lines; this order has 6.
    EXPECT_EQ(details[QStringLiteral("lines")].toArray().size(), 6);
    EXPECT_TRUE(details[QStringLiteral("status")].toString().startsWith(QStringLiteral("Bestellt am "))) << r.out.toStdString();
    r = orva({"orders", "show", QString::number(pending), "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8())[QStringLiteral("sendState")], QStringLiteral("übertragen, nicht bestätigt"));

    // The short date of the fitter's language, in the list and the details.
    const struct {
        QMap<QString, QString> env;
        const char* date;
    } languages[] = {
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}, {"ORVA_LANGUAGE", ""}}, "13.12.2026"},
        {{{"LANG", "C"}, {"LC_ALL", ""}, {"ORVA_LANGUAGE", ""}}, "13.12.2026"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"ORVA_LANGUAGE", ""}}, "12/13/2026"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}, {"ORVA_LANGUAGE", "ENG"}}, "13/12/2026"},
    };
    for (const auto& l : languages) {
        r = orva({"orders", "list", "--done"}, {}, l.env);
        // In a list line the date is the field right after the medium.
        EXPECT_TRUE(r.out.contains(QStringLiteral("\tFax\t") + QLatin1String(l.date) + QLatin1Char('\t'))) << l.date << "\n"
                                                                                                         << r.out.toStdString();
        r = orva({"orders", "show", QString::number(sent)}, {}, l.env);
        EXPECT_TRUE(r.out.contains(QStringLiteral("Bestellt am ") + QLatin1String(l.date) + QStringLiteral(" via Fax"))) << r.out.toStdString();
    }
    r = orva({"orders", "list"});
    // The default list shows open orders, including the pending one with its send state.
    EXPECT_TRUE(r.out.contains(QStringLiteral("übertragen, nicht bestätigt"))) << r.out.toStdString();
}

// A terminal shows what orva says and nothing of Qt's own, also where the
// session has no runtime folder (root without a login session, cron).
TEST_P(OrvaCliTest, NoQtWarningsOnTheTerminal) {
    const qint64 id = addOrder(QStringLiteral("Maier"), QStringLiteral("ORBEX"));
    ASSERT_TRUE(OrderList(*db_).toggleMark(id));
    QTemporaryDir dir, temp;
    // The display and runtime variables are removed to imitate a session without a graphical
    // login. TMPDIR points into a fresh folder so that anything left behind can be seen.
    const QMap<QString, QString> bare{{"XDG_RUNTIME_DIR", ""}, {"DISPLAY", ""},  {"WAYLAND_DISPLAY", ""},
                                      {"QT_QPA_PLATFORM", ""}, {"TMPDIR", temp.path()}};
    // The print first: a list clears the marks.
    const QList<QStringList> commands{{"print", "--pdf", dir.filePath(QStringLiteral("f.pdf"))},
                                      {"orders", "list"},
                                      {"orders", "list", "--json"},
                                      {"orders", "show", QString::number(id)},
                                      {"fitters", "list"}};
    for (const QStringList& command : commands) {
        const Run r = orva(command, {}, bare);
        EXPECT_EQ(r.code, 0) << command.join(' ').toStdString() << ": " << r.err.toStdString() << r.out.toStdString();
        // Standard error must stay empty, not just the exit code be 0.
        EXPECT_TRUE(r.err.isEmpty()) << command.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("f.pdf"))));
    // The painting command's private runtime folder goes with it.
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
}

ORVA_STORE_TEST_SUITE(OrvaCliTest);

// Every command the program accepts is in its help.
TEST(OrvaHelp, ListsEveryCommand) {
    // The help is read without a program directory, so it needs no installation.
    QProcess p;
    p.start(QStringLiteral(ORVA_BIN_DIR "/orva"), {"--help"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    // Each command, option and argument form the program accepts must appear verbatim in the help
    // text.
    for (const char* command : {"orders list", "--done", "--all", "--json", "orders search", "orders show", "orders add --json FILE|-",
                                "orders mark", "--sent", "orders duplicate", "--fitter", "orders delete", "master show", "master set",
                                "fitters list", "fitters add", "fitters delete", "send", "--tarlo", "--resend", "print --pdf",
                                "--printer", "export", "upload FILE", "--message", "--program-dir", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(command))) << command;
}

// --- where the database is, and what is done with a damaged or read-only one

struct CliRun {
    int code;
    QString out, err;
};

// `runAs` runs the program under another login (the root of a test machine
// may write anywhere, so a read-only installation needs a plain user).
CliRun runOrva(const QString& programDir, const QStringList& args, const QStringList& runAs = {}) {
    QProcess p;
    const QStringList full = QStringList{QStringLiteral(ORVA_BIN_DIR "/orva"), "--program-dir", programDir} + args;
    if (runAs.isEmpty()) p.start(full.first(), full.mid(1));
    else p.start(runAs.first(), runAs.mid(1) + full);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A sorted recursive listing including hidden entries. Comparing two listings shows whether a run
// created or removed anything.
QStringList filesBelow(const QString& dir) {
    QStringList out;
    for (QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        out << it.next();
    out.sort();
    return out;
}

// An installation with a database of `orders` orders; closed again.
std::unique_ptr<StoreHandle> installation(int orders) {
    auto store = std::make_unique<StoreHandle>(Engine::Sqlite);
    auto db = store->openDesk();
    for (int i = 0; i < orders; ++i) {
        TOrder o;
        o.items.emplace_back();
        o.items[0].ID[0] = {QStringLiteral("CLTYPE"), QStringLiteral("ORBEX"), QStringLiteral("CLTYPE")};
        o.items[0].ID[1] = {QStringLiteral("MATERIAL"), QString(400, QLatin1Char('m')), QStringLiteral("Material")};
        const auto id = createOrderRow(*db, o,
                                       {QStringLiteral("u"), QDateTime::currentDateTime(), QStringLiteral("1"),
                                        QStringLiteral("Kunde %1").arg(i), QStringLiteral("BASIS")});
        EXPECT_TRUE(id);
    }
    return store;
}

TEST(OrvaDatabaseLocation, MissingConfigurationIsAnErrorAndCreatesNothing) {
    const auto store = installation(1);
    const QString dir = store->dataDir();
    const std::filesystem::path iniPath = (dir + "/ORVA.INI").toStdString();
    const auto original = platform::IniFile::load(iniPath);
    ASSERT_TRUE(original);
    struct Case {
        const char* name;
        std::function<void()> damage;
        QString named;  // what the message must name
    };
    // Four ways to lose the database. Each run must exit with 1, name what is missing, print
    // nothing, and create nothing.
    const QList<Case> cases{
        {"no ORVA.INI", [&] { QFile::remove(dir + "/ORVA.INI"); }, dir + "/ORVA.INI"},
        {"no [PATH]",
         [&] {
             auto ini = *original;
             ini.eraseSection("PATH");
             ini.save(iniPath);
         },
         QStringLiteral("[PATH]")},
        {"DATABASE empty",
         [&] {
             auto ini = *original;
             ini.writeString("PATH", "DATABASE", "");
             ini.save(iniPath);
         },
         QStringLiteral("DATABASE")},
        {"database file unreadable",
         [&] {
             // The real file is moved aside and a directory takes its name, so the path exists but
             // cannot be opened as a database.
             QFile::rename(dir + "/DB/OrvA.db", dir + "/DB/real.db");
             QDir(dir).mkpath(QStringLiteral("DB/OrvA.db"));
         },
         dir + "/DB/OrvA.db"},
    };
    for (const Case& c : cases) {
        c.damage();
        // The listing is taken after the damage, so any file the program creates on its own, such
        // as a fresh empty database, shows up as a difference.
        const QStringList before = filesBelow(dir);
        const CliRun r = runOrva(dir, {"orders", "list"});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Fehler bei der Datenbankconnection"))) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_EQ(filesBelow(dir), before) << c.name;
        // Put the installation back for the next case.
        QDir(dir + "/DB/OrvA.db").removeRecursively();
        if (QFile::exists(dir + "/DB/real.db")) QFile::rename(dir + "/DB/real.db", dir + "/DB/OrvA.db");
        ASSERT_TRUE(original->save(iniPath));
        ASSERT_EQ(runOrva(dir, {"orders", "list"}).code, 0) << c.name;
    }

    // A program directory that does not exist must fail and must not be created.
    const QString typo = dir + "/../no-such-installation-" + QString::number(getpid());
    const CliRun r = runOrva(typo, {"orders", "list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ORVA.INI"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(typo));
}

TEST(OrvaDatabaseLocation, DamagedDatabaseIsAnErrorNeverAPartialList) {
    const auto store = installation(300);
    const QString file = store->dataDir() + "/DB/OrvA.db";
    CliRun r = runOrva(store->dataDir(), {"orders", "list", "--all"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Before the damage, all 300 orders are listed.
    ASSERT_EQ(r.out.count(QStringLiteral("Kunde ")), 300);

    // Pages in the middle of the order table overwritten; the first pages
    // (the schema) stay intact, so the file still opens.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 4096 bytes is SQLite's default page size; the damage is placed on page boundaries.
    const qint64 page = 4096;
    const qint64 pages = f.size() / page;
    ASSERT_GT(pages, 20);
    // Four pages from the middle of the file are filled with one repeated byte, away from the
    // first pages that hold the schema.
    f.seek(pages / 2 * page);
    f.write(QByteArray(4 * page, char(0xA5)));
    f.close();

    // Both the full and the open list must fail with SQLite's "malformed" error and print no order
    // at all, not the rows read before the damaged page.
    for (const QStringList& command : {QStringList{"orders", "list", "--all"}, QStringList{"orders", "list"}}) {
        r = runOrva(store->dataDir(), command);
        EXPECT_EQ(r.code, 1) << command.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("malformed"))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("Kunde "))) << "a partial list: " << r.out.left(200).toStdString();
    }
}

TEST(OrvaDatabaseLocation, ReadOnlyInstallationListsAndShowsButRefusesChanges) {
    const auto store = installation(2);
    const QString dir = store->dataDir();
    QStringList runAs;
    // For root, the commands run as the user nobody through runuser, and others get read and
    // search access to the installation directory so nobody can reach it.
    if (geteuid() == 0) {
        // root writes anyway; the installation is read-only for a plain login.
        runAs = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
        QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOther | QFile::ExeOther);
    }
    // The database file becomes read-only for everyone, and its directory can be listed and
    // entered but not written, so no journal or new file can be made next to it.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto browse = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir + "/DB/OrvA.db", readOnly));
    ASSERT_TRUE(QFile::setPermissions(dir + "/DB", browse));
    const QStringList before = filesBelow(dir);

    CliRun r = runOrva(dir, {"orders", "list"}, runAs);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("Kunde ")), 2);
    r = runOrva(dir, {"orders", "show", "1"}, runAs);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Kommission: Kunde 0")));
    // Each change is refused with exit code 1 and a message that the database is read-only;
    // reading still works.
    for (const QStringList& change : {QStringList{"orders", "mark", "1"}, QStringList{"fitters", "add", "Beta"}}) {
        r = runOrva(dir, change, runAs);
        EXPECT_EQ(r.code, 1) << change.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("schreibgeschützt"))) << r.err.toStdString();
    }
    // Neither the reads nor the refused changes left any file behind.
    EXPECT_EQ(filesBelow(dir), before);
    // Write access to the directory is restored for the owner, so its contents can be removed
    // afterwards.
    QFile::setPermissions(dir + "/DB", browse | QFile::WriteOwner);
}

}  // namespace
}  // namespace orva::orders::test
