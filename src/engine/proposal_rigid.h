#pragma once
// The maker's starting geometry of a rigid lens from the corneal data, and the
// automatic choice between ORBEX, KOVA and ZR. Both routines change only the
// lens record and the family (FamilyPage; proposalChooses asks for a choice).

#include "engine/records.h"

namespace orva::engine {

// What the rotationally symmetric proposal keeps of the lens.
namespace SphericalMode {
enum : int {
    full = 0,        // radius and eccentricity
    keepAsValue = 1, // fit the radius to the lens's eccentricity ("r0 an AS-Wert anpassen?")
    keepRadius = 2,  // fit the eccentricity to the radius ("AS-Wert an r0 anpassen?")
};
}

// The back-toric proposal's variants.
namespace ToricType {
enum : int {
    full = 0,
    keepAsValue = 1,
    noFamilyChange = 2,   // no automatic family change, no negative eccentricity
    zonePattern1 = 3,     // multi-curve zones forced
    zonePattern2 = 4,
    negativeAsValue = 5,
    keepAsValueAndDifference = 8,  // like 1, keeping rfl - rst ("Radien an AS-Wert anpassen?")
};
}

void proposeSpherical(const TRadSatz& cornea, TScrolldaten& lens, int mode, bool wideClasses, int& family);
void proposeToric(const TRadSatz& cornea, ToricLensRecord& lens, int type, bool wideClasses, int& family);

// The diameter a proposal starts from: -3 asks for 9.2, -4 for the diameter
// that suits the iris; -1 and real diameters stand.
double proposalDiameter(double dg, double iris);

}  // namespace orva::engine
