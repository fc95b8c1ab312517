// The "TYP:" groups of the top area: each family's type routine, the advice
// after a user's change, and the guard that tells the user's clicks from the
// program's own.
#include <algorithm>

#include "engine/arith.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "engine/zone_rules.h"
#include "fitting/fitting_session.h"

namespace orva::fitting {

// t is the corneal toricity, and values up to 0.1 give no advice. Later tests override earlier
// ones, so at most one message appears. Type 0 with t 50 first matches EXtx23 and then EXtx19.
// Type 1 with t 30 gives EXtx17. Type 2 with t 40 gives EXtx18.
void FittingSession::showGeometryAdvice(int type, double t) {
    if (t <= 0.1) return;
    std::optional<UserMessage> advice;
    const auto info = [](const char* id, const char* text) {
        return UserMessage{id, text, MessageIcon::information, MessageButtons::ok};
    };
    if (type == 0 && t > 38.9) advice = info("EXtx23", "Sphärische Linse sinnvoll?");
    if (type == 1 && t < 38.9) advice = info("EXtx17", "MAC-Linse nicht empfohlen");
    if (type == 2 && t < 45.9) advice = info("EXtx18", "Torische-Linse nicht empfohlen");
    if ((type == 0 || type == 1) && t > 45.9) advice = info("EXtx19", "Torische-Linse empfohlen");
    if (advice) show(*advice);
}

// The geometry type is stored even for the program's own calls. Proposals run only for a user's
// change and only with corneal data.
DisplayState FittingSession::selectOrbexType(int type, bool user) {
    auto& s = state_;
    s.geometryType = type;
    if (noCornea() || !user) return display_;
    int family = s.currentPage;
    const double toricity = s.cornea[engine::rad::toricity];
    if (type == 0) {
        s.lens.dg = s.toric.dg = -4;
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, family);
        s.hintFlag3 = false;
    } else if (type == 1) {
        s.toric.dg = -4;
        s.toric.eps = 0.5;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::keepAsValue, s.proposalSwitch, family);
    } else if (type == 2) {
        s.toric.dg = -4;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, family);
        // A negative toric eps selects subType 1, otherwise 0.
        s.subType = s.toric.eps < 0 ? 1 : 0;
    }
    showGeometryAdvice(type, toricity);
    return refresh();
}

// Type 0 clears toricLens even for the program's own calls. Only a user's non-zero type sets it.
// The spherical and toric paths are therefore exclusive.
DisplayState FittingSession::selectKovaType(int type, bool user) {
    auto& s = state_;
    s.geometryType = type;
    if (noCornea()) return display_;
    if (type == 0) s.toricLens = false;
    if (!user) return display_;
    int family = s.currentPage;
    const double toricity = s.cornea[engine::rad::toricity];
    if (type == 0) {
        s.lens.dg = s.toric.dg = -4;
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.expertMode, family);
        // Variant F is taken when the spherical lens's epshh exceeds 0.501; it sets subType 1 and
        // the zone defaults.
        const bool variantF = s.lens.epshh > 0.501;
        engine::kovaZoneDefaults(s.lens, variantF);
        if (variantF) s.subType = 1;
        showGeometryAdvice(type, toricity);
    } else {
        s.toricLens = true;
    }
    // The toric steps belong to the user's change: run on every refresh they
    // would undo each step of the diameter.
    if (s.toricLens) {
        s.toric.dg = -4;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.expertMode, family);
        // This test reads the spherical lens's epshh even on the toric path.
        const bool variantF = s.lens.epshh > 0.501;
        engine::kovaZoneDefaults(s.toric, variantF);
        if (variantF) s.subType = 1;
        showGeometryAdvice(type, toricity);
        s.hintFlag2 = false;
    }
    return refresh();
}

// Types 0..2 are geometries. Higher values are passed to changeZrType only with corneal data,
// events enabled and the ZR page current, and they leave geometryType untouched.
DisplayState FittingSession::selectZrType(int type, bool user) {
    auto& s = state_;
    // Beyond the three geometries a type is one of the ZR types of the page.
    if (type > 2) {
        if (!noCornea() && s.eventsEnabled && s.currentPage == FamilyPage::zr) changeZrType(type, !user);
        return display_;
    }
    s.geometryType = type;
    if (noCornea()) return display_;
    if (type == 0) s.toricLens = false;
    if (!user) return display_;
    int family = s.currentPage;
    const double toricity = s.cornea[engine::rad::toricity];
    if (type == 0) {
        s.lens.dg = s.toric.dg = -4;
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, family);
        // A spherical proposal whose r1 is below r0 forces subType 7 before the ZR type is
        // applied.
        if (s.lens.r1 < s.lens.r0) s.subType = 7;
        s.hintFlag1 = false;
        showGeometryAdvice(type, toricity);
        changeZrType(s.subType, true);
    } else {
        s.toricLens = true;
        s.toric.dg = -4;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, family);
        s.subType2 = 0;
        showGeometryAdvice(type, toricity);
        // Type 1 keeps the current ZR type. Only type 2 reapplies it.
        if (type == 2) changeZrType(s.subType, true);
    }
    return refresh();
}

DisplayState FittingSession::selectKcType(int type, bool user) {
    auto& s = state_;
    s.geometryType = type;
    if (noCornea()) return display_;
    if (type == 0) s.toricLens = false;
    if (!user) return display_;
    int family = s.currentPage;
    if (type == 0) {
        s.lens.dg = s.toric.dg = -3;
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, family);
        // kerazahl 4 or more selects zrkctyp 1. The resulting subType is then 2 or 3.
        s.lens.zrkctyp = s.lens.kerazahl >= 4 ? 1 : 0;
        engine::proposeKeratoconus(false, s.cornea, s.lens, true);
        s.subType = s.lens.zrkctyp + 2;
        // The zones of the N or F type it now is, as its type change sets them.
        engine::kcZoneSetup(s.lens, true);
        // Keeps dg at least d0 + 1.6, e.g. d0 7.0 and dg 8.0 give dg 8.6.
        if (s.lens.dg < static_cast<engine::ext>(s.lens.d0) + 1.6L) s.lens.dg = engine::st(static_cast<engine::ext>(s.lens.d0) + 1.6L);
        s.hintFlag1 = false;
    } else if (type == 1) {
        s.toricLens = true;
        s.toric.dg = -3;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, family);
        // The same kerazahl split as the spherical path, here from the spherical lens's kerazahl.
        s.subType = s.lens.kerazahl > 3 ? 3 : 2;
        engine::kcToricZones(s.subType, s.toric, 0);
        s.opticZoneIndex = 0;
    }
    return refresh();
}

// Type 1 sets toricLens even for the program's own calls, and nothing here clears it. A user's
// change always restarts at geometry 0 through selectPemtroGeometry.
DisplayState FittingSession::selectPemtroType(int type, bool user) {
    auto& s = state_;
    s.geometryType = type;
    if (noCornea()) return display_;
    if (type == 1) s.toricLens = true;
    if (!user) return display_;
    s.geometryType = type == 1 ? 1 : 0;
    s.subType = 0;
    return selectPemtroGeometry(0, true);
}

// Geometries above 1 count as 0. Geometry 0 runs the four-zone proposal with geometryType + 1.
// Geometry 1 runs the keratoconus variant with the flat-meridian orientation.
DisplayState FittingSession::selectPemtroGeometry(int geometry, bool user) {
    auto& s = state_;
    if (geometry > 1) geometry = 0;
    if (noCornea() || !user) return display_;
    // A user's choice is the lens's geometry: the stored record writes the
    // ring radii of "ZR 4" only when subType says so.
    s.subType = geometry;
    if (geometry == 0)
        engine::proposeFourZone(s.cornea, s.toric, s.lens, s.hintFlag1, s.hintFlag2, s.geometryType + 1);
    else
        engine::proposeFourZoneKC(s.cornea, s.toric, s.lens, s.flatMeridianHorizontal, s.hintFlag2, s.geometryType,
                                  0);
    return refresh();
}

// The spherical proposal, and the toric one for a non-zero geometry, run for any click while
// events are enabled. Zone defaults are reset only when a recorded pointer entry marks the click
// as the user's, and that entry is consumed.
DisplayState FittingSession::RadioGroupKovaNFClick(int item) {
    auto& s = state_;
    if (!s.eventsEnabled) return display_;
    s.subType = item;
    int family = s.currentPage;
    engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.expertMode, family);
    const auto inside = std::find(mouseInside_.begin(), mouseInside_.end(), "RadioGroupKovaNF");
    const bool userClick = inside != mouseInside_.end();
    if (userClick) {
        mouseInside_.erase(inside);
        engine::kovaZoneDefaults(s.lens, item == 1);
    }
    if (s.geometryType > 0) {
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.expertMode, family);
        if (userClick) engine::kovaZoneDefaults(s.toric, item == 1);
    }
    return refresh();
}

// Each group is recorded once. A later click on it consumes the entry, so the pointer must enter
// again before the next click counts as the user's.
void FittingSession::mouseEntered(const std::string& groupName) {
    if (std::find(mouseInside_.begin(), mouseInside_.end(), groupName) == mouseInside_.end())
        mouseInside_.push_back(groupName);
}

// Routes a click to its type routine only when the group has an unconsumed pointer entry.
// Otherwise the current display comes back unchanged. The KovaNF group is handled before that
// test, and KERA clicks also need events enabled.
DisplayState FittingSession::typeGroupClick(const std::string& groupName, int item) {
    if (groupName == "RadioGroupKovaNF") return RadioGroupKovaNFClick(item);
    // A GEOMETRIE: click stores its item before the pointer test.
    if (groupName == "PemtroGeometryGroup") state_.subType = item;
    const auto inside = std::find(mouseInside_.begin(), mouseInside_.end(), groupName);
    if (inside == mouseInside_.end()) return display_;
    mouseInside_.erase(inside);
    if (groupName == "ORBEXRadioGroup") return selectOrbexType(item, true);
    if (groupName == "KOVARadioGroup") return selectKovaType(item, true);
    if (groupName == "ZRRadioGroup") return selectZrType(item, true);
    if (groupName == "KERARadioGroup") return state_.eventsEnabled ? selectKcType(item, true) : display_;
    if (groupName == "PEMTRORadioGroup") return selectPemtroType(item, true);
    if (groupName == "PemtroGeometryGroup") return selectPemtroGeometry(item, true);
    if (groupName == "LumanoxRadioGroup") return selectLumanoxType(item, true);
    return display_;
}

}  // namespace orva::fitting
