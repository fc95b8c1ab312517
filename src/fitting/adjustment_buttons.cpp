// The adjustment buttons the hint flags offer: each re-runs a proposal that
// keeps what the fitter set and fits the rest to it.
#include "engine/proposal_rigid.h"
#include "engine/zone_rules.h"
#include "fitting/fitting_session.h"

namespace orva::fitting {

// eventsEnabled is false while a refresh runs, so a click arriving then returns the current
// display unchanged. asw 6 and eps 0.6 keep eps = asw / 10 before the proposal fits the rest
// around that AS value.
DisplayState FittingSession::Bitbutas6Click() {
    auto& s = state_;
    if (!s.eventsEnabled) return display_;
    s.hintFlag1 = s.hintFlag2 = false;
    s.lens.asw = 6;
    s.lens.eps = 0.6;
    int family = s.currentPage;
    engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::keepAsValue, s.proposalSwitch, family);
    return refresh();
}

// Clears only the first hint flag and re-fits with the current AS value kept.
DisplayState FittingSession::bitbutepsanClick() {
    auto& s = state_;
    s.hintFlag1 = false;
    int family = s.currentPage;
    engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::keepAsValue, s.proposalSwitch, family);
    return refresh();
}

// Keeps the fitter's r0 and fits the rest to it; only the second hint flag is cleared.
DisplayState FittingSession::BitBtnr0anpClick() {
    auto& s = state_;
    if (!s.eventsEnabled) return display_;
    s.hintFlag2 = false;
    int family = s.currentPage;
    engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::keepRadius, s.proposalSwitch, family);
    return refresh();
}

// Keeps the toric AS value and the flat–steep difference; clears hint flag 4 only.
DisplayState FittingSession::BitBtnrtoanpClick() {
    auto& s = state_;
    s.hintFlag4 = false;
    int family = s.currentPage;
    engine::proposeToric(s.cornea, s.toric, engine::ToricType::keepAsValueAndDifference, s.proposalSwitch, family);
    return refresh();
}

// Runs the full proposal, then applies the ZR 4 extras. Types 7 and 8 (reverse) get reverse-zone
// defaults: on the toric record, mode 0 sets the flat radii; on the spherical record, mode 1 sets
// the radii but leaves dg.
DisplayState FittingSession::BitBtnrandgtoClick(bool toric) {
    auto& s = state_;
    int family = s.currentPage;
    const int type = s.subType;
    if (toric) {
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, family);
        if (type == 7 || type == 8) engine::reverseZoneDefaults(s.toric, 0);
    } else {
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, family);
        if (type == 7 || type == 8) engine::reverseZoneDefaults(s.lens, 1);
    }
    // Types 5 and 6 (ZR 4 Basis and Indiv.) derive the toric zones from the spherical record,
    // whichever record was proposed; the diameter is carried over only when the lens is toric.
    if (type == 5 || type == 6) engine::zrToricFromSpherical(s.lens, s.toric, s.toricLens);
    s.hintFlag2 = false;
    return refresh();
}

}  // namespace orva::fitting
