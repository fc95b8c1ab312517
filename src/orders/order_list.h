#pragma once
// The operations of the order list: what the order page's buttons, grid and
// context menu do to OrderItems, callable from a window or a script alike.
// Selection marks live in the column Aktiv and are cleared by every switch
// between the open and the done list, so a selection holds within one view.
// The lists here are read whole; the window reads the same views a page at
// a time (order_view.h).

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

#include "orders/order_database.h"
#include "orders/order_view.h"

namespace orva::orders {

class OrderList {
public:
    explicit OrderList(OrderDatabase& db) : db_(db) {}

    // Clears every mark, then lists open (done = false) or done orders,
    // newest order date first.
    OrderRows showList(bool done, Status* status = nullptr);
    // One statement over the ticked rows only: a switch rewrites no row
    // that carries no tick (on PostgreSQL every rewritten row is a new
    // row version, and the table grew with each switch).
    Status clearMarks();

    // Rows whose column contains the text (any case; % and _ are plain characters).
    OrderRows search(const QString& column, const QString& text, Status* status = nullptr);
    // Commission first, then remark; no hit gives the message "_t_err_noDataFound".
    OrderRows searchCommissionThenRemark(const QString& text, Status* status = nullptr);

    // All orders, open and done, sorted by a column. The title click sorts
    // descending first and alternates from then on.
    OrderRows sortedBy(const QString& column, bool descending, Status* status = nullptr);
    OrderRows sortByTitleClick(const QString& column, Status* status = nullptr);
    // The view of the next title click on a column.
    std::optional<OrderView> titleClickView(const QString& column, Status* status = nullptr);

    std::optional<TableRow> order(qint64 id, Status* status = nullptr);
    // A column of the newest order for the commission and eye; empty when
    // there is none. The soft refraction takes the last order of an eye.
    QString latestOrderValue(const QString& column, const QString& commission, const QString& eye, Status* status = nullptr);
    // Any column but ID; Boolean columns take a bool.
    Status setField(qint64 id, const QString& column, const QVariant& value);
    Status setNotice(qint64 id, const QString& text) { return setField(id, QStringLiteral("NOTICE"), text); }
    Status setCommission(qint64 id, const QString& text) { return setField(id, QStringLiteral("ReferenceName"), text); }
    // A click on a Boolean cell inverts that field; a click elsewhere inverts Aktiv.
    Status toggleMark(qint64 id, const QString& clickedColumn = QStringLiteral("Aktiv"));
    Status deleteOrder(qint64 id);

    // Marked rows (Aktiv), optionally only open or only done ones.
    OrderRows markedOrders(std::optional<bool> done = std::nullopt, Status* status = nullptr);

    // The duplicate button: exactly one marked order may be duplicated.
    enum class DuplicateCheck { None, One, Several };
    struct DuplicatePick {
        DuplicateCheck check = DuplicateCheck::None;
        TableRow row;
        Status message;  // the information to show for None and Several
    };
    DuplicatePick duplicateCandidate();

    // Marks the collected orders as sent in one transaction. Orders that
    // already carry a medium are left as they are. Returns 0 on success and 1
    // when anything failed (then nothing of the run is kept).
    int markAsSent(const QList<qint64>& ids, const QString& medium, const QDate& today, Status* status = nullptr);

    OrderDatabase& database() const { return db_; }

private:
    OrderDatabase& db_;
    bool sortAscendingNext_ = false;
};

// What the grid and the exports never show.
const QStringList& hiddenOrderColumns();

}  // namespace orva::orders
