#include "ui/page_parts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::ui {

namespace {

// Up and Down on a focused row edit press its step buttons.
class StepKeys : public QObject {
public:
    StepKeys(QToolButton* up, QToolButton* down, QObject* parent) : QObject(parent), up_(up), down_(down) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            QToolButton* b = key == Qt::Key_Up ? up_ : key == Qt::Key_Down ? down_ : nullptr;
            if (b) {
                if (b->isVisibleTo(b->window()) && b->isEnabled()) b->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace

ChoiceGroupBox::ChoiceGroupBox(const GroupPlan& plan, QWidget* parent)
    : QGroupBox(plan.title, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(plan.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (int i = 0; i < plan.items.size(); ++i) {
        auto* b = new QRadioButton(plan.items[i], this);
        buttons_->addButton(b, i);
        layout->addWidget(b);
    }
    // idClicked comes from the user (or a test's click) only, never from setChecked.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        if (onClick) onClick(id);
    });
}

void ChoiceGroupBox::render(const fitting::ChoiceGroup& group) {
    const QSignalBlocker block(buttons_);
    setVisible(group.visible);
    const auto all = buttons_->buttons();
    for (int i = 0; i < all.size(); ++i) {
        auto* b = buttons_->button(i);
        const bool shown = static_cast<std::size_t>(i) >= group.itemVisible.size() ||
                           group.itemVisible[static_cast<std::size_t>(i)];
        b->setVisible(shown);
    }
    if (auto* selected = buttons_->button(group.itemIndex)) {
        selected->setChecked(true);
    } else if (auto* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

int ChoiceGroupBox::checkedItem() const { return buttons_->checkedId(); }

QAbstractButton* ChoiceGroupBox::itemButton(int item) const { return buttons_->button(item); }

void ChoiceGroupBox::enterEvent(QEnterEvent* event) {
    if (onEnter) onEnter();
    QGroupBox::enterEvent(event);
}

ValueRow::ValueRow(const RowPlan& plan, const QString& pageSuffix, QWidget* parent, const Dispatch& dispatch)
    : plan_(plan) {
    const QString value = QString::fromStdString(plan.value);
    label = new QLabel(plan.caption, parent);
    label->setObjectName("Label" + value + pageSuffix);
    edit = new QLineEdit(parent);
    edit->setObjectName("Edit" + value + pageSuffix);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00,000")) + 16);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000,000")) + 16);
    label->setBuddy(edit);

    spin = new QWidget(parent);
    spin->setObjectName(plan.spinName + pageSuffix);
    auto* layout = new QVBoxLayout(spin);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(spin);
    down->setArrowType(Qt::DownArrow);
    for (auto* b : {up, down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedSize(22, 13);
        layout->addWidget(b);
    }
    QObject::connect(up, &QToolButton::clicked, spin, [dispatch, h = plan.up] { dispatch(h); });
    QObject::connect(down, &QToolButton::clicked, spin, [dispatch, h = plan.down] { dispatch(h); });
    edit->installEventFilter(new StepKeys(up, down, edit));
}

void ValueRow::render(const fitting::ValueRow* row) {
    if (!row) {
        label->hide();
        edit->hide();
        spin->hide();
        return;
    }
    edit->setText(QString::fromStdString(row->text));
    const bool rowShown = row->visible || plan_.hiddenMeansFixed;
    label->setVisible(rowShown);
    edit->setVisible(rowShown);
    spin->setVisible(row->visible);
}

}  // namespace orva::ui
