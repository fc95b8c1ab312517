/*
 * Carries out the orva-calc request path and the argument readers declared in calc_ops.h.
 * handleLine parses one JSON line, looks up "op" in the table that OpRegistrar objects fill, runs
 * the op and copies its fields in beside "ok": true. Every reader throws CalcError with a message
 * naming the argument, and handleLine turns that or any other std::exception into
 * {"ok":false,"error":...}, so a bad request never escapes as an exception. Each record reader and
 * writer is generated from a single X-macro field list, so reading and writing a record cover the
 * same fields.
 */
#include <cmath>

#include "calc_ops.h"
#include "engine/arith.h"
#include "engine/lens_description.h"

namespace orva::calc {

// A function-local static is built on first call, so an OpRegistrar in another file that runs
// during static initialization still finds the table ready.
std::map<std::string, OpFn>& opTable() {
    static std::map<std::string, OpFn> table;
    return table;
}

std::string handleLine(const std::string& line) {
    json answer;
    try {
        // json::parse throws json::parse_error on malformed text, which the first catch handles.
        json req = json::parse(line);
        if (!req.is_object()) throw CalcError("a request must be a JSON object");
        auto op = req.find("op");
        if (op == req.end() || !op->is_string()) throw CalcError("missing argument 'op'");
        const auto& table = opTable();
        auto it = table.find(op->get<std::string>());
        if (it == table.end()) throw CalcError("unknown op '" + op->get<std::string>() + "'");
        // The op reads its own arguments from the whole request and may throw CalcError for any of
        // them.
        json result = it->second(req);
        answer = json::object();
        answer["ok"] = true;
        // The op's fields are copied one by one after "ok"; dump writes them in key order, since
        // nlohmann::json's default object is a sorted map.
        for (auto& [k, v] : result.items()) answer[k] = v;
    } catch (const json::parse_error& e) {
        // parse_error derives from std::exception, so it must be caught first to get the
        // "malformed JSON" prefix.
        answer = {{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}};
    } catch (const std::exception& e) {
        // CalcError and any other library error, such as a nlohmann type error, become the error
        // text unchanged.
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // Invalid UTF-8 in a bad request must not take the driver down.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// A null value counts as missing, so {"r0":null} fails the same way as an absent r0.
const json& arg(const json& req, const char* name) {
    auto it = req.find(name);
    if (it == req.end() || it->is_null()) throw CalcError(std::string("missing argument '") + name + "'");
    return *it;
}

// nlohmann does not treat booleans as numbers, so true is refused here.
double asNumber(const json& v, const std::string& what) {
    if (!v.is_number()) throw CalcError("argument '" + what + "' must be a number");
    return v.get<double>();
}

// Tries an exact int first, then takes booleans as 1 or 0; a whole number too large is "out of
// range", anything else "must be an integer". Example: 3.0 gives 3, true gives 1, 1e10 is out of
// range, 3.5 and "3" must be integers.
int asInteger(const json& v, const std::string& what) {
    int i = 0;
    if (exactInt(v, i)) return i;
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer() || (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()))
        throw CalcError("argument '" + what + "' is out of range");
    throw CalcError("argument '" + what + "' must be an integer");
}

// Any nonzero number counts as true, so 0.5 gives true and 0 gives false; text is refused.
bool asFlag(const json& v, const std::string& what) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    throw CalcError("argument '" + what + "' must be true or false");
}

// Record fields: missing counts as 0.
double field(const json& obj, const char* name, const std::string& rec) {
    // The error names the path, for example "lens.r0", so the caller sees which record field was
    // wrong.
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return 0;
    return asNumber(*it, rec + "." + name);
}
int ifield(const json& obj, const char* name, const std::string& rec) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return 0;
    return asInteger(*it, rec + "." + name);
}

// Zero-fills first, so a shorter or null array leaves the tail at 0. Example with N=4: [1, null,
// 2] gives {1, 0, 2, 0}; five values throw.
template <std::size_t N>
void readArray(const json& v, std::array<double, N>& out, const std::string& what) {
    out.fill(0);
    if (v.is_null()) return;
    if (!v.is_array()) throw CalcError("argument '" + what + "' must be an array");
    if (v.size() > N) throw CalcError("argument '" + what + "' has more than " + std::to_string(N) + " values");
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].is_null() ? 0 : asNumber(v[i], what);
}

// Required and must be an object; record fields inside it are then read with the missing-as-zero
// rule.
const json& recordArg(const json& req, const char* name) {
    const json& v = arg(req, name);
    if (!v.is_object()) throw CalcError(std::string("argument '") + name + "' must be an object");
    return v;
}

}  // namespace

bool exactInt(const json& v, int& out) {
    // Unsigned is tested first: is_number_integer is also true for unsigned values, and one above
    // INT64_MAX would come out of get<int64_t> changed.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A float is taken only when it has no fraction and engine::toInteger accepts it.
        return std::trunc(d) == d && engine::toInteger(d, out);
    }
    return false;
}

double num(const json& req, const char* name) { return asNumber(arg(req, name), name); }
int integer(const json& req, const char* name) { return asInteger(arg(req, name), name); }
bool flag(const json& req, const char* name) { return asFlag(arg(req, name), name); }
std::string text(const json& req, const char* name) {
    const json& v = arg(req, name);
    if (!v.is_string()) throw CalcError(std::string("argument '") + name + "' must be a text");
    return v.get<std::string>();
}
// Null counts as absent, so the *Or readers below return their fallback for {"x":null}.
bool has(const json& req, const char* name) { return req.contains(name) && !req[name].is_null(); }
double numOr(const json& req, const char* name, double fallback) { return has(req, name) ? num(req, name) : fallback; }
int integerOr(const json& req, const char* name, int fallback) { return has(req, name) ? integer(req, name) : fallback; }
bool flagOr(const json& req, const char* name, bool fallback) { return has(req, name) ? flag(req, name) : fallback; }

// The cornea argument itself is required; a shorter array is zero-padded by readArray.
engine::TRadSatz readCornea(const json& req, const char* name) {
    engine::TRadSatz c{};
    readArray(arg(req, name), c, name);
    return c;
}
json writeCornea(const engine::TRadSatz& c) { return json(c); }

// One list per record type drives both the reader and the writer below.
#define ORVA_LENS_REAL_FIELDS(X) \
    X(r0) X(eps) X(epshh) X(dg) X(d0) X(d1) X(d2) X(r1) X(r2) X(r3) X(dpt) X(dptgen) X(dptrund) X(bb) X(rb) \
    X(epsper) X(scht) X(scht2) X(schtd0) X(scht3)
#define ORVA_LENS_INT_FIELDS(X) X(asw) X(zrkctyp) X(kerazahl) X(fi1)
#define ORVA_HHST_FIELDS(X) X(schtd0f) X(schtd0s) X(schtd1f) X(schtd1s) X(schtd2f) X(schtd2s)

// Real fields go through field and integer fields through ifield, so each missing one becomes 0;
// HHST is read only when present and not null.
engine::TScrolldaten readLens(const json& req, const char* name) {
    const json& o = recordArg(req, name);
    const std::string rec = name;
    engine::TScrolldaten l;
#define X(f) l.f = field(o, #f, rec);
    ORVA_LENS_REAL_FIELDS(X)
#undef X
#define X(f) l.f = ifield(o, #f, rec);
    ORVA_LENS_INT_FIELDS(X)
#undef X
    if (o.contains("HHST") && !o["HHST"].is_null()) {
        const json& h = o["HHST"];
        if (!h.is_object()) throw CalcError("argument 'lens.HHST' must be an object");
#define X(f) l.HHST.f = field(h, #f, rec + ".HHST");
        ORVA_HHST_FIELDS(X)
#undef X
    }
    return l;
}

// Every field, HHST included, is written, so an answer carries the whole record with zeros where
// the request left fields out.
json writeLens(const engine::TScrolldaten& l) {
    json o = json::object();
#define X(f) o[#f] = l.f;
    ORVA_LENS_REAL_FIELDS(X)
    ORVA_LENS_INT_FIELDS(X)
#undef X
    json h = json::object();
#define X(f) h[#f] = l.HHST.f;
    ORVA_HHST_FIELDS(X)
#undef X
    o["HHST"] = h;
    return o;
}

#define ORVA_TORIC_REAL_FIELDS(X) \
    X(rfl) X(rst) X(eps) X(eps2) X(eps3) X(eps4) X(r1st) X(r1fl) X(r2fl) X(r2st) X(r3fl) X(r3st) X(dg) X(d0) \
    X(d1) X(d2) X(ovalzone) X(lor1) X(lor2) X(lor3) X(lor4) X(lo1) X(lo2) X(lo3) X(lo4) X(axisCopy)
#define ORVA_TORIC_INT_FIELDS(X) X(asw1) X(asw2) X(asw3) X(asw4)

engine::ToricLensRecord readToric(const json& req, const char* name) {
    const json& o = recordArg(req, name);
    const std::string rec = name;
    engine::ToricLensRecord t;
#define X(f) t.f = field(o, #f, rec);
    ORVA_TORIC_REAL_FIELDS(X)
#undef X
#define X(f) t.f = ifield(o, #f, rec);
    ORVA_TORIC_INT_FIELDS(X)
#undef X
    const int cls = ifield(o, "axisClass", rec);
    if (cls < 0 || cls > 255) throw CalcError("argument 'toric.axisClass' must be a byte");
    t.axisClass = static_cast<std::uint8_t>(cls);
    // A null afterAxis reaches readArray, which leaves it all zeros.
    if (o.contains("afterAxis")) readArray(o["afterAxis"], t.afterAxis, rec + ".afterAxis");
    if (o.contains("zr4Radii") && !o["zr4Radii"].is_null()) {
        const json& z = o["zr4Radii"];
        // At most three inner arrays; each is size-checked and zero-filled by readArray.
        if (!z.is_array() || z.size() > 3) throw CalcError("argument 'toric.zr4Radii' must be 3 arrays of 4 numbers");
        for (std::size_t i = 0; i < z.size(); ++i) readArray(z[i], t.zr4Radii[i], rec + ".zr4Radii");
    }
    return t;
}

json writeToric(const engine::ToricLensRecord& t) {
    json o = json::object();
#define X(f) o[#f] = t.f;
    ORVA_TORIC_REAL_FIELDS(X)
    ORVA_TORIC_INT_FIELDS(X)
#undef X
    o["afterAxis"] = t.afterAxis;
    o["axisClass"] = static_cast<int>(t.axisClass);
    o["zr4Radii"] = t.zr4Radii;
    return o;
}

engine::SagProfile readProfile(const json& req, const char* name) {
    engine::SagProfile p{};
    readArray(arg(req, name), p, name);
    return p;
}
json writeProfile(const engine::SagProfile& p) { return json(p); }

// The outer value must be an array of at most two rows, each read by readArray under the
// argument's name.
engine::MeasuredProfile readMeasured(const json& req, const char* name) {
    engine::MeasuredProfile m{};
    const json& v = arg(req, name);
    if (!v.is_array() || v.size() > 2) throw CalcError(std::string("argument '") + name + "' must be 2 arrays of 201 numbers");
    for (std::size_t i = 0; i < v.size(); ++i) readArray(v[i], m[i], name);
    return m;
}
json writeMeasured(const engine::MeasuredProfile& m) { return json(m); }

#define ORVA_WEIDAT_FIELDS(X)                                                                                   \
    X(lumiraDm) X(lumiraRad) X(feritDm) X(feritRad) X(sorelleDm) X(sorelleRad) X(sorelleD0) X(sorelleTyp) \
    X(solvaneDm) X(solvaneRad) X(tarloEps) X(tarloRad) X(tarloDm)

// Text fields are set only when present and not null, and must be strings; unlike the numeric
// records, an absent field keeps the value TWeidat starts with.
engine::TWeidat readWeidat(const json& req, const char* name) {
    const json& o = recordArg(req, name);
    engine::TWeidat w;
#define X(f)                                                                                    \
    if (o.contains(#f) && !o[#f].is_null()) {                                                   \
        if (!o[#f].is_string()) throw CalcError(std::string(name) + "." #f " must be a text"); \
        w.f = o[#f].get<std::string>();                                                         \
    }
    ORVA_WEIDAT_FIELDS(X)
#undef X
    return w;
}

json writeWeidat(const engine::TWeidat& w) {
    json o = json::object();
#define X(f) o[#f] = w.f;
    ORVA_WEIDAT_FIELDS(X)
#undef X
    return o;
}

bool hasLens(const json& req) { return has(req, "lens"); }
bool hasToric(const json& req) { return has(req, "toric"); }

// Only page is required; every other choice defaults to false, 0 or empty text.
engine::LensSelections readSelections(const json& q) {
    engine::LensSelections sel;
    sel.page = integer(q, "page");
    sel.fSelection = flagOr(q, "fSelection", false);
    sel.kcVariantSuffix = has(q, "kcVariantSuffix") ? text(q, "kcVariantSuffix") : std::string();
    sel.reverseWarning = flagOr(q, "reverseWarning", false);
    sel.toricLens = flagOr(q, "toricLens", false);
    sel.geometryType = integerOr(q, "geometryType", 0);
    sel.subType = integerOr(q, "subType", 0);
    sel.subType2 = integerOr(q, "subType2", 0);
    sel.opticZoneIndex = integerOr(q, "opticZoneIndex", 0);
    sel.proType = integerOr(q, "proType", 0);
    return sel;
}

}  // namespace orva::calc
