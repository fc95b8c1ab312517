// The ZR page: spherical with its type group and zone rows, ZR3-MAC, and toric
// with the toric type group and the optic zone.
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;
namespace hint = fitting::hint;

namespace {

// Both the spherical and the toric type group use this list. "ZR 1 " keeps its trailing blank as
// written.
const QStringList kZrTypes = {"ZR 1 ",       "ZR 2 Basis",  "ZR 2 Indiv.",        "ZR 3 Basis",
                              "ZR 3 Indiv.", "ZR 4 Basis",  "ZR 4 Indiv.",        "ZR 4 Reverse Basis",
                              "ZR 4 Reverse Indiv."};

// For zone 1 this gives value "d1", label "d1 :", and the spin button "SpinButtzrtoid1", or
// "SpinButtzrtoid1to" on the toric page. Both variants call the same session handlers with the
// zone and the toric flag.
RowPlan zoneDiameter(int zone, bool toric) {
    const std::string value = "d" + std::to_string(zone);
    return {value,
            QString::fromStdString(value + " :"),
            toric ? "SpinButtzrtoid" + QString::number(zone) + "to" : "SpinButtzrtoid" + QString::number(zone),
            [zone, toric](S& s) { return s.SpinButtzrtoid0UpClick(zone, toric); },
            [zone, toric](S& s) { return s.SpinButtzrtoid0DownClick(zone, toric); }};
}

// toricPeripheral(2) gives value "r2fl", label "r2 flach :" and spin button "SpinButtzrtoir2".
// Every zone goes through the handler named for zone 1, with the zone passed in.
RowPlan toricPeripheral(int zone) {
    const std::string value = "r" + std::to_string(zone) + "fl";
    return {value,
            QString::fromStdString("r" + std::to_string(zone) + " flach :"),
            "SpinButtzrtoir" + QString::number(zone),
            [zone](S& s) { return s.SpinButtzrtoir1UpClick(zone); },
            [zone](S& s) { return s.SpinButtzrtoir1DownClick(zone); }};
}

}  // namespace

FamilyPagePlan zrPagePlan() {
    // This row is copied into all three subpages, so the flag set below applies to each of them.
    RowPlan dg{"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick};
    dg.hiddenMeansFixed = true;  // "ZR 4 Reverse Basis" shows its diameter without steps
    // Only the toric subpage uses the steep radius.
    const RowPlan rst{"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick};

    FamilyPagePlan plan{"ZRPage", "ZR", fitting::FamilyPage::zr, {}};
    plan.subPages.push_back(
        {"ZRSphPage",
         {{"r0", "r0 :", "SpinButtonr0p1", &S::SpinButtonr0p1UpClick, &S::SpinButtonr0p1DownClick},
          dg,
          {"r1", "r1 :", "SpinButtr1", &S::SpinButtr1UpClick, &S::SpinButtr1DownClick},
          {"r2", "r2 :", "SpinButtonr2", &S::SpinButtonr2UpClick, &S::SpinButtonr2DownClick},
          {"r3", "r3 :", "SpinButtonr3", &S::SpinButtonr3UpClick, &S::SpinButtonr3DownClick},
          zoneDiameter(0, false), zoneDiameter(1, false), zoneDiameter(2, false)},
         {{"RadiogroupZR", "TYP:", kZrTypes, &S::RadiogroupZRClick}},
         {{"LabelNotReverse", label::notReverse}},
         {{"BitBtnrandg", hint::rToDg, [](S& s) { return s.BitBtnrandgtoClick(false); }}}});
    // The MAC subpage has just the flat radius and the diameter: no groups, labels or buttons.
    plan.subPages.push_back(
        {"ZRMacPage",
         {{"rfl", "r flach :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick}, dg},
         {},
         {},
         {}});
    // The toric subpage shares the value key "rfl" with the MAC subpage but has its own spin
    // button and handlers. Its r-to-dg button passes true where the spherical one passes false.
    plan.subPages.push_back(
        {"ZRToricPage",
         {{"rfl", "r flach :", "SpinButtrflzr", &S::SpinButtrflzrUpClick, &S::SpinButtrflzrDownClick},
          rst, dg, toricPeripheral(1), toricPeripheral(2), toricPeripheral(3),
          zoneDiameter(0, true), zoneDiameter(1, true), zoneDiameter(2, true)},
         {{"RadioGroupZRto", "TYP:", kZrTypes, &S::RadioGroupZRtoClick},
          {"RadioGroupOZ", "Optikzone : ", {"rund", "oval 0,5", "oval 1,0", "oval 1,5"}, &S::RadioGroupOZClick}},
         {{"LabelMaxDiffZR", label::zrMaxDifference},
          {"LabelMinDiffZR", label::zrMinDifference},
          {"LabelNotReverseto", label::notReverse}},
         {{"BitBtnrandgto", hint::rToDg, [](S& s) { return s.BitBtnrandgtoClick(true); }}}});
    return plan;
}

}  // namespace orva::ui
