#pragma once
// The op table of orva-calc and the argument readers every op uses. An op
// reads its arguments with these helpers; a missing or mistyped argument
// throws CalcError, which the driver turns into {"ok":false,"error":...}.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/records.h"

namespace orva::engine {
struct TearLayer;
struct LensSelections;
}

namespace orva::calc {

using json = nlohmann::json;

struct CalcError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An op receives the whole request and returns the answer fields (without "ok").
using OpFn = std::function<json(const json& request)>;

std::map<std::string, OpFn>& opTable();

struct OpRegistrar {
    OpRegistrar(const char* name, OpFn fn) { opTable()[name] = std::move(fn); }
};

// Runs one input line and returns the answer line (without newline).
std::string handleLine(const std::string& line);

// A JSON number as an int: false for a fraction, NaN, and anything an int
// cannot hold (nlohmann would wrap 4294967298 to 2 and cast 1e308 undefined).
bool exactInt(const json& v, int& out);

// Required arguments.
double num(const json& req, const char* name);
int integer(const json& req, const char* name);
bool flag(const json& req, const char* name);
std::string text(const json& req, const char* name);
// Optional arguments with a default.
double numOr(const json& req, const char* name, double fallback);
int integerOr(const json& req, const char* name, int fallback);
bool flagOr(const json& req, const char* name, bool fallback);
bool has(const json& req, const char* name);

// Records: a missing field counts as 0 (arrays: all 0); answers carry the whole record.
engine::TRadSatz readCornea(const json& req, const char* name = "cornea");
json writeCornea(const engine::TRadSatz& c);
engine::TScrolldaten readLens(const json& req, const char* name = "lens");
json writeLens(const engine::TScrolldaten& l);
engine::ToricLensRecord readToric(const json& req, const char* name = "toric");
json writeToric(const engine::ToricLensRecord& t);
engine::SagProfile readProfile(const json& req, const char* name = "profile");
json writeProfile(const engine::SagProfile& p);
engine::MeasuredProfile readMeasured(const json& req, const char* name = "measured");
json writeMeasured(const engine::MeasuredProfile& m);
engine::TWeidat readWeidat(const json& req, const char* name = "weidat");
json writeWeidat(const engine::TWeidat& w);

// The page, type and choices that name a fitted lens (describeLens, lensBackSurface).
engine::LensSelections readSelections(const json& req);

// The tearLayer answer (without the polar grid).
json writeTearLayer(const engine::TearLayer& t);

// For ops that take `lens` or `toric`, whichever is given.
bool hasLens(const json& req);
bool hasToric(const json& req);

}  // namespace orva::calc
