#pragma once
// The duplicate dialog: a stored order's values in an editable table, its
// commission and a fitter; "auf Bestellliste setzen" turns them into a new
// open order.

#include <QDialog>
#include <QStringList>

#include "fitting/prompter.h"
#include "orders/order_placement.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orva::ui {

class TPerformForm : public QDialog {
public:
    explicit TPerformForm(QWidget* parent = nullptr);

    // Where the new order goes; without a database the button does nothing.
    void setStore(orders::OrderDatabase* db, const platform::IniFile* ini) {
        db_ = db;
        ini_ = ini;
    }
    void setContext(const orders::OrderContext& context) { context_ = context; }
    // Where a failed order is reported.
    void setPrompter(fitting::Prompter* prompter) { prompter_ = prompter; }
    void setFitters(const QStringList& names);
    // The dialog filled from a stored row.
    void fill(const orders::TableRow& row);

    // The grid rows as display name=value, as they stand.
    orders::DuplicateDraft draft() const;
    // The last order the button wrote (-1 when none); its status.
    qint64 placedId() const { return placedId_; }
    // The fitter chosen for that order.
    const QString& placedFitter() const { return placedFitter_; }
    const orders::Status& placeStatus() const { return placeStatus_; }

    QTableWidget* grid() const { return grid_; }
    QLineEdit* commissionEdit() const { return commission_; }
    QComboBox* fitterBox() const { return fitter_; }
    QPushButton* newOrderButton() const { return newOrder_; }

    void done(int result) override;

private:
    void placeOrder();
    void clear();

    orders::OrderDatabase* db_ = nullptr;
    const platform::IniFile* ini_ = nullptr;
    orders::OrderContext context_;
    fitting::Prompter* prompter_ = nullptr;
    QTableWidget* grid_;
    QLineEdit* commission_;
    QComboBox* fitter_;
    QPushButton* newOrder_;
    qint64 placedId_ = -1;
    QString placedFitter_;
    orders::Status placeStatus_;
};

}  // namespace orva::ui
