#pragma once
// The order grid's rows: a view of the order list, read a page at a time as
// the grid scrolls to it (canFetchMore/fetchMore), so a list of 100 000
// orders opens with its first screen. Edits go straight to the database
// through the order list; a changed row is read back on its own, so a long
// list is never reloaded for one mark. An order whose upload started and
// was never confirmed says so in the medium column.

#include <QAbstractTableModel>
#include <array>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>

#include "orders/order_database.h"
#include "orders/order_view.h"

namespace orva::orders {
class OrderList;
}

namespace orva::ui {

class OrderTableModel : public QAbstractTableModel {
public:
    enum Column { Aktiv, No, Kommission, Auge, ClTyp, UTyp, Bestellmedium, Bestelldatum, Anpasser, Bemerkung, ColumnCount };

    explicit OrderTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Rows read at once: about a screen and a half of the grid.
    static constexpr int kPageRows = 64;

    void setList(orders::OrderList* list) { list_ = list; }
    // Shows `view` from its first page; the rest follows as the grid
    // scrolls there. A failure leaves the grid empty.
    orders::Status setView(const orders::OrderView& view);
    void clear();
    const orders::TableRow& row(int r) const { return rows_[r]; }
    qint64 id(int r) const { return rows_[r].id(); }
    // Reads one order again after it changed; -1 for an unknown id.
    int refreshRow(qint64 id);
    void removeOrderRow(int r);

    // The OrderItems column behind a grid column.
    static QString field(int column);
    static QString title(int column);

    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && view_ && !atEnd_; }
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A language file's column title replaces the German one.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // A failed edit or page: the message to show.
    std::function<void(const orders::Status&)> onFailure;

private:
    std::array<QString, ColumnCount> titles_;  // translated titles, empty: the German one
    orders::OrderList* list_ = nullptr;
    QList<orders::TableRow> rows_;
    std::optional<orders::OrderView> view_;
    QVariantList lastKey_;  // of the last row read, as it was read
    bool atEnd_ = true;
    QMap<qint64, QString> unconfirmed_;  // "übertragen, nicht bestätigt (...)" by order ID

    orders::Status readPage(QList<orders::TableRow>& into);
    void readUnconfirmed();
};

}  // namespace orva::ui
