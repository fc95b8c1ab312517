#pragma once
// Keratoconus lenses, fitted against a cone-shaped cornea, and the four-zone
// lens PEMTRO, whose quadrants each get their own eccentricity and lift-off.

#include "engine/records.h"

namespace orva::engine {

// One meridian of the cone model: the cornea model (outer 30 deg, inner 20 deg)
// whose sagitta is reduced by k2 (y - y2)^2 beyond y2. Without the cone
// y2 = 100 and k2 = 0.
struct ConeModel {
    double y0 = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0, y2 = 100, k2 = 0;
};
ConeModel buildConeModel(bool withCone, double e, double r0);
double coneSag(bool withCone, double chord, double e, double r0);
// The radius walk of the regular model, over the cone model.
double coneRadiusForSag(bool withCone, double startR0, double chord, double e, double target);

// r0 and eccentricity of a keratoconus lens; reads lens.epshh and lens.dg.
// keepEps keeps the lens's eccentricity and fits the radius to it.
void proposeKeratoconus(bool withCone, const TRadSatz& cornea, TScrolldaten& lens, bool keepEps);

// Multi-curve zones driven by r0; lens.zrkctyp 0 = N, 1 = F.
void kcZoneSetup(TScrolldaten& lens, bool setR3);

// Flat-meridian zones of a toric keratoconus lens (zoneType 2 = N, 3 = F),
// then the steep meridian through toricSteepZones.
void kcToricZones(int zoneType, ToricLensRecord& lens, int ovalCode);
// Steep-meridian peripheral radii that repeat the flat meridian's sagitta
// steps; ovalCode 1..3 narrows the steep optic zone by 0.5, 1.0 or 1.5 mm.
void toricSteepZones(ToricLensRecord& lens, int ovalCode);

// Eccentricity of one quadrant from its peripheral and central radius.
double quadrantEccentricity(double rPeripheral, double rCentral, double dg);

// PEMTRO "AS": rfl/rst from a rigid or keratoconus proposal, four quadrant
// eccentricities and lift-off radii. type 0 lets the corneal toricity choose
// between 1 (rotationally symmetric) and 2 (back-toric).
void proposeFourZone(const TRadSatz& cornea, ToricLensRecord& lens, TScrolldaten& sphLens, bool keepNegative,
                     bool keratoconus, int type);
// PEMTRO "ZR 4": three rings of radii per semi-meridian. source 0 starts from
// the rotationally symmetric proposal, 1 from the corneal meridians;
// diameterMode 0 chooses the diameter, 3 keeps rfl/rst and only redoes the rings.
void proposeFourZoneKC(const TRadSatz& cornea, ToricLensRecord& lens, TScrolldaten& sphLens, bool& horizontalOut,
                       bool keratoconus, int source, int diameterMode);

}  // namespace orva::engine
