/*
 * Implements the order list operations on an OrderDatabase: whole lists read through OrderView,
 * searches, sorts, single-row reads and writes, and the tick marks. A tick is kept in two places:
 * the Boolean column Aktiv of OrderItems, and a row in OrderMarks naming the desk that set it.
 * clearMarks and toggleMark change both inside one transaction. The only state of its own is the
 * direction of the next title-click sort. Failures come back as Status, either directly or through
 * the optional out-parameter, and row results are then empty optionals.
 */
#include "orders/order_list.h"

#include <QSqlQuery>

#include "orders/order_writer.h"

namespace orva::orders {

namespace {

Status unknownColumn(const QString& column) {
    return Status::failure(QStringLiteral("_ERR_OrderColumn"), QStringLiteral("Die Bestellliste hat keine Spalte %s"), {column});
}

}  // namespace

// Built once on the first call and shared by every caller.
const QStringList& hiddenOrderColumns() {
    static const QStringList list{QStringLiteral("Typ"),          QStringLiteral("UTyp"),          QStringLiteral("ImDate"),
                                  QStringLiteral("ImUser"),       QStringLiteral("deliveryDate"),  QStringLiteral("referenceName"),
                                  QStringLiteral("ClientId"),     QStringLiteral("ID"),            QStringLiteral("Aktiv"),
                                  QStringLiteral("orderItemStatus")};
    return list;
}

Status OrderList::clearMarks() {
    // Both statements run in one transaction, and the delete runs only after the update succeeded.
    return db_.inTransaction([&]() -> Status {
        const Status s = db_.exec(QStringLiteral("UPDATE OrderItems SET Aktiv = FALSE WHERE Aktiv = TRUE"));
        // With a condition: SQLite empties a table without one by a shortcut
        // that writes (and syncs) it even when it holds nothing.
        return s ? db_.exec(QStringLiteral("DELETE FROM OrderMarks WHERE OrderID IS NOT NULL")) : s;
    });
}

OrderRows OrderList::showList(bool done, Status* status) {
    // A read-only installation still shows its orders; it has no marks to change.
    Status s = db_.isReadOnly() ? Status::success() : clearMarks();
    if (!s) {
        if (status) *status = s;
        return std::nullopt;
    }
    return OrderView::byStatus(done).read(db_, {}, 0, status);
}

OrderRows OrderList::search(const QString& column, const QString& text, Status* status) {
    const auto view = OrderView::containing(db_, column, text, status);
    return view ? view->read(db_, {}, 0, status) : std::nullopt;
}

OrderRows OrderList::searchCommissionThenRemark(const QString& text, Status* status) {
    Status s;
    OrderRows rows = search(QStringLiteral("referenceName"), text, &s);
    // The remark is searched only when the commission search succeeded with no rows; an error
    // there returns nullopt with its status. If both searches are empty, the result is an empty
    // list, not nullopt, together with the failure.
    if (rows && rows->isEmpty()) rows = search(QStringLiteral("NOTICE"), text, &s);
    if (rows && rows->isEmpty())
        s = Status::failure(QStringLiteral("_t_err_noDataFound"), QStringLiteral("Kein entsprechenden Datensatz gefunden !..."));
    if (status) *status = s;
    return rows;
}

OrderRows OrderList::sortedBy(const QString& column, bool descending, Status* status) {
    const auto view = OrderView::sortedBy(db_, column, descending, status);
    return view ? view->read(db_, {}, 0, status) : std::nullopt;
}

std::optional<OrderView> OrderList::titleClickView(const QString& column, Status* status) {
    // sortAscendingNext_ starts false, so the first click sorts descending. The flag flips only
    // when the view was built, so a failed click keeps the next direction. All columns share the
    // flag: a descending sort on one column makes the next click on any column ascending.
    auto view = OrderView::sortedBy(db_, column, !sortAscendingNext_, status);
    if (view) sortAscendingNext_ = !sortAscendingNext_;
    return view;
}

OrderRows OrderList::sortByTitleClick(const QString& column, Status* status) {
    const auto view = titleClickView(column, status);
    return view ? view->read(db_, {}, 0, status) : std::nullopt;
}

std::optional<TableRow> OrderList::order(qint64 id, Status* status) {
    OrderRows rows = db_.select(QStringLiteral("SELECT * FROM OrderItems WHERE ID = ?"), {id}, status);
    // A query error leaves status as select set it; a successful query without the row sets
    // _t_err_noDataFound.
    if (!rows || rows->isEmpty()) {
        if (rows && status)
            *status = Status::failure(QStringLiteral("_t_err_noDataFound"), QStringLiteral("Kein entsprechenden Datensatz gefunden !..."));
        return std::nullopt;
    }
    return rows->front();
}

QString OrderList::latestOrderValue(const QString& column, const QString& commission, const QString& eye, Status* status) {
    // Column names go into the SQL text only after orderColumn resolves them; an unknown name
    // gives _ERR_OrderColumn.
    const auto c = db_.orderColumn(column);
    if (!c) {
        if (status) *status = unknownColumn(column);
        return {};
    }
    // The highest ID among the rows of this commission and eye is taken as the newest order.
    OrderRows rows = db_.select(QStringLiteral("SELECT %1 FROM OrderItems WHERE ID = (SELECT MAX(ID) FROM OrderItems "
                                               "WHERE ReferenceName = ? AND EyeSide = ?)").arg(*c),
                                {commission, eye}, status);
    if (!rows || rows->isEmpty()) return {};
    return rows->front().text(*c);
}

Status OrderList::setField(qint64 id, const QString& column, const QVariant& value) {
    const auto c = db_.orderColumn(column);
    // ID cannot be changed through here.
    if (!c || *c == QLatin1String("ID")) return unknownColumn(column);
    // Boolean columns bind value.toBool(), and all other columns bind its string form.
    const QVariant bound = OrderDatabase::isBooleanColumn(*c) ? QVariant(value.toBool()) : QVariant(value.toString());
    return db_.inTransaction(
        [&] { return db_.exec(QStringLiteral("UPDATE OrderItems SET %1 = ? WHERE ID = ?").arg(*c), {bound, id}); });
}

Status OrderList::toggleMark(qint64 id, const QString& clickedColumn) {
    auto c = db_.orderColumn(clickedColumn);
    // An unknown or non-Boolean column falls back to the mark itself.
    if (!c || !OrderDatabase::isBooleanColumn(*c)) c = QStringLiteral("Aktiv");
    // One statement, so two desks clicking the same row never lose a click.
    if (*c != QLatin1String("Aktiv")) return db_.exec(QStringLiteral("UPDATE OrderItems SET %1 = NOT %1 WHERE ID = ?").arg(*c), {id});
    // The desk that ticks an order sends it: another desk's send run leaves it alone.
    return db_.inTransaction([&]() -> Status {
        Status s = db_.exec(QStringLiteral("UPDATE OrderItems SET Aktiv = NOT Aktiv WHERE ID = ?"), {id});
        // Any earlier mark of the row is removed first. The insert adds one only when the flip
        // left the row ticked, so unticking leaves no mark row.
        if (s) s = db_.exec(QStringLiteral("DELETE FROM OrderMarks WHERE OrderID = ?"), {id});
        if (s)
            s = db_.exec(QStringLiteral("INSERT INTO OrderMarks (OrderID, Desk) SELECT ID, CAST(? AS TEXT) FROM OrderItems WHERE ID = ? AND Aktiv = TRUE"),
                         {db_.desk(), id});
        return s;
    });
}

Status OrderList::deleteOrder(qint64 id) {
    return db_.inTransaction([&] { return db_.exec(QStringLiteral("DELETE FROM OrderItems WHERE ID = ?"), {id}); });
}

OrderRows OrderList::markedOrders(std::optional<bool> done, Status* status) {
    if (done)
        return db_.select(QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = ? ORDER BY ID"),
                          {QVariant(*done)}, status);
    return db_.select(QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE ORDER BY ID"), {}, status);
}

OrderList::DuplicatePick OrderList::duplicateCandidate() {
    DuplicatePick pick;
    Status s;
    OrderRows rows = markedOrders(std::nullopt, &s);
    // A query error leaves check at None, with the database status as message.
    if (!rows) {
        pick.message = s;
        return pick;
    }
    if (rows->size() >= 2) {
        pick.check = DuplicateCheck::Several;
        pick.message = Status::failure(QStringLiteral("_t_inf_Duplicate2"),
                                       QStringLiteral("Es können nur einzelne Bestellungen dupliziert werden!"));
    } else if (rows->size() == 1) {
        pick.check = DuplicateCheck::One;
        pick.row = rows->front();
    } else {
        pick.message = Status::failure(QStringLiteral("_t_inf_Duplicate"),
                                       QStringLiteral("Bitte setzen Sie einen Haken bei Aktiv, um diese Bestellung zu duplizieren."));
    }
    return pick;
}

int OrderList::markAsSent(const QList<qint64>& ids, const QString& medium, const QDate& today, Status* status) {
    const Status s = db_.inTransaction([&]() -> Status {
        for (qint64 id : ids)
            if (Status e = markRowSent(db_, id, medium, today); !e) return e;
        return Status::success();
    });
    if (status) *status = s;
    return s ? 0 : 1;
}

}  // namespace orva::orders
