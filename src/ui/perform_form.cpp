/*
 * Duplicates a stored order as a new open one. fill passes a row through duplicateDraft and lays
 * its name=value entries into a two-column grid with read-only names. The button's placeOrder
 * reads the grid back through draft and hands it to placeDuplicate with delivery type "BASIS".
 * setStore has to come first: without an ini file fill leaves the dialog empty, and without
 * database or ini the button does nothing. Success keeps the new id and fitter and accepts; every
 * close clears grid and commission.
 */
#include "ui/perform_form.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "transmission/messages.h"

namespace orva::ui {

TPerformForm::TPerformForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PerformForm"));
    setWindowTitle(QStringLiteral("Bestellung duplizieren"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Bestellwerte bitte in der Tabelle ändern und in die Bestellliste übernehmen"), this);
    hint->setObjectName(QStringLiteral("GridLabel"));
    layout->addWidget(hint);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("DataGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 250);
    grid_->setColumnWidth(1, 250);
    grid_->setMinimumSize(520, 320);
    layout->addWidget(grid_, 1);

    auto* form = new QFormLayout;
    commission_ = new QLineEdit(this);
    commission_->setObjectName(QStringLiteral("RGPComEdit"));
    auto* commissionLabel = new QLabel(QStringLiteral("Kommission/Referenz:"), this);
    commissionLabel->setObjectName(QStringLiteral("RGPComLabel"));
    form->addRow(commissionLabel, commission_);
    fitter_ = new QComboBox(this);
    fitter_->setObjectName(QStringLiteral("FitterDBComboBox"));
    auto* fitterLabel = new QLabel(QStringLiteral("Anpasser :"), this);
    fitterLabel->setObjectName(QStringLiteral("FitterLabel"));
    form->addRow(fitterLabel, fitter_);
    layout->addLayout(form);

    newOrder_ = new QPushButton(QStringLiteral("             auf Bestellliste setzen"), this);
    newOrder_->setObjectName(QStringLiteral("NewOrderBtn"));
    newOrder_->setToolTip(QStringLiteral("Online-Bestellung"));
    layout->addWidget(newOrder_);
    connect(newOrder_, &QPushButton::clicked, this, [this] { placeOrder(); });
}

void TPerformForm::setFitters(const QStringList& names) {
    fitter_->clear();
    fitter_->addItems(names);
    // The first fitter is preselected when there is one.
    if (!names.isEmpty()) fitter_->setCurrentIndex(0);
}

void TPerformForm::fill(const orders::TableRow& row) {
    clear();
    // The last result is reset before the ini check, so an old id never outlives a new fill.
    placedId_ = -1;
    placeStatus_ = {};
    if (!ini_) return;
    const orders::DuplicateDraft d = orders::duplicateDraft(row, *ini_);
    commission_->setText(d.commission);
    for (const QString& entry : d.entries) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        // Splits at the first '=': "Note=a=b" gives name "Note" and value "a=b".
        auto* name = new QTableWidgetItem(entry.section(QLatin1Char('='), 0, 0));
        // Names cannot be edited, so draft hands them back as fill set them.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(r, 0, name);
        grid_->setItem(r, 1, new QTableWidgetItem(entry.section(QLatin1Char('='), 1)));
    }
}

orders::DuplicateDraft TPerformForm::draft() const {
    orders::DuplicateDraft d;
    d.commission = commission_->text();
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const auto* name = grid_->item(r, 0);
        const auto* value = grid_->item(r, 1);
        // A cell without an item reads as empty, so such a row still gives "name=".
        d.entries << (name ? name->text() : QString()) + QLatin1Char('=') + (value ? value->text() : QString());
    }
    return d;
}

void TPerformForm::placeOrder() {
    if (!db_ || !ini_) return;
    orders::OrderContext ctx = context_;
    // The stored context is copied and stamped with the time of the click.
    ctx.now = QDateTime::currentDateTime();
    const orders::PlacedOrder placed = orders::placeDuplicate(*db_, *ini_, draft(), fitter_->currentText(), QStringLiteral("BASIS"), ctx);
    placeStatus_ = placed.status;
    placedId_ = placed.status ? placed.id : -1;
    if (placed.status) {
        placedFitter_ = fitter_->currentText();
        // Fitter and grid are emptied before accepting, so the next fill starts with no fitter
        // selected.
        fitter_->setCurrentIndex(-1);
        grid_->setRowCount(0);
        accept();
        return;
    }
    // A refused value is said and the grid stays as typed, to be corrected.
    if (prompter_)
        prompter_->ask(transmission::statusMessage(placed.status));
}

void TPerformForm::clear() {
    grid_->setRowCount(0);
    commission_->clear();
}

void TPerformForm::done(int result) {
    // done runs for accept, reject and close alike, so no values are carried into the next fill.
    clear();
    QDialog::done(result);
}

}  // namespace orva::ui
