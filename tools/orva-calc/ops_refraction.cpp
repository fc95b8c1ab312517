// Refraction calculation and soft-lens power.
#include <cmath>

#include "calc_ops.h"
#include "engine/refraction.h"
#include "engine/soft_power.h"

namespace orva::calc {
namespace {

// These two lists name every TBrefdaten field the tool exchanges; reading, writing and the
// finiteness check all expand from them, so a field must go into exactly one list to be read,
// written and, if real, checked.
#define ORVA_BREF_INT_FIELDS(X) X(typml) X(typbest) X(zuf)
#define ORVA_BREF_REAL_FIELDS(X)                                                                                   \
    X(r0flHH) X(r0stHH) X(axisHH) X(astigHH) X(rflml) X(rstml) X(fflml) X(fstml) X(sphmel) X(cylml) X(inklml)      \
    X(axisml) X(sphue) X(cylue) X(axisue) X(hsaue) X(stabue) X(sph0) X(cyl0) X(sph0exakt) X(sphe) X(cyle) X(axise) \
    X(rrfl) X(rrst) X(ffle) X(fste) X(prise) X(radiuse) X(rfle) X(rste) X(briml) X(bribest)

// bref must be an object; each field it lacks keeps whatever value the default-constructed
// TBrefdaten gives it.
engine::TBrefdaten readBref(const json& req) {
    if (!has(req, "bref")) throw CalcError("missing argument 'bref'");
    const json& o = req["bref"];
    if (!o.is_object()) throw CalcError("argument 'bref' must be an object");
    engine::TBrefdaten b;
    // A missing field counts as 0; the readers of the shared helpers do the typing.
#define X(f) \
    if (has(o, #f)) b.f = num(o, #f);
    // Real fields are read with num and integer fields with integer, so a wrongly typed field
    // fails the whole request.
    ORVA_BREF_REAL_FIELDS(X)
#undef X
#define X(f) \
    if (has(o, #f)) b.f = integer(o, #f);
    ORVA_BREF_INT_FIELDS(X)
#undef X
    return b;
}

// Writes every listed field, integers first, so the answer holds fields the request left out as
// well.
json writeBref(const engine::TBrefdaten& b) {
    json o = json::object();
#define X(f) o[#f] = b.f;
    ORVA_BREF_INT_FIELDS(X)
    ORVA_BREF_REAL_FIELDS(X)
#undef X
    return o;
}

// A zero radius makes the formulas divide by zero; say so instead of
// answering with numbers that are none.
json brefAnswer(const engine::TBrefdaten& b) {
// Only the real fields are checked, in list order, and the first NaN or infinite one stops the op
// with its field name; integer fields cannot hold such values.
#define X(f) \
    if (!std::isfinite(b.f)) throw CalcError("no result: a radius the calculation divides by is zero (bref." #f ")");
    ORVA_BREF_REAL_FIELDS(X)
#undef X
    return json{{"bref", writeBref(b)}};
}

json messagesOf(const engine::Messages& messages) {
    json ids = json::array();
    for (const auto& m : messages) ids.push_back(m.id);
    return ids;
}

// Only modes 2 and 3 are accepted. brefAnswer runs before messages are added, so a non-finite
// result ends the op with an error and no messages.
const OpRegistrar opRefraction("refractionCalc", [](const json& q) {
    const int mode = integer(q, "mode");
    if (mode != 2 && mode != 3) throw CalcError("argument 'mode' must be 2 or 3");
    engine::TBrefdaten b = readBref(q);
    const auto out = engine::refractionCalc(mode, b);
    json a = brefAnswer(b);
    a["messages"] = messagesOf(out.messages);
    // The residual astigmatism is added only when the engine marks it as shown.
    if (out.residual.shown) a["residualAstig"] = out.residual.value;
    return a;
});

// One function per void step: read bref, run the step on it in place, then check and write it, so
// each plain step needs only one registration line.
template <void (*Step)(engine::TBrefdaten&)>
json runStep(const json& q) {
    engine::TBrefdaten b = readBref(q);
    Step(b);
    return brefAnswer(b);
}

const OpRegistrar opVertex("vertexConvert", runStep<engine::vertexConvert>);
const OpRegistrar opAstig("cornealAstigmatism", runStep<engine::cornealAstigmatism>);
const OpRegistrar opMinusCyl("toMinusCylinder", runStep<engine::toMinusCylinder>);
const OpRegistrar opFinal("finalLensCalc", runStep<engine::finalLensCalc>);

const OpRegistrar opTrial("trialLensDecision", [](const json& q) {
    engine::TBrefdaten b = readBref(q);
    const auto info = engine::trialLensDecision(b);
    json a = brefAnswer(b);
    // The single message is the fixed residual-astigmatism id, sent only together with its value;
    // otherwise the message list is empty.
    a["messages"] = info.shown ? json::array({std::string(engine::kResidualAstigId)}) : json::array();
    if (info.shown) a["residualAstig"] = info.value;
    return a;
});

const OpRegistrar opStepUp("powerStepUp", [](const json& q) { return json{{"value", engine::powerStepUp(num(q, "x"))}}; });

// cylVisible defaults to true; while it is true cyl and axis are required, and when it is false
// each may be left out and counts as 0.
const OpRegistrar opSoft("softLensPowerCalc", [](const json& q) {
    engine::SoftPowerInput in;
    in.type = text(q, "type");
    in.sph = num(q, "sph");
    in.cylVisible = flagOr(q, "cylVisible", true);
    in.cyl = in.cylVisible ? num(q, "cyl") : numOr(q, "cyl", 0);
    in.axis = in.cylVisible ? num(q, "axis") : numOr(q, "axis", 0);
    in.visus = num(q, "visus");
    in.hsa = num(q, "hsa");
    // measuringLens is set only when given; otherwise it keeps whatever SoftPowerInput gives it by
    // default.
    if (has(q, "measuringLens")) in.measuringLens = num(q, "measuringLens");
    const auto r = engine::softLensPowerCalc(in);
    // F1, F2, P and Z must all be finite; tolerance and orderEnabled are passed on unchecked.
    if (!std::isfinite(r.F1) || !std::isfinite(r.F2) || !std::isfinite(r.P) || !std::isfinite(r.Z))
        throw CalcError("no result: the vertex distance puts a meridian at infinity");
    return json{{"F1", r.F1}, {"F2", r.F2}, {"P", r.P}, {"Z", r.Z}, {"tolerance", r.tolerance},
                {"orderEnabled", r.orderEnabled}, {"messages", messagesOf(r.messages)}};
});

const OpRegistrar opSolvane("solvanePowerCalc", [](const json& q) {
    // solvanePowerCalc takes sph, cyl, axis and hsa directly, with no visibility switch, and only
    // F1 and F2 are checked.
    const auto r = engine::solvanePowerCalc(num(q, "sph"), num(q, "cyl"), num(q, "axis"), num(q, "hsa"));
    if (!std::isfinite(r.F1) || !std::isfinite(r.F2))
        throw CalcError("no result: the vertex distance puts a meridian at infinity");
    return json{{"F1", r.F1}, {"F2", r.F2}, {"messages", messagesOf(r.messages)}};
});

}  // namespace
}  // namespace orva::calc
