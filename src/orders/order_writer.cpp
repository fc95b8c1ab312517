/*
 * Builds and runs the INSERT that makes one OrderItems row from an order record, and the UPDATE
 * that marks a row as sent. Column names and values are gathered in two parallel lists: the
 * creation columns first, then the first item's configuration entries mapped through
 * db.orderColumn. The new ID comes back from RETURNING ID inside a transaction.
 */
#include "orders/order_writer.h"

#include <QSqlQuery>

namespace orva::orders {

// Zero-padded, fixed-width text, so comparing the stored texts orders them by time.
QString storedDateTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString storedDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<qint64> createOrderRow(OrderDatabase& db, const TOrder& order, const OrderCreation& creation, Status* status) {
    QStringList columns;
    QVariantList values;
    // columns and values stay the same length: entry i of one belongs to entry i of the other.
    auto set = [&](const QString& column, const QString& value) {
        // A later entry for the same column wins, as a later assignment would.
        const int i = columns.indexOf(column);
        if (i >= 0) {
            values[i] = value;
        } else {
            columns << column;
            values << value;
        }
    };
    set(QStringLiteral("ImUser"), creation.user);
    set(QStringLiteral("ImDate"), storedDateTime(creation.created));
    set(QStringLiteral("ClientId"), creation.clientId);
    set(QStringLiteral("ReferenceName"), creation.commission);
    set(QStringLiteral("DELIVERYTYPE"), creation.deliveryType);

    if (!order.items.empty()) {
        // Only the first item's entries are written. An entry with a blank TemplateID or value
        // after trimming is skipped.
        for (const TXMLConfiguration& c : order.items.front().ID) {
            const QString id = c.TemplateID.trimmed();
            const QString value = c.selectedValue.trimmed();
            if (id.isEmpty() || value.isEmpty()) continue;
            const auto column = db.orderColumn(id);
            // An unknown name, ID or a boolean column refuses the whole order before any statement
            // runs, with status set to _ERR_OrderColumn.
            if (!column || *column == QLatin1String("ID") || OrderDatabase::isBooleanColumn(*column)) {
                const Status s = Status::failure(QStringLiteral("_ERR_OrderColumn"),
                                                 QStringLiteral("Die Bestellliste hat keine Spalte ") + id);
                if (status) *status = s;
                return std::nullopt;
            }
            set(*column, value);
        }
    }

    QStringList marks;
    // One mark per column, so three columns give "(A,B,C) VALUES (?,?,?)".
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO OrderItems (%1) VALUES (%2) RETURNING ID")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    qint64 newId = -1;
    const Status s = db.inTransaction([&]() -> Status {
        QSqlQuery q;
        Status e = db.exec(sql, values, &q);
        if (!e) return e;
        // An insert that succeeds but returns no row fails the transaction with _ERR_OrderInsert.
        if (!q.next()) return Status::failure(QStringLiteral("_ERR_OrderInsert"), QStringLiteral("Neue Bestellung ohne ID"));
        newId = q.value(0).toLongLong();
        // The result is released before the transaction lambda returns.
        q.finish();
        return Status::success();
    });
    // status receives the transaction's result either way; an ID is returned only on success.
    if (status) *status = s;
    if (!s) return std::nullopt;
    return newId;
}

// A row that already has a medium matches nothing and stays unchanged. Otherwise it moves to the
// done orders and loses its Aktiv tick.
Status markRowSent(OrderDatabase& db, qint64 id, const QString& medium, const QDate& day) {
    // The medium test sits in the statement, so an order that another desk
    // marked a moment ago keeps its medium and date.
    return db.exec(QStringLiteral("UPDATE OrderItems SET Bestellmedium = ?, generationDate = ?, "
                                  "orderItemStatus = TRUE, Aktiv = FALSE "
                                  "WHERE ID = ? AND (Bestellmedium IS NULL OR Bestellmedium = '')"),
                   {medium, storedDate(day), id});
}

}  // namespace orva::orders
