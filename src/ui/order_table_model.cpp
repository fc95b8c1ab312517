/*
 * Feeds the order grid from an OrderView one page at a time. setView resets the model and reads
 * the first kPageRows rows, and fetchMore appends the next page, read after lastKey_, the key of
 * the last row read. atEnd_ stops fetching once a page comes back short or fails. Edits in the
 * editable columns are written through the order list, and the changed row is then reread alone by
 * refreshRow. refreshRow also rereads the send journal's unconfirmed list, which fills empty
 * medium cells.
 */
#include "ui/order_table_model.h"

#include "orders/display_date.h"
#include "orders/order_list.h"
#include "orders/send_journal.h"

namespace orva::ui {

namespace {

// "Bestellmedium" has no title of its own: the grid shows the field name.
const char* const kTitles[OrderTableModel::ColumnCount] = {"Aktiv",         "No",           "Kommission", "Auge",     "CL-Typ",
                                                           "U-Typ",         "Bestellmedium", "Bestelldatum", "Anpasser", "Bemerkung"};

}  // namespace

QString OrderTableModel::field(int column) {
    // The grid's columns are the order list's (its indexes serve their sorting).
    return column >= 0 && column < ColumnCount ? orders::orderGridColumns().value(column) : QString();
}

QString OrderTableModel::title(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kTitles[column]) : QString();
}

// Reads the page after lastKey_ into `into`; with no list or no view it succeeds without rows, and
// a failed read ends fetching. Example: a full page of 64 rows keeps atEnd_ false, so the next
// fetch continues after the 64th key; a page of 10 rows sets atEnd_ true.
orders::Status OrderTableModel::readPage(QList<orders::TableRow>& into) {
    if (!list_ || !view_) return orders::Status::success();
    orders::Status s;
    orders::OrderRows page = view_->read(list_->database(), lastKey_, kPageRows, &s);
    if (!page) {
        atEnd_ = true;
        return s;
    }
    atEnd_ = page->size() < kPageRows;
    if (!page->isEmpty()) lastKey_ = view_->keyOf(page->back());
    into = std::move(*page);
    return orders::Status::success();
}

// The map is rebuilt in full each time; a failing journal read leaves it empty, so no medium cell
// shows the unconfirmed text.
void OrderTableModel::readUnconfirmed() {
    unconfirmed_.clear();
    if (!list_) return;
    // The journal's own list, as the command line shows it.
    const auto entries = orders::SendJournal(list_->database()).unconfirmed();
    if (entries)
        for (const orders::JournalEntry& e : *entries) unconfirmed_.insert(e.orderId, orders::unconfirmedText(e));
}

orders::Status OrderTableModel::setView(const orders::OrderView& view) {
    beginResetModel();
    rows_.clear();
    view_ = view;
    lastKey_.clear();
    atEnd_ = false;
    const orders::Status s = readPage(rows_);
    // A failed first page drops the view, so canFetchMore stays false and the grid stays empty
    // instead of retrying.
    if (!s) {
        view_.reset();
        rows_.clear();
    }
    readUnconfirmed();
    endResetModel();
    return s;
}

void OrderTableModel::clear() {
    beginResetModel();
    rows_.clear();
    view_.reset();
    lastKey_.clear();
    atEnd_ = true;
    endResetModel();
}

void OrderTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    QList<orders::TableRow> page;
    const orders::Status s = readPage(page);
    if (!s) {
        if (onFailure) onFailure(s);
        return;
    }
    // An empty page must add no rows, because the insert range would end one row before it starts.
    if (page.isEmpty()) return;
    beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows_.size() + page.size() - 1));
    rows_.append(std::move(page));
    endInsertRows();
}

int OrderTableModel::refreshRow(qint64 id) {
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r].id() != id) continue;
        if (list_) {
            // A failed reread keeps the old row, but the journal is still reread and the change is
            // still signalled.
            if (auto fresh = list_->order(id)) rows_[r] = *fresh;
            readUnconfirmed();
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
    // The mark column carries only a check state and no text.
    if (index.column() == Aktiv) {
        if (role == Qt::CheckStateRole) return row.flag(f) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // Only an empty medium shows the unconfirmed text, and only for display and tooltip; other
    // roles fall through to the plain field.
    if (index.column() == Bestellmedium && row.text(f).isEmpty()) {
        const auto it = unconfirmed_.constFind(row.id());
        if (it != unconfirmed_.constEnd() && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) return *it;
    }
    // Dates are reformatted for display only; EditRole keeps the stored text.
    if (role == Qt::DisplayRole && orders::isDateColumn(f)) return orders::displayDate(row.text(f));
    if (role == Qt::DisplayRole || role == Qt::EditRole) return row.text(f);
    return {};
}

QVariant OrderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // An empty translated title falls back to the German one from kTitles.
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
    // Only the four editable columns reach the database; a write failure goes to onFailure and
    // leaves the row as it was.
    if (!index.isValid() || role != Qt::EditRole || !list_ || !(flags(index) & Qt::ItemIsEditable)) return false;
    const qint64 orderId = id(index.row());
    const orders::Status s = list_->setField(orderId, field(index.column()), value.toString());
    if (!s) {
        if (onFailure) onFailure(s);
        return false;
    }
    refreshRow(orderId);
    return true;
}

}  // namespace orva::ui
