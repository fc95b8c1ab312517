/*
 * A modal dialog that lists text lines with selection turned off. showLines replaces the list's
 * contents and then blocks in exec() until the window is closed; OK is the default button and
 * accepts the dialog. lines reads the texts back from the list in the order they are shown.
 */
#include "ui/lens_info_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orva::ui {

UeberLinse::UeberLinse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UeberLinse"));
    setWindowTitle(QStringLiteral("Linseninformation"));
    setModal(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBoxInfo"));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed by Enter, so Enter closes the dialog.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    resize(360, 520);
}

void UeberLinse::showLines(const QStringList& lines) {
    list_->clear();
    list_->addItems(lines);
    // exec() runs its own event loop, so the caller continues only after the dialog is closed.
    exec();
}

QStringList UeberLinse::lines() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

}  // namespace orva::ui
