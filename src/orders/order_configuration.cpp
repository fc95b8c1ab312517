/*
 * Reads ORVA.INI to decide which database to open and where its files lie. openConfiguredDatabase
 * loads the file into the caller's IniFile and checks the local-folder settings. It then builds
 * DatabaseSettings through databaseSettings and opens the database with the template columns. With
 * PARAMETER NetWorkDB set, PostgreSQL with the NETWORKDB values is used; otherwise SQLite in the
 * configured folder. recordStorePath reuses the same folder rule.
 */
#include "orders/order_configuration.h"

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace orva::orders {

QStringList templateColumns(const platform::IniFile& ini) {
    QStringList out, keys;
    // Columns repeated under different keys are also kept once, compared case-insensitively, and
    // empty values are skipped.
    for (const auto& [key, value] : ini.sectionValues("TEMPLATEID")) {
        // A key given twice counts once, with its first value.
        const QString k = QString::fromStdString(key).trimmed();
        if (keys.contains(k, Qt::CaseInsensitive)) continue;
        keys << k;
        const QString c = QString::fromStdString(value).trimmed();
        if (!c.isEmpty() && !out.contains(c, Qt::CaseInsensitive)) out << c;
    }
    return out;
}

namespace {

std::filesystem::path databaseFolder(const platform::IniFile& ini, const std::filesystem::path& programDir) {
    const std::string value = ini.readString("PATH", "DATABASE");
    // In network mode the DATABASE value is used as configured. Otherwise it is joined to the
    // program folder.
    if (ini.readBool("PARAMETER", "NetWorkDB", false)) return platform::configuredPath(value);
    return platform::joinConfigured(programDir, value);
}

}  // namespace

DatabaseSettings databaseSettings(const platform::IniFile& ini, const std::filesystem::path& programDir, const QString& password) {
    DatabaseSettings s;
    if (ini.readBool("PARAMETER", "NetWorkDB", false)) {
        s.engine = DbEngine::Postgres;
        s.host = QString::fromStdString(ini.readString("NETWORKDB", "HOST", "127.0.0.1"));
        s.port = ini.readInteger("NETWORKDB", "PORT", 5432);
        s.databaseName = QString::fromStdString(ini.readString("NETWORKDB", "NAME", "orva"));
        s.user = QString::fromStdString(ini.readString("NETWORKDB", "USER", "orva"));
        // The password comes from the caller, not from the INI file. openConfiguredDatabase passes
        // the ORVA_DB_PASSWORD environment variable.
        s.password = password;
        return s;
    }
    s.engine = DbEngine::Sqlite;
    s.sqlitePath = QString::fromStdString((databaseFolder(ini, programDir) / kDatabaseFileName).string());
    return s;
}

Status openConfiguredDatabase(OrderDatabase& db, const std::filesystem::path& programDir, platform::IniFile& ini) {
    const auto failure = [](const QString& cause) {
        return Status::failure(QStringLiteral("_ERR_DBConnection"), QStringLiteral("Fehler bei der Datenbankconnection: ") + cause);
    };
    const std::filesystem::path iniPath = programDir / "ORVA.INI";
    const QString iniText = QString::fromStdString(iniPath.string());
    std::error_code ec;
    // The error_code overload turns an inaccessible path into this failure rather than an
    // exception.
    if (!std::filesystem::is_regular_file(iniPath, ec)) return failure(QStringLiteral("%1 nicht gefunden").arg(iniText));
    std::string error;
    auto loaded = platform::IniFile::load(iniPath, &error);
    if (!loaded) return failure(QStringLiteral("%1: %2").arg(iniText, QString::fromStdString(error)));
    // The caller's IniFile is replaced only after a successful load; the failures above leave it
    // unchanged.
    ini = std::move(*loaded);
    const bool network = ini.readBool("PARAMETER", "NetWorkDB", false);
    // These checks apply only to SQLite; network mode needs no DATABASE folder to open.
    if (!network) {
        // Without a configured folder the orders would land in a second,
        // empty store beside the practice's real one.
        if (!ini.sectionExists("PATH")) return failure(QStringLiteral("%1 hat keinen Abschnitt [PATH]").arg(iniText));
        if (QString::fromStdString(ini.readString("PATH", "DATABASE")).trimmed().isEmpty())
            return failure(QStringLiteral("%1: [PATH] DATABASE ist leer").arg(iniText));
    }
    // The settings are read from the freshly loaded ini, so this must follow the assignment above.
    const DatabaseSettings settings = databaseSettings(ini, programDir, qEnvironmentVariable("ORVA_DB_PASSWORD"));
    const Status s = db.open(settings, schemaFolder(programDir), templateColumns(ini));
    if (s) return s;
    const QString where = network ? QStringLiteral("%1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.databaseName)
                                  : settings.sqlitePath;
    // The database's own messages rarely name the file.
    return failure(s.message.contains(where) ? s.message : QStringLiteral("%1 (%2)").arg(s.message, where));
}

std::optional<std::filesystem::path> recordStorePath(const platform::IniFile& ini, const std::filesystem::path& programDir) {
    // An empty DATABASE gives nullopt in either mode. A path is returned only when the folder
    // exists as a directory; the store file itself need not exist yet.
    if (ini.readString("PATH", "DATABASE").empty()) return std::nullopt;
    const std::filesystem::path folder = databaseFolder(ini, programDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder / kRecordStoreFileName;
}

}  // namespace orva::orders
