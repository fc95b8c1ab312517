/*
 * Draws all news lines as one text joined by a separator, pushed two pixels left on each timer
 * tick. The timer runs only while the widget is visible and holds at least one line; addLine,
 * showEvent and hideEvent each re-check that through updateTimer. step wraps the offset, and
 * paintEvent draws the text starting at width minus offset.
 */
#include "ui/news_ticker.h"

#include <QPainter>

namespace orva::ui {

namespace {
constexpr int kStepPixels = 2;
const QString kSeparator = QStringLiteral("   +++   ");
}  // namespace

NewsTicker::NewsTicker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NewsTicker"));
    setToolTip(QStringLiteral("Talen Contactlinsen Newsticker ........."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

QString NewsTicker::text() const { return lines_.join(kSeparator); }

void NewsTicker::addLine(const QString& line) {
    lines_ << line;
    updateTimer();
    update();
}

QSize NewsTicker::sizeHint() const { return {200, fontMetrics().height() + 8}; }

// Scrolling costs a repaint every few frames; a hidden ticker or one without
// news does not tick.
void NewsTicker::updateTimer() {
    if (isVisible() && !lines_.isEmpty())
        timer_.start();
    else
        timer_.stop();
}

void NewsTicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimer();
}

void NewsTicker::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTimer();
}

void NewsTicker::step() {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    offset_ += kStepPixels;
    // The text starts at x = width - offset, so it has fully left on the left once offset passes
    // width + textWidth. For example, with width 200 and text 300 wide, the reset comes at offset
    // 502, when the text ends at x = -2.
    if (offset_ > width() + textWidth) offset_ = 0;
    update();
}

void NewsTicker::paintEvent(QPaintEvent*) {
    if (lines_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    painter.drawText(width() - offset_, baseline, text());
}

}  // namespace orva::ui
