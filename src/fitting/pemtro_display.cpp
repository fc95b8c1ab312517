// What the PEMTRO page shows: the values of the four semi-meridians with
// their turned angle labels, the lift-offs of geometry "AS" (a lift-off
// below zero raises its radius by one step) and the sagitta table of "ZR 4".
#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/numbers.h"
#include "fitting/fitting_session.h"
#include "fitting/pemtro_geometry.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

// Builds a choice group with every item enabled.
ChoiceGroup group(std::string name, const std::vector<std::string>& items, int index, bool visible = true) {
    return {std::move(name), items, std::vector<bool>(items.size(), true), index, visible};
}

// Markers the sagitta table shows where a ring cannot be reached.
constexpr double kNoSagitta = 9.999;
constexpr double kNoRingStart = 9999.9;

// The comparison is exact, which works because the markers are assigned as literals and never
// computed.
bool isMarker(double v) { return v == kNoSagitta || v == kNoRingStart; }

// e is the AS value over ten, e.g. asw 3 gives 0.3. The band runs from dg - 2w to dg, and the
// lift-off is the cornea model's rise over that band minus the rise of a sphere of the lift-off
// radius.
double liftOff(double dg, double w, int asw, double centralRadius, double liftOffRadius) {
    const double e = st(static_cast<ext>(asw) / 10.0L);
    const double inner = st(x(dg) - 2.0L * w);
    const ext cornea = x(engine::modelSag(dg, e, centralRadius)) - engine::modelSag(inner, e, centralRadius);
    const ext lens = x(engine::sphereSag(dg, liftOffRadius)) - engine::sphereSag(inner, liftOffRadius);
    return st(cornea - lens);
}

}  // namespace

// Semi-meridians 1 and 3 are horizontal. They take the flat radius when their orientation matches
// the one pemtroAxisOffset derives from axisCopy, and the steep radius otherwise. semiMeridian
// must be 1 to 4, because it indexes asw directly.
double pemtroLiftOff(const FittingState& s, int semiMeridian, double liftOffRadius) {
    const auto& t = s.toric;
    const bool horizontalSemiMeridian = semiMeridian == 1 || semiMeridian == 3;
    const double central = horizontalSemiMeridian == pemtroAxisOffset(t.axisCopy).horizontal ? t.rfl : t.rst;
    const std::int32_t asw[] = {t.asw1, t.asw2, t.asw3, t.asw4};
    const double w = st((x(t.dg) - t.d1) / 2.0L);
    return liftOff(t.dg, w, asw[semiMeridian - 1], central, liftOffRadius);
}

AxisOffset pemtroAxisOffset(double a) {
    // Adding 0.99 and truncating rounds up any fraction above about 0.01, e.g. 100.5 gives h 101
    // and then offset 11 with horizontal false, while 30.0 gives offset 30 with horizontal true.
    const auto h = engine::pTruncTo<int>(x(a) + 0.99L);
    // A negative axis is returned as is and counts as horizontal.
    if (a < 0) return {h, true};
    if (a <= 45.0001) return {h, true};
    if (a < 134.9999) return {h - 90, false};
    if (a <= 225.0001) return {h - 180, true};
    if (a < 314.9999) return {h - 270, false};
    return {h - 360, true};
}

void FittingSession::refreshPemtro(DisplayState& d) {
    auto& s = state_;
    auto& t = s.toric;
    // Both selections are applied first, without their side effects, so that the groups below
    // match geometryType and subType.
    selectPemtroType(s.geometryType, false);
    selectPemtroGeometry(s.subType, false);
    const bool toric = s.geometryType == 1;
    const bool zr4 = s.subType == 1;
    d.subPage = toric ? 1 : 0;

    d.groups.push_back(group("PEMTRORadioGroup", {"Sphärisch ", "Torisch"}, s.geometryType));
    d.groups.push_back(group("PemtroGeometryGroup", {"AS", "ZR 4"}, zr4 ? 1 : 0));
    d.checkBoxes = {{"CheckBoxNegAS", s.hintFlag1}, {"CheckBoxKC", s.hintFlag2}, {"CheckBoxReverse", s.hintFlag3}};
    if (s.hintFlag4) d.hintButtons.push_back(hint::ringsToR0);
    if (zr4) {
        d.panels.push_back("PanelRings");
    } else {
        d.panels.push_back("PanelAS");
        d.panels.push_back("PanelLiftOff");
    }

    d.rows = {{"rfl", radius(t.rfl)}, {"rst", radius(t.rst), toric}, {"dg", diameter(t.dg)},
              {"d0", diameter(t.d0)}};
    const std::int32_t asw[] = {t.asw1, t.asw2, t.asw3, t.asw4};
    for (int i = 0; i < 4; ++i)
        d.rows.push_back({"asw" + std::to_string(i + 1), std::to_string(asw[i]), !zr4});
    d.labels.push_back({"axis", engine::formatFixed(t.axisCopy, 15, 1, separator_), true, ""});

    const AxisOffset axis = pemtroAxisOffset(t.axisCopy);
    // An offset below 1 is shown as a full turn, e.g. offset 0 gives 360° and offset -10 gives
    // 350° for the first label.
    const int angles[] = {axis.offset < 1 ? axis.offset + 360 : axis.offset, axis.offset + 90, axis.offset + 180,
                          axis.offset + 270};
    for (int i = 0; i < 4; ++i) {
        const bool horizontalSemiMeridian = i == 0 || i == 2;
        // A semi-meridian label is blue when its orientation matches the flat meridian's, and red
        // otherwise.
        const bool blue = horizontalSemiMeridian == s.flatMeridianHorizontal;
        d.labels.push_back({"LabelAngle" + std::to_string(i + 1), std::to_string(angles[i]) + "°", true,
                            blue ? "blue" : "red"});
    }
    d.labels.push_back(
        {"LabelFlatMeridian", std::to_string(s.flatMeridianHorizontal ? angles[0] : angles[1]) + "°", true, ""});

    // Lift-off of the band between d1 and dg against the cornea model.
    const double w = st((x(t.dg) - t.d1) / 2.0L);
    double* liftOffRadii[] = {&t.lor1, &t.lor2, &t.lor3, &t.lor4};
    double* liftOffs[] = {&t.lo1, &t.lo2, &t.lo3, &t.lo4};
    for (int i = 0; i < 4; ++i) {
        // With geometry "AS" the display writes the lift-offs back into the state. A negative
        // lift-off raises its radius by one 0.25 step, once per refresh, and is then computed
        // again.
        if (!zr4) {
            double& lo = *liftOffs[i];
            lo = pemtroLiftOff(s, i + 1, *liftOffRadii[i]);
            if (lo < 0) {
                *liftOffRadii[i] = st(x(*liftOffRadii[i]) + 0.25L);
                lo = pemtroLiftOff(s, i + 1, *liftOffRadii[i]);
            }
        }
        d.rows.push_back({"lor" + std::to_string(i + 1), radius(*liftOffRadii[i]), !zr4});
        d.labels.push_back({"lo" + std::to_string(i + 1),
                            *liftOffs[i] >= 2 ? ">2" + std::string(1, separator_) + "0!" : engine::formatFixed(*liftOffs[i], 15, 3, separator_),
                            !zr4, ""});
    }
    // The band moves in steps of 0.1, but a step of dg moves it by half
    // that: it is shown to the hundredth the order carries (LOB).
    d.rows.push_back({"band", engine::formatFixed(w, 15, 2, separator_), !zr4});

    // The first warning applies only to toric lenses, with its own label for ZR 4; the upper
    // warning applies in every case.
    const ext difference = x(t.rfl) - t.rst;
    if (toric && difference < 0.31) d.warnings.push_back(zr4 ? label::pemtroMinDifferenceZr4 : label::pemtroMinDifference);
    if (difference > 1.99) d.warnings.push_back(label::pemtroMaxDifference);

    d.rows.push_back({"d1", diameter(t.d1), zr4});
    d.rows.push_back({"d2", diameter(t.d2), zr4});
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 4; ++j)
            d.rows.push_back({"zr4r" + std::to_string(k + 1) + std::to_string(j + 1),
                              radius(t.zr4Radii[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]), zr4});

    // Sagitta at the end of each ring; ring 0 (the optic zone) is listed for
    // the first two semi-meridians only.
    const double y[] = {st(x(t.d0) / 2.0L), st(x(t.d1) / 2.0L), st(x(t.d2) / 2.0L), st(x(t.dg) / 2.0L - 0.35L)};
    // Four columns and 16 cells: row 0 holds the optic zone, and only its first two cells are
    // filled. Ring k of semi-meridian j goes to cell k*4 + j - 1. The last ring ends 0.35 inside
    // dg/2, e.g. 4.65 for dg 10.0.
    ValueTable table{"SagittaTable", 4, std::vector<std::string>(16), zr4};
    for (int j = 1; j <= 4; ++j) {
        const ext r0 = pemtroCentralRadius(s, j);
        const ext a0 = r0 * r0 - x(y[0]) * y[0];
        // Sagitta of the central sphere at the optic zone edge, e.g. r0 8.0 and y 3.0 give 8.0 -
        // sqrt(55) = 0.584; a zone wider than the sphere gives the marker.
        double sag = a0 < 0 ? kNoSagitta : st(r0 - std::sqrt(a0));
        if (j <= 2) table.cells[static_cast<std::size_t>(j - 1)] = engine::formatFixed(sag, 15, 3, separator_);
        for (int k = 1; k <= 3; ++k) {
            // Once a marker is set, the rings further out skip the calculation and repeat that
            // marker.
            if (!isMarker(sag)) {
                const ext rk = t.zr4Radii[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)];
                const ext first = rk * rk - x(y[k - 1]) * y[k - 1];
                const ext second = rk * rk - x(y[k]) * y[k];
                if (first < 0)
                    sag = kNoRingStart;
                else if (second < 0)
                    sag = kNoSagitta;
                else
                    sag = st(x(sag) + std::sqrt(first) - std::sqrt(second));
            }
            table.cells[static_cast<std::size_t>(k * 4 + j - 1)] = engine::formatFixed(sag, 15, 3, separator_);
        }
    }
    d.tables.push_back(table);
}

}  // namespace orva::fitting
