// The PEMTRO page: each semi-meridian has its own AS value and lift-off
// radius (geometry "AS") or its own three ring radii (geometry "ZR 4").
#include <cmath>

#include "engine/arith.h"
#include "engine/proposal_kc.h"
#include "fitting/fitting_session.h"
#include "fitting/pemtro_geometry.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

constexpr ext kLiftOffStep = 0.25L;

// References into the toric record, so that a step changes the AS value and its eps together.
struct AsValue {
    std::int32_t& asw;
    double& eps;
};
AsValue asValue(engine::ToricLensRecord& t, int semiMeridian) {
    switch (semiMeridian) {
        case 2: return {t.asw2, t.eps2};
        case 3: return {t.asw3, t.eps3};
        case 4: return {t.asw4, t.eps4};
        // Semi-meridian 1, and any other number, maps to asw1 and eps.
        default: return {t.asw1, t.eps};
    }
}

double& liftOffRadius(engine::ToricLensRecord& t, int semiMeridian) {
    switch (semiMeridian) {
        case 2: return t.lor2;
        case 3: return t.lor3;
        case 4: return t.lor4;
        default: return t.lor1;
    }
}

bool valid(int semiMeridian) { return semiMeridian >= 1 && semiMeridian <= 4; }

UserMessage liftOffLimitMessage() {
    return {"_t_inf_LiftOffLimit",
            "Kleinster Abhebe-Radius erreicht: mit einem kleineren Radius läge die Abhebung unter 0.",
            MessageIcon::information, MessageButtons::ok};
}

}  // namespace

// Unlike pemtroLiftOff, this chooses by flatMeridianHorizontal rather than by the axis copy.
double pemtroCentralRadius(const FittingState& s, int semiMeridian) {
    const bool horizontalSemiMeridian = semiMeridian == 1 || semiMeridian == 3;
    return horizontalSemiMeridian == s.flatMeridianHorizontal ? s.toric.rfl : s.toric.rst;
}

// Outside the PEMTRO page the step is handed to the overload without a semi-meridian.
DisplayState FittingSession::SpinButteflUpClick(int semiMeridian) {
    if (state_.currentPage != FamilyPage::pemtro) return SpinButteflUpClick();
    if (!valid(semiMeridian)) return display_;
    auto v = asValue(state_.toric, semiMeridian);
    // Stepping up skips -2 and -1 for 0, and 1 and 2 for 3, e.g. -3 goes to 0 and 0 goes to 3; the
    // value stops at 15. A changed value sets hintFlag4, which makes the display offer the
    // rings-to-r0 hint.
    if (v.asw < 15) {
        int a = v.asw + 1;
        if (a == -2) a = 0;
        if (a == 1) a = 3;
        v.asw = a;
        v.eps = st(static_cast<ext>(a) / 10.0L);
        state_.hintFlag4 = true;
    }
    return refresh();
}

DisplayState FittingSession::SpinButteflDownClick(int semiMeridian) {
    if (state_.currentPage != FamilyPage::pemtro) return SpinButteflDownClick();
    if (!valid(semiMeridian)) return display_;
    auto v = asValue(state_.toric, semiMeridian);
    // Values below zero are reached only when hintFlag1 (the negative AS box) is set, down to -9;
    // 3 steps to 0 and 0 steps to -3.
    if (v.asw > 0 || (state_.hintFlag1 && v.asw > -9)) {
        int a = v.asw - 1;
        if (a == 2) a = 0;
        if (a == -1) a = -3;
        v.asw = a;
        v.eps = st(static_cast<ext>(a) / 10.0L);
        state_.hintFlag4 = true;
    }
    return refresh();
}

DisplayState FittingSession::SpinButtlorUpClick(int semiMeridian) {
    if (!valid(semiMeridian)) return display_;
    double& lor = liftOffRadius(state_.toric, semiMeridian);
    // Steps of 0.25 are taken while the radius is below 12.97.
    if (lor < 12.97) add(lor, kLiftOffStep);
    return refresh();
}

DisplayState FittingSession::SpinButtlorDownClick(int semiMeridian) {
    if (!valid(semiMeridian)) return display_;
    double& lor = liftOffRadius(state_.toric, semiMeridian);
    if (lor > 7.04) {
        // The display raises a radius whose lift-off is negative by one step,
        // so a step onto such a radius would be taken back at once and the
        // button would seem dead: stop above it and say why.
        const double lower = st(x(lor) - kLiftOffStep);
        if (pemtroLiftOff(state_, semiMeridian, lower) < 0)
            show(liftOffLimitMessage());
        else
            lor = lower;
    }
    return refresh();
}

DisplayState FittingSession::SpinButtbandUpClick() {
    auto& t = state_.toric;
    const double w = st((x(t.dg) - t.d1) / 2.0L);
    // The band width is half of dg - d1, and the band moves by moving d1 against a fixed dg, e.g.
    // dg 10.0 and d1 8.0 give w 1.0 and then d1 7.8.
    if (!(w < 1.97)) return display_;
    t.d1 = st(x(t.dg) - 2.0L * (x(w) + 0.1L));
    return refresh();
}

DisplayState FittingSession::SpinButtbandDownClick() {
    auto& t = state_.toric;
    const double w = st((x(t.dg) - t.d1) / 2.0L);
    // The band cannot narrow below about 0.1; each step moves d1 by 0.2, so w changes by 0.1.
    if (!(w > 0.09)) return display_;
    t.d1 = st(x(t.dg) - 2.0L * (x(w) - 0.1L));
    return refresh();
}

DisplayState FittingSession::SpinButtzr4dUpClick(int zone) {
    auto& t = state_.toric;
    // Zone 1 keeps d1 more than 0.15 inside d2; zone 2 keeps d2 more than 0.75 inside dg; any
    // other zone changes nothing.
    if (zone == 1 && x(t.d2) - 0.15 > t.d1) add(t.d1, kDiameterStep);
    if (zone == 2 && x(t.d2) < x(t.dg) - 0.75) add(t.d2, kDiameterStep);
    return refresh();
}

DisplayState FittingSession::SpinButtzr4dDownClick(int zone) {
    auto& t = state_.toric;
    // Downward, each diameter keeps more than 0.15 outside the one inside it: d1 outside d0 and d2
    // outside d1.
    if (zone == 1 && t.d1 > x(t.d0) + 0.15) add(t.d1, -kDiameterStep);
    if (zone == 2 && t.d2 > x(t.d1) + 0.15) add(t.d2, -kDiameterStep);
    return refresh();
}

namespace {
// Inner and outer neighbour of a ring radius: the central radius or the
// ring inside, the ring outside or 11.0 beyond the last ring.
struct RingNeighbours {
    double inner, outer;
};
// ring must be 1 to 3 and semiMeridian 1 to 4, because both index the table; the radius handlers
// check both before calling.
RingNeighbours ringNeighbours(const FittingState& s, int ring, int semiMeridian) {
    const auto& r = s.toric.zr4Radii;
    const auto j = static_cast<std::size_t>(semiMeridian - 1);
    const auto k = static_cast<std::size_t>(ring - 1);
    const double inner = ring == 1 ? pemtroCentralRadius(s, semiMeridian) : r[k - 1][j];
    const double outer = ring == 3 ? 11.0 : r[k + 1][j];
    return {inner, outer};
}
}  // namespace

DisplayState FittingSession::SpinButtzr4rUpClick(int ring, int semiMeridian) {
    if (ring < 1 || ring > 3 || !valid(semiMeridian)) return display_;
    const auto n = ringNeighbours(state_, ring, semiMeridian);
    double& r = state_.toric.zr4Radii[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(semiMeridian - 1)];
    // Normally a ring radius stays 0.025 below its outer neighbour; with hintFlag3 (reverse) it
    // may exceed that neighbour by up to about 1.0.
    const ext limit = state_.hintFlag3 ? x(n.outer) + 1.0L - 0.025L : x(n.outer) - 0.025L;
    if (r < limit) add(r, kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtzr4rDownClick(int ring, int semiMeridian) {
    if (ring < 1 || ring > 3 || !valid(semiMeridian)) return display_;
    const auto n = ringNeighbours(state_, ring, semiMeridian);
    double& r = state_.toric.zr4Radii[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(semiMeridian - 1)];
    // The same margins apply toward the inner neighbour: 0.025 normally, and up to about 1.0 below
    // it with reverse.
    const ext limit = state_.hintFlag3 ? x(n.inner) - 1.0L + 0.025L : x(n.inner) + 0.025L;
    if (r > limit) add(r, -kRadiusStep);
    return refresh();
}

DisplayState FittingSession::CheckBoxNegASClick(bool checked) {
    auto& s = state_;
    // The flag is stored even while events are disabled; the proposal runs only when they are
    // enabled.
    s.hintFlag1 = checked;
    if (!s.eventsEnabled) return display_;
    engine::proposeFourZone(s.cornea, s.toric, s.lens, s.hintFlag1, s.hintFlag2, s.geometryType + 1);
    return refresh();
}

DisplayState FittingSession::CheckBoxKCClick(bool checked) {
    auto& s = state_;
    if (!s.eventsEnabled) return display_;
    // Here the flag is stored only while events are enabled.
    s.hintFlag2 = checked;
    if (s.subType == 1) {
        engine::proposeFourZoneKC(s.cornea, s.toric, s.lens, s.flatMeridianHorizontal, s.hintFlag2, s.geometryType, 0);
    } else {
        engine::proposeFourZone(s.cornea, s.toric, s.lens, s.hintFlag1, s.hintFlag2, 0);
        // After a proposal with geometry "AS" the lens counts as toric once rfl exceeds rst by
        // 0.01 or more.
        s.geometryType = x(s.toric.rfl) - s.toric.rst >= 0.01 ? 1 : 0;
    }
    return refresh();
}

DisplayState FittingSession::CheckBoxReverseClick(bool checked) {
    state_.hintFlag3 = checked;
    // Only the box follows; nothing else is computed.
    for (auto& c : display_.checkBoxes)
        if (c.name == "CheckBoxReverse") c.checked = checked;
    return display_;
}

DisplayState FittingSession::BitBtnr123anpClick() {
    auto& s = state_;
    engine::proposeFourZoneKC(s.cornea, s.toric, s.lens, s.flatMeridianHorizontal, s.hintFlag2, s.geometryType, 3);
    // Clearing hintFlag4 removes the rings-to-r0 hint button until an AS value is stepped again.
    s.hintFlag4 = false;
    return refresh();
}

void FittingSession::pemtroShrinkD0() {
    auto& t = state_.toric;
    if (state_.currentPage != FamilyPage::pemtro || t.rst <= 0) return;
    const ext limit = std::sin(engine::degToRad(24.5L));
    while (x(t.d0) / t.rst / 2.0L > limit && t.d0 > 0) add(t.d0, -kDiameterStep);
}

bool FittingSession::pemtroRstUpAllowed() const {
    const auto& s = state_;
    const auto& t = s.toric;
    const auto& firstRing = t.zr4Radii[0];
    // The semi-meridians whose central radius is r steep.
    const double m = s.flatMeridianHorizontal ? std::min(firstRing[1], firstRing[3])
                                              : std::min(firstRing[0], firstRing[2]);
    // The steep radius may rise only while it stays more than 0.21 below rfl and below the
    // smallest first-ring radius of the steep semi-meridians plus c: 0.97 with reverse, -0.03
    // without.
    const ext c = s.hintFlag3 ? 0.97L : -0.03L;
    return t.rst < x(t.rfl) - 0.21 && x(t.rst) < x(m) + c;
}

}  // namespace orva::fitting
