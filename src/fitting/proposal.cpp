// The proposal ("TALEN Vorschlag"), the family switch and the lens-kind
// choice: where the session calls the engine's proposals and what it sets
// before and after.
#include <cmath>

#include "engine/arith.h"
#include "engine/cornea_model.h"
#include "engine/orthok_design.h"
#include "engine/proposal_kc.h"
#include "engine/proposal_rigid.h"
#include "engine/zone_rules.h"
#include "fitting/fitting_session.h"

namespace orva::fitting {

namespace {

// Without a first radius there is no cornea to fit: every proposal would be
// made from nothing.
UserMessage noCorneaMessage() {
    // A plain message with no parts, so the window looks up the text of its id as a whole. Because
    // its button is ok, a ScriptedPrompter answers ok without taking an answer from its queue.
    return {"_t_inf_NoCornea",
            "Keine verwertbaren Hornhautdaten (KERARAD.DAT fehlt oder der erste Radius ist 0).\n\r"
            "Es wird keine Linse vorgeschlagen.",
            MessageIcon::information, MessageButtons::ok};
}

// Two texts with the stage between them; each is translated on its own.
UserMessage keratoconusQuestion(const std::string& stageText) {
    using localisation::catalogueText;
    using localisation::tid;
    // The stage text is passed as a value, with a leading space and a line break, so it is put in
    // after the lookup and never translated. It is a yes/no question, so a ScriptedPrompter with
    // an empty queue answers no, and proposal() then sets kcChoice 1.
    return message({catalogueText(tid("EXtx30")), localisation::value(" " + stageText + "\n\r"),
                    catalogueText(tid("EXtx4"))},
                   MessageIcon::confirmation, MessageButtons::yesNo);
}

}  // namespace

// The callers read 2 as a full toric proposal, 1 as a toric proposal with ToricType::keepAsValue,
// and 0 as a spherical lens.
int FittingSession::toricityClass() const { return engine::toricAdvice(state_.cornea); }

// proposal() ends in refresh() on every path, so display_ is already current when it is returned.
DisplayState FittingSession::TalenOfferBTNClick() {
    proposal();
    return display_;
}

// currentPage is set to proposalChooses before each engine proposal and read afterwards as the
// family the engine picked. The later blocks then adjust subType, the toric lens and the zones for
// that family. kcChoice is 0 when no question was asked, 1 when it was declined and 2 when it was
// accepted.
void FittingSession::proposal() {
    auto& s = state_;
    // Without a cornea only the message and a refresh happen: the lens values and eventsEnabled
    // stay as they were.
    if (noCornea()) {
        show(noCorneaMessage());
        refresh();
        return;
    }
    // PageContChange returns at once while events are off, so the page changes made below cannot
    // start a second family set-up in the middle of the proposal.
    s.eventsEnabled = false;
    // The lumaNox page keeps its page and gets its own design in place of the engine's family
    // choice. Events are switched back on before the refresh, as at the end of the method.
    if (s.currentPage == FamilyPage::lumanox) {
        s.geometryType = 0;
        s.hintFlag2 = false;
        s.orthoKRefraction.overLimitWarning = false;
        selectLumanoxType(0, false);
        lumanoxProposal();
        s.eventsEnabled = true;
        refresh();
        return;
    }
    s.originCode = 0;
    s.toricLens = false;
    s.kcChoice = 0;
    s.lens.dg = s.toric.dg = -4;
    // The keratoconus question is asked only when kerazahl is above 0; otherwise kcChoice stays 0.
    if (s.lens.kerazahl > 0) {
        auto question = keratoconusQuestion(s.kcStageText);
        // A yes gives kcChoice 2, which at the keratoconus step overrides whatever family the
        // engine picks. Any other answer gives 1.
        if (prompter_.ask(question) == Answer::yes) {
            s.lens.dg = s.toric.dg = -3;
            s.kcChoice = 2;
        } else {
            s.kcChoice = 1;
        }
    }
    s.currentPage = FamilyPage::proposalChooses;
    s.hintFlag1 = s.hintFlag2 = false;
    engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, s.currentPage);

    s.subType = 0;
    bool variantF = false;
    // On KOVA the spherical proposal runs a second time, now with the KOVA page. Variant F applies
    // above an epshh of 0.501: 0.55 gives F and subType 1, while 0.50 does not.
    if (s.currentPage == FamilyPage::kova) {
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, s.currentPage);
        variantF = s.lens.epshh > 0.501;
        engine::kovaZoneDefaults(s.lens, variantF);
        if (variantF) s.subType = 1;
    }

    // In expert mode, eccentricity class 2 forces a spherical geometry with reverse-zone defaults,
    // whatever the toricity class.
    s.geometryType = toricityClass();
    if (engine::eccClassNormal(s.lens.epshh) == 2 && s.expertMode) {
        s.geometryType = 0;
        engine::reverseZoneDefaults(s.lens, 0);
    }
    // The page is reset so that the toric proposal chooses the family again. KOVA zone defaults
    // follow the variant found on the spherical lens.
    if (s.geometryType == 2) {
        s.currentPage = FamilyPage::proposalChooses;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, s.currentPage);
        if (s.currentPage == FamilyPage::kova) engine::kovaZoneDefaults(s.toric, variantF);
        s.toricLens = true;
        // "ZR 3 Basis" for a toric ZR lens; on KOVA subType is the variant
        // (KOVA F stays 1) and ORBEX decides its own below.
        if (s.currentPage == FamilyPage::zr) s.subType = 3;
    } else if (s.geometryType == 1) {
        // On ORBEX the toric eps is preset to 0.5 before the keepAsValue call, as familySetUp does
        // for class 1.
        if (s.currentPage == FamilyPage::orbex) s.toric.eps = 0.5;
        engine::proposeToric(s.cornea, s.toric, engine::ToricType::keepAsValue, s.proposalSwitch, s.currentPage);
        if (s.currentPage == FamilyPage::kova) engine::kovaZoneDefaults(s.toric, variantF);
        s.toricLens = true;
    }

    // An accepted keratoconus question wins over the family the engine chose.
    if (s.kcChoice == 2) s.currentPage = FamilyPage::keratoconus;
    // Here only class 2 makes a toric lens, with geometryType 1, so class 1 stays spherical. A
    // kerazahl of 4 gives zrkctyp 1, subType 3 and the suffix "-F"; a kerazahl of 3 gives zrkctyp
    // 0, subType 2 and "-N".
    if (s.currentPage == FamilyPage::keratoconus) {
        const int cls = toricityClass();
        s.toricLens = cls == 2;
        s.geometryType = s.toricLens ? 1 : 0;
        s.lens.zrkctyp = s.lens.kerazahl > 3 ? 1 : 0;
        engine::proposeKeratoconus(false, s.cornea, s.lens, false);
        s.subType = s.lens.zrkctyp + 2;
        // "ZR KC N" or "ZR KC F" is a zoned lens: its zones are those the
        // type change gives it, not whatever the record held before.
        engine::kcZoneSetup(s.lens, true);
        // The diameter is kept at least 1.6 above d0, worked in ext and stored back through st.
        // For example, d0 8.0 and dg 9.4 raise dg to 9.6.
        if (s.lens.dg < static_cast<engine::ext>(s.lens.d0) + 1.6L) s.lens.dg = engine::st(static_cast<engine::ext>(s.lens.d0) + 1.6L);
        // The stored record carries F only through the suffix.
        s.kcVariantSuffix = s.lens.zrkctyp == 1 ? "-F" : "-N";
        s.hintFlag1 = false;
        // family is a copy, so currentPage stays on keratoconus whatever proposeToric writes to
        // it. subType2 is 3 above a kerazahl of 3 and 2 otherwise, and it chooses the toric zones.
        if (s.toricLens) {
            s.toric.dg = -3;
            int family = s.currentPage;
            engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, family);
            s.subType2 = s.lens.kerazahl > 3 ? 3 : 2;
            engine::kcToricZones(s.subType2, s.toric, 0);
            s.opticZoneIndex = 0;
        }
    }
    // ZR always ends with subType 3, or 7 for a spherical lens whose r0 is larger than r1.
    if (s.currentPage == FamilyPage::zr) {
        s.subType = 3;
        if (s.geometryType == 0 && s.lens.r0 > s.lens.r1) s.subType = 7;
    }
    // A negative toric eps on ORBEX gives subType 1, as in familySetUp.
    if (s.currentPage == FamilyPage::orbex && s.toric.eps < 0) s.subType = 1;
    // With kovaForOrbex an ORBEX choice is redone as KOVA. Here class 1 and class 2 both get the
    // full toric proposal.
    if (s.currentPage == FamilyPage::orbex && s.kovaForOrbex) {
        s.currentPage = FamilyPage::kova;
        s.geometryType = toricityClass();
        s.lens.dg = s.toric.dg = -4;
        engine::proposeSpherical(s.cornea, s.lens, engine::SphericalMode::full, s.proposalSwitch, s.currentPage);
        variantF = s.lens.epshh > 0.501;
        engine::kovaZoneDefaults(s.lens, variantF);
        if (s.geometryType > 0) {
            s.toricLens = true;
            engine::proposeToric(s.cornea, s.toric, engine::ToricType::full, s.proposalSwitch, s.currentPage);
            engine::kovaZoneDefaults(s.toric, variantF);
        }
    }
    s.eventsEnabled = true;
    refresh();
}

// Each text the design returns is shown as a plain information message, so the window translates
// it by its id.
void FittingSession::lumanoxProposal() {
    auto& s = state_;
    // A new design on the patient's profile; subType 0 is the aspheric periphery.
    const auto messages = engine::orthoKDesign(s.cornea, s.lens, true, s.sagProfile, false, s.subType == 0, false);
    for (const auto& m : messages) show({m.id, m.german, MessageIcon::information, MessageButtons::ok});
}

// A call from navigation switches only to offered pages. A call with fromNavigation false re-runs
// the set-up of the current page. previousPage is taken before the switch because the PEMTRO
// set-up checks it.
DisplayState FittingSession::PageContChange(bool fromNavigation, int page) {
    if (!state_.eventsEnabled) return display_;
    if (fromNavigation && !offered("NavigationBar", page)) return display_;
    const int previousPage = state_.currentPage;
    if (fromNavigation) state_.currentPage = page;
    // The toric flag and the hints are cleared even without a cornea, but then only a refresh
    // follows.
    state_.toricLens = false;
    state_.hintFlag1 = false;
    state_.hintFlag2 = false;
    if (!noCornea()) familySetUp(previousPage);
    return refresh();
}

// The toricity class is computed once. family is a copy handed to the engine, so the switch and
// currentPage are not changed by the proposals.
void FittingSession::familySetUp(int previousPage) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const int cls = toricityClass();
    int family = s.currentPage;
    switch (s.currentPage) {
        // Class 1 or 2 makes the lens toric. Class 2 gets the full toric proposal, and subType 1
        // when its eps is negative. Class 1 is preset to eps 0.5 and keeps that value.
        case FamilyPage::orbex:
            l.dg = t.dg = -4;
            s.subType = 0;
            s.geometryType = cls;
            s.toricLens = cls > 0;
            engine::proposeSpherical(s.cornea, l, engine::SphericalMode::full, s.proposalSwitch, family);
            if (cls == 2) {
                engine::proposeToric(s.cornea, t, engine::ToricType::full, s.proposalSwitch, family);
                if (t.eps < 0) s.subType = 1;
            } else if (cls == 1) {
                t.eps = 0.5;
                engine::proposeToric(s.cornea, t, engine::ToricType::keepAsValue, s.proposalSwitch, family);
            }
            s.hintFlag3 = false;
            break;
        case FamilyPage::kova: {
            s.geometryType = cls;
            l.dg = t.dg = -4;
            // These KOVA calls pass expertMode where the other families pass proposalSwitch.
            engine::proposeSpherical(s.cornea, l, engine::SphericalMode::full, s.expertMode, family);
            const bool variantF = l.epshh > 0.501;
            s.subType = variantF ? 1 : 0;
            engine::kovaZoneDefaults(l, variantF);
            if (cls > 0) {
                s.toricLens = true;
                engine::proposeToric(s.cornea, t, engine::ToricType::full, s.expertMode, family);
                engine::kovaZoneDefaults(t, variantF);
            }
            break;
        }
        // Unlike proposal(), eccentricity class 2 forces a spherical reverse-zone lens here
        // without checking expert mode. A spherical lens with r1 below r0 gets subType 7.
        case FamilyPage::zr:
            s.geometryType = 0;
            l.dg = t.dg = -4;
            engine::proposeSpherical(s.cornea, l, engine::SphericalMode::full, s.proposalSwitch, family);
            s.geometryType = cls;
            if (engine::eccClassNormal(l.epshh) == 2) {
                s.geometryType = 0;
                engine::reverseZoneDefaults(l, 0);
            }
            s.toricLens = s.geometryType > 0;
            s.subType = 3;
            if (s.toricLens) {
                engine::proposeToric(s.cornea, t, engine::ToricType::full, s.proposalSwitch, family);
                s.subType2 = 0;
            } else if (l.r1 < l.r0) {
                s.subType = 7;
            }
            break;
        // The diameter starts at 9.2 and kcChoice is set to 2. The steps after that mirror the
        // keratoconus block of proposal(), with a toric lens only for class 2.
        case FamilyPage::keratoconus:
            s.geometryType = 0;
            l.dg = 9.2;
            s.kcChoice = 2;
            l.zrkctyp = l.kerazahl >= 4 ? 1 : 0;
            engine::proposeKeratoconus(false, s.cornea, l, false);
            s.subType = l.zrkctyp + 2;
            engine::kcZoneSetup(l, true);
            if (l.dg < static_cast<engine::ext>(l.d0) + 1.6L) l.dg = engine::st(static_cast<engine::ext>(l.d0) + 1.6L);
            s.kcVariantSuffix = l.zrkctyp == 1 ? "-F" : "-N";
            if (cls == 2) {
                s.geometryType = 1;
                s.toricLens = true;
                t.dg = -3;
                engine::proposeToric(s.cornea, t, engine::ToricType::full, s.proposalSwitch, family);
                s.subType2 = l.kerazahl > 3 ? 3 : 2;
                engine::kcToricZones(s.subType2, t, 0);
                s.opticZoneIndex = 0;
            }
            break;
        // Coming from the keratoconus page sets hintFlag2, which chooses bb 0.6 and rb 9.75 in
        // place of 0.35 and 11.25. rfl 7.80 with rst 7.70 differ by at least 0.01 and give
        // geometryType 1. A toric dg of 9.6 gives d1 8.0.
        case FamilyPage::pemtro:
            t.zr4Radii[0][0] = -2;
            s.geometryType = 0;
            s.subType = 0;
            s.hintFlag2 = previousPage == FamilyPage::keratoconus;
            s.hintFlag3 = false;
            s.hintFlag4 = false;
            engine::proposeFourZone(s.cornea, t, l, s.hintFlag1, s.hintFlag2, 0);
            s.geometryType = std::abs(static_cast<engine::ext>(t.rfl) - t.rst) >= 0.01 ? 1 : 0;
            l.bb = s.hintFlag2 ? 0.6 : 0.35;
            l.rb = s.hintFlag2 ? 9.75 : 11.25;
            t.d1 = engine::st(static_cast<engine::ext>(t.dg) - 1.6L);
            break;
        case FamilyPage::lumanox:
            s.geometryType = 0;
            s.orthoKRefraction.overLimitWarning = false;
            s.subType = 0;
            s.subType2 = 0;
            s.toricLens = false;
            // subType is 0 here, so lumanoxProposal asks for the aspheric periphery.
            l.eps = -1;
            lumanoxProposal();
            break;
        case FamilyPage::soft:
            s.softPage.softType = s.tarloPreset ? 2 : 0;
            break;
        default: break;
    }
}

// The first call switches pages through navigation. The second re-runs the set-up of whatever page
// is current after the first.
DisplayState FittingSession::ButtonhartClick(bool soft) {
    state_.softMode = soft;
    // Before the first refresh the switches find events off and do nothing;
    // the hand-over processing then proposes or starts the soft fitting.
    PageContChange(true, soft ? FamilyPage::soft : FamilyPage::orbex);
    PageContChange(false, state_.currentPage);
    state_.softMode = soft;
    display_.cursor = NavigationCursor::hand;
    processHandOver();
    return display_;
}

}  // namespace orva::fitting
