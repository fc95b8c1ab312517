// Keratoconus lenses (cone model, proposal, zone set-up) and the four-zone lens.
#include "calc_ops.h"
#include "engine/proposal_kc.h"

namespace orva::calc {
namespace {

// Wraps one number as {"value": v}, the answer shape every scalar op in this file returns.
json valueOf(double v) { return {{"value", v}}; }

// The answer names the seven ConeModel fields one for one, so a field added to ConeModel reaches
// the caller only once it is added here too.
const OpRegistrar cone("buildConeModel", [](const json& q) {
    const engine::ConeModel m = engine::buildConeModel(flag(q, "withCone"), num(q, "e"), num(q, "r0"));
    return json{{"y0", m.y0}, {"c0", m.c0}, {"c1", m.c1}, {"c2", m.c2}, {"c3", m.c3}, {"y2", m.y2}, {"k2", m.k2}};
});
const OpRegistrar sag("coneSag", [](const json& q) {
    return valueOf(engine::coneSag(flag(q, "withCone"), num(q, "chord"), num(q, "e"), num(q, "r0")));
});
// startR0 is handed to the engine as the radius to start from, and chord, e and targetSag are
// passed through unchanged; the answer is the radius the engine returns.
const OpRegistrar radius("coneRadiusForSag", [](const json& q) {
    return valueOf(engine::coneRadiusForSag(flag(q, "withCone"), num(q, "startR0"), num(q, "chord"), num(q, "e"),
                                            num(q, "targetSag")));
});
// proposeKeratoconus changes the lens record in place, and the whole record is written back, so
// fields the proposal leaves alone come back as they were sent.
const OpRegistrar propose("proposeKeratoconus", [](const json& q) {
    engine::TScrolldaten l = readLens(q);
    engine::proposeKeratoconus(flag(q, "withCone"), readCornea(q), l, flag(q, "keepEps"));
    return json{{"lens", writeLens(l)}};
});
const OpRegistrar zones("kcZoneSetup", [](const json& q) {
    engine::TScrolldaten l = readLens(q);
    engine::kcZoneSetup(l, flag(q, "setR3"));
    return json{{"lens", writeLens(l)}};
});
// zoneType and ovalCode are read as integers and passed on without a range check; only the toric
// record is changed and returned.
const OpRegistrar toricZones("kcToricZones", [](const json& q) {
    engine::ToricLensRecord t = readToric(q);
    engine::kcToricZones(integer(q, "zoneType"), t, integer(q, "ovalCode"));
    return json{{"toric", writeToric(t)}};
});
const OpRegistrar steepZones("toricSteepZones", [](const json& q) {
    engine::ToricLensRecord t = readToric(q);
    engine::toricSteepZones(t, integer(q, "ovalCode"));
    return json{{"toric", writeToric(t)}};
});
const OpRegistrar quadrant("quadrantEccentricity", [](const json& q) {
    return valueOf(engine::quadrantEccentricity(num(q, "rp"), num(q, "rc"), num(q, "dg")));
});
// proposeFourZone fills the toric record and the lens record in place, and both are written back
// whatever it changed.
const OpRegistrar fourZone("proposeFourZone", [](const json& q) {
    engine::ToricLensRecord t = readToric(q);
    engine::TScrolldaten l = readLens(q);
    engine::proposeFourZone(readCornea(q), t, l, flag(q, "keepNegative"), flag(q, "keratoconus"), integer(q, "type"));
    return json{{"toric", writeToric(t)}, {"lens", writeLens(l)}};
});
const OpRegistrar fourZoneKC("proposeFourZoneKC", [](const json& q) {
    engine::ToricLensRecord t = readToric(q);
    engine::TScrolldaten l = readLens(q);
    // An answer only; a caller may leave it out.
    bool horizontalOut = flagOr(q, "horizontalOut", false);
    // horizontalOut is read before the call and echoed after it, so the answer holds whatever
    // value the variable has once proposeFourZoneKC returns.
    engine::proposeFourZoneKC(readCornea(q), t, l, horizontalOut, flag(q, "keratoconus"), integer(q, "source"),
                              integer(q, "diameterMode"));
    return json{{"toric", writeToric(t)}, {"lens", writeLens(l)}, {"horizontalOut", horizontalOut}};
});

}  // namespace
}  // namespace orva::calc
