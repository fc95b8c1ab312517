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
class QCheckBox;
class QGridLayout;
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

// A label whose text, visibility and colour the display state gives.
struct LabelPlan {
    std::string value;     // the label's name in the display state
    QString name;          // component name
    QString caption = {};  // fixed text in front of it, if any
};

struct CheckBoxPlan {
    QString name;  // component name, as the display state names the box
    QString caption;
    std::function<DisplayState(FittingSession&, bool)> click;
};

// A grid of read-only edits; its cells are named <name>_<row>_<column>.
struct TablePlan {
    std::string value;  // the table's name in the display state
    QString name;
    QStringList rowCaptions;
    QStringList columnCaptions;
};

// A framed part of a sub-page, shown while the display state lists it.
struct PanelPlan {
    QString name;
    QString title;
    std::vector<RowPlan> rows = {};
    std::vector<LabelPlan> labels = {};
    std::vector<TablePlan> tables = {};
    std::vector<HintPlan> hints = {};
    QStringList notes = {};  // fixed texts
    int rowColumns = 1;      // rows laid out this many to a line
};

struct SubPagePlan {
    QString name;
    std::vector<RowPlan> rows;
    std::vector<GroupPlan> groups;
    std::vector<WarningPlan> warnings;
    std::vector<HintPlan> hints;
    std::vector<LabelPlan> labels = {};
    std::vector<CheckBoxPlan> checkBoxes = {};
    std::vector<PanelPlan> panels = {};
    QString nameSuffix = {};  // empty: the suffix of the sub-page's place (spherical, MAC, toric)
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
    // The pointer entered the group; also told before every click.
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

// A label of the display state: text, visibility and colour ("blue", "red").
class StateLabel {
public:
    StateLabel(const LabelPlan& plan, QWidget* parent);
    void render(const fitting::Label* label);
    const LabelPlan& plan() const { return plan_; }

    QLabel* caption = nullptr;  // nullptr without a fixed caption
    QLabel* text;

private:
    LabelPlan plan_;
};

class StateTable {
public:
    StateTable(const TablePlan& plan, QWidget* parent, QGridLayout* layout);
    void render(const fitting::ValueTable* table);
    const TablePlan& plan() const { return plan_; }
    QLineEdit* cell(int row, int column) const;

private:
    TablePlan plan_;
    QWidget* frame_;
    std::vector<QLineEdit*> cells_;
};

}  // namespace orva::ui
