// Number texts and the rounding helpers: no undefined conversion at any
// magnitude, and a rounded value keeps its sign and stays near the value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/numbers.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva::engine;
    FuzzedDataProvider in(data, size);
    // Decimals span 0 to 17, and the step comes from the table with 0 included, so both edges
    // reach formatStepped.
    const int decimals = in.ConsumeIntegralInRange(0, 17);
    const double steps[] = {0, 0.01, 0.05, 0.1, 0.25, 0.5, 1};
    const double step = steps[in.ConsumeIntegralInRange<std::size_t>(0, 6)];
    const bool plus = in.ConsumeBool();
    const std::string text = in.ConsumeRemainingBytesAsString();

    const ParsedNumber n = numberFromText(text);
    FUZZ_CHECK(std::isfinite(n.value), "a number text gave " + std::to_string(n.value));
    // Formatting runs on the raw text before the error test, so even a refused text must never
    // display as NaN or Inf.
    const std::string shown = formatStepped(text, decimals, 1.0, step, plus, ',');
    FUZZ_CHECK(!orva::fuzz::showsNonNumber(shown), "shown as " + shown);
    // Only texts that parsed go on to the rounding checks.
    if (n.error) return 0;

    const double v = n.value;
    // The distance is taken in ext. The slack of 1e-15 times |v| covers magnitudes where doubles
    // cannot hold the grid; for example, v = 1e20 allows 1e5 extra.
    const auto near = [&](double r, double half) {
        return std::fabs(static_cast<ext>(r) - v) <= half + std::fabs(v) * 1e-15L;
    };
    // A zero result passes whatever the sign of v.
    const auto sameSign = [&](double r) { return r == 0 || (r > 0) == (v > 0); };
    const double stepped = roundToStep(0.25, v);
    // The nearest point on the 0.25 grid is at most half a step away; for example, 1.3 gives 1.25,
    // which is off by 0.05.
    FUZZ_CHECK(sameSign(stepped) && near(stepped, 0.125), text + " on the 0.25 grid is " + std::to_string(stepped));
    const double bankers01 = roundBankers01(v), bankers001 = roundBankers001(v);
    FUZZ_CHECK(sameSign(bankers01) && near(bankers01, 0.05), text + " to 0.1 is " + std::to_string(bankers01));
    FUZZ_CHECK(sameSign(bankers001) && near(bankers001, 0.005), text + " to 0.01 is " + std::to_string(bankers001));
    // Half up through truncation: below zero the result may be up to 1.5 steps off.
    const double to01 = roundTo01(v), to005 = roundTo005(v), to0001 = roundTo0001(v);
    FUZZ_CHECK(sameSign(to01) && near(to01, 0.15), text + " half up to 0.1 is " + std::to_string(to01));
    FUZZ_CHECK(sameSign(to005) && near(to005, 0.075), text + " half up to 0.05 is " + std::to_string(to005));
    FUZZ_CHECK(sameSign(to0001) && near(to0001, 0.0015), text + " half up to 0.001 is " + std::to_string(to0001));
    return 0;
}
