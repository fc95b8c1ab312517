#pragma once
// The fitting state's choices that the lens description reads, taken from
// the state as it stands: for the contour program's lens data, the order
// data and the lens data list window alike.

#include "engine/lens_description.h"
#include "fitting/fitting_state.h"

namespace orva::fitting {

engine::LensSelections lensSelections(const FittingState& s);
// The lens description of the lens in front.
engine::LensDataList describeCurrentLens(const FittingState& s);

}  // namespace orva::fitting
