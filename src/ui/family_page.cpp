#include "ui/family_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orva::ui {

namespace {

bool listed(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

FamilyPageWidget::FamilyPageWidget(const FamilyPagePlan& plan, Dispatch dispatch, FittingSession& session,
                                   QWidget* parent)
    : QWidget(parent), page_(plan.page), stack_(new QStackedWidget(this)) {
    setObjectName(plan.name);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(stack_);

    static const char* const kGeometrySuffix[] = {"", "Mac", "To"};
    for (std::size_t i = 0; i < plan.subPages.size(); ++i) {
        const auto& sub = plan.subPages[i];
        const QString suffix = plan.suffix + (i < 3 ? kGeometrySuffix[i] : QString::number(i));
        SubPage built;
        built.widget = new QWidget(stack_);
        built.widget->setObjectName(sub.name);
        auto* columns = new QHBoxLayout(built.widget);

        auto* left = new QVBoxLayout;
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        int r = 0;
        for (const auto& rowPlan : sub.rows) {
            auto row = std::make_unique<ValueRow>(rowPlan, suffix, built.widget, dispatch);
            grid->addWidget(row->label, r, 0);
            grid->addWidget(row->edit, r, 1);
            grid->addWidget(row->spin, r, 2, Qt::AlignLeft);
            built.rows.push_back(std::move(row));
            ++r;
        }
        grid->setColumnStretch(3, 1);
        left->addLayout(grid);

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
                if (g.click) {
                    box->onClick = [dispatch, click = g.click](int item) {
                        dispatch([click, item](FittingSession& s) { return click(s, item); });
                    };
                }
                if (g.tracksPointer) {
                    box->onEnter = [&session, name = g.name.toStdString()] { session.mouseEntered(name); };
                }
                right->addWidget(box);
                built.groups.push_back(box);
            }
            right->addStretch(1);
            columns->addLayout(right);
        }
        stack_->addWidget(built.widget);
        subPages_.push_back(std::move(built));
    }
}

int FamilyPageWidget::currentSubPage() const { return stack_->currentIndex(); }

ValueRow* FamilyPageWidget::row(const std::string& value) const {
    const int sub = currentSubPage();
    if (sub < 0) return nullptr;
    for (const auto& r : subPages_[static_cast<std::size_t>(sub)].rows)
        if (r->plan().value == value) return r.get();
    return nullptr;
}

void FamilyPageWidget::render(const DisplayState& display) {
    if (display.page != page_) return;
    const int sub = std::clamp(display.subPage, 0, static_cast<int>(subPages_.size()) - 1);
    stack_->setCurrentIndex(sub);
    auto& shown = subPages_[static_cast<std::size_t>(sub)];
    for (auto& row : shown.rows) row->render(display.row(row->plan().value));
    for (auto* box : shown.groups) {
        if (const auto* g = display.group(box->objectName().toStdString())) box->render(*g);
    }
    for (auto& [label, text] : shown.warnings) label->setVisible(listed(display.warnings, text));
    for (auto& [button, caption] : shown.hints) button->setVisible(listed(display.hintButtons, caption));
}

}  // namespace orva::ui
