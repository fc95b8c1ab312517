#include "orders/order_database.h"

#include "orders/send_journal.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace orva::orders {

namespace {

QAtomicInt connectionCounter;

Status sqlFailure(const QSqlError& error) {
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Datenbankfehler");
    return Status::failure({}, text);
}

}  // namespace

bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

int TableRow::indexOf(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TableRow::text(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0 || values[i].isNull()) return {};
    return values[i].toString();
}

bool TableRow::flag(const QString& column) const {
    const int i = indexOf(column);
    return i >= 0 && values[i].toBool();
}

OrderDatabase::OrderDatabase()
    : connectionName_(QStringLiteral("orva-orders-%1").arg(connectionCounter.fetchAndAddRelaxed(1))), desk_(deskName()) {}

bool OrderDatabase::hasTable(const QString& name) const {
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
    if (hasTable(QStringLiteral("SendJournal")) && hasTable(QStringLiteral("OrderMarks"))) return Status::success();
    return inTransaction([&]() -> Status {
        for (const QString& sql : statements) {
            QSqlQuery q(connection());
            if (!q.exec(sql)) return sqlFailure(q.lastError());
        }
        return Status::success();
    });
}

OrderDatabase::~OrderDatabase() { close(); }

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

bool OrderDatabase::isBooleanColumn(const QString& column) {
    return column.compare(QLatin1String("orderItemStatus"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("Aktiv"), Qt::CaseInsensitive) == 0;
}

Status OrderDatabase::open(const DatabaseSettings& settings, const QString& schemaDir, const QStringList& templateColumns) {
    close();
    engine_ = settings.engine;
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
                if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
                    return Status::failure(QStringLiteral("_ERR_DBRead"),
                                           QStringLiteral("Die Datenbankdatei %1 kann nicht gelesen werden: %2")
                                               .arg(path, info.isFile() ? probe.errorString() : QStringLiteral("keine Datei")));
                // SQLite writes its journal beside the file, so the folder must be writable too.
                readOnly_ = !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
                fresh = info.size() == 0 && !readOnly_;
            } else {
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
        if (!db.isValid())
            return Status::failure(QStringLiteral("_ERR_DBDriver"), QStringLiteral("Datenbanktreiber nicht verfügbar"));
        if (!db.open()) return sqlFailure(db.lastError());
    }
    if (engine_ == DbEngine::Sqlite) {
        // tables() hides a file that is no database or is damaged at its start.
        QSqlQuery probe(connection());
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !probe.next()) {
            const Status s = sqlFailure(probe.lastError());
            close();
            return s;
        }
    }

    // Every column spelling of the schema, so that PostgreSQL's folded names
    // come back as the rest of the program spells them.
    knownSpellings_.clear();
    {
        QFile f(QDir(schemaDir).filePath(QStringLiteral("orders-schema.sql")));
        if (!f.open(QIODevice::ReadOnly))
            return Status::failure(QStringLiteral("_ERR_DBSchema"), QStringLiteral("Datenbankschema nicht gefunden: %s"), {f.fileName()});
        static const QRegularExpression colRe(QStringLiteral("(\\w+)\\s+(TEXT|BOOLEAN|INTEGER|\\{AUTO_ID\\})"));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = colRe.globalMatch(text); it.hasNext();) knownSpellings_ << it.next().captured(1);
    }
    for (const QString& c : templateColumns) knownSpellings_ << c.trimmed();

    bool exists = false;
    for (const QString& t : connection().tables())
        if (t.compare(QLatin1String("orderitems"), Qt::CaseInsensitive) == 0) exists = true;
    if (!exists && engine_ == DbEngine::Postgres) fresh = true;  // the server's database is made empty by its administrator
    if (!exists && !fresh) {
        close();
        return Status::failure(QStringLiteral("_ERR_DBNoOrders"),
                               QStringLiteral("Die Datenbank %1 enthält keine Bestellliste (OrderItems)").arg(location_));
    }
    if (!exists) {
        Status s = inTransaction([&] { return createSchema(schemaDir); });
        if (!s) {
            // Another desk may have created it at the same moment.
            if (!connection().tables().contains(QStringLiteral("orderitems"), Qt::CaseInsensitive)) return s;
        }
    }
    if (readOnly_) {
        // Nothing can be added; the orders are shown with the columns they have.
        Status s = readColumns();
        if (!s) return s;
        QSqlQuery check(connection());
        if (!check.exec(QStringLiteral("select * from QryParamPrint"))) return sqlFailure(check.lastError());
        return Status::success();
    }
    Status s = addMissingColumns(templateColumns, schemaDir);
    if (!s) {
        // Two desks starting together may race on the same ALTER; look again once.
        s = addMissingColumns(templateColumns, schemaDir);
        if (!s) return s;
    }
    s = addSendTables();
    if (!s && !(s = addSendTables())) return s;
    QSqlQuery check(connection());
    if (!check.exec(QStringLiteral("select * from QryParamPrint"))) return sqlFailure(check.lastError());
    return Status::success();
}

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
    return runScript(dir.filePath(QStringLiteral("orders-seed.sql")));
}

QString OrderDatabase::canonical(const QString& name) const {
    for (const QString& k : knownSpellings_)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return k;
    return name;
}

Status OrderDatabase::readColumns() {
    QSqlQuery q(connection());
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
        if (!isPlainIdentifier(c))
            return Status::failure(QStringLiteral("_ERR_DBColumn"),
                                   QStringLiteral("Ungültiger Spaltenname in TEMPLATEID: %s"), {c});
        if (!orderColumn(c) && !missing.contains(c, Qt::CaseInsensitive)) missing << c;
    }
    bool viewExists = false;
    for (const QString& t : connection().tables(QSql::Views))
        if (t.compare(QLatin1String("QryParamPrint"), Qt::CaseInsensitive) == 0) viewExists = true;
    if (missing.isEmpty() && viewExists) return Status::success();

    s = inTransaction([&]() -> Status {
        QSqlQuery q(connection());
        if (viewExists && !q.exec(QStringLiteral("DROP VIEW QryParamPrint"))) return sqlFailure(q.lastError());
        for (const QString& c : missing)
            if (!q.exec(QStringLiteral("ALTER TABLE OrderItems ADD COLUMN %1 TEXT").arg(c))) return sqlFailure(q.lastError());
        return runScript(QDir(schemaDir).filePath(QStringLiteral("orders-views.sql")));
    });
    if (!s) return s;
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
    if (readOnly_ && !sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) return readOnlyRefusal();
    QSqlQuery local(connection());
    QSqlQuery& q = query ? *query : local;
    if (query) q = QSqlQuery(connection());
    if (!q.prepare(sql)) return sqlFailure(q.lastError());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return sqlFailure(q.lastError());
    return Status::success();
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
    q.exec(QStringLiteral("ROLLBACK"));
}

Status OrderDatabase::inTransaction(const std::function<Status()>& work) {
    if (!isOpen()) return Status::failure(QStringLiteral("_ERR_DBClosed"), QStringLiteral("Fehler bei der Datenbankconnection"));
    if (readOnly_) return readOnlyRefusal();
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
    if (!c) {
        rollback();
        return c;
    }
    return s;
}

}  // namespace orva::orders
