#pragma once
// The lens on the eye as the rigid family pages show it.

#include "fitting/display_state.h"
#include "fitting/fitting_state.h"

namespace orva::fitting {

// The tear layer under the lens of the current rigid family page on the
// hand-over's corneal profile; nothing on other pages or before corneal data
// arrived, and the reason in tearLayerNote where the lens data leave no lens.
void showTearLayer(const FittingState& s, DisplayState& d);

}  // namespace orva::fitting
