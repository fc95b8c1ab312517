#pragma once
// A family page built from its table: one sub-page per geometry, selected by
// the display state, each with its rows, groups, warnings and adjustment
// buttons.

#include <QWidget>
#include <memory>
#include <vector>

#include "ui/page_parts.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orva::ui {

struct FamilyPagePlan {
    QString name;    // component name of the page
    QString suffix;  // makes the page's component names unique in the window
    int page = 0;    // family page index
    std::vector<SubPagePlan> subPages;
};

class FamilyPageWidget : public QWidget {
public:
    FamilyPageWidget(const FamilyPagePlan& plan, Dispatch dispatch, FittingSession& session,
                     QWidget* parent = nullptr);
    virtual ~FamilyPageWidget() = default;
    // Pages with controls beyond the table's render those after the table's.
    virtual void render(const DisplayState& display);
    int page() const { return page_; }
    int currentSubPage() const;
    // The row of a lens value on the sub-page in front, nullptr when it has none.
    ValueRow* row(const std::string& value) const;

private:
    struct SubPage {
        QWidget* widget = nullptr;
        std::vector<std::unique_ptr<ValueRow>> rows;
        std::vector<ChoiceGroupBox*> groups;
        std::vector<std::pair<QLabel*, std::string>> warnings;
        std::vector<std::pair<QPushButton*, std::string>> hints;
    };
    int page_;
    QStackedWidget* stack_;
    std::vector<SubPage> subPages_;
};

// The family pages' tables, one file each.
FamilyPagePlan orbexPagePlan();
FamilyPagePlan kovaPagePlan();
FamilyPagePlan zrPagePlan();

// The lumaNox and soft pages carry controls beyond their tables.
FamilyPageWidget* makeLumanoxPage(Dispatch dispatch, FittingSession& session, QWidget* parent);
FamilyPageWidget* makeSoftPage(Dispatch dispatch, FittingSession& session, QWidget* parent);

}  // namespace orva::ui
