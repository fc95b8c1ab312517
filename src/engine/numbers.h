#pragma once
// Number helpers shared by the geometry, the refraction and the order path.
// Their rounding rules decide whether a value lands on a spin-button grid.

#include <string>
#include <string_view>

#include "engine/arith.h"

namespace orva::engine {

// Half up through truncation: Int(x*k + 0.5)/k.
double roundTo005(double x);
double roundTo01(double x);
double roundTo0001(double x);
// Ties to even: Round(x*k)/k.
double roundBankers01(double x);
double roundBankers001(double x);

// Rounds |x| to a multiple of step, halves away from zero; keeps the sign.
double roundToStep(double step, double x);

struct ParsedNumber {
    double value = 0;
    bool error = false;
};
// "." is the decimal separator; when that fails and the text has a comma,
// the first comma becomes a point and parsing is retried.
ParsedNumber numberFromText(std::string_view text);

// Number to text as the original did: the value is taken to 18 significant
// digits, that digit string is rounded half away from zero to `decimals`
// places keeping at most `precision` significant digits, and a value that
// rounds to zero carries no minus sign. printf rounds ties differently.
std::string formatFixed(ext value, int precision, int decimals, char separator = '.');

// value*factor, on the `step` grid when step < 1, with `decimals` places;
// "+" in front when `plus` and the result is above 0.
std::string formatStepped(double value, int decimals, double factor, double step, bool plus, char separator);
// Text variant: "ERROR" when the text is no number.
std::string formatStepped(std::string_view text, int decimals, double factor, double step, bool plus, char separator);

}  // namespace orva::engine
