#pragma once
// The ERP export: the marked open orders as a plain text file "ERP.TOC" in
// the program folder, for the practice's merchandise system, in Windows-1252
// like the order file. The orders stay
// open; the ERP system does not send them.

#include <QString>
#include <QStringList>

#include <filesystem>

#include "fitting/prompter.h"
#include "orders/order_database.h"

namespace orva::platform {
class IniFile;
}

namespace orva::transmission {

inline constexpr const char* kErpFileName = "ERP.TOC";

// The lines of one order: product, geometry, commission, then every shown
// column with a value under its display name (ORVA.INI section DAT).
QStringList erpLines(const orders::TableRow& row, const platform::IniFile& ini);

enum class ErpOutcome { NoOrders, Failed, Written };
struct ErpResult {
    ErpOutcome outcome = ErpOutcome::NoOrders;
    QString fileName;
    int orders = 0;
};

ErpResult exportErp(orders::OrderDatabase& db, const platform::IniFile& ini, const std::filesystem::path& programDir,
                    fitting::Prompter& prompter);

}  // namespace orva::transmission
