#pragma once
// The maker's fixed zone rules of multi-curve lenses: zone diameters from the
// total diameter, peripheral radii from the optic zone radius, and the KOVA
// and reverse-geometry defaults. Every routine changes one lens record in
// place; the ones that exist for both records are overloads.

#include "engine/records.h"

namespace orva::engine {

// Optic zone from the total diameter. A: d1 = d2 = d0 + 0.2.
// B: d1 = d0 + 0.4, d2 = dg - 0.8. C (toric only): d1 = d0 + 0.1, d2 = d1.
void zoneTableA(TScrolldaten& lens);
void zoneTableA(ToricLensRecord& lens);
void zoneTableB(TScrolldaten& lens);
void zoneTableB(ToricLensRecord& lens);
void zoneTableC(ToricLensRecord& lens);

// Moves the zones inwards by `step` (signed change of dg) where the smaller
// diameter would crowd them.
void shrinkZones(TScrolldaten& lens, double step);
void shrinkZones(ToricLensRecord& lens, double step);

// r1, r2, r3 = r0 + 0.4, + 0.6, + 0.8 (toric: the flat meridian from rfl).
void standardZoneRadii(TScrolldaten& lens);
void standardZoneRadii(ToricLensRecord& lens);

// Reverse geometry. Spherical: mode < 2 sets the radii, mode 0 also dg 10.2.
// Toric: mode 0 sets the flat radii, mode 1 sets dg 10.2.
void reverseZoneDefaults(TScrolldaten& lens, int mode);
void reverseZoneDefaults(ToricLensRecord& lens, int mode);

// KOVA tricurve: zones from dg, fixed eccentricity 0.3 (F: 0.45 and 0.05 steeper).
void kovaZoneDefaults(TScrolldaten& lens, bool variantF);
void kovaZoneDefaults(ToricLensRecord& lens, bool variantF);

// Second peripheral radius of the KOVA design: the circle about the lens axis
// through the lens point at d1 and the cornea point (less clearance) at dg.
double kovaSecondRadius(double eps, double dg, double d1, double d0, double r1, double r0);

// Multi-curve zones of a back-toric ZR lens, derived through the spherical record.
void zrToricFromSpherical(TScrolldaten& sph, ToricLensRecord& tor, bool takeDiameter);

bool isVariantF(double e);
// Within 45 degrees of horizontal.
bool horizontalFlatAxis(double axis);
// 0: no back-toric lens, 1: worth considering, 2: advisable.
int toricAdvice(const TRadSatz& cornea);

}  // namespace orva::engine
