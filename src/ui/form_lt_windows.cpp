// The windows the main window creates with itself and keeps for the whole
// run: the lens information window, the lens data list and the contour window.
#include <QEvent>
#include <QMouseEvent>
#include <QStackedWidget>

#include "fitting/lens_selections.h"
#include "ui/contour_window.h"
#include "ui/form_lt.h"
#include "ui/lens_data_window.h"
#include "ui/lens_info_window.h"
#include "ordering/lens_order_list.h"

namespace orva::ui {

namespace {

// A right click with Ctrl and Alt held on the top panel, or on a part of it
// that leaves right clicks to its parent, opens the lens data list.
class ServiceClick : public QObject {
public:
    ServiceClick(std::function<void()> open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const auto held = press->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (press->button() == Qt::RightButton && held == (Qt::ControlModifier | Qt::AltModifier)) {
                open_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> open_;
};

}  // namespace

void FormLT::buildSideWindows(QWidget* topPanel) {
    lensInformation_ = new UeberLinse(this);
    lensData_ = new Tdform1(this);
    contour_ = new TKonturd(this);
    topPanel->installEventFilter(new ServiceClick([this] { showLensDataList(); }, topPanel));
}

void FormLT::showLensInformation() {
    lensInformation_->showLines(ordering::orderParameterList(session_.state(), programFolder_));
    const int page = session_.state().currentPage;
    if (page >= 0 && page < pages_->count()) pages_->setCurrentIndex(page);
}

void FormLT::showLensDataList() { lensData_->showList(fitting::describeCurrentLens(session_.state())); }

}  // namespace orva::ui
