// The KOVA page: spherical, MAC and toric geometry; the variant group sits in
// the top area.
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;

FamilyPageSpec kovaPageSpec() {
    const RowSpec dg{"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick};
    const RowSpec rfl{"rfl", "r flach :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick};
    FamilyPageSpec spec{"KOVAPage", "KOVA", fitting::FamilyPage::kova, {}};
    spec.subPages.push_back(
        {"KOVASphPage",
         {dg, {"r0", "r0 :", "SpinButtonr0p1", &S::SpinButtonr0p1UpClick, &S::SpinButtonr0p1DownClick}},
         {},
         {},
         {}});
    spec.subPages.push_back({"KOVAMacPage", {rfl, dg}, {}, {}, {}});
    spec.subPages.push_back(
        {"KOVAToricPage",
         {rfl, {"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick}, dg},
         {},
         {{"LabelMaxDiffKOVA", label::maxDifference}, {"LabelMinDiffKOVA", label::minDifference}},
         {}});
    return spec;
}

}  // namespace orva::ui
