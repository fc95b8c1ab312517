/*
 * Lays out the read-only details dialog for one stored order and fills it with setDetails. It has
 * six captioned bold values, a status line, six monospaced lines and an options line. label()
 * finds any of these labels again by object name, so the names given here are the lookup keys. The
 * field list copied in setDetails lives only while the dialog is open, because done clears it on
 * every close.
 */
#include "ui/detail_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orva::ui {

TDetailForm::TDetailForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DetailForm"));
    setWindowTitle(QStringLiteral("Details anzeigen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each value shows "-" until setDetails replaces it. Caption and value get different object
    // names, so label() can reach either one.
    auto value = [this, form](const char* captionName, const QString& caption, const char* name) {
        auto* c = new QLabel(caption, this);
        c->setObjectName(QString::fromLatin1(captionName));
        auto* v = new QLabel(QStringLiteral("-"), this);
        v->setObjectName(QString::fromLatin1(name));
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = v->font();
        bold.setBold(true);
        v->setFont(bold);
        form->addRow(c, v);
        return v;
    };
    commission_ = value("LabelKommission", QStringLiteral("Kommission:"), "KommissionValue");
    eye_ = value("LabelAuge", QStringLiteral("Auge:"), "AugeValue");
    deliveryDate_ = value("LabelLieferung", QStringLiteral("Lieferung:"), "LieferungValue");
    fitter_ = value("LabelAnpasser", QStringLiteral("Anpasser:"), "AnpasserValue");
    exchange_ = value("LabelRueckgabe", QStringLiteral("Rückgabe:"), "RueckgabeValue");
    remark_ = value("LabelBemerkung", QStringLiteral("Bemerkung:"), "BemerkungValue");
    layout->addLayout(form);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    layout->addWidget(status_);
    // Six names for the six entries of lines_ and the six lines setDetails copies. The monospace
    // font keeps the columns of these lines aligned under one another.
    const char* const lineNames[6] = {"HeaderLabel", "Params1Label", "Params2Label", "Params3Label", "Params4Label", "Params5Label"};
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(lineNames[i]));
        l->setFont(mono);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(l);
        lines_[static_cast<std::size_t>(i)] = l;
    }
    options_ = new QLabel(this);
    options_->setObjectName(QStringLiteral("OptionsLabel"));
    options_->setFont(mono);
    layout->addWidget(options_);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Abbrechen"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    layout->addLayout(row);
}

void TDetailForm::setDetails(const orders::OrderDetails& d) {
    fields_ = d.fields;
    commission_->setText(d.commission);
    eye_->setText(d.eye);
    deliveryDate_->setText(d.deliveryDate);
    fitter_->setText(d.fitter);
    exchange_->setText(d.exchange);
    remark_->setText(d.remark);
    status_->setText(d.status);
    // An empty status hides the line instead of leaving a blank row.
    status_->setVisible(!d.status.isEmpty());
    // Copies as many lines as lines_ holds, six, so d.lines must offer at least that many.
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(d.lines[i]);
    options_->setText(d.options);
}

// Returns nullptr when no QLabel child carries that name.
QLabel* TDetailForm::label(const char* objectName) const { return findChild<QLabel*>(QString::fromLatin1(objectName)); }

// Runs for the close button, reject and accept alike, so fields() is empty after any close.
void TDetailForm::done(int result) {
    fields_.clear();
    QDialog::done(result);
}

}  // namespace orva::ui
