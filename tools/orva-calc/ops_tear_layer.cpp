// Lens on the eye: the back surface of a rigid lens and its tear layer.
#include "calc_ops.h"
#include "engine/tear_layer.h"

namespace orva::calc {
namespace {

// Each zone becomes an object with its radius, eccentricity and outer diameter, in list order.
json writeZones(const engine::ZoneList& zones) {
    json a = json::array();
    for (const auto& z : zones)
        a.push_back({{"radius", z.radius}, {"eccentricity", z.eccentricity}, {"outerDiameter", z.outerDiameter}});
    return a;
}

// radius and outerDiameter are required and eccentricity defaults to 0; an empty list fails here,
// which lets readSurface call back() on the result.
engine::ZoneList readZoneList(const json& v, const std::string& what) {
    if (!v.is_array() || v.empty()) throw CalcError("argument '" + what + "' must be a non-empty array of zones");
    engine::ZoneList zones;
    for (const json& z : v) {
        if (!z.is_object()) throw CalcError("argument '" + what + "' must hold zone objects");
        zones.push_back({num(z, "radius"), numOr(z, "eccentricity", 0.0), num(z, "outerDiameter")});
    }
    return zones;
}

// Four arrays, one per semi-meridian, or one array for a rotationally symmetric lens.
engine::LensBackSurface readSurface(const json& q) {
    if (!has(q, "zones")) throw CalcError("missing argument 'zones'");
    const json& v = q["zones"];
    if (!v.is_array() || v.empty()) throw CalcError("argument 'zones' must be 1 or 4 arrays of zones");
    engine::LensBackSurface s;
    // An object as first element marks one list, copied to all four semi-meridians; otherwise
    // exactly four lists must follow, and a wrong count fails before any of them is read.
    if (v[0].is_object()) {
        const engine::ZoneList one = readZoneList(v, "zones");
        s.zones = {one, one, one, one};
    } else {
        if (v.size() != 4) throw CalcError("argument 'zones' must be 1 or 4 arrays of zones");
        for (std::size_t k = 0; k < 4; ++k) s.zones[k] = readZoneList(v[k], "zones[" + std::to_string(k) + "]");
    }
    // The edge is the outer diameter of the last zone of the first semi-meridian; the other three
    // lists do not affect it.
    s.edge = s.zones[0].back().outerDiameter;
    return s;
}

// Calls f for k = 0 to 3 in that order and collects the four results, one for each semi-meridian.
template <class F>
json perSemiMeridian(F f) {
    json a = json::array();
    for (std::size_t k = 0; k < 4; ++k) a.push_back(f(k));
    return a;
}

}  // namespace

// Defined outside the unnamed namespace, so other files can use it. A semi-meridian without a
// modelFrom value is written as null.
json writeTearLayer(const engine::TearLayer& t) {
    return json{
        {"meridians", perSemiMeridian([&](std::size_t k) { return json(t.meridians[k]); })},
        {"centre", json(t.centre)},
        {"midPeriphery", json(t.midPeriphery)},
        {"minimum", json(t.minimum)},
        {"edge", json(t.edge)},
        {"lift", t.lift},
        {"touch", perSemiMeridian([&](std::size_t k) {
             json a = json::array();
             // Each touch range becomes a two-element array [from, to].
             for (const auto& r : t.touch[k]) a.push_back(json::array({r.from, r.to}));
             return a;
         })},
        {"modelFrom", perSemiMeridian([&](std::size_t k) { return t.modelFrom[k] ? json(*t.modelFrom[k]) : json(); })},
    };
}

namespace {

const OpRegistrar opBackSurface("lensBackSurface", [](const json& q) {
    // As in describeLens, a missing lens or toric record is sent as a value-initialised one.
    const engine::TScrolldaten lens = hasLens(q) ? readLens(q) : engine::TScrolldaten{};
    const engine::ToricLensRecord toric = hasToric(q) ? readToric(q) : engine::ToricLensRecord{};
    const engine::LensBackSurface s = engine::lensBackSurface(readSelections(q), lens, toric);
    return json{{"zones", perSemiMeridian([&](std::size_t k) { return writeZones(s.zones[k]); })}, {"edge", s.edge}};
});

const OpRegistrar opTearLayer("tearLayer", [](const json& q) {
    const engine::TRadSatz cornea = readCornea(q);
    const engine::LensBackSurface surface = readSurface(q);
    // The step defaults to 0.05 and the grid is off unless it is asked for.
    const double step = numOr(q, "step", 0.05);
    const bool grid = flagOr(q, "grid", false);
    engine::SagProfile profile;
    engine::ModelFrom modelFrom;
    // With a measured profile, modelFrom is derived from it, the cornea's model profile and half
    // the lens edge, e.g. 4.8 for an edge of 9.6; without one the model profile stands in and all
    // four modelFrom values are 0.
    if (has(q, "profile")) {
        profile = readProfile(q);
        modelFrom = engine::modelFromMergedProfile(profile, engine::modelProfileOf(cornea), surface.edge / 2);
    } else {
        profile = engine::modelProfileOf(cornea);
        modelFrom = {0.0, 0.0, 0.0, 0.0};
    }
    const engine::TearLayer t = engine::tearLayer(cornea, profile, modelFrom, surface, step, grid);

    json answer = writeTearLayer(t);
    // The grid goes into the answer only when it was requested.
    if (grid) answer["grid"] = t.grid;
    return answer;
});

}  // namespace
}  // namespace orva::calc
