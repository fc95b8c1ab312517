// Rigid lens proposals.
#include "calc_ops.h"
#include "engine/proposal_rigid.h"

namespace orva::calc {
namespace {

using namespace orva::engine;

const OpRegistrar proposeSphericalOp("proposeSpherical", [](const json& q) {
    const TRadSatz cornea = readCornea(q);
    TScrolldaten lens = readLens(q);
    const int mode = integer(q, "mode");
    // mode is checked before the engine runs; any value other than 0, 1 or 2 fails the request.
    if (mode < 0 || mode > 2) throw CalcError("argument 'mode' must be 0, 1 or 2");
    // family is passed to the engine as a variable and echoed after the call, so the answer holds
    // its value once the proposal is done.
    int family = integer(q, "family");
    proposeSpherical(cornea, lens, mode, flag(q, "wideClasses"), family);
    return json{{"lens", writeLens(lens)}, {"family", family}};
});

const OpRegistrar proposeToricOp("proposeToric", [](const json& q) {
    const TRadSatz cornea = readCornea(q);
    ToricLensRecord lens = readToric(q);
    int family = integer(q, "family");
    // Unlike mode in proposeSpherical, type is passed on without a range check.
    proposeToric(cornea, lens, integer(q, "type"), flag(q, "wideClasses"), family);
    return json{{"toric", writeToric(lens)}, {"family", family}};
});

}  // namespace
}  // namespace orva::calc
