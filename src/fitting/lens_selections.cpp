/*
 * Copies the fitting state's lens choices into the engine's selection record and passes it, with
 * the lens and toric records, to the lens description.
 */
#include "fitting/lens_selections.h"

namespace orva::fitting {

engine::LensSelections lensSelections(const FittingState& s) {
    engine::LensSelections sel;
    sel.page = s.currentPage;
    // fSelection is the only derived choice: true just for the kova page with subType 1.
    sel.fSelection = s.currentPage == FamilyPage::kova && s.subType == 1;
    sel.kcVariantSuffix = s.kcVariantSuffix;
    sel.reverseWarning = s.reverseWarning;
    sel.toricLens = s.toricLens;
    sel.geometryType = s.geometryType;
    sel.subType = s.subType;
    sel.subType2 = s.subType2;
    sel.opticZoneIndex = s.opticZoneIndex;
    sel.proType = s.proType;
    return sel;
}

engine::LensDataList describeCurrentLens(const FittingState& s) {
    return engine::describeLens(lensSelections(s), s.lens, s.toric);
}

}  // namespace orva::fitting
