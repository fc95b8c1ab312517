// The orva command line on a configured store: embedded, and the PostgreSQL
// server of a practice with several desks.
#include <gtest/gtest.h>

#include <QProcess>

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

}  // namespace
}  // namespace orva::orders::test
