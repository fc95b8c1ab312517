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

inline void add(double& v, ext step) { v = engine::st(static_cast<ext>(v) + step); }
inline ext x(double v) { return static_cast<ext>(v); }
// The AS value as the families count it (6 is 0.6).
inline double epsOf(int asw) { return engine::st(static_cast<ext>(asw) / 10.0L); }

}  // namespace orva::fitting::steps
