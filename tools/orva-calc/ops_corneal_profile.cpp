// Corneal profile: scleral data, eye-model profile, measured rows and merge.
#include "calc_ops.h"
#include "engine/corneal_profile.h"

namespace orva::calc {
namespace {

// These lists drive both writeScleral and readScleral, so the two cover the same fields.
#define ORVA_SCLERAL_REAL_FIELDS(X)                                                                                  \
    X(rf) X(rs) X(e1) X(e2) X(e3) X(e4) X(hhduh) X(hhduv) X(duLEh) X(duLEv) X(duLAh) X(duLAv) X(hhpfh) X(hhpfv)   \
        X(pfLEh) X(pfLEv) X(pfLAh) X(pfLAv) X(aflm) X(ra1) X(ra2) X(ra3) X(ra4)
#define ORVA_SCLERAL_TEXT_FIELDS(X) X(csp0) X(csp90) X(csp180) X(csp270) X(Name) X(vorname)

json writeScleral(const engine::TSkleraldaten& s) {
    json o = json::object();
#define X(f) o[#f] = s.f;
    ORVA_SCLERAL_REAL_FIELDS(X)
    ORVA_SCLERAL_TEXT_FIELDS(X)
#undef X
    o["patpos"] = s.patpos;
    return o;
}

// scleral is required and must be an object; missing numbers become 0, missing texts empty, patpos
// 0, while a present field of the wrong type throws through num, text or integerOr.
engine::TSkleraldaten readScleral(const json& req) {
    if (!has(req, "scleral")) throw CalcError("missing argument 'scleral'");
    const json& o = req["scleral"];
    if (!o.is_object()) throw CalcError("argument 'scleral' must be an object");
    engine::TSkleraldaten s;
#define X(f) s.f = has(o, #f) ? num(o, #f) : 0.0;
    ORVA_SCLERAL_REAL_FIELDS(X)
#undef X
#define X(f) s.f = has(o, #f) ? text(o, #f) : std::string();
    ORVA_SCLERAL_TEXT_FIELDS(X)
#undef X
    s.patpos = integerOr(o, "patpos", 0);
    return s;
}

// Missing or null gives empty text, so name and eye are optional for scleralDataFromModel.
std::string textOr(const json& q, const char* name) { return has(q, name) ? text(q, name) : std::string(); }

// Each static OpRegistrar adds its op to the table when the program starts, before main reads any
// line.
const OpRegistrar scleral("scleralDataFromModel", [](const json& q) {
    return json{{"scleral", writeScleral(engine::scleralDataFromModel(readCornea(q), textOr(q, "name"), textOr(q, "eye")))}};
});

const OpRegistrar modelProfile("buildModelProfile", [](const json& q) {
    engine::SagProfile p{};
    // flatVertical is required here, and buildModelProfile fills p in place.
    engine::buildModelProfile(flag(q, "flatVertical"), readScleral(q), p);
    return json{{"profile", writeProfile(p)}};
});

const OpRegistrar toRows("measuredToRows", [](const json& q) {
    engine::SagProfile rows{};
    engine::measuredToRows(flag(q, "flatVertical"), readMeasured(q), rows);
    return json{{"profile", writeProfile(rows)}};
});

const OpRegistrar merge("mergeMeasured", [](const json& q) {
    // rows is only read; profile is updated in place by mergeMeasured and returned whole.
    const engine::SagProfile rows = readProfile(q, "rows");
    engine::SagProfile p = readProfile(q, "profile");
    engine::mergeMeasured(rows, p);
    return json{{"profile", writeProfile(p)}};
});

}  // namespace
}  // namespace orva::calc
