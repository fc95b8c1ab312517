// The KOVA page: spherical, MAC and toric geometry; the variant group sits in
// the top area.
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;

// The dg and rfl rows are built once and copied into more than one sub-page.
FamilyPagePlan kovaPagePlan() {
    const RowPlan dg{"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick};
    const RowPlan rfl{"rfl", "r flach :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick};
    FamilyPagePlan plan{"KOVAPage", "KOVA", fitting::FamilyPage::kova, {}};
    // The spherical sub-page has dg before r0 and no groups, labels or buttons.
    plan.subPages.push_back(
        {"KOVASphPage",
         {dg, {"r0", "r0 :", "SpinButtonr0p1", &S::SpinButtonr0p1UpClick, &S::SpinButtonr0p1DownClick}},
         {},
         {},
         {}});
    // The MAC sub-page orders its rows r flach, then dg.
    plan.subPages.push_back({"KOVAMacPage", {rfl, dg}, {}, {}, {}});
    // Only the toric sub-page adds the maximum and minimum difference labels.
    plan.subPages.push_back(
        {"KOVAToricPage",
         {rfl, {"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick}, dg},
         {},
         {{"LabelMaxDiffKOVA", label::maxDifference}, {"LabelMinDiffKOVA", label::minDifference}},
         {}});
    return plan;
}

}  // namespace orva::ui
