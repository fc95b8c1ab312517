#include "orders/order_view.h"

namespace orva::orders {

namespace {

Status unknownColumn(const QString& column) {
    return Status::failure(QStringLiteral("_ERR_OrderColumn"), QStringLiteral("Die Bestellliste hat keine Spalte %s"), {column});
}

// SQLite puts NULL first, PostgreSQL last: an empty text sorts the same on both.
QString textOrder(const QString& column) { return QStringLiteral("COALESCE(%1, '')").arg(column); }

}  // namespace

const QStringList& orderGridColumns() {
    static const QStringList list{QStringLiteral("Aktiv"),         QStringLiteral("ID"),           QStringLiteral("ReferenceName"),
                                  QStringLiteral("EyeSide"),       QStringLiteral("CLTYPE"),       QStringLiteral("CLGEOM"),
                                  QStringLiteral("Bestellmedium"), QStringLiteral("generationDate"), QStringLiteral("Fitter"),
                                  QStringLiteral("Notice")};
    return list;
}

// The same expressions as the views' ORDER BY, so both engines use them.
QString orderStatusIndexColumns() {
    return QStringLiteral("orderItemStatus, (%1), (%2), ID").arg(textOrder(QStringLiteral("generationDate")), textOrder(QStringLiteral("ImDate")));
}

QString sortIndexColumns(const QString& column) {
    if (OrderDatabase::isBooleanColumn(column)) return column + QStringLiteral(", ID");
    return QStringLiteral("(%1), ID").arg(textOrder(column));
}

OrderView::Key OrderView::textKey(const QString& column) { return {textOrder(column), column, Key::Text}; }

OrderView OrderView::byStatus(bool done) {
    OrderView v;
    // The ID keeps orders of the same moment in the order they were made.
    v.keys_ = {textKey(QStringLiteral("generationDate")), textKey(QStringLiteral("ImDate")),
               {QStringLiteral("ID"), QStringLiteral("ID"), Key::Id}};
    v.descending_ = true;
    v.filter_ = QStringLiteral("orderItemStatus = ?");
    v.filterValue_ = done;
    return v;
}

std::optional<OrderView> OrderView::sortedBy(const OrderDatabase& db, const QString& column, bool descending, Status* status) {
    const auto c = db.orderColumn(column);
    if (!c) {
        if (status) *status = unknownColumn(column);
        return std::nullopt;
    }
    OrderView v;
    const Key id{QStringLiteral("ID"), QStringLiteral("ID"), Key::Id};
    if (*c == QLatin1String("ID")) v.keys_ = {id};
    else if (OrderDatabase::isBooleanColumn(*c)) v.keys_ = {{*c, *c, Key::Flag}, id};
    else v.keys_ = {textKey(*c), id};
    v.descending_ = descending;
    if (status) *status = Status::success();
    return v;
}

std::optional<OrderView> OrderView::containing(const OrderDatabase& db, const QString& column, const QString& text, Status* status) {
    const auto c = db.orderColumn(column);
    if (!c) {
        if (status) *status = unknownColumn(column);
        return std::nullopt;
    }
    OrderView v;
    v.keys_ = {{QStringLiteral("ID"), QStringLiteral("ID"), Key::Id}};
    // Compared as a plain text: % and _ are what they are.
    v.filter_ = db.containsText(*c);
    v.filterValue_ = OrderDatabase::searchKey(text);
    if (status) *status = Status::success();
    return v;
}

QVariantList OrderView::keyOf(const TableRow& row) const {
    QVariantList key;
    for (const Key& k : keys_) {
        switch (k.kind) {
            case Key::Text: {
                // The key of an empty text is '', as COALESCE makes it: a
                // null QString would be bound as NULL and compare with nothing.
                const QString text = row.text(k.column);
                key << (text.isNull() ? QStringLiteral("") : text);
                break;
            }
            case Key::Flag: key << QVariant(row.flag(k.column)); break;
            case Key::Id: key << QVariant(row.id()); break;
        }
    }
    return key;
}

OrderRows OrderView::read(OrderDatabase& db, const QVariantList& after, int limit, Status* status) const {
    const Statement st = statement(after, limit);
    return db.select(st.sql, st.values, status);
}

OrderView::Statement OrderView::statement(const QVariantList& after, int limit) const {
    QStringList where;
    QVariantList values;
    if (!filter_.isEmpty()) {
        where << filter_;
        values << filterValue_;
    }
    if (!after.isEmpty() && after.size() == keys_.size()) {
        const QString op = descending_ ? QStringLiteral("<") : QStringLiteral(">");
        if (keys_.size() == 1) {
            where << QStringLiteral("%1 %2 ?").arg(keys_[0].sql, op);
            values << after[0];
        } else {
            // The first key alone lets the index range start there (SQLite
            // reads no row value of expressions into its index range); the
            // row value decides among equal first keys.
            where << QStringLiteral("%1 %2= ?").arg(keys_[0].sql, op);
            values << after[0];
            QStringList columns, marks;
            for (const Key& k : keys_) {
                columns << k.sql;
                marks << QStringLiteral("?");
            }
            where << QStringLiteral("(%1) %2 (%3)").arg(columns.join(QStringLiteral(", ")), op, marks.join(QStringLiteral(", ")));
            values << after;
        }
    }
    QStringList order;
    for (const Key& k : keys_) order << (descending_ ? k.sql + QStringLiteral(" DESC") : k.sql);
    QString sql = QStringLiteral("SELECT * FROM OrderItems");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    return {sql, values};
}

}  // namespace orva::orders
