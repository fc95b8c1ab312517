// Shared number helpers.
#include "calc_ops.h"
#include "engine/numbers.h"

namespace orva::calc {
namespace {

// Wraps one number as {"value": v}, the answer shape of the rounding ops.
json valueOf(double v) { return {{"value", v}}; }

const OpRegistrar r1("roundTo005", [](const json& q) { return valueOf(engine::roundTo005(num(q, "x"))); });
const OpRegistrar r2("roundTo01", [](const json& q) { return valueOf(engine::roundTo01(num(q, "x"))); });
const OpRegistrar r3("roundTo0001", [](const json& q) { return valueOf(engine::roundTo0001(num(q, "x"))); });
const OpRegistrar r4("roundBankers01", [](const json& q) { return valueOf(engine::roundBankers01(num(q, "x"))); });
const OpRegistrar r5("roundBankers001", [](const json& q) { return valueOf(engine::roundBankers001(num(q, "x"))); });
// The step comes first and the value to round second, the reverse of the key order a reader might
// expect.
const OpRegistrar r6("roundToStep", [](const json& q) { return valueOf(engine::roundToStep(num(q, "step"), num(q, "x"))); });

const OpRegistrar r7("numberFromText", [](const json& q) {
    // The value and the error flag are both returned every time, so a caller must check error
    // before it uses value.
    const auto n = engine::numberFromText(text(q, "text"));
    return json{{"value", n.value}, {"error", n.error}};
});

const OpRegistrar r8("formatStepped", [](const json& q) {
    // Defaults: factor 1, step 0, no plus sign and "." as separator; all checks run before any
    // formatting.
    const int decimals = integer(q, "decimals");
    const double factor = numOr(q, "factor", 1.0);
    const double step = numOr(q, "step", 0.0);
    const bool plus = flagOr(q, "plus", false);
    const std::string sep = has(q, "separator") ? text(q, "separator") : std::string(".");
    if (sep != "," && sep != ".") throw CalcError("argument 'separator' must be \",\" or \".\"");
    // 17 is the upper limit accepted for decimals; 0 gives a whole number.
    if (decimals < 0 || decimals > 17) throw CalcError("argument 'decimals' must be between 0 and 17");
    // When both text and value are given, text wins and value is not read; only the separator's
    // first (and only) character is passed.
    if (has(q, "text"))
        return json{{"text", engine::formatStepped(text(q, "text"), decimals, factor, step, plus, sep[0])}};
    return json{{"text", engine::formatStepped(num(q, "value"), decimals, factor, step, plus, sep[0])}};
});

}  // namespace
}  // namespace orva::calc
