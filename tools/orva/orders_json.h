#pragma once
// orva's JSON for practice systems: the order list and one order's details
// out (stable keys, UTF-8), a new order's parameter list in.

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <optional>

#include "orders/order_database.h"
#include "orders/order_details.h"
#include "orders/order_placement.h"
#include "orders/send_journal.h"
#include "ordering/list_order.h"

namespace orva::platform {
class IniFile;
}

namespace orva::tools {

using Journal = QMap<qint64, orders::JournalEntry>;  // unconfirmed transmissions by order ID

// One row of the list: id, marked, done, commission, eye, product, geometry,
// medium, orderDate (yyyy-MM-dd), fitter, remark, sendState ("übertragen,
// nicht bestätigt" while the maker has not confirmed a transmission),
// transmittedAt (UTC, ISO) and transmittingDesk.
QJsonObject orderListJson(const orders::TableRow& row, const Journal& journal);
// The list entry and the details: the rest of the order's values, the
// status, the six lens lines, the options line, and every stored column.
QJsonObject orderDetailsJson(const orders::TableRow& row, const orders::OrderDetails& details, const Journal& journal);

// A new order as a script gives it:
//   {"parameters": {"Kommission": "Huber", "Auge": "OD", "TYP": "ORBEX", ...},
//    "commission": ..., "fitter": ..., "fittingLens": ..., "withoutReturn": ...,
//    "material": ..., "dayVia": ..., "toricLens": ..., "oblong": ..., "deliveryType": ...}
// "parameters" may also be a list of "NAME=value" texts. The order dialog's
// choices are optional and must be ones the dialog offers for the lens type.
struct OrderJson {
    QStringList list;
    ordering::DialogChoices choices;
};
// nullopt with the reason in `error` (naming the key, parameter or value).
std::optional<OrderJson> readOrderJson(const QByteArray& json, const platform::IniFile& ini, orders::OrderDatabase& db,
                                       const QString& windowsLanguage, QString* error);

}  // namespace orva::tools
