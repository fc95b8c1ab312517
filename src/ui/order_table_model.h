#pragma once
// The order grid's rows: what the order list last returned, shown in the
// grid's columns. Edits go straight to the database through the order list;
// a changed row is read back on its own, so a long list is never reloaded
// for one mark.

#include <QAbstractTableModel>
#include <array>
#include <QList>
#include <QStringList>

#include <functional>

#include "orders/order_database.h"

namespace orva::orders {
class OrderList;
}

namespace orva::ui {

class OrderTableModel : public QAbstractTableModel {
public:
    enum Column { Aktiv, No, Kommission, Auge, ClTyp, UTyp, Bestellmedium, Bestelldatum, Anpasser, Bemerkung, ColumnCount };

    explicit OrderTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setList(orders::OrderList* list) { list_ = list; }
    void setRows(QList<orders::TableRow> rows);
    void clear() { setRows({}); }
    const orders::TableRow& row(int r) const { return rows_[r]; }
    qint64 id(int r) const { return rows_[r].id(); }
    // Reads one order again after it changed; -1 for an unknown id.
    int refreshRow(qint64 id);
    void removeOrderRow(int r);

    // The OrderItems column behind a grid column.
    static QString field(int column);
    static QString title(int column);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A language file's column title replaces the German one.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // A failed edit: the message to show.
    std::function<void(const orders::Status&)> onEditFailed;

private:
    std::array<QString, ColumnCount> titles_;  // translated titles, empty: the German one
    orders::OrderList* list_ = nullptr;
    QList<orders::TableRow> rows_;
};

}  // namespace orva::ui
