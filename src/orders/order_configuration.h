#pragma once
// Where the order database and the fitting record store are, read from
// ORVA.INI in one place.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

#include "orders/order_database.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

inline constexpr const char* kDatabaseFileName = "OrvA.db";
inline constexpr const char* kRecordStoreFileName = "ORVADB.XML";

// Every order column that section TEMPLATEID names, in file order, once each.
QStringList templateColumns(const platform::IniFile& ini);

// Embedded: the SQLite file in the DATABASE folder below the program folder.
// Network (PARAMETER/NetWorkDB): the PostgreSQL server of section NETWORKDB
// (HOST, PORT, NAME, USER); its password comes from `password` (the caller
// reads it from the environment), never from the INI file.
DatabaseSettings databaseSettings(const platform::IniFile& ini, const std::filesystem::path& programDir,
                                  const QString& password = {});

// The fitting record store's file; nullopt when DATABASE is empty or its
// folder does not exist (the store is then not used).
std::optional<std::filesystem::path> recordStorePath(const platform::IniFile& ini, const std::filesystem::path& programDir);

// Opens the order database where ORVA.INI in `programDir` says it is. A
// missing ORVA.INI, a missing [PATH] section or an empty DATABASE (on the
// embedded engine) is an error; nothing is created anywhere else. Every
// failure reads "Fehler bei der Datenbankconnection: " + the cause and the
// path. `ini` receives the configuration that was read.
Status openConfiguredDatabase(OrderDatabase& db, const std::filesystem::path& programDir, platform::IniFile& ini);

// The folder of the schema files: the program folder (an installation is a
// copy of data/).
inline QString schemaFolder(const std::filesystem::path& programDir) { return QString::fromStdString(programDir.string()); }

}  // namespace orva::orders
