#pragma once
// What a value from outside may be before the fitting takes it: the host's
// hand-over and the stored lens record come from files anybody can edit, and
// an impossible number there (a radius of 0.4 mm, an AS value of 44) turns
// into NAN lift-offs or an undefined integer conversion further down. The
// ranges are wide on purpose: every value a real eye or a real lens can have
// passes, only the physically impossible is refused.

#include <cmath>
#include <string>

namespace orva::fitting::plausible {

struct Range {
    double lo;
    double hi;
    bool contains(double v) const { return std::isfinite(v) && v >= lo && v <= hi; }
};

// Corneal and lens back-surface radii (mm). Keratoconus corneas reach 4.5,
// flat peripheries and scleral landing zones stay far below 30.
inline constexpr Range kRadius{3.0, 30.0};
// Visible iris diameter (mm); below 0.5 the host means "not measured".
inline constexpr Range kIrisDiameter{0.5, 20.0};
// Axis of the flat meridian (degrees); hosts write either half turn, and a
// negative axis is the same meridian.
inline constexpr Range kAxis{-360.0, 360.0};
// AS values of the cornea and of a lens. Beyond 2 the corneal model has no
// real solution (its conic term 1 - e^2/4 turns negative).
inline constexpr Range kAsValue{-2.0, 2.0};
// A delivered AS value at or below this counts as "not delivered" (-11).
inline constexpr double kAsNotDelivered = -10.0;
// Numbers of the hand-over without a unit of their own (toricity value, the
// two host values); nothing may reach the integer conversions.
inline constexpr Range kHostNumber{-1000.0, 1000.0};
// Lens diameters (mm), including the negative requests -1, -3 and -4.
inline constexpr Range kDiameter{-4.0, 30.0};
// Lens powers (dpt).
inline constexpr Range kPower{-50.0, 50.0};
// Lift-offs, band values, oval zone and the mean AS value derived from radii
// (a radius pair at the ends of kRadius gives about -13).
inline constexpr Range kLensNumber{-50.0, 50.0};

}  // namespace orva::fitting::plausible
