// Zone defaults and diameter tables.
#include "calc_ops.h"
#include "engine/zone_rules.h"

namespace orva::calc {
namespace {

// Wraps one number as {"value": v}, the answer shape of kovaSecondRadius.
json valueOf(double v) { return {{"value", v}}; }

// Ops that take `lens` or `toric`, whichever is given, and answer with the same key.
template <class Apply>
json onEitherRecord(const json& q, Apply apply) {
    if (hasLens(q)) {
        engine::TScrolldaten l = readLens(q);
        apply(l);
        return {{"lens", writeLens(l)}};
    }
    if (hasToric(q)) {
        engine::ToricLensRecord t = readToric(q);
        apply(t);
        return {{"toric", writeToric(t)}};
    }
    throw CalcError("missing argument 'lens' or 'toric'");
}

const OpRegistrar zA("zoneTableA", [](const json& q) {
    return onEitherRecord(q, [](auto& r) { engine::zoneTableA(r); });
});
const OpRegistrar zB("zoneTableB", [](const json& q) {
    return onEitherRecord(q, [](auto& r) { engine::zoneTableB(r); });
});
// This table has no lens form: the toric record is read directly, and a request without one fails
// inside readToric.
const OpRegistrar zC("zoneTableC", [](const json& q) {
    engine::ToricLensRecord t = readToric(q);
    engine::zoneTableC(t);
    return json{{"toric", writeToric(t)}};
});
const OpRegistrar shrink("shrinkZones", [](const json& q) {
    // step is read before the record, so a missing step fails the op before the lens or toric
    // record is looked at.
    const double step = num(q, "step");
    return onEitherRecord(q, [step](auto& r) { engine::shrinkZones(r, step); });
});
const OpRegistrar stdRadii("standardZoneRadii", [](const json& q) {
    return onEitherRecord(q, [](auto& r) { engine::standardZoneRadii(r); });
});
const OpRegistrar reverse("reverseZoneDefaults", [](const json& q) {
    // mode is passed on without a range check.
    const int mode = integer(q, "mode");
    return onEitherRecord(q, [mode](auto& r) { engine::reverseZoneDefaults(r, mode); });
});
const OpRegistrar kova("kovaZoneDefaults", [](const json& q) {
    const bool variantF = flag(q, "variantF");
    return onEitherRecord(q, [variantF](auto& r) { engine::kovaZoneDefaults(r, variantF); });
});
const OpRegistrar kova2("kovaSecondRadius", [](const json& q) {
    // The six numbers go to the engine in the order eps, dg, d1, d0, r1, r0.
    return valueOf(engine::kovaSecondRadius(num(q, "eps"), num(q, "dg"), num(q, "d1"), num(q, "d0"), num(q, "r1"),
                                            num(q, "r0")));
});
// Both records are required; the lens record supplies the values and both are written back.
const OpRegistrar zrToric("zrToricFromSpherical", [](const json& q) {
    engine::TScrolldaten l = readLens(q);
    engine::ToricLensRecord t = readToric(q);
    engine::zrToricFromSpherical(l, t, flag(q, "takeDiameter"));
    return json{{"lens", writeLens(l)}, {"toric", writeToric(t)}};
});
const OpRegistrar variantF("isVariantF", [](const json& q) { return json{{"value", engine::isVariantF(num(q, "e"))}}; });
const OpRegistrar horizontal("horizontalFlatAxis", [](const json& q) {
    return json{{"value", engine::horizontalFlatAxis(num(q, "axis"))}};
});
const OpRegistrar advice("toricAdvice", [](const json& q) {
    return json{{"value", engine::toricAdvice(readCornea(q))}};
});

}  // namespace
}  // namespace orva::calc
