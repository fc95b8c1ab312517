#pragma once
// A family page built from its table: one sub-page per geometry, selected by
// the display state, each with its rows, groups, warnings and adjustment
// buttons.

#include <QWidget>
#include <memory>
#include <vector>

#include "ui/page_parts.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orva::ui {

class LensOnEyePanel;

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
    // The first label, table and panel of that name on the sub-page in front.
    StateLabel* label(const std::string& value) const;
    StateTable* table(const std::string& value) const;
    QWidget* panel(const QString& name) const;
    // The fluorescein picture and clearance profile of a rigid lens, beside
    // the sub-pages; nullptr on the soft page.
    LensOnEyePanel* lensOnEye() const { return lensOnEye_; }

protected:
    // A part of the page shown to the right of the sub-pages, left of the picture.
    void addBesideSubPages(QWidget* part);

private:
    struct SubPage {
        QWidget* widget = nullptr;
        std::vector<std::unique_ptr<ValueRow>> rows;
        std::vector<ChoiceGroupBox*> groups;
        std::vector<std::pair<QLabel*, std::string>> warnings;
        std::vector<std::pair<QPushButton*, std::string>> hints;
        std::vector<std::unique_ptr<StateLabel>> labels;
        std::vector<QCheckBox*> checkBoxes;
        std::vector<std::pair<QWidget*, std::string>> panels;
        std::vector<std::unique_ptr<StateTable>> tables;
    };
    // Rows, labels, tables and adjustment buttons laid out on a grid.
    void addContent(SubPage& built, QWidget* parent, QGridLayout* grid, const QString& suffix,
                    const std::vector<RowPlan>& rows, const std::vector<LabelPlan>& labels,
                    const std::vector<TablePlan>& tables, const std::vector<HintPlan>& hints, const Dispatch& dispatch,
                    int rowColumns = 1);
    int page_;
    QStackedWidget* stack_;
    QHBoxLayout* stackRow_;
    LensOnEyePanel* lensOnEye_ = nullptr;
    std::vector<SubPage> subPages_;
};

// The family pages' tables, one file each.
FamilyPagePlan orbexPagePlan();
FamilyPagePlan kovaPagePlan();
FamilyPagePlan zrPagePlan();
FamilyPagePlan keratoconusPagePlan();
FamilyPagePlan pemtroPagePlan();

// The lumaNox and soft pages carry controls beyond their tables.
FamilyPageWidget* makeLumanoxPage(Dispatch dispatch, FittingSession& session, QWidget* parent);
FamilyPageWidget* makeSoftPage(Dispatch dispatch, FittingSession& session, QWidget* parent);

}  // namespace orva::ui
