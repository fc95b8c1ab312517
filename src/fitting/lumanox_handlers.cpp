// The lumaNox page: the correction value, the reverse-geometry rows and
// their refits, the type routine and what the page shows. The peripheral
// radius and d1 rows share their handlers with the keratoconus page.
#include <cmath>

#include "engine/arith.h"
#include "engine/numbers.h"
#include "engine/orthok_design.h"
#include "fitting/fitting_session.h"
#include "fitting/orthok_entry.h"
#include "fitting/value_steps.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

namespace {

using namespace steps;

// Indexed by geometryType: 0 is the plain Lumanox and 1 the toric Lumanox-T, which is why every
// toric branch below tests geometryType == 1.
const std::vector<std::string> kLumanoxTypes = {"Lumanox", "Lumanox-T"};
// Indexed by opticZoneIndex; refreshLumanox shows this combo only for the toric type.
const std::vector<std::string> kOpticZoneItems = {"rund", "oval 0,5", "oval 1,0", "oval 1,5"};
// Both zone groups use this list, are built hidden and always sit at index 0.
const std::vector<std::string> kZoneShapes = {"Asphärisch", "Sphärisch"};

// Every item starts enabled; visible defaults to true, so only the hidden zone groups and the
// non-toric combo pass false.
ChoiceGroup choice(std::string name, const std::vector<std::string>& items, int index, bool visible = true) {
    return {std::move(name), items, std::vector<bool>(items.size(), true), index, visible};
}

// Asks each engine message in turn with an OK button and ignores the answers, so the messages only
// inform.
void showAll(Prompter& prompter, const engine::Messages& messages) {
    for (const auto& m : messages) prompter.ask({m.id, m.german, MessageIcon::information, MessageButtons::ok});
}

}  // namespace

// Leaves `sphere` untouched and returns false when no corneal sphere can be derived; a positive
// result is clamped to 0, e.g. +0.50 gives 0.0 while -2.75 stays -2.75.
bool FittingSession::lumanoxCornealSphere(double& sphere) {
    const auto a = orthoKCornealSphere(state_.orthoKRefraction, state_.orthoKRecord);
    if (!a) return false;
    sphere = *a > 0 ? 0.0 : *a;
    return true;
}

// Redesigns the lens from the cornea with the current radii; the toric path hands the design a
// local copy of the zone index, so the state's zone choice survives a recompute.
void FittingSession::lumanoxRecompute() {
    auto& s = state_;
    if (s.geometryType == 1) {
        int zone = s.opticZoneIndex;  // recomputing never chooses a zone
        engine::orthoKToricDesign(s.cornea, s.lens, s.toric, false, s.sagProfile, zone, true, asphericPeriphery(),
                                  false, false);
    } else {
        engine::orthoKDesign(s.cornea, s.lens, false, s.sagProfile, true, asphericPeriphery(), false);
    }
}

// Refits r1 to the current r0 and d0: the steep r1st with the toric record for Lumanox-T, r1 of
// the lens alone otherwise.
void FittingSession::refitLumanoxToR0() {
    auto& s = state_;
    if (s.geometryType == 1)
        engine::refitR1stAfterD0(s.lens, s.toric);
    else
        engine::refitR1AfterD0(s.lens);
}

void FittingSession::lumanoxCorrectionStep(bool stronger) {
    auto& s = state_;
    auto& l = s.lens;
    double a = l.dpt;
    // a ends as the corneal sphere, or as the old dpt when none exists, and is the reference for
    // the change note.
    if (!lumanoxCornealSphere(a)) a = l.dpt;
    if (stronger) {
        if (l.dpt <= -4.37) return;
        add(l.dpt, -0.25L);
    } else {
        if (l.dpt >= -0.01) return;
        add(l.dpt, 0.25L);
        // Weakening the correction always clears the over-limit warning.
        s.orthoKRefraction.overLimitWarning = false;
    }
    // Marks the correction as changed once it is more than 0.1 away from the reference, e.g.
    // sphere -2.00 stepped to -2.25 differs by 0.25.
    if (std::abs(x(l.dpt) - a) > 0.1) s.orthoKRefraction.correctionChanged = true;
    // The design runs on the new correction before r0 moves, so the base-curve step below applies
    // to the recomputed lens.
    lumanoxRecompute();
    // 0.05 mm of base curve per 0.25 dpt of correction.
    add(l.r0, stronger ? kRadiusStep : -kRadiusStep);
    // Both toric base radii follow the new r0, so flat and steep meridians start from the same
    // base curve.
    s.toric.rfl = s.toric.rst = l.r0;
    // Refits r1 to the new r0 and refreshes the display that the spin handlers then return.
    ButtoklranrClick();
}

// The down spin makes the correction stronger, the up spin below makes it weaker.
DisplayState FittingSession::SpinButtonLumanoxKorrektionsWertDownClick() {
    lumanoxCorrectionStep(true);
    return display_;
}

DisplayState FittingSession::SpinButtonLumanoxKorrektionsWertUpClick() {
    lumanoxCorrectionStep(false);
    return display_;
}

// Flattens r1 by one radius step. On Lumanox, r1 (or r1st) must stay more than 0.07 below r0 and
// below r2 (or r2st); e.g. r0 8.00, r2 8.50, r1 7.90 steps to 7.95, after which 7.95 < 7.93 fails.
DisplayState FittingSession::SpinButtr1kcUpClick(bool steep) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const bool lumanox = s.currentPage == FamilyPage::lumanox;
    if (lumanox && steep) {
        if (t.r1st < x(l.r0) - 0.07 && t.r1st < x(t.r2st) - 0.07) add(t.r1st, kRadiusStep);
    } else if (lumanox) {
        if (l.r1 < x(l.r0) - 0.07 && l.r1 < x(l.r2) - 0.07) add(l.r1, kRadiusStep);
    } else if (l.r1 < x(l.r2) - 0.051) {
        add(l.r1, kRadiusStep);
    }
    // The flat toric r1fl follows on every page, whatever happened to r1 above.
    if (t.r1fl < x(t.r2fl) - 0.051) add(t.r1fl, kRadiusStep);
    if (lumanox && !steep && s.geometryType == 1) {
        // The steep reverse zone follows r1; the alignment zone stays as the fitter left it.
        s.opticZoneIndex = -1;
        // r2st is saved around the first design call, which only supplies the messages; the second
        // call then runs with the fitter's r2st restored.
        const double r2st = t.r2st;
        showAll(prompter_, engine::orthoKToricDesign(s.cornea, l, t, true, s.sagProfile, s.opticZoneIndex, false,
                                                     asphericPeriphery(), true, false));
        t.r2st = r2st;
        engine::orthoKToricDesign(s.cornea, l, t, true, s.sagProfile, s.opticZoneIndex, true, asphericPeriphery(), true,
                                  false);
    }
    return refresh();
}

// Steepens r1 mirroring the up handler: Lumanox keeps r1 and r1st above 5.01, keratoconus keeps r1
// more than 0.056 above r0, and r1fl more than 0.056 above rfl.
DisplayState FittingSession::SpinButtr1kcDownClick(bool steep) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const bool lumanox = s.currentPage == FamilyPage::lumanox;
    if (lumanox && steep) {
        if (t.r1st > 5.01) add(t.r1st, -kRadiusStep);
    } else if (lumanox) {
        if (l.r1 > 5.01) add(l.r1, -kRadiusStep);
    } else if (l.r1 > x(l.r0) + 0.056) {
        add(l.r1, -kRadiusStep);
    }
    if (t.r1fl > x(t.rfl) + 0.056) add(t.r1fl, -kRadiusStep);
    if (lumanox && !steep && s.geometryType == 1) {
        s.opticZoneIndex = -1;
        const double r2st = t.r2st;
        showAll(prompter_, engine::orthoKToricDesign(s.cornea, l, t, true, s.sagProfile, s.opticZoneIndex, false,
                                                     asphericPeriphery(), true, false));
        t.r2st = r2st;
        engine::orthoKToricDesign(s.cornea, l, t, true, s.sagProfile, s.opticZoneIndex, true, asphericPeriphery(), true,
                                  false);
    }
    return refresh();
}

// Flattens r2. On Lumanox r2st alone is capped at 9.99, while r2 must stay more than 0.02 below r3
// and drags r2st along on the toric lens; keratoconus keeps a 0.056 gap to r3.
DisplayState FittingSession::SpinButtr2kcUpClick(bool steep) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const bool lumanox = s.currentPage == FamilyPage::lumanox;
    if (lumanox && steep) {
        if (t.r2st < 9.99) add(t.r2st, kRadiusStep);
    } else if (lumanox) {
        if (x(l.r3) - 0.02 > l.r2) {
            add(l.r2, kRadiusStep);
            if (s.geometryType == 1) add(t.r2st, kRadiusStep);
        }
    } else if (x(l.r3) - 0.056 > l.r2) {
        add(l.r2, kRadiusStep);
    }
    if (x(t.r3fl) - 0.056 > t.r2fl) add(t.r2fl, kRadiusStep);
    return refresh();
}

// Steepens r2 while it stays more than 0.08 above r1 on Lumanox (0.053 on keratoconus); on the
// toric Lumanox r2st moves with r2.
DisplayState FittingSession::SpinButtr2kcDownClick(bool steep) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    const bool lumanox = s.currentPage == FamilyPage::lumanox;
    if (lumanox && steep) {
        if (t.r2st > x(t.r1st) + 0.08) add(t.r2st, -kRadiusStep);
    } else if (lumanox) {
        if (l.r2 > x(l.r1) + 0.08) {
            add(l.r2, -kRadiusStep);
            if (s.geometryType == 1) add(t.r2st, -kRadiusStep);
        }
    } else if (l.r2 > x(l.r1) + 0.053) {
        add(l.r2, -kRadiusStep);
    }
    if (t.r2fl > x(t.r1fl) + 0.053) add(t.r2fl, -kRadiusStep);
    return refresh();
}

namespace {
// The first manual d1 change after a fit keeps the d1 the fit was made for.
void rememberD1(FittingState& s, double before) {
    // Only the Lumanox page records, and only while hintFlag2 is clear, which ButtoklrandClick
    // resets; the flag also puts the "Radien an d1 anpassen" button on the page.
    if (s.currentPage != FamilyPage::lumanox || s.hintFlag2) return;
    s.hintFlag2 = true;
    s.d1Initial = before;
}
}  // namespace

DisplayState FittingSession::SpinButtd1kcUpClick() {
    // The toric keratoconus page steps the toric record's zone.
    if (auto& t = state_.toric; state_.currentPage == FamilyPage::keratoconus && state_.geometryType == 1) {
        if (x(t.d2) - 0.19 > t.d1) add(t.d1, kDiameterStep);
        return refresh();
    }
    auto& l = state_.lens;
    // Taken before the step so rememberD1 keeps the d1 the fit was made for, not the stepped one.
    const double before = l.d1;
    if (x(l.d2) - 0.19 > l.d1) {
        add(l.d1, kDiameterStep);
        rememberD1(state_, before);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtd1kcDownClick() {
    if (auto& t = state_.toric; state_.currentPage == FamilyPage::keratoconus && state_.geometryType == 1) {
        if (t.d1 > x(t.d0) + 0.19) add(t.d1, -kDiameterStep);
        return refresh();
    }
    auto& l = state_.lens;
    const double before = l.d1;
    if (l.d1 > x(l.d0) + 0.19) {
        add(l.d1, -kDiameterStep);
        rememberD1(state_, before);
    }
    return refresh();
}

DisplayState FittingSession::SpinButtkld0UpClick() {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    // Lens and toric records are checked against their own d1 and may step independently; on
    // Lumanox r1 is then refitted to the new d0.
    if (x(l.d1) - 0.19 > l.d0) add(l.d0, kDiameterStep);
    if (x(t.d1) - 0.19 > t.d0) add(t.d0, kDiameterStep);
    if (s.currentPage == FamilyPage::lumanox) refitLumanoxToR0();
    return refresh();
}

DisplayState FittingSession::SpinButtkld0DownClick() {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    // The same lower limit holds for both records: 4.01 on Lumanox, 6.09 on the other pages.
    const double limit = s.currentPage == FamilyPage::lumanox ? 4.01 : 6.09;
    if (l.d0 > limit) add(l.d0, -kDiameterStep);
    if (t.d0 > limit) add(t.d0, -kDiameterStep);
    if (s.currentPage == FamilyPage::lumanox) refitLumanoxToR0();
    return refresh();
}

DisplayState FittingSession::SpinButtbbUpClick() {
    // Stepping 0.1 while below 0.78 lets bb reach 0.8 at most, e.g. 0.7 to 0.8.
    if (state_.lens.bb < 0.78) add(state_.lens.bb, 0.1L);
    return refresh();
}

DisplayState FittingSession::SpinButtbbDownClick() {
    if (state_.lens.bb > 0.32) add(state_.lens.bb, -0.1L);
    return refresh();
}

DisplayState FittingSession::SpinButtrbUpClick() {
    // rb moves in 0.25 steps, e.g. 12.25 to 12.50 and then no further.
    if (state_.lens.rb < 12.48) add(state_.lens.rb, 0.25L);
    return refresh();
}

DisplayState FittingSession::SpinButtrbDownClick() {
    if (state_.lens.rb > 11.01) add(state_.lens.rb, -0.25L);
    return refresh();
}

DisplayState FittingSession::SpinButtepsperUpClick() {
    // epsper and the toric eps3 are limited separately and can drift apart; a user choice of
    // Lumanox-T copies epsper back into eps3.
    if (state_.lens.epsper < 0.85) add(state_.lens.epsper, 0.1L);
    if (state_.toric.eps3 < 0.85) add(state_.toric.eps3, 0.1L);
    return refresh();
}

DisplayState FittingSession::SpinButtepsperDownClick() {
    if (state_.lens.epsper > 0.35) add(state_.lens.epsper, -0.1L);
    if (state_.toric.eps3 > 0.35) add(state_.toric.eps3, -0.1L);
    return refresh();
}

DisplayState FittingSession::ButtoklrandClick() {
    auto& s = state_;
    // Refits the radii to the chord using the d1 remembered at the first manual change, then
    // clears hintFlag2 so the next d1 change is remembered again.
    engine::refitRadiiToChord(s.lens, s.toric, s.geometryType == 1, s.d1Initial, s.sagProfile, s.cornea);
    s.hintFlag2 = false;
    return refresh();
}

DisplayState FittingSession::ButtoklranrClick() {
    refitLumanoxToR0();
    return refresh();
}

// The type is stored before the cornea check, so it sticks even without cornea data. Calls with
// user false, as from refreshLumanox, only set toricLens for type 1; the toric design and its
// messages run only for a user choice.
DisplayState FittingSession::selectLumanoxType(int type, bool user) {
    auto& s = state_;
    s.geometryType = type;
    if (noCornea()) return display_;
    if (type == 1) s.toricLens = true;
    if (!user) return display_;
    if (type == 0) {
        s.geometryType = 0;
    } else if (type == 1) {
        const auto& h = s.lens.HHST;
        // Flat and steep cornea sagittas at d1 within 0.02 of each other show the toric lens is
        // not recommended, yet the toric design still runs.
        if (std::abs(x(h.schtd1s) - h.schtd1f) < 0.02)
            show({"EXtx18", "Torische-Linse nicht empfohlen", MessageIcon::information, MessageButtons::ok});
        // The zone index is reset before the design call, which receives the state's own index,
        // unlike lumanoxRecompute.
        s.opticZoneIndex = -1;
        s.geometryType = 1;
        showAll(prompter_, engine::orthoKToricDesign(s.cornea, s.lens, s.toric, false, s.sagProfile, s.opticZoneIndex,
                                                     false, asphericPeriphery(), false, false));
        s.toric.eps3 = s.lens.epsper;
    }
    return refresh();
}

void FittingSession::lumanoxTopArea(DisplayState& d) const {
    const auto& o = state_.orthoKRefraction;
    const std::string sep(1, separator_);
    // Replaces a field of the same name or appends it, so repeated refreshes never duplicate a
    // field; the same holds for labels below.
    const auto setField = [&](TextField f) {
        for (auto& existing : d.textFields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        d.textFields.push_back(std::move(f));
    };
    // The input masks carry the fitter's decimal separator.
    setField({kSphereField, o.sphere, "!#9" + sep + "99"});
    setField({kCylinderField, o.cylinder, "!#9" + sep + "99"});
    setField({kAxisField, o.axis, "!999"});
    setField({kVertexField, o.vertexDistance, "!99"});
    setField({"Editokldpt", o.correction, "", o.correctionShown});
    const auto setLabel = [&](Label l) {
        for (auto& existing : d.labels)
            if (existing.name == l.name) {
                existing = std::move(l);
                return;
            }
        d.labels.push_back(std::move(l));
    };
    using localisation::tid;
    setLabel(catalogueLabel("LabellumanoxKorrrektionswert", tid("_Label_Korrektionswert"), o.correctionShown));
    setLabel(catalogueLabel("LabelKorrektionswertGeaendert", orthok::changedNote, o.correctionChanged));
    setLabel(catalogueLabel("LabelWerteNichtGemessen", orthok::notMeasuredNote, o.notMeasured));
    setLabel(catalogueLabel("LabelKorrektionswertBegrenzt", orthok::limitedNote, o.limitedNote));
    setLabel(catalogueLabel("LabelKorrekturVorsicht", orthok::overLimitWarning, o.overLimitWarning));
    // Erasing first keeps at most one LumanoxPanel entry, present only while the correction value
    // is hidden.
    std::erase(d.panels, std::string("LumanoxPanel"));
    if (!o.correctionShown) d.panels.push_back("LumanoxPanel");
}

void FittingSession::refreshLumanox(DisplayState& d) {
    auto& s = state_;
    auto& l = s.lens;
    auto& t = s.toric;
    // Runs the type routine without user effects, then sets toricLens from the type, which also
    // clears it for the plain Lumanox.
    selectLumanoxType(s.geometryType, false);
    s.toricLens = s.geometryType == 1;
    // The zone groups are hidden: the design always runs aspheric.
    s.subType = 0;
    s.subType2 = 0;
    const bool toric = s.geometryType == 1;
    d.groups.push_back(choice("LumanoxRadioGroup", kLumanoxTypes, s.geometryType));
    d.groups.push_back(choice("RadGrOklzentral", kZoneShapes, 0, false));
    d.groups.push_back(choice("RadGrOklper", kZoneShapes, 0, false));
    d.groups.push_back(choice("ComboBox1", kOpticZoneItems, s.opticZoneIndex, toric));

    // Both d2 values are set to the total diameter before the design runs, so the recompute uses
    // dg as the outer zone border.
    l.d2 = l.dg;
    t.d2 = l.dg;
    lumanoxRecompute();

    if (s.hintFlag1) d.hintButtons.push_back("Radien an AS anpassen");
    if (s.hintFlag2) d.hintButtons.push_back("Radien an d1 anpassen");
    const bool r1Steep = engine::r1TooSteep(l.r0, l.r1, l.d1);
    // The toric check judges r1st at d1 narrowed by the oval zone.
    const bool r1stSteep = toric && engine::r1TooSteep(l.r0, t.r1st, st(x(l.d1) - t.ovalzone));
    if (r1Steep) d.warnings.push_back("r1 zu steil");
    if (r1stSteep) d.warnings.push_back("r1st zu steil");
    if (r1Steep)
        d.labels.push_back(catalogueLabel("LabelR1Hinweis", localisation::tid("EXtx43")));
    else if (r1stSteep)
        d.labels.push_back(catalogueLabel("LabelR1Hinweis", localisation::tid("EXtx44")));

    // Radii are shown five wide with two decimals in the fitter's separator.
    const auto two = [&](double v) { return engine::formatFixed(v, 5, 2, separator_); };
    // Rows marked false (r3, d2, r3st) are hidden; the steep-meridian rows show only for the toric
    // lens.
    d.rows = {{"r0", two(l.r0)},
              {"dg", diameter(l.dg)},
              {"r1", two(engine::roundTo005(l.r1))},
              {"r2", two(l.r2)},
              {"r3", two(l.r3), false},
              {"d0", diameter(l.d0)},
              {"d1", diameter(l.d1)},
              {"d2", diameter(l.d2), false},
              {"r1st", two(engine::roundTo005(t.r1st)), toric},
              {"r2st", two(t.r2st), toric},
              {"r3st", two(t.r3st), false},
              {"bb", engine::formatFixed(l.bb, 4, 2, separator_)},
              {"rb", two(l.rb)},
              {"epsper", std::to_string(engine::pTruncTo<long>(x(l.epsper) * 10.0L + 0.1L))}};
    // "Scheiteltiefen in [mm] :": lens and cornea at the zone borders, the
    // steep meridian's beside them for the toric lens.
    const auto sag = [&](double v) { return engine::formatFixed(v, 5, 3, separator_); };
    const auto steepSag = [&](double v) { return toric ? sag(v) : std::string(); };
    const auto& h = l.HHST;
    const auto& st = t.afterAxis;
    // Five columns: label, lens sagitta, flat cornea, then toric steep lens and cornea, left blank
    // for the plain lens; the dg row has no cornea values.
    d.tables.push_back({"LumanoxSagittas",
                        5,
                        {"Bei d0 :", sag(l.schtd0), sag(h.schtd0f), steepSag(st[2]), steepSag(h.schtd0s),
                         "Bei d1 :", sag(l.scht), sag(h.schtd1f), steepSag(st[0]), steepSag(h.schtd1s),
                         "Bei dg - bev :", sag(l.scht2), sag(h.schtd2f), steepSag(st[1]), steepSag(h.schtd2s),
                         "Bei dg:", sag(l.scht3), "", steepSag(st[3]), ""},
                        true});
    // Rewritten from dpt on each refresh so the top area always shows the lens's current
    // correction.
    s.orthoKRefraction.correction = engine::formatFixed(l.dpt, 4, 2, separator_);
    lumanoxTopArea(d);
    // Focus goes to the sphere field only when the correction is exactly zero.
    if (l.dpt == 0) d.focus = kSphereField;
}

}  // namespace orva::fitting
