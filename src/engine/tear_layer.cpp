#include "engine/tear_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "engine/cornea_model.h"
#include "engine/corneal_profile.h"
#include "engine/zone_rules.h"

namespace orva::engine {

namespace {

std::string mm(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// ------------------------------------------------------ the back surface

// The values of the data list by name; "?" and missing rows are absent.
class ListReader {
public:
    explicit ListReader(LensDataList list) : list_(std::move(list)) {}
    std::optional<double> get(const std::string& name) const {
        const auto v = list_.getByName(name);
        if (v.code != LensDataList::kFound) return std::nullopt;
        char* end = nullptr;
        const double d = std::strtod(v.value.c_str(), &end);
        if (end == v.value.c_str() || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    double need(const std::string& name) const {
        if (auto v = get(name)) return *v;
        throw TearLayerError("the lens description has no value '" + name + "'");
    }

private:
    LensDataList list_;
};

// What one family's description says about each semi-meridian.
struct Plan {
    std::array<double, 4> r0{}, e0{}, lastE{};
    std::array<std::vector<double>, 4> rings;  // radii beyond the central zone
    std::vector<double> d;                     // zone boundaries, one per ring
    double ov = 0;                             // steep boundaries lie this much further in
};

LensBackSurface buildSurface(const Plan& p, double dg, bool flatHorizontal) {
    LensBackSurface s;
    s.edge = dg;
    for (int q = 0; q < 4; ++q) {
        const auto uq = static_cast<std::size_t>(q);
        const bool flat = (q % 2 == 0) == flatHorizontal;
        std::vector<double> radii{p.r0[uq]};
        radii.insert(radii.end(), p.rings[uq].begin(), p.rings[uq].end());
        const std::size_t n = radii.size();
        double inner = 0;
        for (std::size_t k = 0; k < n; ++k) {
            LensZone z;
            z.radius = radii[k];
            z.eccentricity = k == 0 ? p.e0[uq] : (k == n - 1 ? p.lastE[uq] : 0.0);
            z.outerDiameter = k + 1 < n ? p.d[k] - (flat ? 0.0 : p.ov) : dg;
            // A ring the description ends where the previous one ends has no
            // width (a keratoconus lens keeps the last zone values of a ZR
            // lens fitted before it); the next ring starts there.
            if (k > 0 && k + 1 < n && z.outerDiameter <= inner + 1e-9) continue;
            inner = z.outerDiameter;
            s.zones[uq].push_back(z);
        }
    }
    return s;
}

// Zone radii of ring k (1..3): flat/steep pairs, or one per semi-meridian
// where the description names quadrants (r11, r12, r13).
bool readRing(const ListReader& r, int k, bool flatHorizontal, Plan& p) {
    const std::string base = "r" + std::to_string(k);
    const auto fl = r.get(base + "fl");
    // A radius of 0 is a ring the lens does not have.
    if (!fl || *fl <= 0) return false;
    const auto q1 = r.get(base + "1");
    for (int q = 0; q < 4; ++q) {
        const auto uq = static_cast<std::size_t>(q);
        double v;
        if (q1) {
            v = q == 0 ? *fl : r.need(base + std::to_string(q));
        } else {
            const bool flat = (q % 2 == 0) == flatHorizontal;
            v = flat ? *fl : r.get(base + "st").value_or(*fl);
        }
        p.rings[uq].push_back(v);
    }
    return true;
}

// The common form: central zone (spherical or aspheric), then up to three
// spherical rings ending at d0, d1, d2, the last one at the lens edge.
Plan commonPlan(const ListReader& r, bool toricCentre, bool flatHorizontal) {
    Plan p;
    const auto r0 = r.get("r0");
    const double rfl = r0 ? *r0 : r.need("r0fl");
    const double rst = (!r0 && toricCentre) ? r.need("r0st") : rfl;
    const double e = r.get("eps").value_or(r.get("eps1").value_or(0.0));
    for (int q = 0; q < 4; ++q) {
        const auto uq = static_cast<std::size_t>(q);
        p.r0[uq] = (q % 2 == 0) == flatHorizontal ? rfl : rst;
        p.e0[uq] = e;
    }
    int rings = 0;
    while (rings < 3 && readRing(r, rings + 1, flatHorizontal, p)) ++rings;
    for (int k = 0; k < rings; ++k) p.d.push_back(r.need("d" + std::to_string(k)));
    p.ov = r.get("ovdi").value_or(0.0);
    return p;
}

std::array<double, 4> quadrantValues(const ListReader& r, const char* a, const char* b, const char* c, const char* d) {
    return {r.need(a), r.need(b), r.need(c), r.need(d)};
}

// ------------------------------------------------------------ the cornea

// Index of the last usable entry of a profile row (entry 149 is never set).
int lastValid(const SagProfile& p, int row) {
    int i = 0;
    while (i + 1 < kProfileCols - 1 && profileAt(p, row, i + 1) > -0.5) ++i;
    return i;
}

// Height of a profile row at y (mm): a Catmull-Rom spline through the 0.1 mm
// samples, mirrored at the apex; exact for quadratics, so a sphere's sagitta
// comes back to far below a micrometre between the samples.
double rowHeight(const SagProfile& p, int row, int last, double y) {
    const double u = y * 10.0;
    if (u > last + 1e-9)
        throw TearLayerError("the corneal profile ends at " + mm(last / 10.0) + " mm, inside the lens edge at " + mm(y) +
                             " mm");
    auto i = static_cast<int>(std::floor(u + 1e-9));
    if (i >= last) return profileAt(p, row, last);
    const double f = u - i;
    const double p1 = profileAt(p, row, i), p2 = profileAt(p, row, i + 1);
    if (f < 1e-9) return p1;
    const double p0 = i == 0 ? p2 : profileAt(p, row, i - 1);
    const double p3 = i + 2 <= last ? profileAt(p, row, i + 2) : 2 * p2 - p1;
    return 0.5 * (2 * p1 + (p2 - p0) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f + (3 * p1 - p0 - 3 * p2 + p3) * f * f * f);
}

void checkZones(const LensBackSurface& s) {
    double edge = -1;
    for (std::size_t q = 0; q < 4; ++q) {
        const ZoneList& zones = s.zones[q];
        if (zones.empty()) throw TearLayerError("semi-meridian " + std::to_string(q * 90) + " has no zones");
        double inner = 0;
        for (const LensZone& z : zones) {
            if (!std::isfinite(z.radius) || !std::isfinite(z.eccentricity) || !std::isfinite(z.outerDiameter))
                throw TearLayerError("a zone value is not a number");
            if (z.outerDiameter <= inner)
                throw TearLayerError("zone diameters must grow from the centre out (" + mm(z.outerDiameter) + " mm after " +
                                     mm(inner) + " mm)");
            if (z.radius * 2 <= z.outerDiameter)
                throw TearLayerError("zone radius " + mm(z.radius) + " mm cannot span a diameter of " +
                                     mm(z.outerDiameter) + " mm");
            inner = z.outerDiameter;
        }
        if (edge >= 0 && std::fabs(edge - inner) > 1e-6)
            throw TearLayerError("the semi-meridians end at different lens diameters");
        edge = inner;
    }
}

// Sagitta of one zone's own surface at y: a sphere, or the aspheric eye
// model the lens maker grinds (sphere inside 14 degrees, then the transition).
double zoneSag(const LensZone& z, double y) {
    const double r = z.radius;
    if (z.eccentricity == 0 || (z.eccentricity > 0 && y < r * std::sin(14.0 * std::numbers::pi / 180.0)))
        return r - std::sqrt(r * r - y * y);
    return modelSag(2 * y, z.eccentricity, r);
}

}  // namespace

double zoneHeight(const ZoneList& zones, double y) {
    double base = 0, inner = 0;
    for (std::size_t k = 0; k < zones.size(); ++k) {
        const LensZone& z = zones[k];
        const double outer = z.outerDiameter / 2;
        if (y <= outer || k + 1 == zones.size()) return base + zoneSag(z, y) - zoneSag(z, inner);
        base += zoneSag(z, outer) - zoneSag(z, inner);
        inner = outer;
    }
    return base;
}

namespace {
LensBackSurface describedSurface(const LensSelections& sel, const TScrolldaten& lens, const ToricLensRecord& toric) {
    static constexpr int rigid[] = {FamilyPage::orbex,  FamilyPage::kova,    FamilyPage::zr,     FamilyPage::keratoconus,
                                    FamilyPage::pemtro, FamilyPage::lumanox, FamilyPage::scleral};
    if (std::find(std::begin(rigid), std::end(rigid), sel.page) == std::end(rigid))
        throw TearLayerError("page " + std::to_string(sel.page) + " has no rigid lens");
    const ListReader r(describeLens(sel, lens, toric));
    const bool flatH = horizontalFlatAxis(toric.axisCopy);
    const double dg = r.need("dg");
    switch (sel.page) {
        case FamilyPage::orbex:
        case FamilyPage::kova:
            return buildSurface(commonPlan(r, sel.geometryType == 1 || sel.geometryType == 2, flatH), dg, flatH);
        case FamilyPage::zr: return buildSurface(commonPlan(r, sel.toricLens, flatH), dg, flatH);
        case FamilyPage::keratoconus: {
            Plan p = commonPlan(r, sel.toricLens, flatH);
            // KC-Asph-PE: one eccentricity per semi-meridian.
            if (!sel.toricLens && sel.subType == 6) p.e0 = quadrantValues(r, "eps1", "eps2", "eps3", "eps4");
            return buildSurface(p, dg, flatH);
        }
        case FamilyPage::pemtro: {
            const bool toricCentre = sel.geometryType == 1;
            if (sel.subType == 1) return buildSurface(commonPlan(r, toricCentre, flatH), dg, flatH);
            // AS: each semi-meridian follows its own eccentricity out to d1,
            // then its lift-off radius to the edge.
            Plan p;
            const double rfl = r.need("r0fl");
            const double rst = toricCentre ? r.need("r0st") : rfl;
            p.e0 = quadrantValues(r, "eps1", "eps2", "eps3", "eps4");
            const auto lor = quadrantValues(r, "r2fl", "r21", "r22", "r23");
            for (std::size_t q = 0; q < 4; ++q) {
                p.r0[q] = (q % 2 == 0) == flatH ? rfl : rst;
                p.rings[q] = {lor[q]};
            }
            p.d = {r.need("d1")};
            return buildSurface(p, dg, flatH);
        }
        case FamilyPage::lumanox: {
            Plan p = commonPlan(r, false, flatH);
            // An aspheric periphery replaces the third ring.
            if (const auto flatE = r.get("eps2")) {
                const double steepE = r.get("eps3").value_or(*flatE);
                for (std::size_t q = 0; q < 4; ++q) p.lastE[q] = (q % 2 == 0) == flatH ? *flatE : steepE;
            }
            return buildSurface(p, dg, flatH);
        }
        default: return buildSurface(commonPlan(r, false, flatH), dg, flatH);  // scleral
    }
}
}  // namespace

LensBackSurface lensBackSurface(const LensSelections& sel, const TScrolldaten& lens, const ToricLensRecord& toric) {
    LensBackSurface s = describedSurface(sel, lens, toric);
    checkZones(s);
    return s;
}

SagProfile modelProfileOf(const TRadSatz& cornea) {
    SagProfile p{};
    buildModelProfile(!flatAxisHorizontal(cornea[rad::flatAxis]), scleralDataFromModel(cornea, "", ""), p);
    return p;
}

ModelFrom modelFromMeasuredRows(const SagProfile& rows, double reach) {
    ModelFrom out;
    for (int k = 0; k < kProfileRows; ++k) {
        int j = 0;
        while (j + 1 < kProfileCols - 1 && profileAt(rows, k, j + 1) > -0.5) ++j;
        const double measuredTo = j / 10.0;
        if (measuredTo < reach - 1e-9) out[static_cast<std::size_t>(k)] = measuredTo;
    }
    return out;
}

ModelFrom modelFromMergedProfile(const SagProfile& profile, const SagProfile& model, double reach) {
    ModelFrom out;
    for (int k = 0; k < kProfileRows; ++k) {
        const int last = std::min(lastValid(profile, k), lastValid(model, k));
        const auto offset = [&](int i) { return profileAt(profile, k, i) - profileAt(model, k, i); };
        int j = last;
        while (j > 0 && std::fabs(offset(j - 1) - offset(last)) < 1e-9) --j;
        const double measuredTo = j <= 1 ? 0.0 : (j - 1) / 10.0;
        if (measuredTo < reach - 1e-9) out[static_cast<std::size_t>(k)] = measuredTo;
    }
    return out;
}

TearLayer tearLayer(const TRadSatz& cornea, const SagProfile& profile, const ModelFrom& modelFrom,
                    const LensBackSurface& surface, double step, bool withGrid) {
    checkZones(surface);
    const double radius = surface.zones[0].back().outerDiameter / 2;
    if (!std::isfinite(step) || step < 0.001 || step > radius)
        throw TearLayerError("step must lie between 0.001 mm and the lens radius (" + mm(radius) + " mm)");

    // Sample radii: every step, and the edge itself where the steps miss it.
    std::vector<double> ys;
    const auto n = static_cast<int>(std::floor(radius / step + 1e-9));
    // Rounded to a nanometre so that the radii read as the multiples they are.
    for (int i = 0; i <= n; ++i) ys.push_back(std::round(i * step * 1e6) / 1e6);
    if (radius - ys.back() > 1e-9) ys.push_back(radius);
    const double mid = radius / 2;

    TearLayer t;
    t.step = step;
    t.modelFrom = modelFrom;
    t.flatHorizontal = flatAxisHorizontal(cornea[rad::flatAxis]);

    // Sagittas grow into the eye. With its apex `lift` above the corneal apex
    // the lens leaves lift + cornea - lens; the lift is the largest lens-minus-
    // cornea sagitta, so the thinnest point is exactly 0.
    std::array<std::vector<double>, 4> gap;
    std::array<double, 4> gapMid{};
    double lift = 0;
    for (int q = 0; q < 4; ++q) {
        const auto uq = static_cast<std::size_t>(q);
        const int last = lastValid(profile, q);
        const ZoneList& zones = surface.zones[uq];
        gap[uq].reserve(ys.size());
        for (double y : ys) {
            const double g = zoneHeight(zones, y) - rowHeight(profile, q, last, y);
            gap[uq].push_back(g);
            lift = std::max(lift, g);
        }
        gapMid[uq] = zoneHeight(zones, mid) - rowHeight(profile, q, last, mid);
    }
    t.lift = lift;

    for (std::size_t q = 0; q < 4; ++q) {
        auto& m = t.meridians[q];
        m.reserve(ys.size());
        for (double g : gap[q]) m.push_back((lift - g) * 1000.0);
        t.centre[q] = m.front();
        t.edge[q] = m.back();
        t.minimum[q] = *std::min_element(m.begin(), m.end());
        // Between samples the lens may dip a hair below the sampled touch.
        t.midPeriphery[q] = std::max(0.0, (lift - gapMid[q]) * 1000.0);
        for (std::size_t i = 0; i < m.size(); ++i) {
            if (m[i] >= kTouchMicrons) continue;
            if (i > 0 && m[i - 1] < kTouchMicrons) t.touch[q].back().to = ys[i];
            else t.touch[q].push_back({ys[i], ys[i]});
        }
    }

    // Between two semi-meridians the thickness blends like a toric sagitta;
    // the blend never dips below its ends, so the touch found above holds.
    if (withGrid) {
        t.grid.assign(360, {});
        for (int deg = 0; deg < 360; ++deg) {
            const auto a = static_cast<std::size_t>(deg / 90);
            const auto b = (a + 1) % 4;
            const double phi = (deg - 90.0 * static_cast<double>(a)) * std::numbers::pi / 180.0;
            const double wb = std::sin(phi) * std::sin(phi);
            const double wa = 1.0 - wb;
            auto& row = t.grid[static_cast<std::size_t>(deg)];
            row.resize(ys.size());
            for (std::size_t i = 0; i < ys.size(); ++i) row[i] = wa * t.meridians[a][i] + wb * t.meridians[b][i];
        }
    }
    return t;
}

}  // namespace orva::engine
