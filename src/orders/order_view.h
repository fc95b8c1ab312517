#pragma once
// One way of listing the orders, read a page at a time: the open or the
// done orders newest first, all orders sorted by a grid column, or the
// orders whose column contains a text. Every view has a fixed order that
// ends in the ID, so the next page starts after the key of the last row
// read (no OFFSET that walks the skipped rows again), and an index of the
// store serves each order: a list of 100 000 orders shows its first screen
// without reading the others.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "orders/order_database.h"

namespace orva::orders {

using OrderRows = std::optional<QList<TableRow>>;

// The OrderItems columns of the order grid, in the grid's order.
const QStringList& orderGridColumns();
// The column lists of the indexes behind the views, for the store to make.
QString orderStatusIndexColumns();
QString sortIndexColumns(const QString& column);

class OrderView {
public:
    // Open (done = false) or done orders, newest order date first.
    static OrderView byStatus(bool done);
    // All orders, open and done, by a column, the ID deciding between equal values.
    static std::optional<OrderView> sortedBy(const OrderDatabase& db, const QString& column, bool descending,
                                             Status* status = nullptr);
    // Orders whose column contains the text in any case and any language,
    // by ID; % and _ are plain characters.
    static std::optional<OrderView> containing(const OrderDatabase& db, const QString& column, const QString& text,
                                               Status* status = nullptr);

    // Up to `limit` rows (0: all of them) that follow the row whose key is
    // `after` (empty: from the first row).
    OrderRows read(OrderDatabase& db, const QVariantList& after = {}, int limit = 0, Status* status = nullptr) const;
    // The key the page after `row` starts from.
    QVariantList keyOf(const TableRow& row) const;

    // The statement read() runs, with its bound values.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    Statement statement(const QVariantList& after, int limit) const;

private:
    struct Key {
        QString sql;     // the ordering expression, as the index has it
        QString column;  // the row's column it comes from
        enum { Text, Flag, Id } kind = Text;
    };
    static Key textKey(const QString& column);

    QList<Key> keys_;
    bool descending_ = false;
    QString filter_;  // a condition with one bound value; empty for none
    QVariant filterValue_;
};

}  // namespace orva::orders
