#pragma once
// What the window shows after a display refresh: the session computes it, the
// Qt window renders it, scripts and tests compare it. Texts are the German
// texts; the window translates them by their control names.

#include <optional>
#include <string>
#include <vector>

#include "engine/tear_layer.h"
#include "localisation/text_catalogue.h"

namespace orva::fitting {

enum class NavigationCursor { hand, noEntry, arrow };

// One read-only edit of a family page with its spin button.
struct ValueRow {
    std::string name;  // the lens value it shows: "r0", "asw", "dg", "rfl", ...
    std::string text;
    bool visible = true;
    bool operator==(const ValueRow&) const = default;
};

// A radio group of the top area or of a family page.
struct ChoiceGroup {
    std::string name;               // component name, e.g. "ORBEXRadioGroup"
    std::vector<std::string> items;
    std::vector<bool> itemVisible;  // same length as items
    int itemIndex = -1;
    bool visible = true;
    bool operator==(const ChoiceGroup&) const = default;
};

// ---- Generic controls beyond value rows and groups ----

// An edit the fitter types into or a text-holding edit of a page; `mask` is
// the input mask in the notation of the original forms ("!#9,99"), empty for
// a plain edit. Its text is what the session holds, blanks included.
struct TextField {
    std::string name;  // component name, e.g. "Cyledit"
    std::string text;
    std::string mask;
    bool visible = true;
    bool operator==(const TextField&) const = default;
};

// A label whose text or visibility the handlers decide; `colour` is empty
// for the page's own colour, else "blue" or "red". A text of the catalogue
// names its id, so the window shows it in the fitter's language.
struct Label {
    std::string name;  // component name
    std::string text;
    bool visible = true;
    std::string colour = {};
    std::string textId = {};  // empty: a value, shown as it is
    bool operator==(const Label&) const = default;
};

inline Label catalogueLabel(std::string name, const localisation::TextEntry& text, bool visible = true) {
    return {std::move(name), std::string(text.german), visible, {}, std::string(text.id)};
}

// Where the info panel's text comes from, so that the window can take it
// from its own (translated) controls: the selected item of a type group, or
// the caption of a family button, followed by the suffix. Neither: the text
// in `infoPanel` as it is.
struct InfoPanelSource {
    std::string group;    // type group whose item names the lens
    int item = -1;
    int buttonTag = -1;   // family button whose caption names the lens
    std::string suffix;   // put after the name
    bool operator==(const InfoPanelSource&) const = default;
};

// A picture control and the file it shows; empty file: no picture.
struct Picture {
    std::string name;
    std::string file;
    bool visible = true;
    bool operator==(const Picture&) const = default;
};

struct CheckBoxState {
    std::string name;  // component name
    bool checked = false;
    bool visible = true;
    bool operator==(const CheckBoxState&) const = default;
};

// A grid of read-only edits, row after row.
struct ValueTable {
    std::string name;
    int columns = 0;
    std::vector<std::string> cells;
    bool visible = true;
    bool operator==(const ValueTable&) const = default;
    const std::string& cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

struct DisplayState {
    int page = 9;          // family page in front (FamilyPage)
    int topPage = 7;       // page of the top selection area
    int subPage = 0;       // geometry sub-page of the family page (0 spherical, 1 second geometry, 2 toric)
    int pressedButton = -1;  // tag of the family button shown pressed, -1 none
    bool familyPagesVisible = true;

    std::vector<ChoiceGroup> groups;
    std::vector<ValueRow> rows;
    std::vector<std::string> warnings;     // texts of the warning labels shown
    std::vector<std::string> hintButtons;  // captions of the adjustment buttons shown
    std::string infoPanel;  // German, as composed from the session's own texts
    InfoPanelSource infoPanelSource;

    bool proposalVisible = false;
    bool proposalEnabled = false;
    bool fluoVisible = false;
    bool fluoEnabled = false;
    bool calculateVisible = false;
    std::string calculateCaption = "ACL Berechnung";
    bool bottomPanelVisible = true;

    NavigationCursor cursor = NavigationCursor::hand;
    int navigationPage = 0;  // 0 "Contactlinsen", 1 "Bestellungen", ...
    bool transferPageShown = true;
    std::string statusParentApp;
    std::string statusVersion;

    // ---- Generic controls beyond value rows and groups ----
    std::vector<TextField> textFields;
    std::vector<Label> labels;
    std::vector<std::string> panels;  // panels shown, by component name
    std::vector<Picture> pictures;
    std::string focus;                // component with the input focus; empty: left as it is
    std::vector<CheckBoxState> checkBoxes;  // keratoconus/PEMTRO additions: check boxes and value tables
    std::vector<ValueTable> tables;

    // The lens on the eye: the tear layer the fluorescein picture of a rigid
    // family page paints (meridians only; the picture fills in the polar
    // grid). Empty elsewhere; tearLayerNote says why a rigid lens has none.
    std::optional<engine::TearLayer> tearLayer;
    std::string tearLayerNote;

    bool operator==(const DisplayState&) const = default;

    const CheckBoxState* checkBox(const std::string& name) const {
        for (const auto& c : checkBoxes)
            if (c.name == name) return &c;
        return nullptr;
    }
    const ValueTable* table(const std::string& name) const {
        for (const auto& t : tables)
            if (t.name == name) return &t;
        return nullptr;
    }

    const ValueRow* row(const std::string& name) const {
        for (const auto& r : rows)
            if (r.name == name) return &r;
        return nullptr;
    }
    const ChoiceGroup* group(const std::string& name) const {
        for (const auto& g : groups)
            if (g.name == name) return &g;
        return nullptr;
    }
    bool hasWarning(const std::string& text) const {
        for (const auto& w : warnings)
            if (w == text) return true;
        return false;
    }
    const TextField* textField(const std::string& name) const {
        for (const auto& f : textFields)
            if (f.name == name) return &f;
        return nullptr;
    }
    const Label* label(const std::string& name) const {
        for (const auto& l : labels)
            if (l.name == name) return &l;
        return nullptr;
    }
    // Whether the named label is shown (a label not listed is hidden).
    bool labelShown(const std::string& name) const {
        const Label* l = label(name);
        return l && l->visible;
    }
    bool hasPanel(const std::string& name) const {
        for (const auto& p : panels)
            if (p == name) return true;
        return false;
    }
    const Picture* picture(const std::string& name) const {
        for (const auto& p : pictures)
            if (p.name == name) return &p;
        return nullptr;
    }
    bool hasHint(const std::string& caption) const {
        for (const auto& h : hintButtons)
            if (h == caption) return true;
        return false;
    }
};

}  // namespace orva::fitting
