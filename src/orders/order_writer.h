#pragma once
// Writing an order record as a new row of OrderItems.

#include <QDateTime>
#include <QString>

#include <optional>

#include "orders/order_database.h"
#include "orders/torder.h"

namespace orva::orders {

struct OrderCreation {
    QString user;          // login name of the person at the desk
    QDateTime created;     // stored as ISO text so that the list sorts by it
    QString clientId;      // customer number of the practice
    QString commission;    // as typed in the order dialog
    QString deliveryType;  // "BASIS" or "INDIV"
};

// Inserts the row with the creation columns and every configuration entry of
// the first order item whose TemplateID and value are both non-empty, in one
// statement inside one transaction, and returns the new row's ID taken from
// the insert itself (two desks writing at once each get their own row).
// A TemplateID that names no column of OrderItems refuses the whole order.
std::optional<qint64> createOrderRow(OrderDatabase& db, const TOrder& order, const OrderCreation& creation,
                                     Status* status = nullptr);

// Marks one order sent by `medium` on `day` and takes its tick, inside the
// caller's transaction.
Status markRowSent(OrderDatabase& db, qint64 id, const QString& medium, const QDate& day);

QString storedDateTime(const QDateTime& t);  // "yyyy-MM-dd HH:mm:ss"
QString storedDate(const QDate& d);          // "yyyy-MM-dd"

}  // namespace orva::orders
