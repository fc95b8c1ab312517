// The buttons below the family pages that lead out of the fitting (the
// calculate buttons), the demo pictures, and which items the window offers
// in the user-interface language.
#include <algorithm>
#include <array>

#include "engine/numbers.h"
#include "fitting/fitting_session.h"
#include "fitting/lens_selections.h"

namespace orva::fitting {

namespace {

// Picture captions for demo items 0..2, in that order; the item number picks the caption directly.
const std::array<const char*, 3> kDemoCaptions = {"zu flach", "OK", "zu steil"};

// The smallest reverse-zone radius the lumaNox spin buttons step to.
constexpr double kSmallestReverseRadius = 5.0;

// The message the limit check shows: an error icon and only an OK button, so the fitter cannot
// choose to go on.
UserMessage lumanoxLimitsMessage() {
    return {"_t_err_LumanoxLimits",
            "Rückwärtszone zu steil (r1 oder r1st unter 5,00 mm): die Linse kann so nicht bestellt werden.\n\r"
            "Bitte Optikzone ovaler machen oder d0 verkleinern.",
            MessageIcon::error, MessageButtons::ok};
}

}  // namespace

// Unknown group names are offered in full. Spanish limits hide ZR types 0..2 and keratoconus types
// 0 and 1. Soft types are hidden by the removed-type list, and demo items outside 0..2 are never
// offered.
bool FittingSession::offered(const std::string& groupName, int item) const {
    const auto& a = languageAdjustments_;
    const bool spanish = spanishLimits(state_.languageCode);
    // Example: Spanish, item 1 is refused, item 3 is offered; a negative item is offered because
    // the range test fails.
    if (groupName == "RadiogroupZR" || groupName == "RadioGroupZRto") return !(spanish && item >= 0 && item <= 2);
    if (groupName == "RadGrZRKC" || groupName == "RadGrTokc") return !(spanish && (item == 0 || item == 1));
    if (groupName == "RadioGroupWeich")
        return std::find(a.removedSoftTypes.begin(), a.removedSoftTypes.end(), item) == a.removedSoftTypes.end();
    if (groupName == "ORBEXDemoGroup" || groupName == "KOVADemoGroup" || groupName == "ZRDemoGroup") {
        if (a.hideDemoPictures || item < 0 || item > 2) return false;
        // The ZR group is shown for "ZR 3" only.
        return groupName != "ZRDemoGroup" || state_.subType == 3 || state_.subType == 4;
    }
    if (groupName == "PemtroBox") return !a.hidePemtroHints;
    // Only the ORBEX button can be removed from the navigation bar; every other page stays
    // offered.
    if (groupName == "NavigationBar") return !(item == FamilyPage::orbex && a.removeOrbexButton);
    return true;
}

std::optional<FittingSession::DemoPicture> FittingSession::DemoGroupClick(const std::string& groupName,
                                                                           int item) const {
    // The offered check runs first, so a hidden demo item yields no picture and its number is
    // never used as a caption index.
    if (!offered(groupName, item)) return std::nullopt;
    // The KOVA and ORBEX groups have their own prefixes; any other group name gets "ZR3_". The
    // folder is joined with no separator, so "KOVADemoGroup" item 2 gives folder + "KOVA_2.jpg",
    // or "KOVA_2_sp.jpg" under Spanish limits.
    const std::string prefix = groupName == "ORBEXDemoGroup" ? "ORBEX_" : groupName == "KOVADemoGroup" ? "KOVA_" : "ZR3_";
    const std::string ending = spanishLimits(state_.languageCode) ? "_sp.jpg" : ".jpg";
    return DemoPicture{kDemoCaptions[static_cast<std::size_t>(item)],
                       state_.templatesFolder + prefix + std::to_string(item) + ending};
}

// Other pages always pass. On lumaNox, r1 is always tested; r1st is tested only on geometry 1.
bool FittingSession::lumanoxWithinLimits() const {
    const auto& s = state_;
    if (s.currentPage != FamilyPage::lumanox) return true;
    // The page shows the radii on the 0.05 grid; that is what would be ordered.
    const double smallest = kSmallestReverseRadius - 0.001;
    if (engine::roundTo005(s.lens.r1) < smallest) return false;
    return s.geometryType != 1 || engine::roundTo005(s.toric.r1st) >= smallest;
}

// Returns true after telling the fitter, so a caller only has to stop; within limits nothing is
// shown.
bool FittingSession::refusedOutsideLimits() {
    if (lumanoxWithinLimits()) return false;
    show(lumanoxLimitsMessage());
    return true;
}

FittingSession::CalculationRoute FittingSession::LensCalculateBTNClick() {
    const int page = state_.currentPage;
    // The limit check comes first, so an out-of-limit lumaNox lens gives none even though lumaNox
    // would otherwise route to the final calculation.
    if (refusedOutsideLimits()) return CalculationRoute::none;
    if (page == FamilyPage::soft || page == FamilyPage::lumanox) return CalculationRoute::finalCalculation;
    // Pages are compared as numbers: every page from orbex up to pemtro goes to the spectacle
    // refraction.
    if (page >= FamilyPage::orbex && page <= FamilyPage::pemtro) return CalculationRoute::refraction;
    return CalculationRoute::none;
}

std::vector<std::string> FittingSession::CalculateBtnClick() const {
    std::vector<std::string> lines;
    const auto list = describeCurrentLens(state_);
    const auto& names = engine::LensDataList::names();
    // Names and values are paired by position, one "name=value" line each, in the name list's
    // order.
    for (std::size_t i = 0; i < names.size(); ++i) lines.push_back(std::string(names[i]) + "=" + list.values()[i]);
    return lines;
}

}  // namespace orva::fitting
