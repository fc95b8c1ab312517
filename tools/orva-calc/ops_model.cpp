// Corneal model and sagittal geometry.
#include "calc_ops.h"
#include "engine/cornea_model.h"

namespace orva::calc {
namespace {

using namespace orva::engine;

// Wraps one number as {"value": v}, the answer shape of the scalar ops below.
json valueOf(double v) { return {{"value", v}}; }

// Each op in this file reads its named arguments from the request, calls the engine function of
// the same name and returns its result.
const OpRegistrar sphereSagOp("sphereSag", [](const json& q) { return valueOf(sphereSag(num(q, "chord"), num(q, "r"))); });
const OpRegistrar legOfOp("legOf", [](const json& q) { return valueOf(legOf(num(q, "a"), num(q, "b"))); });
const OpRegistrar weightedRadiusOp("weightedRadius",
                                   [](const json& q) { return valueOf(weightedRadius(num(q, "a"), num(q, "b"))); });
const OpRegistrar diameterFromIrisOp("diameterFromIris",
                                     [](const json& q) { return valueOf(diameterFromIris(num(q, "hvid"))); });
// The request keys rc and rp are passed in that order, central radius first and then rp.
const OpRegistrar eccentricityFromRadiiOp("eccentricityFromRadii", [](const json& q) {
    return valueOf(eccentricityFromRadii(num(q, "rc"), num(q, "rp")));
});

// The eye model answers with six coefficients; unlike the cone model it has y1 and no y2 or k2.
const OpRegistrar buildEyeModelOp("buildEyeModel", [](const json& q) {
    const EyeModel m = buildEyeModel(num(q, "e"), num(q, "outerAngle"), num(q, "innerAngle"), num(q, "r0"));
    return json{{"y0", m.y0}, {"y1", m.y1}, {"c0", m.c0}, {"c1", m.c1}, {"c2", m.c2}, {"c3", m.c3}};
});

const OpRegistrar modelSagOp("modelSag",
                             [](const json& q) { return valueOf(modelSag(num(q, "chord"), num(q, "e"), num(q, "r0"))); });
const OpRegistrar oblateEquivalentOp("oblateEquivalent",
                                     [](const json& q) { return valueOf(oblateEquivalent(num(q, "e"), num(q, "r0"))); });
// startR0 is passed as the radius to start from; chord, e and targetSag stay fixed for the engine.
const OpRegistrar radiusForSagOp("radiusForSag", [](const json& q) {
    return valueOf(radiusForSag(num(q, "startR0"), num(q, "chord"), num(q, "e"), num(q, "targetSag")));
});
// The counterpart of radiusForSag: here r0 stays fixed and the engine starts from startE.
const OpRegistrar eccForSagOp("eccForSag", [](const json& q) {
    return valueOf(eccForSag(num(q, "startE"), num(q, "chord"), num(q, "r0"), num(q, "targetSag")));
});
const OpRegistrar modelRadiusAtOp("modelRadiusAt", [](const json& q) {
    return valueOf(modelRadiusAt(num(q, "y"), num(q, "e"), num(q, "r0")));
});

// Both eccentricity ops take the whole cornea record rather than single numbers.
const OpRegistrar meanEccentricityOp("meanEccentricity",
                                     [](const json& q) { return valueOf(meanEccentricity(readCornea(q))); });
// The answer holds one value for the flat meridian and one for the steep meridian.
const OpRegistrar meridianEccentricitiesOp("meridianEccentricities", [](const json& q) {
    const MeridianEccentricities m = meridianEccentricities(readCornea(q));
    return json{{"flat", m.flat}, {"steep", m.steep}};
});
// These two results are put into the answer as they are, without valueOf, so their JSON type
// follows the return type of the engine function.
const OpRegistrar eccClassNormalOp("eccClassNormal", [](const json& q) { return json{{"value", eccClassNormal(num(q, "e"))}}; });
const OpRegistrar eccClassWideOp("eccClassWide", [](const json& q) { return json{{"value", eccClassWide(num(q, "e"))}}; });

const OpRegistrar profileRadiusOp("profileRadius", [](const json& q) {
    const int row = integer(q, "row");
    // row is checked before the profile is read, and only 0 to kProfileRows - 1 passes; the
    // message names 0 to 3, so it reads right only while kProfileRows is 4.
    if (row < 0 || row >= kProfileRows) throw CalcError("argument 'row' must be 0 to 3");
    return valueOf(profileRadius(readProfile(q), row, num(q, "yOuter"), num(q, "yInner")));
});
const OpRegistrar steeperMeridianAtOp("steeperMeridianAt", [](const json& q) {
    // The result goes in unwrapped, so its JSON type is whatever steeperMeridianAt returns.
    return json{{"value", steeperMeridianAt(readProfile(q), num(q, "y"))}};
});
// One call gives the sag of both meridians at the chord and the flat radius, read from both the
// cornea record and the measured profile.
const OpRegistrar profileSagAtOp("profileSagAt", [](const json& q) {
    const ProfileSag s = profileSagAt(readCornea(q), readProfile(q), num(q, "chord"));
    return json{{"flat", s.flat}, {"steep", s.steep}, {"flatRadius", s.flatRadius}};
});
// The flat flag chooses the meridian; fallbackRadius is passed to the engine together with the
// profile and the lens.
const OpRegistrar meridianRadiusAtOp("meridianRadiusAt", [](const json& q) {
    return valueOf(meridianRadiusAt(flag(q, "flat"), num(q, "chord"), readProfile(q), readLens(q),
                                    num(q, "fallbackRadius")));
});
// Width and radius describe the zone; chord, e and r0 describe the cornea model the lift is
// measured against.
const OpRegistrar edgeLiftOp("edgeLift", [](const json& q) {
    return valueOf(edgeLift(num(q, "width"), num(q, "radius"), num(q, "chord"), num(q, "e"), num(q, "r0")));
});

}  // namespace
}  // namespace orva::calc
