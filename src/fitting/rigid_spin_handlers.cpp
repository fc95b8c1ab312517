// Step buttons of the rigid families: every value moves on its grid, within
// its limits, and drags the values coupled to it along.
#include <cmath>

#include "engine/arith.h"
#include "engine/orthok_design.h"
#include "fitting/fitting_session.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

// A linear membership test; an empty set gives false.
bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// The AS value of the lens: -2..3 are no manufactured values, so the steps
// jump over them.
int aswUp(int a) {
    if (a == -3) a = 3;
    return a < 9 ? a + 1 : a;
}
// 4 is treated as -2, so one step down goes from 4 to -3. Values from 5 to 9 and from -5 to -2
// fall by one. -6 and lower stay where they are. For example 5 goes to 4, 4 goes to -3, and -5
// goes to -6.
int aswDown(int a) {
    const int from = a == 4 ? -2 : a;
    if (from > 4 || (from >= -5 && from < -1)) {
        const int next = from - 1;
        return next == 2 ? -3 : next;
    }
    return a;
}

}  // namespace

// hintFlag2 is set even when r0 is already at its upper limit and does not move.
DisplayState FittingSession::Spinbuttonr0UpClick() {
    auto& l = state_.lens;
    if (l.r0 < kRadiusBelow11) add(l.r0, kRadiusStep);
    state_.hintFlag2 = true;
    return refresh();
}

// r0 stops once it is 4.81 or less, and hintFlag2 is still set.
DisplayState FittingSession::Spinbuttonr0DownClick() {
    auto& l = state_.lens;
    if (l.r0 > 4.81) add(l.r0, -kRadiusStep);
    state_.hintFlag2 = true;
    return refresh();
}

// The margin to r1 is 0.045 on KOVA and 0.096 elsewhere. For example, r1 8.00 and r0 7.90 give
// 8.00 − 0.096 = 7.904 > 7.90, so r0 steps. At r0 7.95 it does not, unless the shown ZR type is
// not 2, 4 or 6, or the page is lumaNox.
DisplayState FittingSession::SpinButtonr0p1UpClick() {
    auto& l = state_.lens;
    const int page = state_.currentPage;
    const bool kova = page == FamilyPage::kova;
    const bool lumanox = page == FamilyPage::lumanox;
    const double delta = kova ? 0.045 : 0.096;
    double cornealSphere = 0;
    lumanoxCornealSphere(cornealSphere);
    if (!shown(label::zrMaxDifference) && l.r0 < kRadiusBelow11 &&
        (x(l.r1) - delta > l.r0 || !oneOf(zrTypeShown(), {2, 4, 6}) || lumanox)) {
        add(l.r0, kRadiusStep);
        // KOVA moves r1 along with r0. Other pages except lumaNox move r1 to r3 for subTypes 0, 1,
        // 2, 3 and 5, so the differences between the radii stay the same.
        if (kova) {
            add(l.r1, kRadiusStep);
        } else if (!lumanox && oneOf(state_.subType, {0, 1, 2, 3, 5})) {
            add(l.r1, kRadiusStep);
            add(l.r2, kRadiusStep);
            add(l.r3, kRadiusStep);
        }
    }
    // On lumaNox the toric radii follow r0 and the design is refitted before the correction limit
    // is checked.
    if (lumanox) {
        state_.toric.rfl = state_.toric.rst = l.r0;
        refitLumanoxToR0();
        // The up step only ever raises the warning.
        if (x(l.r0) - engine::r0ForMaxCorrection(state_.cornea) > 0.001)
            state_.orthoKRefraction.overLimitWarning = true;
    }
    return refresh();
}

// On lumaNox the design is recomputed before the check. r0 then steps only while it is more than
// 0.07 above r1. Other pages use the 4.81 floor or that same margin. The down step sets the
// warning or clears it, unlike the up step.
DisplayState FittingSession::SpinButtonr0p1DownClick() {
    auto& l = state_.lens;
    const int page = state_.currentPage;
    const bool kova = page == FamilyPage::kova;
    const bool lumanox = page == FamilyPage::lumanox;
    double cornealSphere = 0;
    lumanoxCornealSphere(cornealSphere);
    if (lumanox) lumanoxRecompute();
    if ((l.r0 > 4.81 && !lumanox) || l.r0 > x(l.r1) + 0.07) {
        add(l.r0, -kRadiusStep);
        if (kova) {
            add(l.r1, -kRadiusStep);
        } else if (!lumanox && oneOf(state_.subType, {0, 1, 2, 3, 5})) {
            add(l.r1, -kRadiusStep);
            add(l.r2, -kRadiusStep);
            add(l.r3, -kRadiusStep);
        }
    }
    if (lumanox) {
        state_.toric.rfl = state_.toric.rst = l.r0;
        refitLumanoxToR0();
        state_.orthoKRefraction.overLimitWarning = x(l.r0) - engine::r0ForMaxCorrection(state_.cornea) > 0.001;
    }
    return refresh();
}

DisplayState FittingSession::SpinButtonepsUpClick() {
    auto& l = state_.lens;
    // On the soft page the button is TARLO's flattening; the numbers are the rigid pages'.
    if (state_.currentPage == FamilyPage::soft) return tarloFlatteningStep(true), display_;
    // asw jumps over the gap and eps is then taken from the asw value through epsOf.
    l.asw = aswUp(l.asw);
    l.eps = epsOf(l.asw);
    if (state_.currentPage == FamilyPage::orbex || state_.currentPage == FamilyPage::lumanox) state_.hintFlag1 = true;
    return refresh();
}

DisplayState FittingSession::SpinButtonepsDownClick() {
    auto& l = state_.lens;
    if (state_.currentPage == FamilyPage::soft) return tarloFlatteningStep(false), display_;
    l.asw = aswDown(l.asw);
    l.eps = epsOf(l.asw);
    if (state_.currentPage == FamilyPage::orbex || state_.currentPage == FamilyPage::lumanox) state_.hintFlag1 = true;
    return refresh();
}

// v and w hold the diameters from before the step, so the KOVA radius rule below fires only when
// leaving 10.7.
DisplayState FittingSession::SpinButtondgp1UpClick() {
    auto& l = state_.lens;
    auto& t = state_.toric;
    const int page = state_.currentPage;
    const double v = t.dg;
    const double w = l.dg;
    const bool kc30 = page == FamilyPage::keratoconus && state_.subType == 1;
    if (l.dg < kDiameterBelow12) add(l.dg, kDiameterStep);
    // On keratoconus subType 1 the toric diameter moves only for a toric lens and stops above
    // 9.19. The zones follow the toric dg only while it is below 9.59, not on PEMTRO and not on ZR
    // individual types 2, 4, 6 and 8.
    if (t.dg < kDiameterBelow12 && (state_.toricLens || !kc30) && !(kc30 && t.dg > 9.19)) {
        add(t.dg, kDiameterStep);
        const bool zrIndividual = page == FamilyPage::zr && oneOf(state_.subType, {2, 4, 6, 8});
        if (t.dg < 9.59 && page != FamilyPage::pemtro && !zrIndividual) {
            add(t.d0, kDiameterStep);
            add(t.d1, kDiameterStep);
            add(t.d2, kDiameterStep);
        }
    }
    if (page == FamilyPage::zr) zrZonesAfterDiameterStep(true);
    state_.originCode = 3;
    if (page == FamilyPage::zr || page == FamilyPage::kova) state_.hintFlag2 = true;
    if (page == FamilyPage::kova) {
        // The KOVA design changes its back radius between 10.7 and 10.8.
        if (!state_.toricLens && std::abs(x(w) - 10.7) < 0.001) add(l.r0, kRadiusStep);
        if (state_.toricLens && std::abs(x(v) - 10.7) < 0.001) {
            add(t.rfl, kRadiusStep);
            add(t.rst, kRadiusStep);
        }
    }
    return refresh();
}

// The floor is 8.61 on ZR type 8 and 8.01 elsewhere. v and w keep the diameters from before the
// step for the KOVA rule at 10.8.
DisplayState FittingSession::SpinButtondgp1DownClick() {
    auto& l = state_.lens;
    auto& t = state_.toric;
    const int page = state_.currentPage;
    const double v = t.dg;
    const double w = l.dg;
    const double limit = page == FamilyPage::zr && state_.subType == 8 ? 8.61 : 8.01;
    // Zones shrink only with a diameter that moved: at the limit a click
    // would otherwise keep pulling them in while dg stays.
    const bool lensStep = l.dg > limit;
    const bool toricStep = t.dg > limit;
    if (lensStep) add(l.dg, -kDiameterStep);
    if (toricStep) add(t.dg, -kDiameterStep);
    const ext rest2 = x(l.dg) - l.d2;
    // The lens zones shrink when the rim becomes too narrow. For example, dg 9.6 after the step
    // with d0 8.6 gives 1.0 < 1.09, so d0, d1 and d2 all move. A d2 that equals dg does not count,
    // because of the 0.001 lower bound.
    if (lensStep && (x(l.dg) - l.d0 < 1.09 || x(l.dg) - l.d1 < 0.4 || (0.001 < rest2 && rest2 < 0.11))) {
        add(l.d0, -kDiameterStep);
        add(l.d1, -kDiameterStep);
        add(l.d2, -kDiameterStep);
    }
    // The toric zones use wider margins for d1 and d2 (0.799 and 0.79) than the lens zones do.
    if (toricStep && (x(t.dg) - t.d0 < 1.09 || x(t.dg) - t.d1 < 0.799 || x(t.dg) - t.d2 < 0.79)) {
        add(t.d0, -kDiameterStep);
        add(t.d1, -kDiameterStep);
        add(t.d2, -kDiameterStep);
    }
    if (page == FamilyPage::zr) zrZonesAfterDiameterStep(false);
    state_.originCode = 3;
    if (page == FamilyPage::zr) state_.hintFlag2 = true;
    if (page == FamilyPage::kova) {
        if (!state_.toricLens && std::abs(x(w) - 10.8) < 0.001) add(l.r0, -kRadiusStep);
        if (state_.toricLens && std::abs(x(v) - 10.8) < 0.001) {
            add(t.rfl, -kRadiusStep);
            add(t.rst, -kRadiusStep);
        }
    }
    return refresh();
}

// kcType is subType, read as the keratoconus toric type. Types 2 and 3 on keratoconus need rfl to
// stay more than 0.31 below r3fl. Type 5 stops above 7.6. Above 10.18 rfl never moves.
DisplayState FittingSession::SpinButtrflUpClick() {
    auto& t = state_.toric;
    const int page = state_.currentPage;
    const int kcType = state_.subType;  // the keratoconus toric type group shows subType
    const bool allowed =
        x(t.r1fl) - 0.08 > t.rfl || (page == FamilyPage::zr && oneOf(state_.subType, {0, 2, 3, 5, 7, 8})) ||
        page == FamilyPage::lumanox || page == FamilyPage::kova || page == FamilyPage::orbex ||
        (page == FamilyPage::keratoconus &&
         (oneOf(kcType, {0, 1}) || (oneOf(kcType, {2, 3}) && x(t.r3fl) - 0.31 > t.rfl))) ||
        page == FamilyPage::pemtro;
    const bool kcType5 = page == FamilyPage::keratoconus && kcType == 5;
    if (allowed && t.rfl < 10.18 && !(kcType5 && t.rfl > 7.6)) {
        add(t.rfl, kRadiusStep);
        // When rfl passes 2.4 above rst, rst is set to exactly 2.5 below rfl.
        if (x(t.rfl) - t.rst > 2.4) t.rst = st(x(t.rfl) - 2.5L);
    }
    keratoconusType5Zones();
    if (page != FamilyPage::keratoconus) state_.hintFlag4 = true;
    return refresh();
}

// The margin b is 0.2 on PEMTRO subType 1 and 0.3 elsewhere, so the floor is 5.01 or 5.11. For
// example, b 0.3, rfl 7.7 after the step and rst 7.45 give 0.25 < 0.31, so rst becomes 7.4.
DisplayState FittingSession::SpinButtrflDownClick() {
    auto& t = state_.toric;
    const int page = state_.currentPage;
    const bool pemtroZr4 = page == FamilyPage::pemtro && state_.subType == 1;
    const ext b = pemtroZr4 ? 0.2L : 0.3L;
    if (x(t.rfl) > b + 4.81L) {
        add(t.rfl, -kRadiusStep);
        if (x(t.rfl) - t.rst < b + 0.01L) t.rst = st(x(t.rfl) - b);
    }
    if (pemtroZr4) pemtroShrinkD0();
    keratoconusType5Zones();
    if (page != FamilyPage::keratoconus) state_.hintFlag4 = true;
    return refresh();
}

DisplayState FittingSession::SpinButtrstUpClick() {
    auto& t = state_.toric;
    // On PEMTRO subType 1, hintFlag4 is set even when pemtroRstUpAllowed refuses the step.
    // Elsewhere rst stays more than 0.31 below rfl.
    if (state_.currentPage == FamilyPage::pemtro && state_.subType == 1) {
        state_.hintFlag4 = true;
        if (pemtroRstUpAllowed()) add(t.rst, kRadiusStep);
    } else if (t.rst < x(t.rfl) - 0.31) {
        add(t.rst, kRadiusStep);
    }
    keratoconusType5Zones();
    return refresh();
}

DisplayState FittingSession::SpinButtrstDownClick() {
    auto& t = state_.toric;
    // rst stays within 2.49 of rfl and above 4.81. pemtroShrinkD0 and keratoconusType5Zones run on
    // every page, whether or not rst moved.
    if (t.rst > x(t.rfl) - 2.49 && t.rst > 4.81) add(t.rst, -kRadiusStep);
    pemtroShrinkD0();
    keratoconusType5Zones();
    return refresh();
}

DisplayState FittingSession::SpinButteflUpClick() {
    if (state_.currentPage == FamilyPage::pemtro) return SpinButteflUpClick(1);
    auto& t = state_.toric;
    // -3 is mapped to 3 first, so on a toric lens the steps go -5, -4, -3 and then 4. On a
    // spherical lens 0 and 1 become 3, so -1 steps to 3.
    int a = t.asw1 == -3 ? 3 : t.asw1;
    if (state_.toricLens && a < 0) {
        if (a < -3) ++a;
    } else if (a < 9) {
        ++a;
        if (a == 0 || a == 1) a = 3;
    }
    t.asw1 = a;
    t.eps = epsOf(a);
    state_.hintFlag4 = true;
    return refresh();
}

DisplayState FittingSession::SpinButteflDownClick() {
    if (state_.currentPage == FamilyPage::pemtro) return SpinButteflDownClick(1);
    auto& t = state_.toric;
    // 4 is read as -2, so it steps to -3. Values from -5 to -1 and above 4 fall by one.
    const int from = t.asw1 == 4 ? -2 : t.asw1;
    if (from > 4 || (from >= -5 && from <= -1)) {
        const int next = from - 1;
        t.asw1 = next == 0 ? -3 : next;
    }
    t.eps = epsOf(t.asw1);
    state_.hintFlag4 = true;
    return refresh();
}

// The same rule as the r0 up step, with the fixed margin of 0.096 measured against r1fl.
DisplayState FittingSession::SpinButtrflzrUpClick() {
    auto& t = state_.toric;
    if (!shown(label::zrMaxDifference) && t.rfl < kRadiusBelow11 &&
        (x(t.r1fl) - 0.096 > t.rfl || !oneOf(zrTypeShown(), {2, 4, 6}) || state_.currentPage == FamilyPage::lumanox))
        add(t.rfl, kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtrflzrDownClick() {
    auto& t = state_.toric;
    const bool lumanox = state_.currentPage == FamilyPage::lumanox;
    // The lower radius limit holds on every page, not only on lumaNox.
    if ((lumanox && x(t.rst) + 0.28 >= t.rfl) || t.rfl <= 4.81) return refresh();
    // When the minimum-difference label is shown, rst moves down together with rfl so that the gap
    // between them stays the same.
    add(t.rfl, -kRadiusStep);
    if (shown(label::zrMinDifference)) add(t.rst, -kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtr1UpClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // Types below 7 keep r1 under 10.98 and more than 0.056 below r2, except type 2, which ignores
    // r2. Types 7 and up let r1 rise to just under 0.98 above r2.
    const bool allowed = type < 7 ? l.r1 < 10.98 && (x(l.r2) - 0.056 > l.r1 || type == 2) : x(l.r2) + 0.98 > l.r1;
    if (allowed) add(l.r1, kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtr1DownClick() {
    auto& l = state_.lens;
    // r1 stays more than 0.056 above r0; type 8 may go down to 0.98 below r0.
    if (l.r1 > x(l.r0) + 0.056 || (state_.subType == 8 && l.r1 > x(l.r0) - 0.98)) add(l.r1, -kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtonr2UpClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // Types up to 2 move r3 together with r2.
    if (l.r2 < 10.99 && (x(l.r3) - 0.056 > l.r2 || (type == 8 && l.r2 < x(l.r3) + 0.98))) {
        add(l.r2, kRadiusStep);
        if (type <= 2) add(l.r3, kRadiusStep);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtonr2DownClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // Types 7 and 8 allow r2 to go down to 0.98 below r1; the other types keep it 0.056 above r1.
    if (type == 7 || type == 8) {
        if (l.r2 > x(l.r1) - 0.98) add(l.r2, -kRadiusStep);
    } else if (l.r2 > x(l.r1) + 0.056) {
        add(l.r2, -kRadiusStep);
        if (type <= 2) add(l.r3, -kRadiusStep);
    }
    return refresh();
}

// At the limit it returns display_ without a refresh, unlike most other step handlers.
DisplayState FittingSession::SpinButtonr3UpClick() {
    auto& l = state_.lens;
    if (l.r3 < 10.99) {
        add(l.r3, kRadiusStep);
        return refresh();
    }
    return display_;
}

DisplayState FittingSession::SpinButtonr3DownClick() {
    auto& l = state_.lens;
    if (l.r3 > x(l.r2) + 0.056) {
        add(l.r3, -kRadiusStep);
        return refresh();
    }
    return display_;
}

// Zones 1 to 3 each have their own rules; any other zone index only refreshes.
DisplayState FittingSession::SpinButtzrtoir1UpClick(int zone) {
    auto& t = state_.toric;
    const int type = state_.subType;
    if (zone == 1) {
        if (x(t.r2fl) - 0.08 > t.r1fl || (type == 8 && x(t.r2fl) + 1 > t.r1fl) || (type == 2 && t.r1fl < 10.99))
            add(t.r1fl, kRadiusStep);
    } else if (zone == 2) {
        if (x(t.r3fl) - 0.08 > t.r2fl || (type == 4 && t.r2fl < 10.99) || (type == 8 && t.r2fl < x(t.r3fl) + 0.98))
            add(t.r2fl, kRadiusStep);
    } else if (zone == 3) {
        if (t.r3fl < 10.99) add(t.r3fl, kRadiusStep);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtzrtoir1DownClick(int zone) {
    auto& t = state_.toric;
    const int type = state_.subType;
    if (zone == 1) {
        // The lower radius limit keeps the types without a bound on the grid.
        if (t.r1fl > 4.81 && (t.r1fl > x(t.rfl) + 0.08 || oneOf(type, {0, 2, 3, 5, 7}) ||
                              (type == 8 && t.r1fl > x(t.rfl) - 0.98)))
            add(t.r1fl, -kRadiusStep);
    } else if (zone == 2) {
        // Zones 2 and 3 keep a gap of 0.09 to the zone inside them; type 8 may go down to 0.98
        // below it.
        if (t.r2fl > x(t.r1fl) + 0.09 || (type == 8 && t.r2fl > x(t.r1fl) - 0.98)) add(t.r2fl, -kRadiusStep);
    } else if (zone == 3) {
        if (t.r3fl > x(t.r2fl) + 0.09 || (type == 8 && t.r3fl > x(t.r2fl) - 0.98)) add(t.r3fl, -kRadiusStep);
    }
    return refresh();
}

namespace {
// References, so that one handler edits either the lens or the toric diameters. A Zones value is
// valid only within the handler that built it.
struct Zones {
    double& dg;
    double& d0;
    double& d1;
    double& d2;
};
}  // namespace

DisplayState FittingSession::SpinButtzrtoid0UpClick(int zone, bool toric) {
    auto& l = state_.lens;
    auto& t = state_.toric;
    Zones z = toric ? Zones{t.dg, t.d0, t.d1, t.d2} : Zones{l.dg, l.d0, l.d1, l.d2};
    const int type = state_.subType;
    if (zone == 0) {
        // For example, dg 9.6 with d1 and d2 both 8.6 lets d1 step because d2 equals it, and d2
        // follows because 9.3 > 8.6.
        if (x(z.d1) - 0.15 > z.d0 || (type == 0 && z.d0 < x(z.dg) - 0.25)) add(z.d0, kDiameterStep);
    } else if (zone == 1) {
        if (x(z.dg) - 0.81 > z.d1 && (x(z.d2) - 0.15 > z.d1 || std::abs(x(z.d2) - z.d1) < 0.0001)) {
            add(z.d1, kDiameterStep);
            if (type < 5 && x(z.dg) - 0.3 > z.d2) add(z.d2, kDiameterStep);
        }
    } else if (zone == 2) {
        if (x(z.dg) - 0.85 > z.d2) add(z.d2, kDiameterStep);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtzrtoid0DownClick(int zone, bool toric) {
    auto& l = state_.lens;
    auto& t = state_.toric;
    Zones z = toric ? Zones{t.dg, t.d0, t.d1, t.d2} : Zones{l.dg, l.d0, l.d1, l.d2};
    const int type = state_.subType;
    if (zone == 0) {
        // d0 never goes below 6.01. d1 keeps 0.15 above d0, and for types below 5 it takes d2 down
        // with it.
        if (z.d0 > 6.01) add(z.d0, -kDiameterStep);
    } else if (zone == 1) {
        if (z.d1 > x(z.d0) + 0.15) {
            add(z.d1, -kDiameterStep);
            if (type < 5) add(z.d2, -kDiameterStep);
        }
    } else if (zone == 2) {
        if (z.d2 > x(z.d1) + 0.15) add(z.d2, -kDiameterStep);
    }
    return refresh();
}

DisplayState FittingSession::RadioGroupOZClick(int item) {
    // On the other pages the radio group writes subType2.
    if (!state_.eventsEnabled) return display_;
    // On the keratoconus page subType2 keeps the stored toric type.
    if (state_.currentPage == FamilyPage::keratoconus)
        state_.opticZoneIndex = item;
    else
        state_.subType2 = item;
    return refresh();
}

}  // namespace orva::fitting
