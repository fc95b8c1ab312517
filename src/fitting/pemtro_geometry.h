#pragma once
// Where the four semi-meridians of a PEMTRO lens lie: their central radii and
// the turn of their labels by the axis of the flat meridian.

#include "fitting/fitting_state.h"

namespace orva::fitting {

// Central radius of semi-meridian 1..4 (1 nasal, 2 superior, 3 temporal,
// 4 inferior): r flat on the flat meridian, r steep on the other.
double pemtroCentralRadius(const FittingState& s, int semiMeridian);

// The axis as an offset from the nearest principal direction, and whether the
// flat meridian it names lies horizontally.
struct AxisOffset {
    int offset = 0;
    bool horizontal = true;
};
AxisOffset pemtroAxisOffset(double axis);

// Lift-off of semi-meridian 1..4 (geometry "AS") with the given lift-off
// radius: the cornea model's rise over the band between d1 and dg minus the
// sphere's of that radius.
double pemtroLiftOff(const FittingState& s, int semiMeridian, double liftOffRadius);

}  // namespace orva::fitting
