#pragma once
// The lumaNox orthokeratology lens: a reverse-geometry lens whose optic zone
// is flatter than the cornea by the wanted correction. The design changes the
// lens records in place and hands back the messages it would show, in order.

#include "engine/message.h"
#include "engine/records.h"

namespace orva::engine {

// Back optic zone radius that flattens the cornea by `dpt` (negative for myopia).
double r0FromTarget(const TRadSatz& cornea, double dpt);
// The radius past which the page warns about a correction beyond -4.5 dpt.
double r0ForMaxCorrection(const TRadSatz& cornea);
// Whether the reverse zone would be too steep to make.
bool r1TooSteep(double r0, double r1, double d1);

Messages orthoKDesign(const TRadSatz& cornea, TScrolldaten& lens, bool newDesign,
                                        const SagProfile& profile, bool recomputeOnly, bool asphericPeriphery,
                                        bool keepR0);

// ovalCode: 0..3 for the oval optic zone 0, 0.5, 1.0, 1.5 mm; -1 lets the
// design choose, and the chosen code is handed back.
Messages orthoKToricDesign(const TRadSatz& cornea, TScrolldaten& lens, ToricLensRecord& toric,
                                             bool keepPeriphery, const SagProfile& profile, int& ovalCode,
                                             bool recomputeOnly, bool asphericPeriphery, bool keepR0,
                                             bool newDesign);

// Keep the lens sagitta at d1 when d0 changes.
void refitR1AfterD0(TScrolldaten& lens);
void refitR1stAfterD0(TScrolldaten& lens, ToricLensRecord& toric);

// Refit r1 and r2 (and the steep r1st, r2st) so that the clearance found at
// `chord` is kept at d1.
void refitRadiiToChord(TScrolldaten& lens, ToricLensRecord& toric, bool isToric, double chord,
                       const SagProfile& profile, const TRadSatz& cornea);

}  // namespace orva::engine
