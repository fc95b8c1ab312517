// The display refresh: the state written into what the window shows.
#include "engine/arith.h"
#include "engine/numbers.h"
#include "fitting/fitting_session.h"
#include "fitting/tear_layer_view.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

const std::vector<std::string> kTypeItems = {"Sphärisch", "MAC", "Torisch"};
const std::vector<std::string> kZrGeometryItems = {"Sphärisch", "ZR3-MAC", "Torisch"};
const std::vector<std::string> kDemoItems = {"zu flach", "OK", "zu steil"};
// Indexed by subType 0..8. Even indices from 2 on are the "Indiv." types, and 7 and 8 the reverse
// ones. Names are shown as written, trailing blank included.
const std::vector<std::string> kZrTypes = {"ZR 1 ",      "ZR 2 Basis", "ZR 2 Indiv.",        "ZR 3 Basis",
                                           "ZR 3 Indiv.", "ZR 4 Basis", "ZR 4 Indiv.", "ZR 4 Reverse Basis",
                                           "ZR 4 Reverse Indiv."};
const std::vector<std::string> kOpticZones = {"rund", "oval 0,5", "oval 1,0", "oval 1,5"};
// Navigation-bar captions of the family buttons, pages 0..6.
const std::vector<std::string> kFamilyCaptions = {"ORBEX",  "KOVA",    "ZR1 - ZR4",   "KERATOKONUS",
                                                  "PEMTRO", "lumaNox", "Weiche Linse"};

// Every item starts visible; callers hide single items afterwards, as refreshZr does for the
// Spanish limits.
ChoiceGroup group(std::string name, const std::vector<std::string>& items, int index, bool visible = true) {
    return {std::move(name), items, std::vector<bool>(items.size(), true), index, visible};
}

}  // namespace

// Reads the last stored display. A missing group or an out-of-range item counts as not hidden;
// only an explicitly hidden item does.
bool FittingSession::itemHidden(const std::string& name, int item) const {
    const auto* g = display_.group(name);
    return g && item >= 0 && static_cast<std::size_t>(item) < g->itemVisible.size() &&
           !g->itemVisible[static_cast<std::size_t>(item)];
}

// Radii are shown with two decimals, diameters with one, both in width 5 and with the session's
// separator.
std::string FittingSession::radius(double v) const { return engine::formatFixed(v, 5, 2, separator_); }
std::string FittingSession::diameter(double v) const { return engine::formatFixed(v, 5, 1, separator_); }

DisplayState FittingSession::refresh() {
    const int p = state_.currentPage;
    // Handlers check eventsEnabled and return, so control changes made during the refresh are not
    // taken as clicks; it is set back only after the family refresh.
    state_.eventsEnabled = false;
    state_.softMode = false;

    // Starts from the previous display and clears only the lists. Scalars not set here, such as
    // the cursor, navigation page and status texts, carry over from earlier refreshes.
    DisplayState d = display_;
    d.groups.clear();
    d.rows.clear();
    d.warnings.clear();
    d.hintButtons.clear();
    d.textFields.clear();
    d.labels.clear();
    d.panels.clear();
    d.pictures.clear();
    d.focus.clear();
    d.checkBoxes.clear();
    d.tables.clear();
    d.familyPagesVisible = true;
    d.fluoEnabled = true;
    d.proposalEnabled = p != FamilyPage::soft;
    // Cleared before the family refresh, which may set " OBLONG"; the info panel below reads the
    // result.
    state_.typeNameSuffix.clear();
    d.calculateCaption = "ACL Berechnung";
    d.fluoVisible = true;
    d.proposalVisible = true;
    d.calculateVisible = state_.showLensCalculate;
    d.topPage = familyTopPage(p);
    d.pressedButton = familyButtonTag(p);
    d.subPage = state_.geometryType;

    switch (p) {
        case FamilyPage::orbex: refreshOrbex(d); break;
        case FamilyPage::kova: refreshKova(d); break;
        case FamilyPage::zr: refreshZr(d); break;
        case FamilyPage::keratoconus: refreshKeratoconus(d); break;
        case FamilyPage::pemtro: refreshPemtro(d); break;
        case FamilyPage::lumanox:
            // lumaNox and soft always show the calculate button with the "CL" caption, whatever
            // showLensCalculate says.
            d.calculateVisible = true;
            d.calculateCaption = "CL Berechnung";
            refreshLumanox(d);
            break;
        case FamilyPage::soft:
            d.calculateVisible = true;
            d.calculateCaption = "CL Berechnung";
            state_.softMode = true;
            refreshSoft(d);
            break;
        default: break;
    }

    d.page = p;
    state_.eventsEnabled = true;

    // The ZR info text comes from its own type group; the others name the family.
    d.infoPanelSource = {};
    // Must follow the family refresh: the keratoconus branch reads its type group from the display
    // just built. Example: ZR, geometry 0, subType 3 and no suffix gives "ZR 3 Basis"; a subType
    // outside 0..8 leaves only the suffix.
    if (p == FamilyPage::zr) {
        if (state_.geometryType == 1) {
            d.infoPanel = "ZR 3 MAC";
        } else {
            d.infoPanel = (state_.subType >= 0 && state_.subType < static_cast<int>(kZrTypes.size())
                               ? kZrTypes[static_cast<std::size_t>(state_.subType)]
                               : std::string()) +
                          state_.typeNameSuffix;
            d.infoPanelSource = {"RadiogroupZR", state_.subType, -1, state_.typeNameSuffix};
        }
    } else if (p == FamilyPage::keratoconus) {
        const std::string name = state_.geometryType == 1 ? "RadGrTokc" : "RadGrZRKC";
        const auto* types = d.group(name);
        const int i = types ? types->itemIndex : -1;
        d.infoPanel = (i >= 0 && i < static_cast<int>(types->items.size()) ? types->items[static_cast<std::size_t>(i)]
                                                                           : std::string()) +
                      state_.typeNameSuffix;
        d.infoPanelSource = {name, i, -1, state_.typeNameSuffix};
    } else if (p == FamilyPage::lumanox) {
        // lumaNox takes the bare caption. Other pages add a blank before the suffix, so an oblong
        // ORBEX lens reads "ORBEX  OBLONG" with two blanks.
        d.infoPanel = kFamilyCaptions[static_cast<std::size_t>(p)];
        d.infoPanelSource = {"", -1, familyButtonTag(p), ""};
    } else if (p >= 0 && p < static_cast<int>(kFamilyCaptions.size())) {
        d.infoPanel = kFamilyCaptions[static_cast<std::size_t>(p)] + " " + state_.typeNameSuffix;
        d.infoPanelSource = {"", -1, familyButtonTag(p), " " + state_.typeNameSuffix};
    }
    // The tear layer is computed last, from the final state. display_ is stored so later handlers'
    // warning and hidden-item tests see this refresh.
    showTearLayer(state_, d);
    display_ = d;
    return d;
}

void FittingSession::refreshOrbex(DisplayState& d) {
    const auto& l = state_.lens;
    auto& t = state_.toric;
    const bool demo = !languageAdjustments_.hideDemoPictures;
    d.groups.push_back(group("ORBEXRadioGroup", kTypeItems, state_.geometryType));
    d.groups.push_back(group("ORBEXDemoGroup", kDemoItems, -1, demo));
    if (state_.geometryType == 0) {
        d.rows = {{"r0", radius(l.r0)}, {"asw", std::to_string(l.asw)}, {"dg", diameter(l.dg)}};
        if (state_.hintFlag1) d.hintButtons.push_back(hint::r0ToAs);
        if (state_.hintFlag2) d.hintButtons.push_back(hint::asToR0);
        // The AS-6 hint appears whenever asw is positive and not 6, independent of the hint flags;
        // a negative asw marks the lens OBLONG.
        if (l.asw > 0 && l.asw != 6) d.hintButtons.push_back(hint::as6);
        if (l.asw < 0) state_.typeNameSuffix = " OBLONG";
        state_.toricLens = false;
    } else if (state_.geometryType == 1) {
        d.rows = {{"rfl", radius(t.rfl)}, {"dg", diameter(t.dg)}};
        state_.toricLens = true;
    } else {
        d.rows = {{"rfl", radius(t.rfl)}, {"rst", radius(t.rst)}, {"dg", diameter(t.dg)},
                  {"asw1", std::to_string(t.asw1)}};
        if (t.asw1 < 0) state_.typeNameSuffix = " OBLONG";
        if (state_.hintFlag4) d.hintButtons.push_back(hint::radiiToAs);
        // Example: a flat–steep difference of 2.50 warns about the maximum, 0.30 or 0.31 about the
        // minimum, and 0.35 gives no warning.
        if (x(t.rfl) - t.rst > 2.499) d.warnings.push_back(label::maxDifference);
        if (x(t.rfl) - t.rst <= 0.31) d.warnings.push_back(label::minDifference);
        state_.toricLens = true;
    }
}

void FittingSession::refreshKova(DisplayState& d) {
    const auto& l = state_.lens;
    auto& t = state_.toric;
    const bool demo = !languageAdjustments_.hideDemoPictures;
    d.groups.push_back(group("KOVARadioGroup", kTypeItems, state_.geometryType));
    d.groups.push_back(group("RadioGroupKovaNF", {"KOVA", "KOVA F"}, state_.subType));
    d.groups.push_back(group("KOVADemoGroup", kDemoItems, -1, demo));
    if (state_.geometryType == 0) {
        d.rows = {{"dg", diameter(l.dg)}, {"r0", radius(l.r0)}};
        state_.toricLens = false;
    } else if (state_.geometryType == 1) {
        // On the second geometry, each refresh rewrites rst from rfl, so that lens always carries
        // a 0.35 difference whatever rst held before.
        t.rst = st(x(t.rfl) - 0.35L);
        d.rows = {{"rfl", radius(t.rfl)}, {"dg", diameter(t.dg)}};
        state_.toricLens = true;
    } else {
        d.rows = {{"rfl", radius(t.rfl)}, {"rst", radius(t.rst)}, {"dg", diameter(t.dg)}};
        if (x(t.rfl) - t.rst > 2.499) d.warnings.push_back(label::maxDifference);
        if (x(t.rfl) - t.rst <= 0.31) d.warnings.push_back(label::minDifference);
        state_.toricLens = true;
    }
}

void FittingSession::refreshZr(DisplayState& d) {
    const auto& l = state_.lens;
    const auto& t = state_.toric;
    const int type = state_.subType;
    const int geometry = state_.geometryType;
    // Recorded so the ZR type handlers know which type the groups show.
    zrTypeShown_ = type;

    auto types = group("RadiogroupZR", kZrTypes, type);
    if (spanishLimits(state_.languageCode))
        for (int i = 0; i < 3; ++i) types.itemVisible[static_cast<std::size_t>(i)] = false;
    d.groups.push_back(group("ZRRadioGroup", kZrGeometryItems, geometry));
    const bool demo = !languageAdjustments_.hideDemoPictures && (type == 3 || type == 4);
    d.groups.push_back(group("ZRDemoGroup", kDemoItems, -1, demo));
    d.groups.push_back(types);
    // The toric type group copies the spherical one, hidden Spanish items included, and is visible
    // only on the toric sub-page.
    auto toricTypes = types;
    toricTypes.name = "RadioGroupZRto";
    toricTypes.visible = geometry == 2;
    d.groups.push_back(toricTypes);
    // The oval optic-zone group is shown only for toric Indiv. types; otherwise it is hidden with
    // index 0.
    const bool ovalZone = geometry == 2 && (type == 2 || type == 4 || type == 6 || type == 8);
    d.groups.push_back(group("RadioGroupOZ", kOpticZones, ovalZone ? state_.subType2 : 0, ovalZone));

    if (state_.hintFlag2) d.hintButtons.push_back(hint::rToDg);
    state_.toricLens = geometry > 0;

    // Zone rows by type: type 2 shows r1 and d0, type 4 adds r2 and d1, and types 6 and 8 show all
    // three zones.
    const bool z1 = type == 2 || type == 4 || type == 6 || type == 8;
    const bool z2 = type == 4 || type == 6 || type == 8;
    const bool z3 = type == 6 || type == 8;
    // Despite its name, this flag is the dg row's visibility, so type 7 hides the row.
    const bool dgEditable = type != 7;
    bool reverseShown = false;
    if (geometry == 0) {
        d.rows = {{"r0", radius(l.r0)},        {"dg", diameter(l.dg), dgEditable}, {"r1", radius(l.r1), z1},
                  {"r2", radius(l.r2), z2},    {"r3", radius(l.r3), z3},           {"d0", diameter(l.d0), z1},
                  {"d1", diameter(l.d1), z2},  {"d2", diameter(l.d2), z3}};
        // Type 8 only. The warning appears when no radius is more than 0.03 steeper than the one
        // before it. Example: r0 7.80 with r1 7.78 passes that step (7.78 ≥ 7.77), while r1 7.50
        // breaks the chain and clears the warning.
        reverseShown = type == 8 && x(l.r1) >= x(l.r0) - 0.03 && x(l.r2) >= x(l.r1) - 0.03 &&
                       x(l.r3) >= x(l.r2) - 0.03;
    } else if (geometry == 1) {
        d.rows = {{"rfl", radius(t.rfl)}, {"dg", diameter(t.dg), dgEditable}};
    } else {
        d.rows = {{"rfl", radius(t.rfl)},       {"rst", radius(t.rst)},     {"dg", diameter(t.dg), dgEditable},
                  {"r1fl", radius(t.r1fl), z1}, {"r2fl", radius(t.r2fl), z2}, {"r3fl", radius(t.r3fl), z3},
                  {"d0", diameter(t.d0), z1},   {"d1", diameter(t.d1), z2},  {"d2", diameter(t.d2), z3}};
        // ZR thresholds differ from ORBEX and KOVA: the maximum warns above 2.49, and the minimum
        // only below 0.31, so 0.31 gives no warning here.
        if (x(t.rfl) - t.rst > 2.49) d.warnings.push_back(label::zrMaxDifference);
        if (x(t.rfl) - t.rst < 0.31) d.warnings.push_back(label::zrMinDifference);
        reverseShown = type == 8 && x(t.r1fl) >= x(t.rfl) - 0.03 && x(t.r2fl) >= x(t.r1fl) - 0.03 &&
                       x(t.r3fl) >= x(t.r2fl) - 0.03;
    }
    if (reverseShown) d.warnings.push_back(label::notReverse);
    // Stored in the state so handlers can test the reverse warning without reading the display.
    state_.reverseWarning = reverseShown;
}

}  // namespace orva::fitting
