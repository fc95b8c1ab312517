#pragma once
// The grid the step buttons move the lens values on. A step is added in
// extended arithmetic and the result stored, as each click stored it: a value
// can sit a unit in the last place off the grid, and the limits compare with
// that stored value.

#include "engine/arith.h"

namespace orva::fitting::steps {

using engine::ext;

inline constexpr ext kRadiusStep = 0.05L;
inline constexpr ext kDiameterStep = 0.1L;

// Upper limits of the step buttons, each a hair inside the largest grid
// value: a value stepped up to 12.0 may be stored as 11.999999999999991,
// and "below 12" would then let it pass to 12.1. The margin lies well
// inside half a step, so the largest grid value is still reached.
inline constexpr double kRadiusBelow11 = 10.99;
inline constexpr double kDiameterBelow12 = 11.99;

inline void add(double& v, ext step) { v = engine::st(static_cast<ext>(v) + step); }
inline ext x(double v) { return static_cast<ext>(v); }
// The AS value as the families count it (6 is 0.6).
inline double epsOf(int asw) { return engine::st(static_cast<ext>(asw) / 10.0L); }

}  // namespace orva::fitting::steps
