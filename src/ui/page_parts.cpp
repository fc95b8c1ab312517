/*
 * Builds the widgets of the plan-driven page parts and renders pieces of the display state into
 * them. Each constructor makes its Qt widgets from a plan and wires their clicks either to
 * callbacks the owner sets or to a Dispatch that runs a session handler. Each render sets only
 * text, visibility, colour or the checked button, so it never runs a click handler. A null state
 * pointer hides a row, label or table. StepKeys lets Up and Down on a read-only row edit press
 * that row's step buttons.
 */
#include "ui/page_parts.h"

#include <QButtonGroup>
#include <QGridLayout>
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
            // Only Up and Down are taken; every other key goes on to the edit unchanged.
            QToolButton* b = key == Qt::Key_Up ? up_ : key == Qt::Key_Down ? down_ : nullptr;
            if (b) {
                // isVisibleTo(window) judges the button against its own window, so a step hidden
                // by render is never pressed, even before the window is shown. The key is eaten
                // either way, so it never reaches the edit.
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

// Button ids are the item indices, so checkedId and the display state's itemIndex mean the same
// thing.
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
    // idClicked comes from the fitter only (a click, or an arrow key moving
    // the choice), never from setChecked: each one is the fitter's choice,
    // wherever the pointer is.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        if (onEnter) onEnter();
        if (onClick) onClick(id);
    });
}

void ChoiceGroupBox::render(const fitting::ChoiceGroup& group) {
    // Blocks the group's toggled signals while render changes the checks, so nothing listening to
    // the group hears the rendering.
    const QSignalBlocker block(buttons_);
    setVisible(group.visible);
    const auto all = buttons_->buttons();
    for (int i = 0; i < all.size(); ++i) {
        auto* b = buttons_->button(i);
        // Items beyond the end of itemVisible stay shown; with three buttons and itemVisible
        // {true, false}, items 0 and 2 are shown.
        const bool shown = static_cast<std::size_t>(i) >= group.itemVisible.size() ||
                           group.itemVisible[static_cast<std::size_t>(i)];
        b->setVisible(shown);
    }
    // An itemIndex with no button, such as -1, clears the choice. An exclusive group refuses to
    // uncheck its checked button, so exclusivity is lifted for that one step.
    if (auto* selected = buttons_->button(group.itemIndex)) {
        selected->setChecked(true);
    } else if (auto* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

// -1 while no button is checked.
int ChoiceGroupBox::checkedItem() const { return buttons_->checkedId(); }

QAbstractButton* ChoiceGroupBox::itemButton(int item) const { return buttons_->button(item); }

// Pointer entry reaches the owner here, for groups whose session counts a click only after the
// pointer entered.
void ChoiceGroupBox::enterEvent(QEnterEvent* event) {
    if (onEnter) onEnter();
    QGroupBox::enterEvent(event);
}

ValueRow::ValueRow(const RowPlan& plan, const QString& pageSuffix, QWidget* parent, const Dispatch& dispatch)
    : plan_(plan) {
    const QString value = QString::fromStdString(plan.value);
    label = new QLabel(plan.caption, parent);
    // Names are "Label" or "Edit" plus the value plus the page suffix; value "rfl" with suffix
    // "To" gives "EditrflTo".
    label->setObjectName("Label" + value + pageSuffix);
    edit = new QLineEdit(parent);
    edit->setObjectName("Edit" + value + pageSuffix);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a value like 00,000, never wider than 000000,000.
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
        // Without focus the buttons never take it from the edit, so Up and Down keep working after
        // a click. Auto-repeat steps again and again while a button is held.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedSize(22, 13);
        layout->addWidget(b);
    }
    // The handler is copied into the lambda, so it does not depend on the plan's lifetime. With
    // spin as context, the connection ends when spin is deleted.
    QObject::connect(up, &QToolButton::clicked, spin, [dispatch, h = plan.up] { dispatch(h); });
    QObject::connect(down, &QToolButton::clicked, spin, [dispatch, h = plan.down] { dispatch(h); });
    // The filter is parented to the edit and is deleted with it.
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
    // With hiddenMeansFixed, a row the state hides keeps its label and value and loses only its
    // steps: visible false shows label and edit but hides spin.
    const bool rowShown = row->visible || plan_.hiddenMeansFixed;
    label->setVisible(rowShown);
    edit->setVisible(rowShown);
    spin->setVisible(row->visible);
}

StateLabel::StateLabel(const LabelPlan& plan, QWidget* parent) : plan_(plan) {
    // The caption exists only when the plan gives text; render checks for it.
    if (!plan.caption.isEmpty()) {
        caption = new QLabel(plan.caption, parent);
        caption->setObjectName(plan.name + QStringLiteral("Caption"));
    }
    text = new QLabel(parent);
    text->setObjectName(plan.name);
}

void StateLabel::render(const fitting::Label* label) {
    // A null or hidden label hides text and caption; the text keeps what the last render set.
    const bool shown = label && label->visible;
    text->setVisible(shown);
    if (caption) caption->setVisible(shown);
    if (!label) return;
    text->setText(QString::fromStdString(label->text));
    // Setting a style sheet repolishes the label even when it is the same
    // sheet; a page of coloured labels (PEMTRO's angles) would pay that on
    // every click.
    const QString sheet = label->colour.empty() ? QString()
                                                : QStringLiteral("color: %1; font-weight: bold;")
                                                      .arg(QString::fromStdString(label->colour));
    // An empty colour gives an empty sheet, which removes a colour set by an earlier render.
    if (text->styleSheet() != sheet) text->setStyleSheet(sheet);
}

// Row 0 holds the column captions and column 0 the row captions, so cell (r, c) sits at grid
// position (r + 1, c + 1). cells_ is filled row by row.
StateTable::StateTable(const TablePlan& plan, QWidget* parent, QGridLayout* layout) : plan_(plan) {
    frame_ = new QWidget(parent);
    frame_->setObjectName(plan.name);
    auto* grid = new QGridLayout(frame_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int c = 0; c < plan.columnCaptions.size(); ++c)
        grid->addWidget(new QLabel(plan.columnCaptions[c], frame_), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < plan.rowCaptions.size(); ++r) {
        grid->addWidget(new QLabel(plan.rowCaptions[r], frame_), r + 1, 0);
        for (int c = 0; c < plan.columnCaptions.size(); ++c) {
            auto* edit = new QLineEdit(frame_);
            // For example, "SagittaTable_2_3".
            edit->setObjectName(QStringLiteral("%1_%2_%3").arg(plan.name).arg(r).arg(c));
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,0000")) + 12);
            grid->addWidget(edit, r + 1, c + 1);
            cells_.push_back(edit);
        }
    }
    // The frame goes on a new row of the owner's grid and spans to its last column.
    layout->addWidget(frame_, layout->rowCount(), 0, 1, -1);
}

// Index is row × columns + column; with four columns, cell (1, 2) is index 6. An index past the
// end, including one that negative arguments wrap to, gives nullptr.
QLineEdit* StateTable::cell(int row, int column) const {
    const int columns = static_cast<int>(plan_.columnCaptions.size());
    const auto i = static_cast<std::size_t>(row * columns + column);
    return i < cells_.size() ? cells_[i] : nullptr;
}

void StateTable::render(const fitting::ValueTable* table) {
    frame_->setVisible(table && table->visible);
    if (!table) return;
    // The state's cells use the same row-by-row order. Cells it lacks are blanked and extra ones
    // are ignored.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->setText(i < table->cells.size() ? QString::fromStdString(table->cells[i]) : QString());
}

}  // namespace orva::ui
