#pragma once
// Spectacle refraction and fitted back surface to the power and design type
// of a rigid lens. The operations change the record in place; only the
// residual-astigmatism information is handed back for the dialog to show.

#include <string>
#include <string_view>
#include <vector>

#include "engine/message.h"
#include "engine/refraction_record.h"

namespace orva::engine {

// Text ids of what the calculation has to say.
inline constexpr std::string_view kResidualAstigId = "_CONFIRM_RestAstig";
inline constexpr std::string_view kResidualAstigGerman =
    "Die Berechnung ergibt eine VPT (Restzylinder von -%f dpt). \n\rBei ACL-Bestellung bitte Prisma auswählen.";
// Our own: a zero radius would make every power infinite.
inline constexpr std::string_view kRefractionRadiusId = "_ERR_RefractionRadius";
inline constexpr std::string_view kRefractionRadiusGerman =
    "Die Radien von Hornhaut und Linse müssen angegeben sein; die Stärke kann nicht berechnet werden.";

// Index of the lens material when final-lens mode gets none from the dialog:
// the material the trial-lens steps are built on (0.4289 and 0.0929 there).
inline constexpr double kDefaultLensIndex = 1.4289;

// Refraction at the corneal plane: each principal meridian of 3.00 dpt and
// more is moved over the vertex distance; sph0/cyl0 on the 0.25 grid.
void vertexConvert(TBrefdaten& b);
// astigHH from the two central radii (keratometric index 1.3375).
void cornealAstigmatism(TBrefdaten& b);
// Plus-cylinder notation to minus-cylinder notation.
void toMinusCylinder(TBrefdaten& b);

struct ResidualAstigmatism {
    bool shown = false;  // the information is due (only for a spherical back surface)
    double value = 0;    // R in dpt, the magnitude the message prints
};
// Trial lens type and power from the corneal-plane refraction.
ResidualAstigmatism trialLensDecision(TBrefdaten& b);
// Powers beyond +-0.9 dpt get one more quarter, in both directions +0.25.
double powerStepUp(double x);
// Final lens from a worn trial lens and the over-refraction. A record
// without a material index (bribest 0 or less) gets kDefaultLensIndex.
void finalLensCalc(TBrefdaten& b);

struct RefractionOutcome {
    bool ok = true;                     // false: nothing was computed, see messages
    Messages messages;  // in the order they arise
    ResidualAstigmatism residual;
};
// Mode 2: trial lens; mode 3: final lens with the cornea as the trial lens.
RefractionOutcome refractionCalc(int mode, TBrefdaten& b);

// The German information text with R in two decimals (the message of a
// RefractionOutcome carries it with a decimal comma).
std::string residualAstigText(double value, char separator);

}  // namespace orva::engine
