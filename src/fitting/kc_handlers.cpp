// The keratoconus page: the type change, in which the eight types derive
// their geometry from each other, and the step buttons of its rows.
#include "engine/arith.h"
#include "engine/numbers.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "fitting/fitting_session.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

// Inclusive at both ends: between(o, 2, 4) holds for 2, 3 and 4.
bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Shown when "ZR KC Pro" is asked for with a base curve above 7.61: 7.6 with two decimals and the
// session's separator, between two catalogue texts.
UserMessage outsideDeliveryRange(char separator) {
    using localisation::catalogueText;
    using localisation::tid;
    return message({catalogueText(tid("_TEXT_BaseCurve_1")),
                    localisation::value("\n\rr0 max. " + engine::formatFixed(7.6L, 15, 2, separator) + " mm !\n\r"),
                    catalogueText(tid("_TEXT_BaseCurve_2"))});
}

// The Pro lens's suffix from the type it came from: 2, 3 and 4 give "-N", "-F" and "-I"; from any
// other type zrkctyp 1 gives "-F" and anything else "-N".
std::string suffixFromPrevious(int previous, int zrkctyp) {
    if (previous == 2) return "-N";
    if (previous == 3) return "-F";
    if (previous == 4) return "-I";
    return zrkctyp == 1 ? "-F" : "-N";
}

}  // namespace

// Switches the keratoconus type on the spherical (geometry 0) or toric record, with o the type
// before the switch; some types keep the zones of the type they came from instead of taking a new
// proposal. A refused Pro returns before subType changes. With user false the caller has to
// refresh.
void FittingSession::changeKcType(int geometry, int type, bool user) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const int o = s.subType;
    if (geometry == 0) {
        // Both hint flags are cleared before the Pro check, so a refused switch still leaves them
        // cleared.
        s.hintFlag1 = false;
        s.hintFlag4 = false;
        if (type == 5 && l.r0 > 7.61) {
            show(outsideDeliveryRange(separator_));
            return;
        }
        s.subType = type;
        if (type == 4) s.hintFlag4 = true;
        // A new spherical proposal unless the geometry derives from the previous type: 4 from 2 or
        // 3, or 5 from 2, 3 or 4. For example, o = 3 and type 5 keeps the zones, while o = 0 and
        // type 5 starts fresh.
        const bool fresh = (type != 4 && type != 5) || (type == 4 && !between(o, 2, 3)) ||
                           (type == 5 && !between(o, 2, 4));
        if (fresh) {
            l.dg = -3;
            int family = FamilyPage::keratoconus;
            engine::proposeSpherical(s.cornea, l, engine::SphericalMode::full, s.proposalSwitch, family);
        }
        if (type == 1) {
            // KC 30 is capped: a proposed dg of 9.3 becomes 9.2 before its own proposal runs.
            if (l.dg > 9.21) l.dg = 9.2;
            engine::proposeKeratoconus(true, s.cornea, l, false);
        } else if (type == 0) {
            engine::proposeKeratoconus(false, s.cornea, l, false);
        } else if (type == 6) {
            l.zrkctyp = 1;
            engine::proposeKeratoconus(false, s.cornea, l, false);
            // Set after the proposal so it cannot overwrite them: AS 10 with eps 1.0, the floor
            // asLowerLimit gives type 6.
            l.eps = 1.0;
            l.asw = 10;
        } else if (type == 7) {
            l.zrkctyp = 2;
            engine::proposeKeratoconus(false, s.cornea, l, false);
            engine::kcZoneSetup(l, true);
            // The zone set-up leaves d2 of this type as the record held it;
            // from a type without zones that is no zone of this lens, and the
            // zones below are taken from it: then the N lens's d2.
            if (l.d2 <= 0 || l.d2 >= l.dg) l.d2 = st(x(l.dg) - 1.0L);
            // For example, dg 9.6 with an unusable d2 gives d2 8.6, d0 7.6 and d1 8.1; r0 7.0
            // gives r1 7.2, r2 7.9 and r3 8.8.
            l.d0 = st(x(l.d2) - 1.0L);
            l.d1 = st(x(l.d2) - 0.5L);
            if (l.r0 > 8.8) l.r0 = 8.8;
            l.r1 = st(x(l.r0) + 0.2L);
            l.r2 = st((x(l.r0) + 8.8L) / 2.0L);
            l.r3 = 8.8;
        }
        // Types 2 and 3 take zrkctyp 0 and 1; type 4 from elsewhere picks 1 when kerazahl is above
        // 3, else 0. Then dg is kept at least 1.6 above d0: d0 7.5 lifts a dg of 8.8 to 9.1.
        if (type == 2 || type == 3 || (type == 4 && !between(o, 2, 3))) {
            l.zrkctyp = type == 4 ? (l.kerazahl > 3 ? 1 : 0) : type - 2;
            engine::proposeKeratoconus(false, s.cornea, l, false);
            engine::kcZoneSetup(l, true);
            if (l.dg < x(l.d0) + 1.6L) l.dg = st(x(l.d0) + 1.6L);
        }
        if (type == 4) s.kcVariantSuffix = l.zrkctyp == 1 ? "-F" : "-N";
        if (type == 5) {
            // A Pro from outside 2 to 4 has no zones to take over and gets its own zone proposal.
            if (!between(o, 2, 4)) {
                l.zrkctyp = l.kerazahl > 3 ? 1 : 0;
                engine::proposeKeratoconus(false, s.cornea, l, false);
                engine::kcZoneSetup(l, true);
            }
            // The Pro optic zone is spherical whichever type it comes from.
            l.eps = 0;
            l.asw = 0;
            l.fi1 = 14;
            s.proType = 0;
            s.kcVariantSuffix = suffixFromPrevious(o, l.zrkctyp);
            // From type 4 the zone rows stay shown, as they were before the switch.
            if (o == 4) s.hintFlag4 = true;
        }
    } else {
        s.hintFlag4 = false;
        s.kcVariantSuffix.clear();
        if (type == 5 && t.rfl > 7.61) {
            show(outsideDeliveryRange(separator_));
            return;
        }
        s.subType = type;
        // The toric proposal reruns for types 0 to 3 every time, and for the others only when
        // subType2 is 4 and the previous type lies outside 2 to 4.
        if (type < 4 || (s.subType2 == 4 && !between(o, 2, 4))) {
            t.dg = -3;
            int family = s.currentPage;
            engine::proposeToric(s.cornea, t, engine::ToricType::full, s.proposalSwitch, family);
        }
        if (type == 1 && t.dg > 9.21) t.dg = 9.2;
        if (type == 0 && t.asw1 < 6) {
            t.asw1 = 6;
            t.eps = 0.6;
        }
        if (type <= 1) {
            // Keeps rst between 0.3 and 1.0 below rfl: with rfl 7.50, rst 7.40 becomes 7.20 and
            // rst 6.30 becomes 6.50.
            if (t.rst > x(t.rfl) - 0.299) t.rst = st(x(t.rfl) - 0.3L);
            if (t.rst < x(t.rfl) - 1.01) t.rst = st(x(t.rfl) - 1.0L);
        }
        // kcToricZones gets the type that supplies the zones: 2 for a fresh type 4, types 2 and 3
        // themselves, or the previous type when 4 derives from 2 or 3.
        if (type == 4 && !between(o, 2, 4)) engine::kcToricZones(2, t, 0);
        if (type == 2 || type == 3) engine::kcToricZones(type, t, 0);
        if (type == 4 && between(o, 2, 3)) engine::kcToricZones(o, t, 0);
        if (type == 4) s.hintFlag4 = true;
        if (type == 5) {
            t.asw1 = 0;
            t.eps = 0;
            // The Pro takes its zones from the previous type, whatever it was.
            engine::kcToricZones(o, t, 0);
            // fi1 lives on the spherical record, which the display reads on both sub-pages.
            l.fi1 = 14;
        }
        s.proType = 0;
        // On the toric page the zones tell N from F, whichever type they came from.
        s.kcVariantSuffix = t.r3fl < 9.0 ? "-N" : "-F";
        // From type 4, or from a Pro already in front, the toric Pro is the "-I" variant
        // regardless of r3fl.
        if (type == 5 && (o == 4 || o == 5)) {
            s.kcVariantSuffix = "-I";
            s.hintFlag4 = true;
        }
    }
    if (user) refresh();
}

// Does nothing while events are disabled or when the group does not offer the item.
DisplayState FittingSession::RadGrZRKCClick(int item) {
    if (!state_.eventsEnabled || !offered("RadGrZRKC", item)) return display_;
    changeKcType(0, item, true);
    return display_;
}

DisplayState FittingSession::RadGrTokcClick(int item) {
    if (!state_.eventsEnabled || !offered("RadGrTokc", item)) return display_;
    changeKcType(1, item, true);
    return display_;
}

DisplayState FittingSession::RadGrProTypClick(int item) {
    state_.proType = item;
    // Only the groups follow; nothing else is computed.
    for (auto& g : display_.groups)
        if (g.name == "RadGrProTyp" || g.name == "RadGrProTypTo") g.itemIndex = item;
    return display_;
}

// After an r0 step the zones follow: type 4 calls kcZoneSetup with false, the "-I" Pro keeps its
// zones untouched, and every other type calls it with true.
void FittingSession::keratoconusZonesAfterR0Step() {
    const int type = state_.subType;
    if (type == 4)
        engine::kcZoneSetup(state_.lens, false);
    else if (!(type == 5 && state_.kcVariantSuffix == "-I"))
        engine::kcZoneSetup(state_.lens, true);
}

DisplayState FittingSession::SpinButtr0kcUpClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // Upper r0 limits by type: below 9.99 for 0, 6 and 7, below 7.79 for 1 and below 7.59 for 5;
    // types 2 to 4 must stay more than 0.3 under r3, so with r3 8.8 an r0 of 8.45 may step but 8.5
    // may not.
    const bool allowed = (type == 0 && l.r0 < 9.99) || (type == 1 && l.r0 < 7.79) ||
                         ((type == 6 || type == 7) && l.r0 < 9.99) || (type == 5 && l.r0 < 7.59) ||
                         (between(type, 2, 4) && x(l.r3) - 0.3 > l.r0);
    if (allowed) {
        // The "-I" Pro stops r0 once it comes within 0.09 of r1; the zone step after it does
        // nothing for that lens.
        const bool individualAtR1 = type == 5 && state_.kcVariantSuffix == "-I" && x(l.r1) - 0.09 <= l.r0;
        if (!individualAtR1) add(l.r0, kRadiusStep);
        keratoconusZonesAfterR0Step();
    }
    return refresh();
}

DisplayState FittingSession::SpinButtr0kcDownClick() {
    auto& l = state_.lens;
    // One floor, 4.81, for every type.
    if (l.r0 > 4.81) {
        add(l.r0, -kRadiusStep);
        keratoconusZonesAfterR0Step();
    }
    return refresh();
}

DisplayState FittingSession::SpinButtdgkcUpClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // Below 9.19 every type may grow; above it all but type 1 go on up to kDiameterBelow12, and
    // types 2 and 3 stop once dg passes 10.71.
    const bool allowed =
        (l.dg < 9.19 || (type != 1 && l.dg < kDiameterBelow12)) && !((type == 2 || type == 3) && l.dg > 10.71);
    if (allowed) {
        add(l.dg, kDiameterStep);
        if (type > 1) engine::kcZoneSetup(l, true);
        // Each accepted diameter step, up or down, sets originCode 3.
        state_.originCode = 3;
    }
    return refresh();
}

DisplayState FittingSession::SpinButtdgkcDownClick() {
    auto& l = state_.lens;
    const int type = state_.subType;
    // The floor is 8.01, and types above 1 keep dg at least 1.6 over d0, the margin changeKcType
    // sets.
    const bool blocked = l.dg <= 8.01 || (type > 1 && l.dg <= x(l.d0) + 1.6);
    if (!blocked) {
        add(l.dg, -kDiameterStep);
        if (type > 1) engine::kcZoneSetup(l, true);
        state_.originCode = 3;
    }
    return refresh();
}

namespace {
// "KC Asph PE" is offered as AS 10 to 15: it steps up to 15 and never below
// 10. Taken as the rule was written (1.49 on "ZR KC Pro", whose AS row is
// hidden, and a floor of -14 on "KC Asph PE") that lens could not reach 11
// and walked down through AS 0 into negative values.
double asUpperLimit(int type) { return type == 6 ? 1.49 : 0.89; }
double asLowerLimit(int type) {
    if (type >= 0 && type <= 3) return 0.61;
    return 1.0;
}
}  // namespace

DisplayState FittingSession::SpinButtepskcUpClick() {
    auto& l = state_.lens;
    // The limit is checked on eps, the step is made on asw, and eps is recomputed from the new
    // asw, so the two stay paired.
    if (l.eps < asUpperLimit(state_.subType)) {
        l.asw += 1;
        l.eps = epsOf(l.asw);
    }
    // Set on type 0 even when the limit blocks the step; it brings up the r0 hint button, which
    // BitBtnr0kcClick clears.
    if (state_.subType == 0) state_.hintFlag1 = true;
    return refresh();
}

DisplayState FittingSession::SpinButtepskcDownClick() {
    auto& l = state_.lens;
    if (l.eps > asLowerLimit(state_.subType)) {
        l.asw -= 1;
        l.eps = epsOf(l.asw);
    }
    if (state_.subType == 0) state_.hintFlag1 = true;
    return refresh();
}

DisplayState FittingSession::SpinButtepskctoriUpClick() {
    auto& t = state_.toric;
    if (t.eps < asUpperLimit(state_.subType)) {
        t.asw1 += 1;
        t.eps = epsOf(t.asw1);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtepskctoriDownClick() {
    auto& t = state_.toric;
    if (t.eps > asLowerLimit(state_.subType)) {
        t.asw1 -= 1;
        t.eps = epsOf(t.asw1);
    }
    return refresh();
}

namespace {
// The rows of the sub-page in front: the toric record's on the toric one.
struct KcRows {
    double& r0;
    double& r1;
    double& r2;
    double& r3;
    double& dg;
    double& d0;
    double& d1;
    double& d2;
};
// Gives the toric record when geometryType is 1, else the spherical one; through the references
// the step handlers below change either record.
KcRows kcRows(FittingState& s) {
    auto& l = s.lens;
    auto& t = s.toric;
    if (s.geometryType == 1) return {t.rfl, t.r1fl, t.r2fl, t.r3fl, t.dg, t.d0, t.d1, t.d2};
    return {l.r0, l.r1, l.r2, l.r3, l.dg, l.d0, l.d1, l.d2};
}
}  // namespace

DisplayState FittingSession::SpinButtr3kcUpClick() {
    auto z = kcRows(state_);
    // r3 stays at most 10.99 going up and more than 0.053 above r2 going down.
    if (z.r3 < 10.99) add(z.r3, kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtr3kcDownClick() {
    auto z = kcRows(state_);
    if (z.r3 > x(z.r2) + 0.053) add(z.r3, -kRadiusStep);
    return refresh();
}

DisplayState FittingSession::SpinButtd0kcUpClick() {
    auto& t = state_.toric;
    // On PEMTRO subType 1, d0 stays more than 0.19 under d1; its other types keep d0 under 0.84 of
    // both radii, so rfl 7.8 and rst 7.5 cap it below 6.3.
    if (state_.currentPage == FamilyPage::pemtro) {
        const bool allowed = state_.subType == 1 ? x(t.d1) - 0.19 > t.d0
                                                 : x(t.d0) < 0.84L * x(t.rfl) && x(t.d0) < 0.84L * x(t.rst);
        if (allowed) add(t.d0, kDiameterStep);
        return refresh();
    }
    auto z = kcRows(state_);
    // Elsewhere d0 stays more than 0.19 under d1 of the record in front.
    if (x(z.d1) - 0.19 > z.d0) add(z.d0, kDiameterStep);
    return refresh();
}

DisplayState FittingSession::SpinButtonokld0TorischDownClicl() {
    if (state_.currentPage == FamilyPage::pemtro) {
        auto& t = state_.toric;
        // The floors are 3.09 on PEMTRO and 4.51 on the keratoconus records.
        if (t.d0 > 3.09) add(t.d0, -kDiameterStep);
        return refresh();
    }
    auto z = kcRows(state_);
    if (z.d0 > 4.51) add(z.d0, -kDiameterStep);
    return refresh();
}

DisplayState FittingSession::SpinButtd2kcUpClick() {
    auto z = kcRows(state_);
    // d2 stays more than 0.79 under dg going up and more than 0.19 above d1 going down.
    if (x(z.dg) - 0.79 > z.d2) add(z.d2, kDiameterStep);
    return refresh();
}

DisplayState FittingSession::SpinButtd2kcDownClick() {
    auto z = kcRows(state_);
    if (z.d2 > x(z.d1) + 0.19) add(z.d2, -kDiameterStep);
    return refresh();
}

DisplayState FittingSession::BitBtnr0kcClick() {
    // Reproposes with the last argument true and clears hintFlag1, which drops the hint button
    // from the page.
    engine::proposeKeratoconus(false, state_.cornea, state_.lens, true);
    state_.hintFlag1 = false;
    return refresh();
}

}  // namespace orva::fitting
