#pragma once
// The power of a rigid lens from the spectacle refraction, as the spectacle
// refraction dialog computes and shows it. The dialog and the headless order
// both calculate through these functions, so a lens ordered without the
// window has the power and type the dialog would have shown.

#include <QString>
#include <QStringList>

#include <optional>

#include "engine/refraction.h"
#include "engine/refraction_record.h"

namespace orva::ordering {

inline constexpr double kNoListValue = -999999;

// The number of the last list line whose key (upper case, no blanks) is
// `key`; kNoListValue when there is none or it is no number.
double listValue(const QStringList& list, const QString& key);

// The lens list's radii into the record: the corneal radii and axis, and the
// lens radius (r0, else r0fl and r0st). False when the list has no lens
// radius: then nothing can be calculated.
bool rigidRefractionInputs(const QStringList& list, engine::TBrefdaten& b);

// The spectacle refraction typed into the record and the calculation run:
// the trial lens (mode 2) with the list's zf, or the final lens (mode 3).
// The record must hold the inputs of rigidRefractionInputs.
engine::RefractionOutcome calculateRigidPower(const QStringList& list, engine::TBrefdaten& b, double sph, double cyl,
                                              double axis, double hsa, bool trialLens);

// The lens is a MAC lens: its sub-type names it.
bool rigidLensIsMac(const QStringList& list);

// What the dialog shows from a calculated record: the lens type, the flat
// power and, where the lens has one, the steep power (2 decimals, 0.25 steps).
struct RigidPowerShown {
    QString lensType;
    QString flatPower;
    std::optional<QString> steepPower;
};
// `lensTypeText` is the list's lens type, which a MAC trial lens of type BTC
// shows in place of "BTC".
RigidPowerShown rigidPowerShown(const engine::TBrefdaten& b, bool trialLens, bool isMac, const QString& lensTypeText,
                                char separator);

}  // namespace orva::ordering
