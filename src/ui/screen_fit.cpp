/*
 * Scales the application font to the primary screen, gives narrow-screen family pages a smaller
 * pixel font, and wraps pages and dialog bodies in scroll areas that ask for their content's full
 * size. keepOnScreen is the shared last step. FittingScrollArea calls it after growing a dialog,
 * and the application-wide DialogsOnScreen filter calls it each time a dialog is shown. Growing
 * runs queued after the content posts a layout request, so the size hints are read after the
 * current event has been handled. scrollDialogBody only acts when the dialog's top-level layout is
 * a box layout and leaves the dialog unchanged otherwise.
 */
#include "ui/screen_fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>

#include "fitting/fitting_state.h"

namespace orva::ui {

namespace {

// The screen the window layouts were drawn for at full size.
constexpr double kReferenceWidth = 1366;
constexpr double kReferenceHeight = 768;
// Upper bound of the font factor on large screens.
constexpr double kLargestScale = 1.5;

// Shows the content whole while it fits and asks for its full size, so the
// layout around it gives it the room it has before it starts to scroll.
class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent) {}
    // A dialog grows (never shrinks) while the screen has room, when a part
    // of it appears that its size did not allow for.
    void growWindowWithContent() { grow_ = true; }

protected:
    // Does nothing until growWindowWithContent was called; a LayoutRequest from the content means
    // its size hint may have changed, and the grow is queued instead of resizing inside the
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The area already watches its content for its own scrolling.
        if (grow_ && watched == widget() && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(this, [this] { growWindow(); }, Qt::QueuedConnection);
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Adds only the missing width and height to the top-level window and never subtracts: content
    // wanting 600x500 in a 600x400 viewport grows the window 100 pixels taller, and keepOnScreen
    // then bounds it to the screen; a hidden window is left alone.
    void growWindow() {
        QWidget* w = widget();
        QWidget* top = window();
        if (!w || !top->isVisible()) return;
        const QSize wanted = w->sizeHint().expandedTo(w->minimumSizeHint());
        const QSize missing = (wanted - viewport()->size()).expandedTo(QSize(0, 0));
        if (missing.width() == 0 && missing.height() == 0) return;
        top->resize(top->size() + missing);
        keepOnScreen(top);
    }
    bool grow_ = false;

public:
    // The content's hint, at least its minimum, plus both frame widths; with the NoFrame shape
    // that scrollingArea sets the frame adds nothing.
    QSize sizeHint() const override {
        QWidget* w = widget();
        if (!w) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(frame, frame);
    }
    // Only four scroll-bar widths square, so the surrounding layout may shrink the area far below
    // its content and let it scroll; a 17-pixel bar gives 68x68.
    QSize minimumSizeHint() const override {
        const int bar = verticalScrollBar()->sizeHint().width();
        return {bar * 4, bar * 4};
    }
};

// Application-wide filter that reacts only to Show events of top-level QDialog widgets.
class DialogsOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && qobject_cast<QDialog*>(w)) keepOnScreen(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Widths 801 to 1024 give 0.8 and 1025 to 1280 give 0.85; up to 800, at most 1366 wide or at most
// 768 high stays 1.0. Otherwise the smaller of the two ratios applies: 1920x1080 gives min(1.4055,
// 1.4063) = 1.4055, and 2560x1440 gives about 1.87, clamped to 1.5.
double screenScale(QSize screen) {
    const int width = screen.width();
    if (width > 800 && width <= 1024) return 0.8;
    if (width > 1024 && width <= 1280) return 0.85;
    if (width <= kReferenceWidth || screen.height() <= kReferenceHeight) return 1.0;
    const double grow = std::min(width / kReferenceWidth, screen.height() / kReferenceHeight);
    return std::clamp(grow, 1.0, kLargestScale);
}

double applyScreenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, and for a factor of exactly 1.0, the application font is left
    // untouched.
    if (!screen) return 1.0;
    const double scale = screenScale(screen->geometry().size());
    if (scale == 1.0) return scale;
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(font);
    return scale;
}

void fitFamilyPages(QStackedWidget* pages, int screenWidth) {
    if (screenWidth >= kNarrowScreenWidth) return;
    // The FamilyPage values serve as page indices; the count check keeps the loop inside a stack
    // with fewer pages.
    for (int p = fitting::FamilyPage::orbex; p <= fitting::FamilyPage::soft && p < pages->count(); ++p) {
        QWidget* page = pages->widget(p);
        QFont font = page->font();
        font.setPixelSize(kNarrowScreenFontPixels);
        page->setFont(font);
    }
}

// setWidget hands ownership of the content to the area, and widgetResizable lets the content
// stretch to the area's size.
QScrollArea* scrollingArea(QWidget* content, QWidget* parent) {
    auto* area = new FittingScrollArea(parent);
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

void scrollDialogBody(QWidget* dialog, int keptAtEnd) {
    auto* outer = qobject_cast<QBoxLayout*>(dialog->layout());
    if (!outer) return;
    auto* body = new QWidget(dialog);
    body->setObjectName(dialog->objectName() + QStringLiteral("Body"));
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    // Items are taken from the front until keptAtEnd remain, so with keptAtEnd 1 only the last
    // item, such as a button row, stays outside the scroll area.
    while (outer->count() > keptAtEnd) {
        QLayoutItem* item = outer->takeAt(0);
        if (QWidget* w = item->widget()) {
            inner->addWidget(w, 0, item->alignment());
            // The widget was moved with its alignment, so its old wrapper item is no longer
            // needed; layouts and spacers are moved as items and not deleted.
            delete item;
        } else if (QLayout* l = item->layout()) {
            inner->addLayout(l);
        } else {
            inner->addItem(item);
        }
    }
    // scrollingArea always creates a FittingScrollArea, which makes this cast valid.
    auto* area = static_cast<FittingScrollArea*>(scrollingArea(body, dialog));
    area->growWindowWithContent();
    // Inserted first with stretch 1, so the scrolled body takes all spare height above the kept
    // items.
    outer->insertWidget(0, area, 1);
}

void keepRoomWhenHidden(QWidget* part) {
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
}

QObject* keepDialogsOnScreen(QObject* parent) {
    auto* filter = new DialogsOnScreen(parent);
    // Installed on the application, so it sees every object's events; the parent owns it, and Qt
    // drops the filter once it is destroyed.
    qApp->installEventFilter(filter);
    return filter;
}

void keepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame the window manager adds around the window.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = free.size() - frame;
    // Wide enough for its title beside the window manager's buttons.
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) * 5 / 4 + 120;
    const QSize size =
        window->size().expandedTo(window->sizeHint()).expandedTo(QSize(titleWidth, 0)).boundedTo(room);
    window->resize(size);
    QPoint at = window->pos();
    // The std::max keeps the clamp range valid when the window is as wide as the free area,
    // pinning it to the left edge; the same holds for the top.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width() - frame.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height() - frame.height())));
    window->move(at);
}

}  // namespace orva::ui
