#include "ui/order_table_model.h"

#include "orders/display_date.h"
#include "orders/order_list.h"

namespace orva::ui {

namespace {

struct GridColumn {
    const char* field;
    const char* title;
};
// "Bestellmedium" has no title of its own: the grid shows the field name.
const GridColumn kColumns[OrderTableModel::ColumnCount] = {
    {"Aktiv", "Aktiv"},          {"ID", "No"},          {"ReferenceName", "Kommission"},
    {"EyeSide", "Auge"},         {"CLTYPE", "CL-Typ"},  {"CLGEOM", "U-Typ"},
    {"Bestellmedium", "Bestellmedium"}, {"generationDate", "Bestelldatum"}, {"Fitter", "Anpasser"},
    {"Notice", "Bemerkung"},
};

}  // namespace

QString OrderTableModel::field(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].field) : QString();
}

QString OrderTableModel::title(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].title) : QString();
}

void OrderTableModel::setRows(QList<orders::TableRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int OrderTableModel::refreshRow(qint64 id) {
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r].id() != id) continue;
        if (list_) {
            if (auto fresh = list_->order(id)) rows_[r] = *fresh;
        }
        emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
        return r;
    }
    return -1;
}

void OrderTableModel::removeOrderRow(int r) {
    if (r < 0 || r >= rows_.size()) return;
    beginRemoveRows({}, r, r);
    rows_.removeAt(r);
    endRemoveRows();
}

QVariant OrderTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const orders::TableRow& row = rows_[index.row()];
    const QString f = field(index.column());
    if (index.column() == Aktiv) {
        if (role == Qt::CheckStateRole) return row.flag(f) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole && orders::isDateColumn(f)) return orders::displayDate(row.text(f));
    if (role == Qt::DisplayRole || role == Qt::EditRole) return row.text(f);
    return {};
}

QVariant OrderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section >= 0 && section < ColumnCount && !titles_[static_cast<std::size_t>(section)].isEmpty())
            return titles_[static_cast<std::size_t>(section)];
        return title(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool OrderTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= ColumnCount)
        return false;
    titles_[static_cast<std::size_t>(section)] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags OrderTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    switch (index.column()) {
    case Kommission:
    case Auge:
    case Anpasser:
    case Bemerkung:
        f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

bool OrderTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !list_ || !(flags(index) & Qt::ItemIsEditable)) return false;
    const qint64 orderId = id(index.row());
    const orders::Status s = list_->setField(orderId, field(index.column()), value.toString());
    if (!s) {
        if (onEditFailed) onEditFailed(s);
        return false;
    }
    refreshRow(orderId);
    return true;
}

}  // namespace orva::ui
