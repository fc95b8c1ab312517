// The orva command line on a configured store: embedded, and the PostgreSQL
// server of a practice with several desks.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <unistd.h>

#include "orders/order_configuration.h"
#include "orders/order_list.h"
#include "orders/order_writer.h"
#include "platform/ini_file.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

class OrvaCliTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (IsSkipped()) return;
        const std::filesystem::path iniPath = store_->dataDir().toStdString() + "/ORVA.INI";
        auto ini = platform::IniFile::load(iniPath);
        ASSERT_TRUE(ini);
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
        db_.reset();
        db_ = store_->openDesk(templateColumns(*ini));
    }

    qint64 addOrder(const QString& commission, const QString& product) {
        TOrder o;
        o.items.emplace_back();
        o.items[0].ID[0] = {QStringLiteral("CLTYPE"), product, QStringLiteral("CLTYPE")};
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
    Run orva(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(ORVA_BIN_DIR "/orva"), QStringList{"--program-dir", store_->dataDir()} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_P(OrvaCliTest, OrderListOperations) {
    const qint64 a = addOrder(QStringLiteral("Maier O'Neil"), QStringLiteral("ORBEX"));
    const qint64 b = addOrder(QStringLiteral("Schulz"), QStringLiteral("TARLO-T-Start"));

    Run r = orva({"orders", "list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier O'Neil\tL\tORBEX")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Schulz")));

    r = orva({"orders", "search", "o'neil"});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Schulz")));
    r = orva({"orders", "search", "nobody"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Kein entsprechenden Datensatz gefunden !...")));

    ASSERT_EQ(orva({"orders", "mark", QString::number(a)}).code, 0);
    OrderList list(*db_);
    EXPECT_TRUE(list.order(a)->flag(QStringLiteral("Aktiv")));
    ASSERT_EQ(orva({"orders", "mark", "--sent", "Fax", QString::number(a)}).code, 0);
    EXPECT_EQ(list.order(a)->text(QStringLiteral("Bestellmedium")), QStringLiteral("Fax"));
    r = orva({"orders", "list", "--done"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Maier")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Schulz")));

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

    ASSERT_EQ(orva({"orders", "delete", QString::number(b)}).code, 0);
    EXPECT_FALSE(list.order(b));
    EXPECT_EQ(orva({"orders", "delete", "99999"}).code, 1);
    EXPECT_EQ(orva({"orders", "mark", "x1"}).code, 2);
    EXPECT_EQ(orva({"orders"}).code, 2);
}

TEST_P(OrvaCliTest, EveryIdIsCheckedBeforeAnythingChanges) {
    const qint64 a = addOrder(QStringLiteral("Maier"), QStringLiteral("ORBEX"));
    OrderList list(*db_);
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
    const Run r = orva({"orders", "mark", "--sent", "Brief", QString::number(a)});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Brief")));
}

TEST_P(OrvaCliTest, MasterDataAndFitters) {
    ASSERT_EQ(orva({"master", "set", "clientName=Optik O'Hara", "isoCountryCode=FR"}).code, 0);
    Run r = orva({"master", "show"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("clientName=Optik O'Hara\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("clientid=123400\n")));
    EXPECT_EQ(orva({"master", "set", "nosuch=1"}).code, 2);

    ASSERT_EQ(orva({"fitters", "add", "O'Connor"}).code, 0);
    ASSERT_EQ(orva({"fitters", "add", "Beta"}).code, 0);
    r = orva({"fitters", "list"});
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tO'Connor")));
    ASSERT_EQ(orva({"fitters", "delete", lines[0].section(QLatin1Char('\t'), 0, 0)}).code, 0);
    EXPECT_EQ(orva({"fitters", "list"}).out.trimmed().section(QLatin1Char('\t'), 1), QStringLiteral("Beta"));
}

ORVA_STORE_TEST_SUITE(OrvaCliTest);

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
             QFile::rename(dir + "/DB/OrvA.db", dir + "/DB/real.db");
             QDir(dir).mkpath(QStringLiteral("DB/OrvA.db"));
         },
         dir + "/DB/OrvA.db"},
    };
    for (const Case& c : cases) {
        c.damage();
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
    ASSERT_EQ(r.out.count(QStringLiteral("Kunde ")), 300);

    // Pages in the middle of the order table overwritten; the first pages
    // (the schema) stay intact, so the file still opens.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    const qint64 pages = f.size() / page;
    ASSERT_GT(pages, 20);
    f.seek(pages / 2 * page);
    f.write(QByteArray(4 * page, char(0xA5)));
    f.close();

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
    if (geteuid() == 0) {
        // root writes anyway; the installation is read-only for a plain login.
        runAs = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
        QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOther | QFile::ExeOther);
    }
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
    for (const QStringList& change : {QStringList{"orders", "mark", "1"}, QStringList{"fitters", "add", "Beta"}}) {
        r = runOrva(dir, change, runAs);
        EXPECT_EQ(r.code, 1) << change.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("schreibgeschützt"))) << r.err.toStdString();
    }
    EXPECT_EQ(filesBelow(dir), before);
    QFile::setPermissions(dir + "/DB", browse | QFile::WriteOwner);
}

}  // namespace
}  // namespace orva::orders::test
