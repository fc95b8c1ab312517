/*
 * Fills the display's tear layer for the rigid family pages. The previous result and note are
 * cleared first. Nothing more happens unless the current page is rigid and both central radii are
 * positive. The lens back surface comes from the current selections and lens data, and the eye
 * model comes from the measured rows when cornea files were read. An engine TearLayerError leaves
 * no layer and puts its text in the note instead.
 */
#include "fitting/tear_layer_view.h"

#include <algorithm>
#include <iterator>

#include "engine/tear_layer.h"
#include "fitting/lens_selections.h"

namespace orva::fitting {

void showTearLayer(const FittingState& s, DisplayState& d) {
    // Clearing first means a non-rigid page or missing radii never shows an old layer.
    d.tearLayer.reset();
    d.tearLayerNote.clear();
    static constexpr int rigid[] = {FamilyPage::orbex,  FamilyPage::kova,    FamilyPage::zr,     FamilyPage::keratoconus,
                                    FamilyPage::pemtro, FamilyPage::lumanox, FamilyPage::scleral};
    if (std::find(std::begin(rigid), std::end(rigid), s.currentPage) == std::end(rigid)) return;
    // Both central radii must be positive; zero or negative means no corneal data yet.
    if (!(s.cornea[engine::rad::centralA] > 0 && s.cornea[engine::rad::centralB] > 0)) return;
    try {
        const engine::LensBackSurface surface = engine::lensBackSurface(lensSelections(s), s.lens, s.toric);
        // Only the cornea files bring measured heights; without them the eye model stands in from the centre.
        const engine::ModelFrom from = s.corneaFileCount > 0
                                           ? engine::modelFromMeasuredRows(s.corneaFileProfile, surface.edge / 2)
                                           : engine::ModelFrom{0.0, 0.0, 0.0, 0.0};
        d.tearLayer = engine::tearLayer(s.cornea, s.sagProfile, from, surface, 0.05, false);
    } catch (const engine::TearLayerError& e) {
        d.tearLayerNote = e.what();
    }
}

}  // namespace orva::fitting
