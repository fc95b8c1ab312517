/*
 * Owns one named Qt SQL connection to an SQLite file or a PostgreSQL server and is the only path
 * by which the rest of the program reads or changes the order store. open() must come first: it
 * connects, checks that the file really is a database, and chooses the case-free contains
 * expression. It then loads the schema spellings, creates the schema only in a fresh store, and
 * adds template columns, send tables and list indexes before checking the QryParamPrint view.
 * exec, execDirect and inTransaction refuse when the connection is closed or read-only. select and
 * readColumns pass every returned column name through canonical(), so orderColumn() and TableRow
 * always see schema spellings.
 */
#include "orders/order_database.h"

#include "orders/order_view.h"
#include "orders/send_journal.h"

#include <sqlite3.h>

#include <string_view>

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace orva::orders {

namespace {

// Numbers the connection names (orva-orders-0, orva-orders-1, …) so that two OrderDatabase objects
// never share or remove each other's Qt connection; the increment is atomic, so constructors on
// different threads still get distinct numbers.
QAtomicInt connectionCounter;

// The failure carries an empty code and the driver's trimmed text; a blank driver text becomes
// "Datenbankfehler", so the message is never empty.
Status sqlFailure(const QSqlError& error) {
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Datenbankfehler");
    return Status::failure({}, text);
}

// Whether `text` contains `key`, a text lowered by searchKey(), in any
// case. Plain ASCII, most of what a list holds, is compared in place; any
// other text is lowered through QString, exactly as the key was.
bool containsKey(std::string_view text, std::string_view key) {
    // Folds only A–Z, which is enough because this comparison runs only once the text has been
    // shown to be pure ASCII; the key is never lowered here, so it must already be lower case.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    bool ascii = true;
    // A single byte of 0x80 or above sends the whole text through QString. For example, the ü in
    // "Müller" is decoded, lowered by searchKey and re-encoded to UTF-8 before the byte search, so
    // both sides are folded by the same rules.
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        const QByteArray folded =
            OrderDatabase::searchKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toUtf8();
        return std::string_view(folded.constData(), static_cast<std::size_t>(folded.size())).find(key) != std::string_view::npos;
    }
    if (key.size() > text.size()) return false;
    // Plain sliding comparison. For text "ABC-12" and key "c-1", the match comes at i = 2 ('C'
    // lowers to 'c', then '-', then '1'), so j reaches 3 and the result is true. An empty key
    // gives j == 0 == key.size() at i = 0 and matches every text, even an empty one.
    for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < key.size() && lower(text[i + j]) == key[j]) ++j;
        if (j == key.size()) return true;
    }
    return false;
}

// SQLite calls this with exactly the two arguments it was registered for, so the count is ignored.
// A NULL in either argument returns SQL NULL, which a WHERE clause treats as no match, just as
// instr(LOWER(...)) would.
void sqliteContains(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is read after sqlite3_value_text, so it is the length of that UTF-8 text,
    // without the terminator.
    const std::size_t textSize = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
    const auto* key = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const std::size_t keySize = static_cast<std::size_t>(sqlite3_value_bytes(argv[1]));
    // A null pointer from the text conversion is answered like a NULL argument rather than being
    // searched.
    if (!text || !key) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, containsKey({text, textSize}, {key, keySize}) ? 1 : 0);
}

// Registers sqliteContains as orva_contains on the connection's own handle.
bool registerSqliteContains(const QSqlDatabase& db) {
    // The Qt driver exposes the native handle as a QVariant typed "sqlite3*". Any other driver, or
    // a null handle, makes this return false, and chooseLowerCase then falls back to
    // instr(LOWER(...)).
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    if (!h) return false;
    // The function is registered on this connection only, so every new connection made by open()
    // needs this call again. The flags declare that it has no side effects and gives the same
    // result for the same input.
    return sqlite3_create_function_v2(h, "orva_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      sqliteContains, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

// Anchored, so the whole name must match: "Sph_R1" passes, while "1abc", "a-b" and "" fail. The
// expression is compiled once and shared.
bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Linear scan ignoring case; if two columns differed only in case, the first one would win.
int TableRow::indexOf(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TableRow::text(const QString& column) const {
    const int i = indexOf(column);
    // An absent column and SQL NULL both give an empty string; any other value uses QVariant's
    // string conversion.
    if (i < 0 || values[i].isNull()) return {};
    return values[i].toString();
}

bool TableRow::flag(const QString& column) const {
    const int i = indexOf(column);
    // An absent column gives false, and so does a NULL value through toBool().
    return i >= 0 && values[i].toBool();
}

// Only names the connection; nothing is connected until open().
OrderDatabase::OrderDatabase()
    : connectionName_(QStringLiteral("orva-orders-%1").arg(connectionCounter.fetchAndAddRelaxed(1))), desk_(deskName()) {}

bool OrderDatabase::hasTable(const QString& name) const {
    // Always false while the connection is closed.
    return isOpen() && connection().tables().contains(name, Qt::CaseInsensitive);
}

Status OrderDatabase::addSendTables() {
    // Added to stores of every age, so they are made here and not in the
    // schema file an older installation was created from.
    const QString statements[] = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS SendJournal (OrderID INTEGER PRIMARY KEY, RunID TEXT NOT NULL, Desk TEXT, "
                       "Host TEXT, Pid INTEGER, State TEXT NOT NULL, ClaimedAt TEXT, UploadAt TEXT, ConfirmedAt TEXT, FileName TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS OrderMarks (OrderID INTEGER PRIMARY KEY, Desk TEXT NOT NULL)"),
    };
    // Only when both tables are already present is the transaction skipped. Otherwise both
    // statements run together, and IF NOT EXISTS keeps an existing table, or one another desk has
    // just made, from failing the run.
    if (hasTable(QStringLiteral("SendJournal")) && hasTable(QStringLiteral("OrderMarks"))) return Status::success();
    return inTransaction([&]() -> Status {
        for (const QString& sql : statements) {
            QSqlQuery q(connection());
            if (!q.exec(sql)) return sqlFailure(q.lastError());
        }
        return Status::success();
    });
}

// Sets the template that containsText() fills in. It starts from the PostgreSQL strpos form and is
// decided again on every open, because the SQLite function must be registered on the new handle.
void OrderDatabase::chooseLowerCase() {
    // Without a function of ours SQLite would find only ASCII in any case.
    containsText_ = QStringLiteral("strpos(LOWER(%1), ?) > 0");
    if (engine_ == DbEngine::Sqlite) {
        containsText_ = registerSqliteContains(connection()) ? QStringLiteral("orva_contains(%1, ?)")
                                                             : QStringLiteral("instr(LOWER(%1), ?) > 0");
        return;
    }
    // A constant probe, no value of anyone's: which LOWER folds Ä, Ł and Ñ.
    const QString expected = searchKey(QStringLiteral("ÄŁÑ"));
    const auto folds = [&](const QString& sql) {
        QSqlQuery q(connection());
        return q.exec(sql) && q.next() && q.value(0).toString() == expected;
    };
    // Plain LOWER is tried first, then the ICU collation. If neither returns the expected text, or
    // both queries fail, the plain strpos form stays and non-ASCII letters are matched only in
    // their exact case.
    if (folds(QStringLiteral("SELECT LOWER('ÄŁÑ')"))) return;
    if (folds(QStringLiteral("SELECT LOWER('ÄŁÑ' COLLATE \"und-x-icu\")")))
        containsText_ = QStringLiteral("strpos(LOWER(%1 COLLATE \"und-x-icu\"), ?) > 0");
}

// The column replaces %1 unquoted, so callers must pass a name taken from orderColumn(); the
// statement's ? takes searchKey() of the text being searched for.
QString OrderDatabase::containsText(const QString& column) const { return containsText_.arg(column); }

// Used both for the bound key and for containsKey's non-ASCII path, so the two sides always fold
// the same way.
QString OrderDatabase::searchKey(const QString& text) { return text.toLower(); }

// Best effort: failures never stop open(), and only the first one is kept in indexProblem_ for the
// log. open() runs this after addSendTables, so SendJournal exists for its State index.
void OrderDatabase::addListIndexes() {
    indexProblem_.clear();
    struct Index {
        QString name, table, columns;
    };
    QList<Index> wanted{
        {QStringLiteral("OrderItemsList"), QStringLiteral("OrderItems"), orderStatusIndexColumns()},
        {QStringLiteral("SendJournalState"), QStringLiteral("SendJournal"), QStringLiteral("State")},
    };
    // A grid column that OrderItems lacks is skipped, and so is ID; the others get an index named
    // OrderItemsBy plus the schema spelling of the column.
    for (const QString& column : orderGridColumns()) {
        const auto c = orderColumn(column);
        if (!c || *c == QLatin1String("ID")) continue;
        wanted << Index{QStringLiteral("OrderItemsBy") + *c, QStringLiteral("OrderItems"), sortIndexColumns(*c)};
    }
    // Reads index names from sqlite_master or from pg_indexes of the current schema. A failed
    // query gives an empty list, and IF NOT EXISTS then still keeps existing indexes from failing.
    const auto existing = [&]() {
        QStringList names;
        QSqlQuery q(connection());
        const QString sql = engine_ == DbEngine::Sqlite
                                ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
                                : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
        if (q.exec(sql))
            while (q.next()) names << q.value(0).toString();
        return names;
    };
    QStringList have = existing();
    for (const Index& index : wanted) {
        // Compared ignoring case because PostgreSQL stores unquoted names in lower case.
        if (have.contains(index.name, Qt::CaseInsensitive)) continue;
        const QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(index.name, index.table, index.columns);
        Status s = execDirect(sql);
        if (!s) {
            // Another desk may have made the same index at this moment.
            have = existing();
            // If the index is present on the second look, the failure counts as success; otherwise
            // the CREATE is tried once more, and a second failure is what gets recorded.
            s = have.contains(index.name, Qt::CaseInsensitive) ? Status::success() : execDirect(sql);
        }
        if (!s && indexProblem_.isEmpty())
            indexProblem_ = QStringLiteral("Index %1 der Bestellliste fehlt: %2").arg(index.name, s.message);
    }
}

OrderDatabase::~OrderDatabase() { close(); }

// Passing false for open means this only looks the connection up; an unknown name gives an invalid
// QSqlDatabase.
QSqlDatabase OrderDatabase::connection() const { return QSqlDatabase::database(connectionName_, false); }

bool OrderDatabase::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && connection().isOpen();
}

void OrderDatabase::close() {
    if (!QSqlDatabase::contains(connectionName_)) return;
    {
        QSqlDatabase db = connection();
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

// Only these two names are treated as boolean. select() turns their non-null values into bool, so
// SQLite's 0/1 and PostgreSQL's booleans reach callers alike.
bool OrderDatabase::isBooleanColumn(const QString& column) {
    return column.compare(QLatin1String("orderItemStatus"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("Aktiv"), Qt::CaseInsensitive) == 0;
}

Status OrderDatabase::open(const DatabaseSettings& settings, const QString& schemaDir, const QStringList& templateColumns) {
    // Reopening the same object first removes the old connection of the same name.
    close();
    engine_ = settings.engine;
    // Reset, so a read-only state from an earlier open does not carry over.
    readOnly_ = false;
    bool fresh = false;  // a new store that gets the schema and seed rows
    {
        QSqlDatabase db;
        if (engine_ == DbEngine::Sqlite) {
            const QString& path = settings.sqlitePath;
            if (path.isEmpty())
                return Status::failure(QStringLiteral("_ERR_DBPath"), QStringLiteral("Kein Datenbankpfad konfiguriert"));
            location_ = path;
            const QFileInfo info(path);
            if (info.exists()) {
                // An existing file is never replaced: one that cannot be read
                // is an error, not an invitation to start a new order list.
                QFile probe(path);
                // A folder at that path, or a file that cannot be opened for reading, fails before
                // any connection is made.
                if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
                    return Status::failure(QStringLiteral("_ERR_DBRead"),
                                           QStringLiteral("Die Datenbankdatei %1 kann nicht gelesen werden: %2")
                                               .arg(path, info.isFile() ? probe.errorString() : QStringLiteral("keine Datei")));
                // SQLite writes its journal beside the file, so the folder must be writable too.
                readOnly_ = !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
                // Only a writable file of length zero counts as a new store. A zero-length
                // read-only file is not fresh, so it is later refused for lacking OrderItems.
                fresh = info.size() == 0 && !readOnly_;
            } else {
                // mkpath also succeeds when the folder already exists.
                if (!QDir().mkpath(info.absolutePath()))
                    return Status::failure(QStringLiteral("_ERR_DBFolder"),
                                           QStringLiteral("Der Datenbankordner %1 kann nicht angelegt werden").arg(info.absolutePath()));
                fresh = true;
            }
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
            db.setDatabaseName(path);
            // A second program instance on the same file waits instead of failing.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000") +
                                 (readOnly_ ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        } else {
            location_ = QStringLiteral("%1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.databaseName);
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setDatabaseName(settings.databaseName);
            db.setUserName(settings.user);
            db.setPassword(settings.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        // Invalid when the Qt driver plugin for the engine is not available.
        if (!db.isValid())
            return Status::failure(QStringLiteral("_ERR_DBDriver"), QStringLiteral("Datenbanktreiber nicht verfügbar"));
        if (!db.open()) return sqlFailure(db.lastError());
    }
    if (engine_ == DbEngine::Sqlite) {
        // tables() hides a file that is no database or is damaged at its start.
        QSqlQuery probe(connection());
        // A file that is not a database, or is damaged, fails on this first real read; the
        // connection is closed and the SQLite error returned.
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !probe.next()) {
            const Status s = sqlFailure(probe.lastError());
            close();
            return s;
        }
    }
    chooseLowerCase();

    // Every column spelling of the schema, so that PostgreSQL's folded names
    // come back as the rest of the program spells them.
    knownSpellings_.clear();
    {
        // Read on every open, not only for a new store, so a missing orders-schema.sql fails open
        // even for an existing database.
        QFile f(QDir(schemaDir).filePath(QStringLiteral("orders-schema.sql")));
        if (!f.open(QIODevice::ReadOnly))
            return Status::failure(QStringLiteral("_ERR_DBSchema"), QStringLiteral("Datenbankschema nicht gefunden: %s"), {f.fileName()});
        // Captures the word before a column type, so a schema line "Sph1 TEXT," yields "Sph1";
        // this covers {AUTO_ID} columns as well.
        static const QRegularExpression colRe(QStringLiteral("(\\w+)\\s+(TEXT|BOOLEAN|INTEGER|\\{AUTO_ID\\})"));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = colRe.globalMatch(text); it.hasNext();) knownSpellings_ << it.next().captured(1);
    }
    for (const QString& c : templateColumns) knownSpellings_ << c.trimmed();

    bool exists = false;
    for (const QString& t : connection().tables())
        if (t.compare(QLatin1String("orderitems"), Qt::CaseInsensitive) == 0) exists = true;
    if (!exists && engine_ == DbEngine::Postgres) fresh = true;  // the server's database is made empty by its administrator
    // An existing SQLite file without OrderItems is refused and closed, never filled with a new
    // schema.
    if (!exists && !fresh) {
        close();
        return Status::failure(QStringLiteral("_ERR_DBNoOrders"),
                               QStringLiteral("Die Datenbank %1 enthält keine Bestellliste (OrderItems)").arg(location_));
    }
    if (!exists) {
        // Runs schema and seed in one transaction, so a failure leaves no half-made store behind.
        Status s = inTransaction([&] { return createSchema(schemaDir); });
        if (!s) {
            // Another desk may have created it at the same moment.
            if (!connection().tables().contains(QStringLiteral("orderitems"), Qt::CaseInsensitive)) return s;
        }
    }
    // On a read-only store no columns, send tables or indexes are added; only the columns are read
    // and the view is checked.
    if (readOnly_) {
        // Nothing can be added; the orders are shown with the columns they have.
        Status s = readColumns();
        if (!s) return s;
        QSqlQuery check(connection());
        if (!check.exec(QStringLiteral("select * from QryParamPrint"))) return sqlFailure(check.lastError());
        return Status::success();
    }
    // A failure here may be another desk's ALTER on the same column, so the whole step is retried
    // once with a fresh column list.
    Status s = addMissingColumns(templateColumns, schemaDir);
    if (!s) {
        // Two desks starting together may race on the same ALTER; look again once.
        s = addMissingColumns(templateColumns, schemaDir);
        if (!s) return s;
    }
    s = addSendTables();
    // The same single retry, for the send tables.
    if (!s && !(s = addSendTables())) return s;
    addListIndexes();
    QSqlQuery check(connection());
    // Last step: open succeeds only if QryParamPrint can be queried over the final set of columns.
    if (!check.exec(QStringLiteral("select * from QryParamPrint"))) return sqlFailure(check.lastError());
    return Status::success();
}

// Only whole lines starting with "--" are dropped; a comment after code on the same line stays in
// the statement. Each kept line gets a newline, so the final ';' is also followed by one.
Status OrderDatabase::runScript(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("_ERR_DBSchema"), QStringLiteral("Datenbankschema nicht gefunden: %s"), {path});
    QString text;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("--"))) continue;
        text += line + QLatin1Char('\n');
    }
    text.replace(QLatin1String("{AUTO_ID}"), engine_ == DbEngine::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                                          : QStringLiteral("SERIAL PRIMARY KEY"));
    // Statements end at a ';' followed only by blanks, tabs or CR before the newline, so a ';'
    // inside a line does not split a statement. The first failing statement stops the script, and
    // the caller's transaction rolls back.
    static const QRegularExpression endRe(QStringLiteral(";[ \\t\\r]*\\n"));
    for (const QString& stmt : text.split(endRe)) {
        if (stmt.trimmed().isEmpty()) continue;
        QSqlQuery q(connection());
        if (!q.exec(stmt)) return sqlFailure(q.lastError());
    }
    return Status::success();
}

Status OrderDatabase::createSchema(const QString& schemaDir) {
    const QDir dir(schemaDir);
    Status s = runScript(dir.filePath(QStringLiteral("orders-schema.sql")));
    if (!s) return s;
    // The seed runs only after the whole schema has succeeded.
    return runScript(dir.filePath(QStringLiteral("orders-seed.sql")));
}

// Returns the first known spelling that matches ignoring case. For example, PostgreSQL's
// "orderitemstatus" comes back as "orderItemStatus" when the schema spells it that way; unknown
// names are returned unchanged.
QString OrderDatabase::canonical(const QString& name) const {
    for (const QString& k : knownSpellings_)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return k;
    return name;
}

Status OrderDatabase::readColumns() {
    QSqlQuery q(connection());
    // WHERE 1 = 0 returns no rows, but the record still carries every column name.
    if (!q.exec(QStringLiteral("SELECT * FROM OrderItems WHERE 1 = 0"))) return sqlFailure(q.lastError());
    const QSqlRecord rec = q.record();
    orderColumns_.clear();
    for (int i = 0; i < rec.count(); ++i) orderColumns_ << canonical(rec.fieldName(i));
    return Status::success();
}

Status OrderDatabase::addMissingColumns(const QStringList& templateColumns, const QString& schemaDir) {
    Status s = readColumns();
    if (!s) return s;
    QStringList missing;
    for (const QString& raw : templateColumns) {
        const QString c = raw.trimmed();
        if (c.isEmpty()) continue;
        // Template names go unquoted into ALTER TABLE, so one invalid name fails the whole call
        // before any statement runs.
        if (!isPlainIdentifier(c))
            return Status::failure(QStringLiteral("_ERR_DBColumn"),
                                   QStringLiteral("Ungültiger Spaltenname in TEMPLATEID: %s"), {c});
        // Duplicates that differ only in case are added once.
        if (!orderColumn(c) && !missing.contains(c, Qt::CaseInsensitive)) missing << c;
    }
    bool viewExists = false;
    for (const QString& t : connection().tables(QSql::Views))
        if (t.compare(QLatin1String("QryParamPrint"), Qt::CaseInsensitive) == 0) viewExists = true;
    // Nothing is done only when no column is missing and the view exists. Otherwise the view is
    // dropped, the columns are added and orders-views.sql is run again, all in one transaction.
    if (missing.isEmpty() && viewExists) return Status::success();

    s = inTransaction([&]() -> Status {
        QSqlQuery q(connection());
        if (viewExists && !q.exec(QStringLiteral("DROP VIEW QryParamPrint"))) return sqlFailure(q.lastError());
        for (const QString& c : missing)
            if (!q.exec(QStringLiteral("ALTER TABLE OrderItems ADD COLUMN %1 TEXT").arg(c))) return sqlFailure(q.lastError());
        return runScript(QDir(schemaDir).filePath(QStringLiteral("orders-views.sql")));
    });
    if (!s) return s;
    // Read again, so that orderColumn() knows the new columns.
    return readColumns();
}

std::optional<QString> OrderDatabase::orderColumn(const QString& anyCase) const {
    for (const QString& c : orderColumns_)
        if (c.compare(anyCase.trimmed(), Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

Status OrderDatabase::readOnlyRefusal() const {
    return Status::failure(QStringLiteral("_ERR_DBReadOnly"),
                           QStringLiteral("Die Bestelldatenbank %1 ist schreibgeschützt: Bestellungen können angezeigt, "
                                          "aber nicht geändert werden.")
                               .arg(location_));
}

Status OrderDatabase::exec(const QString& sql, const QVariantList& values, QSqlQuery* query) {
    if (!isOpen()) return Status::failure(QStringLiteral("_ERR_DBClosed"), QStringLiteral("Fehler bei der Datenbankconnection"));
    // On a read-only store only statements that begin with "select" (ignoring case and leading
    // blanks) pass.
    if (readOnly_ && !sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) return readOnlyRefusal();
    QSqlQuery local(connection());
    QSqlQuery& q = query ? *query : local;
    // The caller's query is replaced with one bound to this connection, so a default-constructed
    // QSqlQuery works; its result is still open when this returns.
    if (query) q = QSqlQuery(connection());
    if (!q.prepare(sql)) return sqlFailure(q.lastError());
    // Values are bound by position, in list order.
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return sqlFailure(q.lastError());
    return Status::success();
}

Status OrderDatabase::execDirect(const QString& sql) {
    if (!isOpen()) return Status::failure(QStringLiteral("_ERR_DBClosed"), QStringLiteral("Fehler bei der Datenbankconnection"));
    // Refused whenever the store is read-only, even for a SELECT.
    if (readOnly_) return readOnlyRefusal();
    QSqlQuery q(connection());
    return q.exec(sql) ? Status::success() : sqlFailure(q.lastError());
}

std::optional<QList<TableRow>> OrderDatabase::select(const QString& sql, const QVariantList& values, Status* status) {
    QSqlQuery q;
    Status s = exec(sql, values, &q);
    if (status) *status = s;
    if (!s) return std::nullopt;
    QList<TableRow> rows;
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << canonical(rec.fieldName(i));
    while (q.next()) {
        TableRow row;
        row.columns = names;
        for (int i = 0; i < names.size(); ++i) {
            QVariant v = q.value(i);
            // For example, an Aktiv value of 1 from SQLite becomes true; NULL stays NULL.
            if (isBooleanColumn(names[i]) && !v.isNull()) v = QVariant(v.toBool());
            row.values << v;
        }
        rows << row;
    }
    // next() also ends on an error: a page that cannot be read must not
    // pass for the end of the list.
    if (q.lastError().isValid()) {
        const Status e = sqlFailure(q.lastError());
        if (status) *status = e;
        return std::nullopt;
    }
    return rows;
}

Status OrderDatabase::begin() {
    if (engine_ == DbEngine::Postgres) {
        QSqlDatabase db = connection();
        return db.transaction() ? Status::success() : sqlFailure(db.lastError());
    }
    QSqlQuery q(connection());
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout set in open().
    return q.exec(QStringLiteral("BEGIN IMMEDIATE")) ? Status::success() : sqlFailure(q.lastError());
}

Status OrderDatabase::commit() {
    if (engine_ == DbEngine::Postgres) {
        QSqlDatabase db = connection();
        return db.commit() ? Status::success() : sqlFailure(db.lastError());
    }
    QSqlQuery q(connection());
    return q.exec(QStringLiteral("COMMIT")) ? Status::success() : sqlFailure(q.lastError());
}

void OrderDatabase::rollback() {
    if (engine_ == DbEngine::Postgres) {
        connection().rollback();
        return;
    }
    QSqlQuery q(connection());
    // Any error from the rollback is ignored.
    q.exec(QStringLiteral("ROLLBACK"));
}

Status OrderDatabase::inTransaction(const std::function<Status()>& work) {
    if (!isOpen()) return Status::failure(QStringLiteral("_ERR_DBClosed"), QStringLiteral("Fehler bei der Datenbankconnection"));
    if (readOnly_) return readOnlyRefusal();
    // A nested call runs its work directly and leaves commit or rollback to the outermost call; a
    // nested failure rolls everything back only as its status travels up to that call.
    if (transactionDepth_ > 0) return work();
    Status s = begin();
    if (!s) return s;
    ++transactionDepth_;
    s = work();
    --transactionDepth_;
    if (!s) {
        rollback();
        return s;
    }
    const Status c = commit();
    // A failed commit is rolled back, and the commit's error is returned instead of the work's
    // success.
    if (!c) {
        rollback();
        return c;
    }
    return s;
}

}  // namespace orva::orders
