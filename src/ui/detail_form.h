#pragma once
// The details of one stored order: its own fields, its status, the six lens
// lines of the printed form and the options line.

#include <QDialog>
#include <QStringList>
#include <array>

#include "orders/order_details.h"

class QLabel;

namespace orva::ui {

class TDetailForm : public QDialog {
public:
    explicit TDetailForm(QWidget* parent = nullptr);

    void setDetails(const orders::OrderDetails& details);
    // FIELD=value of every non-empty column; emptied when the dialog closes.
    const QStringList& fields() const { return fields_; }

    QLabel* label(const char* objectName) const;

    void done(int result) override;

private:
    QStringList fields_;
    QLabel *commission_, *eye_, *deliveryDate_, *fitter_, *exchange_, *remark_, *status_, *options_;
    std::array<QLabel*, 6> lines_{};
};

}  // namespace orva::ui
