#pragma once
// The order database: one Qt SQL connection to either the embedded SQLite
// file of a single desk or the PostgreSQL server that several fitting desks
// share. The same statements run on both; every value goes in as a bound
// parameter, and identifiers only ever come from the table's own column list.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "orders/status.h"

namespace orva::orders {

enum class DbEngine { Sqlite, Postgres };

struct DatabaseSettings {
    DbEngine engine = DbEngine::Sqlite;
    QString sqlitePath;  // the database file of the embedded engine
    QString host;
    int port = 5432;
    QString databaseName;
    QString user;
    QString password;  // never logged, never written to a file by us
};

// One row of a table, columns in table order with the spelling of the schema.
struct TableRow {
    QStringList columns;
    QVariantList values;

    int indexOf(const QString& column) const;  // case-insensitive, -1 when absent
    QString text(const QString& column) const;  // empty when absent or null
    bool flag(const QString& column) const;
    qint64 id() const { return values.value(indexOf(QStringLiteral("ID"))).toLongLong(); }
};

class OrderDatabase {
public:
    OrderDatabase();
    ~OrderDatabase();
    OrderDatabase(const OrderDatabase&) = delete;
    OrderDatabase& operator=(const OrderDatabase&) = delete;

    // Connects; creates the tables and seed rows from the schema files in
    // `schemaDir` only in a database file that does not exist yet (or an
    // empty PostgreSQL database); adds every column of `templateColumns` that
    // OrderItems lacks; checks the resting query. An SQLite file that this
    // login may read but not change is opened read-only.
    Status open(const DatabaseSettings& settings, const QString& schemaDir, const QStringList& templateColumns);
    void close();
    bool isOpen() const;
    DbEngine engine() const { return engine_; }
    // Lists and details work; every change is refused with a message that
    // says why.
    bool isReadOnly() const { return readOnly_; }

    // OrderItems columns in table order, spelled as in the schema.
    const QStringList& orderColumns() const { return orderColumns_; }
    // The schema spelling of a column name given in any case; nullopt when
    // OrderItems has no such column. The gate for every identifier in SQL.
    std::optional<QString> orderColumn(const QString& anyCase) const;
    static bool isBooleanColumn(const QString& column);

    // Runs one statement with bound values. `query` receives the open result.
    Status exec(const QString& sql, const QVariantList& values = {}, QSqlQuery* query = nullptr);
    // Runs a statement without values unprepared: PostgreSQL prepares only
    // queries and row changes, never statements that change tables.
    Status execDirect(const QString& sql);
    // Runs a SELECT and returns its rows with schema spelling.
    std::optional<QList<TableRow>> select(const QString& sql, const QVariantList& values = {}, Status* status = nullptr);
    // Runs `work` inside one transaction; commits when it succeeds, rolls back otherwise.
    // On SQLite the write lock is taken at the start (BEGIN IMMEDIATE), so a
    // second desk waits for it instead of failing half-way with "locked".
    // Called inside `work`, it joins the transaction that is running.
    Status inTransaction(const std::function<Status()>& work);

    // The condition "`column` contains the text" ignoring case in every
    // language, the same on both engines; it takes one bound value,
    // searchKey() of the text. SQLite's own LOWER knows only ASCII, so its
    // connection gets a function of ours; PostgreSQL's LOWER follows the
    // database's character type, and one made with the "C" locale takes
    // ICU's rules where the server has them.
    QString containsText(const QString& column) const;
    // The text lowered one letter at a time, as the condition compares it.
    static QString searchKey(const QString& text);

    // Indexes of the list's filters and sort columns that this store does
    // not have yet; empty when the store has them all or is read-only.
    // A login that may not create them (not the table's owner) works
    // without them, only slower; the reason is kept for the log.
    const QString& indexProblem() const { return indexProblem_; }

    QSqlDatabase connection() const;
    bool hasTable(const QString& name) const;  // any case

    // The fitting desk this connection works for (its ticks, its send runs).
    const QString& desk() const { return desk_; }
    void setDesk(QString desk) { desk_ = std::move(desk); }

private:
    Status createSchema(const QString& schemaDir);
    Status addMissingColumns(const QStringList& templateColumns, const QString& schemaDir);
    Status runScript(const QString& path);
    Status readColumns();
    Status addSendTables();
    void addListIndexes();
    void chooseLowerCase();
    QString canonical(const QString& name) const;

    Status begin();
    Status commit();
    void rollback();
    Status readOnlyRefusal() const;

    QString connectionName_;
    DbEngine engine_ = DbEngine::Sqlite;
    QString location_;  // the file or server, for messages
    bool readOnly_ = false;
    QString desk_;
    int transactionDepth_ = 0;
    QStringList orderColumns_;
    QStringList knownSpellings_;  // schema spellings of every column we create
    QString containsText_ = QStringLiteral("strpos(LOWER(%1), ?) > 0");
    QString indexProblem_;
};

// Identifiers that may appear in statement text: letters, digits, underscore.
bool isPlainIdentifier(const QString& name);

}  // namespace orva::orders
