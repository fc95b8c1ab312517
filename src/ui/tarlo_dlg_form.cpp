/*
 * Holds two modal dialogs. TDescriptionForm shows a read-only text, and TTARLODlgForm asks which
 * of three order kinds to place, plus a lot number for two of them. The three text arrays, the
 * radio button ids and the Item values are used as the same index 0 to 2, so the arrays' order
 * must follow the buttons'. ask resets the form, runs it and records whether it ended without
 * confirmation, while confirm checks the lot and stores the kind's suffix. TarloLotQuestion wraps
 * one form and turns that outcome into a LotAnswer.
 */
#include "ui/tarlo_dlg_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orva::ui {

namespace {

const char* const kItemTexts[3] = {"TARLO-Start", "TARLO-Test", "TARLO"};
// The third kind adds no suffix to the type.
const char* const kSuffixes[3] = {"-Start", "-Test", ""};

// Lines end in "\r\n"; showText strips the '\r' before display.
const char* const kDescriptions[3] = {
    "Mit dem Bestellen einer TARLO-Start beginnt die 90-tätige Anpassphase.\r\n"
    "In dieser Zeit können für ein und denselben Anpassfall dann beliebig\r\n"
    "viele verschiedene TARLO-Test bestellt werden, um die Anpassung zu optimieren.",
    "Die TARLO-Test erhalten Sie zum stark reduzierten Preis.\r\n"
    "Ist der Zeitraum von 90 Tagen überschritten, liefern wir\r\n"
    "automatisch zum Staffelpreis aus dem Kestrel-Preissystem\r\n"
    "Daher ist die Angabe der LOT-Nr.der TARLO-Start notwendig",
    "Ist die 90-tägige Anpassphase beendet,profitieren Sie weiterhin\r\n"
    "vom Kes-Trel-Preissystem beim Kauf von Folgelinsen für ein\r\n"
    "und denselben Anpassfall.\r\n"
    "Abhängig vom Zeitraum einer Folgebestellung gilt der Staffelpreis.\r\n"
    "Daher ist die Angabe der LOT-Nr. der zuletzt getragenen TARLO\r\n"
    "erforderlich. Sie können auch ohne LOT-Nr.bestellen, dann liefern \r\n"
    "wir zum regulären Katalogpreis.",
};

}  // namespace

TDescriptionForm::TDescriptionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DescriptionForm"));
    setWindowTitle(QStringLiteral("Info Dialog!"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setMinimumSize(480, 180);
    layout->addWidget(memo_);
}

void TDescriptionForm::showText(const QString& text) {
    memo_->clear();
    // The old text is cleared first; exec blocks until the user closes the form.
    memo_->appendPlainText(QString(text).remove(QLatin1Char('\r')));
    exec();
}

TTARLODlgForm::TTARLODlgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TARLODlgForm"));
    setWindowTitle(QStringLiteral("TARLO Order"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    commission_ = new QLabel(this);
    commission_->setObjectName(QStringLiteral("KomLabel"));
    layout->addWidget(commission_);

    group_ = new QGroupBox(QStringLiteral("TARLO-Auswahl"), this);
    group_->setObjectName(QStringLiteral("TARLORadioGroup"));
    auto* groupLayout = new QVBoxLayout(group_);
    // Each radio button gets its index as id, which chosen and the idClicked handler cast back to
    // Item.
    buttons_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        items_[i] = new QRadioButton(QString::fromLatin1(kItemTexts[i]), group_);
        buttons_->addButton(items_[i], i);
        groupLayout->addWidget(items_[i]);
    }
    layout->addWidget(group_);

    lotLabel_ = new QLabel(QStringLiteral("LOT-Nummer:"), this);
    lotLabel_->setObjectName(QStringLiteral("LOTLabel"));
    lotEdit_ = new QLineEdit(this);
    lotEdit_->setObjectName(QStringLiteral("LOTEdit"));
    layout->addWidget(lotLabel_);
    layout->addWidget(lotEdit_);

    auto* row = new QHBoxLayout;
    confirm_ = new QPushButton(QStringLiteral("Bestätigen!"), this);
    confirm_->setObjectName(QStringLiteral("ConfirmBtn"));
    // Default button, so Enter in the lot field confirms.
    confirm_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    info_ = new QPushButton(QStringLiteral("?"), this);
    info_->setObjectName(QStringLiteral("InfoBtn"));
    info_->setToolTip(QStringLiteral("Detailinfo zur TARLO Option."));
    row->addWidget(confirm_);
    row->addWidget(cancel_);
    row->addStretch(1);
    row->addWidget(info_);
    layout->addLayout(row);

    // Created once as a child and reused for every info request.
    description_ = new TDescriptionForm(this);

    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) { choose(static_cast<Item>(id)); });
    connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The flag is set before reject so the caller can tell a cancel from a confirmation.
        cancelled_ = true;
        reject();
    });
    // Shows the description of whichever kind is checked at the moment of the click.
    connect(info_, &QPushButton::clicked, this, [this] { description_->showText(QString::fromUtf8(kDescriptions[chosen()])); });
    // Starts with the first kind, whose lot fields are hidden.
    choose(Start);
}

TTARLODlgForm::Item TTARLODlgForm::chosen() const {
    const int id = buttons_->checkedId();
    // With no checked button the first kind is assumed.
    return id < 0 ? Start : static_cast<Item>(id);
}

void TTARLODlgForm::choose(Item item) {
    // Checking one radio button unchecks the others, since the group is exclusive.
    items_[item]->setChecked(true);
    switch (item) {
    case Start:
        lotLabel_->hide();
        lotEdit_->hide();
        break;
    case Test:
        lotLabel_->setText(QStringLiteral("Bitte Lotnummer der TARLO-Start angeben!"));
        lotLabel_->show();
        lotEdit_->show();
        lotEdit_->setFocus();
        break;
    case Follow:
        lotLabel_->setText(QStringLiteral("Bitte Lotnummer der zuletzt getragenen TARLO angeben!"));
        lotLabel_->show();
        lotEdit_->show();
        lotEdit_->setFocus();
        break;
    }
}

void TTARLODlgForm::confirm() {
    const Item item = chosen();
    // A lot number is required only for the test kind; the follow kind may be confirmed without
    // one. On a missing lot the label turns into the error text and the dialog stays open.
    if (item == Test && lotEdit_->text().trimmed().isEmpty()) {
        lotLabel_->setText(QStringLiteral("Die Lotnummer ist bei der TARLO-Test Pflichtfeld!"));
        lotEdit_->setFocus();
        return;
    }
    suffix_ = QString::fromLatin1(kSuffixes[item]);
    accept();
}

QString TTARLODlgForm::lot() const { return lotEdit_->text().trimmed(); }
void TTARLODlgForm::clearLot() { lotEdit_->clear(); }

// Clears the flag, suffix, caption and lot on each call, so a reused form always opens on the
// first kind with an empty lot.
int TTARLODlgForm::ask(const QString& caption) {
    cancelled_ = false;
    suffix_.clear();
    commission_->setText(caption);
    clearLot();
    choose(Start);
    const int result = exec();
    // Closing the window is no confirmation: the run stops as with "Abbrechen".
    if (result != QDialog::Accepted) cancelled_ = true;
    return result;
}

// The caption becomes both the window title and the commission label; a cancel gives an answer
// whose first member is true with empty strings, otherwise the stored suffix and trimmed lot.
transmission::LotAnswer TarloLotQuestion::ask(const QString& caption) {
    form_.setWindowTitle(caption);
    form_.ask(caption);
    if (form_.cancelled()) return {true, {}, {}};
    return {false, form_.suffix(), form_.lot()};
}

}  // namespace orva::ui
