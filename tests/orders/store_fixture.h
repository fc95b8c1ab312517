/*
 * Builds isolated order stores for tests. Each StoreHandle copies the data files into its own
 * temporary folder and then either points the settings at an SQLite file there or creates a
 * uniquely named PostgreSQL database over a separate admin connection, which it drops again when
 * destroyed. openDesk opens another OrderDatabase on the same settings, so several desks can share
 * one store. StoreTest builds a handle and one desk in SetUp and releases the desk before the
 * handle in TearDown.
 */
#pragma once
// Order stores for tests: a fresh SQLite file in a temporary folder made from
// data/, or a fresh database on the throw-away PostgreSQL server that
// ./run test starts (ORVA_TEST_PG_*). Tests parameterised over both skip the
// PostgreSQL variant only when no server is configured.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "orders/order_database.h"

namespace orva::orders::test {

// The application is created only on the first call and only if none exists yet; argc and argv are
// static because QCoreApplication keeps references to them for its whole lifetime.
inline QCoreApplication* ensureApp() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "orders_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    return QCoreApplication::instance();
}

// A copy of the installation's data/ folder.
inline void copyDataFolder(const QString& target) {
    const QDir source(QStringLiteral(ORVA_SOURCE_DIR "/data"));
    // Only plain files are copied, not subfolders, and a failed copy is silently ignored.
    for (const QString& name : source.entryList(QDir::Files)) QFile::copy(source.filePath(name), QDir(target).filePath(name));
}

// Only the port decides; host and user fall back to defaults in the constructor.
inline bool postgresConfigured() { return !qEnvironmentVariableIsEmpty("ORVA_TEST_PG_PORT"); }

enum class Engine { Sqlite, Postgres };
inline std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// The parameter columns a small installation names in TEMPLATEID.
inline QStringList testTemplateColumns() {
    return {QStringLiteral("R0"),  QStringLiteral("R0ST"), QStringLiteral("DG"),    QStringLiteral("EPS"),
            QStringLiteral("DPTFL"), QStringLiteral("MATERIAL"), QStringLiteral("EYESIDE"), QStringLiteral("EXCHANGE")};
}

class StoreHandle {
public:
    // `createOptions` follow CREATE DATABASE on PostgreSQL (its locale, say).
    explicit StoreHandle(Engine engine, const QString& createOptions = {}) : engine_(engine) {
        ensureApp();
        copyDataFolder(dir_.path());
        if (engine == Engine::Sqlite) {
            settings_.engine = DbEngine::Sqlite;
            settings_.sqlitePath = dir_.filePath(QStringLiteral("DB/OrvA.db"));
            return;
        }
        static int counter = 0;
        // The process id plus a per-process counter keeps names apart across parallel test
        // processes and across handles in one process, e.g. pid 4321 and the third handle give
        // orva_t_4321_3.
        dbName_ = QStringLiteral("orva_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        settings_.engine = DbEngine::Postgres;
        settings_.host = qEnvironmentVariable("ORVA_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
        settings_.port = qEnvironmentVariableIntValue("ORVA_TEST_PG_PORT");
        settings_.user = qEnvironmentVariable("ORVA_TEST_PG_USER", QStringLiteral("postgres"));
        settings_.databaseName = dbName_;
        // The options are appended as given; with none the statement simply ends in a blank.
        adminExec(QStringLiteral("CREATE DATABASE %1 %2").arg(dbName_, createOptions));
    }
    ~StoreHandle() {
        // FORCE ends sessions still connected to the database, so a desk left open does not block
        // the drop.
        if (engine_ == Engine::Postgres) adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbName_));
    }

    const DatabaseSettings& settings() const { return settings_; }
    QString dataDir() const { return dir_.path(); }

    // A new desk: its own connection to the same store.
    std::unique_ptr<OrderDatabase> openDesk(const QStringList& columns = testTemplateColumns()) const {
        auto db = std::make_unique<OrderDatabase>();
        const Status s = db->open(settings_, dir_.path(), columns);
        // A failed open only records a failure; the unopened database is still returned and the
        // test goes on.
        EXPECT_TRUE(s.ok) << s.message.toStdString();
        return db;
    }

private:
    // Connects to the maintenance database rather than the test database, since a database cannot
    // be dropped while connected to it. The inner block ends the handle before removeDatabase,
    // which would otherwise warn that the connection is still in use.
    void adminExec(const QString& sql) {
        const QString name = QStringLiteral("orva-test-admin");
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            admin.setHostName(settings_.host);
            admin.setPort(settings_.port);
            admin.setUserName(settings_.user);
            admin.setDatabaseName(qEnvironmentVariable("ORVA_TEST_PG_DB", QStringLiteral("postgres")));
            if (!admin.open()) {
                ADD_FAILURE() << "PostgreSQL test server: " << admin.lastError().text().toStdString();
            } else {
                QSqlQuery q(admin);
                if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    Engine engine_;
    QTemporaryDir dir_;
    DatabaseSettings settings_;
    QString dbName_;
};

// Base for tests that run on both engines.
class StoreTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // Skipping from SetUp also skips the test body.
        if (GetParam() == Engine::Postgres && !postgresConfigured())
            GTEST_SKIP() << "no PostgreSQL test server configured (ORVA_TEST_PG_PORT); ./run test starts one";
        store_ = std::make_unique<StoreHandle>(GetParam());
        db_ = store_->openDesk();
    }
    void TearDown() override {
        // The desk closes its connection before the handle drops the database and deletes the
        // folder.
        db_.reset();
        store_.reset();
    }
    std::unique_ptr<StoreHandle> store_;
    std::unique_ptr<OrderDatabase> db_;
};

// A suite gets two instances, named with the suffixes SQLite and PostgreSQL through engineName.
#define ORVA_STORE_TEST_SUITE(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                 \
                             testing::Values(orva::orders::test::Engine::Sqlite,                             \
                                             orva::orders::test::Engine::Postgres),                          \
                             orva::orders::test::engineName)

}  // namespace orva::orders::test
