/*
 * A page with a bold title, two large buttons for a soft or a rigid lens, a picture label and a
 * hint, all laid out in a grid. An optional background pixmap is stored and painted faintly after
 * the widget's own painting. A null pixmap means no background is drawn.
 */
#include "ui/lens_kind_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace orva::ui {

LensKindPage::LensKindPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LensKindPage"));
    auto* title = new QLabel(QStringLiteral("Linsenart wählen:"), this);
    title->setObjectName(QStringLiteral("LabelLinsenart"));
    QFont big = title->font();
    // The title font is enlarged by 1.4 and made bold; the same font is reused for both choice
    // buttons below.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);

    softButton = new QPushButton(QStringLiteral("Weiche Linse"), this);
    softButton->setObjectName(QStringLiteral("ButtonWeich"));
    rigidButton = new QPushButton(QStringLiteral("Formstabile Linse"), this);
    rigidButton->setObjectName(QStringLiteral("Buttonhart"));
    for (auto* b : {softButton, rigidButton}) {
        b->setFont(big);
        b->setMinimumSize(220, 56);
    }

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageLinsenart"));
    picture->setMinimumSize(200, 150);
    picture->setAlignment(Qt::AlignCenter);

    dayviaHint = new QLabel(
        QStringLiteral("dayvia Bestellung bei Auswahl (Kova/Lumanox) über ACL bzw. CL-Berechnung möglich"), this);
    dayviaHint->setObjectName(QStringLiteral("LabelDayvia"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setVerticalSpacing(16);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(softButton, 1, 0);
    layout->addWidget(rigidButton, 1, 1);
    layout->addWidget(picture, 2, 0, 1, 2);
    layout->addWidget(dayviaHint, 3, 0, 1, 2);
    // The empty fourth row and third column take all spare room, which keeps the controls packed
    // in the upper left.
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
}

void LensKindPage::setBackground(const QPixmap& picture) {
    background_ = picture;
    // update() schedules a repaint, so a new or cleared picture shows without waiting for another
    // event.
    update();
}

void LensKindPage::paintEvent(QPaintEvent* event) {
    // The base class paints first. Child widgets such as the buttons are painted after their
    // parent, so they lie over the faint picture.
    QWidget::paintEvent(event);
    if (background_.isNull()) return;
    // Faint and whole, in the lower right, so the choice stays readable.
    const QSize size = background_.size().scaled(this->size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setOpacity(0.25);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(width() - size.width(), height() - size.height()), size), background_);
}

}  // namespace orva::ui
