#pragma once
// A second, independently written implementation of the refraction, soft
// power and lens description rules, used to check orva-calc case by case.
// It works on the JSON request itself, with complex numbers for cylinders
// and exact decimal expansions for rounding, so it shares no code path with
// the engine beyond the zone routines the description builds on.

#include <nlohmann/json.hpp>

namespace orva::reference {

using json = nlohmann::json;

// `bref` of the answer and the message ids, from a refractionCalc request.
json refractionCalc(const json& request);
// `bref` from a finalLensCalc request.
json finalLensCalc(const json& request);
// F1, F2, P, Z, tolerance, orderEnabled, messages.
json softLensPowerCalc(const json& request);
// F1, F2, messages.
json solvanePowerCalc(const json& request);
// The `list` answer of describeLens.
json describeLens(const json& request);

// Half away from zero at `decimals`, from the exact decimal expansion of the double.
std::string fixedText(double value, int decimals);

}  // namespace orva::reference
