/*
 * A separate window listing every lens data entry in a three-column table of number, name and
 * value. The constructor builds all rows once, with the names from engine::LensDataList and an
 * unset marker as the value; showList later rewrites only the value column and brings the window
 * forward. Closing hides the window instead of destroying it, so the same table is filled again at
 * the next call.
 */
#include "ui/lens_data_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orva::ui {

// Qt::Window makes this a top-level window of its own even though it has a parent, which still
// owns and deletes it.
Tdform1::Tdform1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("dform1"));
    setWindowTitle(QStringLiteral("Datensatz"));
    auto* caption = new QLabel(QStringLiteral("Alle Anpassdaten  ansehen"), this);
    caption->setObjectName(QStringLiteral("Label1"));

    const auto& names = engine::LensDataList::names();
    grid_ = new QTableWidget(engine::LensDataList::kRows, 3, this);
    grid_->setObjectName(QStringLiteral("Datgrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("Wert")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r shows the number r + 1, so the first entry reads 1, and the names come in the order
    // that names() gives them.
    for (int r = 0; r < engine::LensDataList::kRows; ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        const auto name = names[static_cast<std::size_t>(r)];
        grid_->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
        // Only the first character of kUnset is taken as the value placeholder.
        grid_->setItem(r, 2, new QTableWidgetItem(QString::fromUtf8(engine::LensDataList::kUnset.data(), 1)));
    }
    grid_->horizontalHeader()->setStretchLastSection(true);

    close_ = new QPushButton(QStringLiteral("Schließen"), this);
    close_->setObjectName(QStringLiteral("Button1"));
    // Hiding keeps the widget and its grid alive, which showList relies on when it is called
    // again.
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    resize(320, 640);
}

// Writes values[r] into column 2 of each of the kRows rows; the number and name columns stay as
// the constructor built them. raise() brings the window to the front even when it is already open.
void Tdform1::showList(const engine::LensDataList& list) {
    const auto& values = list.values();
    for (int r = 0; r < engine::LensDataList::kRows; ++r)
        grid_->item(r, 2)->setText(QString::fromStdString(values[static_cast<std::size_t>(r)]));
    show();
    raise();
}

}  // namespace orva::ui
