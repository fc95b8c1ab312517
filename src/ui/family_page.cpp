/*
 * Builds one family page from its FamilyPagePlan and redraws it from the display state. The
 * constructor makes one stacked sub-page per plan entry. Each holds a grid of value rows and
 * labels, check boxes, a row of hidden panels, hidden warnings and hint buttons, and an optional
 * right-hand column of choice groups. User actions leave through the Dispatch callback as
 * functions applied to the FittingSession. render picks the sub-page the state names and shows,
 * hides and fills its parts. The row, label, table and panel lookups search only the sub-page
 * currently in front.
 */
#include "ui/family_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/lens_on_eye.h"

namespace orva::ui {

namespace {

// Exact comparison, so a warning or hint shows only when its full text is listed.
bool listed(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

FamilyPageWidget::FamilyPageWidget(const FamilyPagePlan& plan, Dispatch dispatch, FittingSession& session,
                                   QWidget* parent)
    : QWidget(parent), page_(plan.page), stack_(new QStackedWidget(this)), stackRow_(new QHBoxLayout) {
    setObjectName(plan.name);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    stackRow_->addWidget(stack_, 1);
    // Every page except the soft one gets the lens-on-eye panel to the right of the stack.
    if (plan.page != fitting::FamilyPage::soft) {
        lensOnEye_ = new LensOnEyePanel(plan.suffix, this);
        stackRow_->addWidget(lensOnEye_, 0, Qt::AlignTop);
    }
    outer->addLayout(stackRow_);

    static const char* const kGeometrySuffix[] = {"", "Mac", "To"};
    for (std::size_t i = 0; i < plan.subPages.size(); ++i) {
        const auto& sub = plan.subPages[i];
        // The sub-page's own suffix wins; otherwise the index picks one. For example, plan suffix
        // "P" gives "P", "PMac" and "PTo" for the first three sub-pages, then "P3" for a fourth.
        const QString suffix = plan.suffix + (!sub.nameSuffix.isEmpty() ? sub.nameSuffix
                                              : i < 3                    ? QString::fromLatin1(kGeometrySuffix[i])
                                                                         : QString::number(i));
        SubPage built;
        built.widget = new QWidget(stack_);
        built.widget->setObjectName(sub.name);
        auto* columns = new QHBoxLayout(built.widget);

        auto* left = new QVBoxLayout;
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        // The top grid gets rows and labels only; tables and hint buttons come through the panels.
        addContent(built, built.widget, grid, suffix, sub.rows, sub.labels, {}, {}, dispatch);
        // Column 3 takes the spare width, keeping label, edit and spin box packed at the left.
        grid->setColumnStretch(3, 1);
        left->addLayout(grid);

        for (const auto& c : sub.checkBoxes) {
            auto* box = new QCheckBox(c.caption, built.widget);
            box->setObjectName(c.name);
            // clicked comes from the user (or a test's click) only, never from setChecked.
            connect(box, &QCheckBox::clicked, box, [dispatch, click = c.click](bool checked) {
                // The new checked state goes to the session through dispatch; render later sets
                // the box from the display state.
                dispatch([click, checked](FittingSession& s) { return click(s, checked); });
            });
            left->addWidget(box);
            built.checkBoxes.push_back(box);
        }
        // Panels side by side: the PEMTRO semi-meridians read across.
        auto* panelRow = new QHBoxLayout;
        left->addLayout(panelRow);
        for (const auto& p : sub.panels) {
            auto* frame = new QGroupBox(p.title, built.widget);
            frame->setObjectName(p.name);
            auto* panelGrid = new QGridLayout(frame);
            panelGrid->setHorizontalSpacing(8);
            panelGrid->setVerticalSpacing(4);
            addContent(built, frame, panelGrid, suffix, p.rows, p.labels, p.tables, p.hints, dispatch, p.rowColumns);
            // Each note spans the whole panel width on a new line below everything already in its
            // grid.
            for (const auto& note : p.notes) panelGrid->addWidget(new QLabel(note, frame), panelGrid->rowCount(), 0, 1, -1);
            // Panels start hidden, and render shows those whose name the display state lists.
            frame->hide();
            panelRow->addWidget(frame, 0, Qt::AlignTop);
            // The name is kept as std::string for the comparison with display.hasPanel in render.
            built.panels.emplace_back(frame, p.name.toStdString());
        }

        for (const auto& w : sub.warnings) {
            auto* label = new QLabel(QString::fromStdString(w.text), built.widget);
            label->setObjectName(w.name);
            label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            label->hide();
            left->addWidget(label);
            built.warnings.emplace_back(label, w.text);
        }
        for (const auto& h : sub.hints) {
            auto* button = new QPushButton(QString::fromStdString(h.caption), built.widget);
            button->setObjectName(h.name);
            button->hide();
            connect(button, &QPushButton::clicked, button, [dispatch, click = h.click] { dispatch(click); });
            left->addWidget(button, 0, Qt::AlignLeft);
            built.hints.emplace_back(button, h.caption);
        }
        left->addStretch(1);
        columns->addLayout(left, 1);

        if (!sub.groups.empty()) {
            auto* right = new QVBoxLayout;
            for (const auto& g : sub.groups) {
                auto* box = new ChoiceGroupBox(g, built.widget);
                // A group without a click function raises no dispatch.
                if (g.click) {
                    box->onClick = [dispatch, click = g.click](int item) {
                        dispatch([click, item](FittingSession& s) { return click(s, item); });
                    };
                }
                // Pointer entries go straight to the session rather than through dispatch. The
                // session is captured by reference, so it must outlive this page.
                if (g.tracksPointer) {
                    box->onEnter = [&session, name = g.name.toStdString()] { session.mouseEntered(name); };
                }
                right->addWidget(box);
                built.groups.push_back(box);
            }
            right->addStretch(1);
            columns->addLayout(right);
        }
        // The stack index equals the index in subPages_, which render and the lookups rely on.
        stack_->addWidget(built.widget);
        subPages_.push_back(std::move(built));
    }
}

void FamilyPageWidget::addContent(SubPage& built, QWidget* parent, QGridLayout* grid, const QString& suffix,
                                  const std::vector<RowPlan>& rows, const std::vector<LabelPlan>& labels,
                                  const std::vector<TablePlan>& tables, const std::vector<HintPlan>& hints,
                                  const Dispatch& dispatch, int rowColumns) {
    // Starts below anything already on the grid, so a second call on the same grid appends instead
    // of overlapping.
    const int first = grid->rowCount();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = std::make_unique<ValueRow>(rows[i], suffix, parent, dispatch);
        // rowColumns rows share one grid line, three cells each. With rowColumns 2, rows 0 to 3
        // land at (first,0), (first,3), (first+1,0) and (first+1,3).
        const int r = first + static_cast<int>(i) / rowColumns;
        const int c = static_cast<int>(i) % rowColumns * 3;
        grid->addWidget(row->label, r, c);
        grid->addWidget(row->edit, r, c + 1);
        grid->addWidget(row->spin, r, c + 2, Qt::AlignLeft);
        built.rows.push_back(std::move(row));
    }
    for (const auto& labelPlan : labels) {
        LabelPlan named = labelPlan;
        // Label and table names get the page suffix so their object names stay distinct across
        // sub-pages. Lookups go by plan value, not by name.
        named.name += suffix;
        auto label = std::make_unique<StateLabel>(named, parent);
        const int r = grid->rowCount();
        // A label without a caption spans all columns from column 0.
        if (label->caption) {
            grid->addWidget(label->caption, r, 0);
            grid->addWidget(label->text, r, 1, 1, -1);
        } else {
            grid->addWidget(label->text, r, 0, 1, -1);
        }
        built.labels.push_back(std::move(label));
    }
    for (const auto& tablePlan : tables) {
        TablePlan named = tablePlan;
        named.name += suffix;
        // The table receives the grid itself; it is not placed on the grid here.
        built.tables.push_back(std::make_unique<StateTable>(named, parent, grid));
    }
    for (const auto& h : hints) {
        auto* button = new QPushButton(QString::fromStdString(h.caption), parent);
        button->setObjectName(h.name);
        button->hide();
        connect(button, &QPushButton::clicked, button, [dispatch, click = h.click] { dispatch(click); });
        // Hint buttons go below everything else in the grid and start hidden.
        grid->addWidget(button, grid->rowCount(), 0, 1, -1, Qt::AlignLeft);
        built.hints.emplace_back(button, h.caption);
    }
}

// Index 1 puts the part right after the stack and before the lens-on-eye panel, which was added
// second.
void FamilyPageWidget::addBesideSubPages(QWidget* part) { stackRow_->insertWidget(1, part, 0, Qt::AlignTop); }

int FamilyPageWidget::currentSubPage() const { return stack_->currentIndex(); }

StateLabel* FamilyPageWidget::label(const std::string& value) const {
    const int sub = currentSubPage();
    // currentIndex is -1 when the plan had no sub-pages.
    if (sub < 0) return nullptr;
    for (const auto& l : subPages_[static_cast<std::size_t>(sub)].labels)
        if (l->plan().value == value) return l.get();
    return nullptr;
}

StateTable* FamilyPageWidget::table(const std::string& value) const {
    const int sub = currentSubPage();
    if (sub < 0) return nullptr;
    for (const auto& t : subPages_[static_cast<std::size_t>(sub)].tables)
        if (t->plan().value == value) return t.get();
    return nullptr;
}

QWidget* FamilyPageWidget::panel(const QString& name) const {
    const int sub = currentSubPage();
    if (sub < 0) return nullptr;
    for (const auto& [frame, n] : subPages_[static_cast<std::size_t>(sub)].panels)
        if (frame->objectName() == name) return frame;
    return nullptr;
}

ValueRow* FamilyPageWidget::row(const std::string& value) const {
    const int sub = currentSubPage();
    if (sub < 0) return nullptr;
    for (const auto& r : subPages_[static_cast<std::size_t>(sub)].rows)
        if (r->plan().value == value) return r.get();
    return nullptr;
}

void FamilyPageWidget::render(const DisplayState& display) {
    // Every page receives each state, but only the page the state names redraws.
    if (display.page != page_) return;
    // An out-of-range sub-page index is clamped. For example, 5 with three sub-pages shows the
    // third.
    const int sub = std::clamp(display.subPage, 0, static_cast<int>(subPages_.size()) - 1);
    stack_->setCurrentIndex(sub);
    auto& shown = subPages_[static_cast<std::size_t>(sub)];
    for (auto& row : shown.rows) row->render(display.row(row->plan().value));
    for (auto* box : shown.groups) {
        // A group the state does not list keeps its last look.
        if (const auto* g = display.group(box->objectName().toStdString())) box->render(*g);
    }
    for (auto& [label, text] : shown.warnings) label->setVisible(listed(display.warnings, text));
    for (auto& [button, caption] : shown.hints) button->setVisible(listed(display.hintButtons, caption));
    for (auto& l : shown.labels) l->render(display.label(l->plan().value));
    for (auto* box : shown.checkBoxes) {
        const auto* state = display.checkBox(box->objectName().toStdString());
        // The blocker keeps setChecked from emitting toggled and stateChanged. A box the state
        // omits is hidden but keeps its checked state.
        const QSignalBlocker block(box);
        box->setVisible(state && state->visible);
        if (state) box->setChecked(state->checked);
    }
    for (auto& [frame, name] : shown.panels) frame->setVisible(display.hasPanel(name));
    for (auto& t : shown.tables) t->render(display.table(t->plan().value));
    // The lens-on-eye panel reads the whole state itself.
    if (lensOnEye_) lensOnEye_->render(display);
}

}  // namespace orva::ui
