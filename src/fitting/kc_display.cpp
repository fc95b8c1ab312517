// What the keratoconus page shows: the type groups, the rows of the type in
// front, where its geometry comes from, and the warnings.
#include "engine/arith.h"
#include "fitting/fitting_session.h"
#include "fitting/start_up.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;

namespace {

using namespace steps;

// The eight type names in the order of subType: the spherical group lists all of them, the toric
// group only the first six.
const std::vector<std::string> kKcTypes = {"KC 20",   "KC 30",     "ZR KC N",    "ZR KC F",
                                           "ZR KC I", "ZR KC Pro", "KC Asph PE", "ZRKC PE II "};
const std::vector<std::string> kOpticZones = {"rund", "oval 0,5", "oval 1,0", "oval 1,5"};

// Builds a choice group with every item visible; index is the selected item, and -1 selects none.
ChoiceGroup group(std::string name, const std::vector<std::string>& items, int index, bool visible = true) {
    return {std::move(name), items, std::vector<bool>(items.size(), true), index, visible};
}

// Picks the derivation text for the Pro label: "-I" and "-N" each have their own entry, and any
// other suffix, "-F" or empty included, gets the third.
localisation::TextEntry derivationText(const std::string& suffix) {
    if (suffix == "-I") return localisation::tid("_TEXT_DerivationZRKCI");
    return suffix == "-N" ? localisation::tid("EXtx8") : localisation::tid("EXtx9");
}

}  // namespace

// Appends the page's groups, rows, labels and warnings to d, and also writes to the state: the
// toric flag follows geometryType and the handed-over mark is cleared.
void FittingSession::refreshKeratoconus(DisplayState& d) {
    auto& s = state_;
    const auto& l = s.lens;
    const auto& t = s.toric;
    // Runs before subType is read, so everything below shows the type as selectKcType leaves it.
    selectKcType(s.geometryType, false);
    s.toricLens = s.geometryType == 1;
    s.lensDataHandedOver = false;
    const int type = s.subType;
    const bool toric = s.geometryType == 1;
    d.subPage = toric ? 1 : 0;

    d.groups.push_back(group("KERARadioGroup", {"Sphärisch", "Torisch"}, s.geometryType));
    auto spherical = group("RadGrZRKC", kKcTypes, type, !toric);
    // Types 6 and 7 have no toric item, so with either of them in front the toric group selects
    // nothing (-1).
    auto toricTypes = group("RadGrTokc", {kKcTypes.begin(), kKcTypes.begin() + 6}, type < 6 ? type : -1, toric);
    // When spanishLimits holds, the first two types are hidden in both groups but kept in the
    // list, so item indices still equal subType.
    if (spanishLimits(s.languageCode)) {
        for (auto* g : {&spherical, &toricTypes}) g->itemVisible[0] = g->itemVisible[1] = false;
    }
    d.groups.push_back(spherical);
    d.groups.push_back(toricTypes);
    // The oval zones apply to toric type 4 and to toric type 5 whose suffix contains 'I';
    // elsewhere the group is hidden and shows item 0.
    const bool ovalShown = toric && (type == 4 || (type == 5 && s.kcVariantSuffix.find('I') != std::string::npos));
    d.groups.push_back(group("RadioGroupOZkc", kOpticZones, ovalShown ? s.opticZoneIndex : 0, ovalShown));
    d.groups.push_back(group("RadGrProTyp", {"Pro 1", "Pro 2"}, s.proType, type == 5 && !toric));
    d.groups.push_back(group("RadGrProTypTo", {"Pro 1", "Pro 2"}, s.proType, type == 5 && toric));

    const bool individual = type == 4 || type == 5;
    // The zone rows r1 to d2 appear only for types 4 and 5, and only while hintFlag4 is set.
    const bool zonesShown = individual && s.hintFlag4;
    if (individual) d.panels.push_back("PanelKCIndividual");
    if (!toric) {
        d.rows = {{"r0", radius(l.r0)},         {"asw", std::to_string(l.asw), type == 0 || type == 6},
                  {"dg", diameter(l.dg)},       {"r1", radius(l.r1), zonesShown},
                  {"r2", radius(l.r2), zonesShown}, {"r3", radius(l.r3), zonesShown},
                  {"d0", diameter(l.d0), zonesShown}, {"d1", diameter(l.d1), zonesShown},
                  {"d2", diameter(l.d2), zonesShown}};
        d.labels.push_back({"LabelASRange", type == 0 ? "6 - 9" : "10 - 15 (Superior)", type == 0 || type == 6, ""});
        // A dg of 9.2, the value changeKcType caps KC 30 at, is above 9.19 and still shows the
        // warning.
        if (type == 1 && l.dg > 9.19) d.warnings.push_back(label::kc30MaxDiameter);
        d.labels.push_back(catalogueLabel("LabelBevelPE", localisation::tid("_Label_BevelPE"), type == 6));
        if (s.hintFlag1) d.hintButtons.push_back(hint::r0ToAs);
    } else {
        d.rows = {{"rfl", radius(t.rfl)},           {"rst", radius(t.rst)},
                  {"dg", diameter(t.dg)},           {"asw1", std::to_string(t.asw1), type == 0},
                  {"r1fl", radius(t.r1fl), zonesShown}, {"r2fl", radius(t.r2fl), zonesShown},
                  {"r3fl", radius(t.r3fl), zonesShown}, {"d0", diameter(t.d0), zonesShown},
                  {"d1", diameter(t.d1), zonesShown}, {"d2", diameter(t.d2), zonesShown}};
        if (type == 1 && t.dg > 9.19) d.warnings.push_back(label::kc30MaxDiameterToric);
        // Flat minus steep radius: rfl 7.50 and rst 7.20 give 0.30, at or below 0.31, so the
        // minimum-difference warning shows; above 2.49 the maximum one shows instead.
        if (x(t.rfl) - t.rst > 2.49) d.warnings.push_back(label::kcMaxDifference);
        if (x(t.rfl) - t.rst <= 0.31) d.warnings.push_back(label::kcMinDifference);
    }
    // The Pro lens names the type it was derived from.
    d.labels.push_back(catalogueLabel("LabelDerivation", derivationText(s.kcVariantSuffix), type == 5));
    // fi1 is read from the spherical record on both sub-pages.
    d.labels.push_back({"fi1", std::to_string(l.fi1), true, ""});
}

}  // namespace orva::fitting
