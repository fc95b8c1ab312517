// The keratoconus page: spherical and toric, each with its type group, the
// individual zones of "ZR KC I" and "ZR KC Pro", and the Pro type.
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;
namespace hint = fitting::hint;

namespace {

// The spherical type group offers all eight of these captions; the toric group takes only the
// first six through mid(0, 6), from "KC 20" to "ZR KC Pro".
const QStringList kKcTypes = {"KC 20",   "KC 30",     "ZR KC N",    "ZR KC F",
                              "ZR KC I", "ZR KC Pro", "KC Asph PE", "ZRKC PE II "};

// The individual zones; the handlers pick the record of the sub-page in front.
PanelPlan individualZones(bool toric) {
    // The value name gets "fl" appended on the toric page, so zone 2 is "r2" there and "r2fl"
    // here. The caption and the spin button name do not depend on toric.
    const auto r = [toric](int zone, Handler up, Handler down) {
        const std::string value = "r" + std::to_string(zone) + (toric ? "fl" : "");
        return RowPlan{value, QStringLiteral("r%1 :").arg(zone), QStringLiteral("SpinButtr%1kc").arg(zone), up, down};
    };
    // The d rows are the same on both sub-pages: zone 1 gives the value "d1", the caption "d1 :"
    // and the button "SpinButtd1kc".
    const auto d = [](int zone, Handler up, Handler down) {
        return RowPlan{"d" + std::to_string(zone), QStringLiteral("d%1 :").arg(zone),
                       QStringLiteral("SpinButtd%1kc").arg(zone), up, down};
    };
    // Six rows, r1 to r3 and then d0 to d2. Lambdas and member function pointers are both accepted
    // as handlers.
    return {"PanelKCIndividual",
            "Individuelle Zonen",
            {r(1, [](S& s) { return s.SpinButtr1kcUpClick(); }, [](S& s) { return s.SpinButtr1kcDownClick(); }),
             r(2, [](S& s) { return s.SpinButtr2kcUpClick(); }, [](S& s) { return s.SpinButtr2kcDownClick(); }),
             r(3, &S::SpinButtr3kcUpClick, &S::SpinButtr3kcDownClick),
             d(0, &S::SpinButtd0kcUpClick, &S::SpinButtonokld0TorischDownClicl),
             d(1, &S::SpinButtd1kcUpClick, &S::SpinButtd1kcDownClick),
             d(2, &S::SpinButtd2kcUpClick, &S::SpinButtd2kcDownClick)},
            {},
            {},
            {},
            {"Bevel 11,25   0,3mm breit"}};
}

// The caller passes the group name, so the spherical and toric sub-pages get separate group names
// while sharing the two choices and the click handler.
GroupPlan proType(const char* name) {
    return {name, "Pro-Typ : ", {"Pro 1", "Pro 2"}, &S::RadGrProTypClick};
}

}  // namespace

FamilyPagePlan keratoconusPagePlan() {
    FamilyPagePlan plan{"KeratokonusPage", "KC", fitting::FamilyPage::keratoconus, {}};
    // Both sub-pages reuse this angle label and the derivation label below.
    const LabelPlan angle{"fi1", "Editfi1", "Winkel :"};
    const LabelPlan derivation{"LabelDerivation", "LabelAusgehend"};

    // Three rows, the type group with all eight types, the Pro-type group and one button,
    // BitBtnr0kc.
    SubPagePlan spherical{
        "KCSphPage",
        {{"r0", "r0 :", "SpinButtr0kc", &S::SpinButtr0kcUpClick, &S::SpinButtr0kcDownClick},
         {"asw", "AS-Wert :", "SpinButtepskc", &S::SpinButtepskcUpClick, &S::SpinButtepskcDownClick},
         {"dg", "dg :", "SpinButtdgkc", &S::SpinButtdgkcUpClick, &S::SpinButtdgkcDownClick}},
        {{"RadGrZRKC", "TYP:", kKcTypes, &S::RadGrZRKCClick}, proType("RadGrProTyp")},
        {{"LabelKC30", label::kc30MaxDiameter}},
        {{"BitBtnr0kc", hint::r0ToAs, &S::BitBtnr0kcClick}}};
    // Set after construction; the derivation and angle labels follow the range and bevel labels.
    spherical.labels = {{"LabelASRange", "LabelASBereich"}, {"LabelBevelPE", "LabelBevelPE"}, derivation, angle};
    spherical.panels = {individualZones(false)};
    plan.subPages.push_back(spherical);

    // The dg row uses the same spin button and handlers as the KOVA page's dg row.
    SubPagePlan toric{
        "KCToricPage",
        {{"rfl", "r flach :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick},
         {"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick},
         {"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick},
         {"asw1", "AS-Wert :", "SpinButtepskctori", &S::SpinButtepskctoriUpClick, &S::SpinButtepskctoriDownClick}},
        {{"RadGrTokc", "TYP:", kKcTypes.mid(0, 6), &S::RadGrTokcClick},
         {"RadioGroupOZkc", "Optikzone:", {"rund", "oval 0,5", "oval 1,0", "oval 1,5"}, &S::RadioGroupOZClick},
         proType("RadGrProTypTo")},
        {{"LabelKC30to", label::kc30MaxDiameterToric},
         {"LabelMaxDiffKC", label::kcMaxDifference},
         {"LabelMinDiffKC", label::kcMinDifference}},
        {}};
    toric.labels = {derivation, angle};
    toric.panels = {individualZones(true)};
    // Set only on the toric sub-page.
    toric.nameSuffix = "To";
    plan.subPages.push_back(toric);
    return plan;
}

}  // namespace orva::ui
