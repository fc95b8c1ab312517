// The ORBEX page: spherical, MAC and toric geometry.
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;
namespace hint = fitting::hint;

// dg and rfl are built once and reused as rows on several sub-pages, so a change to either one
// reaches every page that lists it.
FamilyPagePlan orbexPagePlan() {
    const RowPlan dg{"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick};
    const RowPlan rfl{"rfl", "r flach :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick};
    FamilyPagePlan plan{"ORBEXPage", "ORBEX", fitting::FamilyPage::orbex, {}};
    plan.subPages.push_back(
        {"ORBEXSphPage",
         {{"r0", "r0 :", "Spinbuttonr0", &S::Spinbuttonr0UpClick, &S::Spinbuttonr0DownClick},
          {"asw", "AS-Wert :", "SpinButtoneps", &S::SpinButtonepsUpClick, &S::SpinButtonepsDownClick},
          dg},
         {},
         {},
         {{"bitbutepsan", hint::r0ToAs, &S::bitbutepsanClick},
          {"BitBtnr0anp", hint::asToR0, &S::BitBtnr0anpClick},
          {"Bitbutas6", hint::as6, &S::Bitbutas6Click}}});
    // The MAC page has only the flat radius and dg rows, with no hint buttons or difference
    // labels.
    plan.subPages.push_back({"ORBEXMacPage", {rfl, dg}, {}, {}, {}});
    plan.subPages.push_back(
        {"ORBEXToricPage",
         {rfl,
          {"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick},
          dg,
          {"asw1", "AS-Wert :", "SpinButtefl", [](S& s) { return s.SpinButteflUpClick(); },
           [](S& s) { return s.SpinButteflDownClick(); }}},
         {},
         {{"LabelMaxDiffORBEX", label::maxDifference}, {"LabelMinDiffORBEX", label::minDifference}},
         {{"BitBtnrtoanp", hint::radiiToAs, &S::BitBtnrtoanpClick}}});
    return plan;
}

}  // namespace orva::ui
