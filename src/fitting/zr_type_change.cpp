// The ZR types: what a type change sets up, and how the zones follow the
// total diameter, by the maker's zone rules.
#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "engine/zone_rules.h"
#include "fitting/fitting_session.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

// A linear scan that returns true at the first match; an empty set gives false.
bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
}  // namespace

// The new subType is stored first, and proposeAgain reads the family and proposal switch at call
// time. With fromTypeRoutine true, no refresh happens here.
void FittingSession::changeZrType(int type, bool fromTypeRoutine) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const int old = s.subType;
    s.subType = type;
    const double irisDiameter = engine::diameterFromIris(s.cornea[engine::rad::iris]);
    int family = s.currentPage;
    const auto proposeAgain = [&] {
        if (s.toricLens)
            engine::proposeToric(s.cornea, t, engine::ToricType::zonePattern1, s.proposalSwitch, family);
        else
            engine::proposeSpherical(s.cornea, l, engine::SphericalMode::full, s.proposalSwitch, family);
    };
    if ((old == 7 || old == 8) && type < 7) l.dg = t.dg = irisDiameter;
    // The "Indiv." form of the current "Basis" type keeps the values.
    if (oneOf(type, {0, 1, 3, 5}) || type != old + 1) {
        // The diameter is reset from the iris and a new proposal is made unless the step goes to
        // the next type number outside {0,1,3,5}. For example, 1→2 keeps the values, but 1→3 (3 ≠
        // 2) proposes again.
        l.dg = t.dg = irisDiameter;
        proposeAgain();
    }
    s.hintFlag1 = false;
    // Keeping the values means the type's set-up too: after a dg step the
    // zones follow the diameter's table, and setting them up again would move
    // the fitter's zones (ZR 2: d1 8.6 would drop to d0 8.4).
    const bool individualOfBasis = type == old + 1 && oneOf(old, {1, 3, 5});

    // -1 hits the default case, so the Indiv. form of a Basis type (1→2, 3→4, 5→6) keeps the zones
    // it has.
    switch (individualOfBasis ? -1 : type) {
        case 0:
            // Computed in ext and stored through st, like a step, so r1 lies on the same stored
            // grid.
            l.r1 = st(x(l.r0) + 0.001L);
            t.r1fl = st(x(t.rfl) + 0.001L);
            break;
        case 3:
        case 4:
            // For example, r0 7.8 gives r1 8.2 and r2 8.6.
            l.r1 = st(x(l.r0) + 0.4L);
            l.r2 = st(x(l.r0) + 0.8L);
            l.r3 = 15.0;
            // A toric lens takes the toric diameter first, so zoneTableA picks the zones for the
            // diameter that applies.
            if (s.toricLens) l.dg = t.dg;
            engine::zoneTableA(l);
            // d1 sits 0.2 above the table's d0, e.g. 8.4 → 8.6, and d2 equals d1.
            l.d1 = st(x(l.d0) + 0.2L);
            l.d2 = l.d1;
            if (s.toricLens) {
                t.r1fl = st(x(t.rfl) + 0.4L);
                t.r2fl = st(x(t.rfl) + 0.8L);
                t.r3fl = 15.0;
                t.d0 = l.d0;
                t.d1 = l.d1;
                t.d2 = l.d2;
            }
            break;
        case 5:
        case 6:
            engine::zrToricFromSpherical(l, t, s.toricLens);
            break;
        case 7:
        case 8:
            // Type 7 always starts from dg 10.2 and a new proposal. Type 8 does so only when not
            // coming from 7, so 7→8 keeps 7's values.
            if (type == 7 || old != 7) {
                l.dg = t.dg = 10.2;
                proposeAgain();
            }
            if (s.toricLens)
                engine::reverseZoneDefaults(t, 0);
            else
                engine::reverseZoneDefaults(l, 1);
            break;
        case 1:
        case 2:
            l.r1 = st(x(l.r0) + 0.8L);
            if (s.toricLens) l.dg = t.dg;
            engine::zoneTableA(l);
            // Here all three zones take the table's d0.
            l.d1 = l.d2 = l.d0;
            if (s.toricLens) {
                t.r1fl = st(x(t.rfl) + 0.8L);
                t.d0 = l.d0;
                t.d1 = l.d1;
                t.d2 = l.d2;
            }
            break;
        default: break;
    }
    if (!fromTypeRoutine) refresh();
}

DisplayState FittingSession::RadiogroupZRClick(int item) {
    // Disabled events or an item not offered leave the state untouched and return the current
    // display.
    if (!state_.eventsEnabled || !offered("RadiogroupZR", item)) return display_;
    changeZrType(item, false);
    return display_;
}

DisplayState FittingSession::RadioGroupZRtoClick(int item) {
    if (!state_.eventsEnabled || !offered("RadioGroupZRto", item)) return display_;
    changeZrType(item, false);
    return display_;
}

// Types 0, 1, 2, 3 and 5 take new zones from the table for both lenses. Type 6 shrinks its zones
// only on a step down. Type 8 uses mode 2 of the reverse defaults. Types 4 and 7 keep their zones.
void FittingSession::zrZonesAfterDiameterStep(bool up) {
    auto& l = state_.lens;
    auto& t = state_.toric;
    const int type = state_.subType;
    if (oneOf(type, {0, 1, 2, 3, 5})) {
        engine::zoneTableA(l);
        engine::zoneTableA(t);
    } else if (type == 6 && !up) {
        engine::shrinkZones(l, -0.1);
        engine::shrinkZones(t, -0.1);
    } else if (type == 8) {
        if (state_.toricLens)
            engine::reverseZoneDefaults(t, 2);
        else
            engine::reverseZoneDefaults(l, 2);
    }
}

void FittingSession::keratoconusType5Zones() {
    if (state_.currentPage != FamilyPage::keratoconus || state_.subType != 5) return;
    // Only type 5 on the keratoconus page; the "-F" variant passes 3, any other suffix 2.
    engine::kcToricZones(state_.kcVariantSuffix == "-F" ? 3 : 2, state_.toric, state_.opticZoneIndex);
}

}  // namespace orva::fitting
