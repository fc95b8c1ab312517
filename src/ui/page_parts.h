#pragma once
// The building blocks of the family pages and the top area, made from tables:
// a row per lens value (label, read-only edit, step buttons), radio groups,
// warning labels and adjustment buttons. Each part renders its piece of the
// display state and reports clicks through a callback; rendering never
// reports a click.

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "fitting/fitting_session.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orva::ui {

using fitting::DisplayState;
using fitting::FittingSession;

// A session handler as a click runs it.
using Handler = std::function<DisplayState(FittingSession&)>;
using ItemHandler = std::function<DisplayState(FittingSession&, int)>;
// Runs a handler on the session and renders what it returns.
using Dispatch = std::function<void(const Handler&)>;

struct RowPlan {
    std::string value;     // lens value name as the display state names it
    QString caption;       // German label text
    QString spinName;      // component name of the step buttons
    Handler up;
    Handler down;
    bool hiddenMeansFixed = false;  // a hidden row keeps its value shown, only the steps go
};

struct GroupPlan {
    QString name;   // component name, as the display state names the group
    QString title;
    QStringList items;
    ItemHandler click;          // nullptr: the owner wires the clicks itself
    bool tracksPointer = false; // the session counts a click only after the pointer entered
};

struct WarningPlan {
    QString name;
    std::string text;  // German text the display state lists
};

struct HintPlan {
    QString name;
    std::string caption;  // German caption the display state lists
    Handler click;
};

struct SubPagePlan {
    QString name;
    std::vector<RowPlan> rows;
    std::vector<GroupPlan> groups;
    std::vector<WarningPlan> warnings;
    std::vector<HintPlan> hints;
};

// A radio group whose radio buttons are its direct children, so language
// files address them as its Items.
class ChoiceGroupBox : public QGroupBox {
public:
    ChoiceGroupBox(const GroupPlan& plan, QWidget* parent = nullptr);
    void render(const fitting::ChoiceGroup& group);
    int checkedItem() const;
    QAbstractButton* itemButton(int item) const;

    std::function<void(int)> onClick;
    std::function<void()> onEnter;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QButtonGroup* buttons_;
};

// One lens value: label, read-only edit and its step buttons. Up and Down on
// the focused edit step it as the buttons do.
class ValueRow {
public:
    ValueRow(const RowPlan& plan, const QString& pageSuffix, QWidget* parent, const Dispatch& dispatch);
    void render(const fitting::ValueRow* row);
    const RowPlan& plan() const { return plan_; }

    QLabel* label;
    QLineEdit* edit;
    QWidget* spin;
    QToolButton* up;
    QToolButton* down;

private:
    RowPlan plan_;
};

}  // namespace orva::ui
