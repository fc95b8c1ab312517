#pragma once
// Soft-lens order power from the spectacle refraction: corneal-plane
// conversion, the power-dependent addition of the soft lens, the cylinder
// limits and the axis tolerance of toric types.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/message.h"

namespace orva::engine {

inline constexpr std::string_view kOutOfRangeId = "_ERR_OutOfRange";
inline constexpr std::string_view kOutOfRangeGerman =
    "Datenfeld (%s) ausserhalb des zulässigen Bereichs !...\n\r(von %f bis %f)";

// A value outside what the maker delivers: the message id with its field
// label and the two bounds as the message prints them.
struct RangeMessage {
    std::string id;
    std::string field;
    double from = 0;
    double to = 0;
};
// The German message text, bounds with two decimals.
std::string rangeMessageText(const RangeMessage& m, char separator);

struct SoftPowerInput {
    std::string type;  // the chosen type as the type box shows it
    double sph = 0, cyl = 0, axis = 0;
    double visus = 0;  // visual acuity
    double hsa = 0;    // vertex distance in mm
    bool cylVisible = true;                    // a hidden cylinder counts as 0 at axis 0
    std::optional<double> measuringLens;       // worn measuring lens under an over-refraction, when its row is shown
};

struct SoftPowerResult {
    double F1 = 0, F2 = 0;  // final values of the two powers (F2 is the cylinder for -DT/-PT types)
    double P = 0, Z = 0;    // the TARLO power and cylinder
    double axis = 0;        // refraction axis in minus-cylinder notation
    bool toric = false;
    int tolerance = 0;      // axis tolerance in whole degrees
    bool orderEnabled = true;
    Messages messages;  // in the order they arise
    std::optional<RangeMessage> range;
};
SoftPowerResult softLensPowerCalc(const SoftPowerInput& in);

struct SolvanePowerResult {
    double F1 = 0;  // sphere on its grid, limited to -12..6
    double F2 = 0;  // cylinder
    double axis = 0;
    Messages messages;
    std::optional<RangeMessage> range;
};
SolvanePowerResult solvanePowerCalc(double sph, double cyl, double axis, double hsa);

// Axis tolerance in whole degrees for a cylinder d and a visual acuity.
int axisTolerance(double d, double visus);

}  // namespace orva::engine
