#pragma once
// What the printed order form shows for each order: six lens lines composed
// from the language's print format templates, the options line and the
// order's commission, eye, fitter and exchange condition. Composed rows also
// go into the scratch table PrintTable, which report designers read.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "fitting/prompter.h"
#include "orders/order_database.h"

namespace orva::transmission {

struct PrintRow {
    std::array<QString, 6> lines;  // Header, Params1 ... Params5
    QString options, fitter, referenceName, eyeSide, exchange, deliveryDate, notice;
};

// One entry NAME=value per column of the row, in column order.
QStringList printEntries(const orders::TableRow& row);

// "ABC oval(1.5/8.0) XYZ" becomes "ABCOvale OZ) XYZ": the oval optic zone
// values are replaced by the words.
QString replaceOvalZone(QString params3);

// The print row of an order; nullopt (and the message shown) when the
// language has no default templates.
std::optional<PrintRow> composePrintRow(orders::OrderDatabase& db, const orders::TableRow& row, const QStringList& entries,
                                        const QString& language, fitting::Prompter& prompter);

orders::Status insertPrintRow(orders::OrderDatabase& db, const PrintRow& row);
orders::Status clearPrintTable(orders::OrderDatabase& db);

}  // namespace orva::transmission
