// The PEMTRO page: spherical and toric, each with the AS values and lift-off
// of geometry "AS" or the ring radii and sagitta table of geometry "ZR 4".
#include "ui/family_page.h"

namespace orva::ui {

using S = FittingSession;
namespace label = fitting::label;
namespace hint = fitting::hint;

namespace {

// Index j − 1 names semi-meridian j, for both the angle labels and the sagitta table rows.
const QStringList kSemiMeridians = {"nasal", "superior", "temporal", "inferior"};

// The four angle labels, once per panel.
std::vector<LabelPlan> angleLabels(const QString& panel) {
    // For panel "AS", j = 2 gives state name "LabelAngle2", component "LabelASWinkel2" and caption
    // "superior :". The state names match across panels; only the component names differ.
    std::vector<LabelPlan> labels;
    for (int j = 1; j <= 4; ++j)
        labels.push_back({"LabelAngle" + std::to_string(j), QStringLiteral("Label%1Winkel%2").arg(panel).arg(j),
                          kSemiMeridians[j - 1] + QStringLiteral(" :")});
    return labels;
}

PanelPlan asValues() {
    PanelPlan p{"PanelAS", "AS-Werte"};
    for (int j = 1; j <= 4; ++j)
        p.rows.push_back({"asw" + std::to_string(j), QStringLiteral("AS %1 :").arg(j),
                          QStringLiteral("SpinButtefl%1").arg(j), [j](S& s) { return s.SpinButteflUpClick(j); },
                          [j](S& s) { return s.SpinButteflDownClick(j); }});
    p.labels = angleLabels("AS");
    return p;
}

PanelPlan liftOff() {
    PanelPlan p{"PanelLiftOff", "Abhebung"};
    for (int j = 1; j <= 4; ++j)
        p.rows.push_back({"lor" + std::to_string(j), QStringLiteral("r Abhebung %1 :").arg(j),
                          QStringLiteral("SpinButtlor%1").arg(j), [j](S& s) { return s.SpinButtlorUpClick(j); },
                          [j](S& s) { return s.SpinButtlorDownClick(j); }});
    // A member function pointer can be called on an S&, so it converts straight to a Handler.
    p.rows.push_back({"band", "Bandbreite :", "SpinButtband", &S::SpinButtbandUpClick, &S::SpinButtbandDownClick});
    for (int j = 1; j <= 4; ++j)
        p.labels.push_back({"lo" + std::to_string(j), QStringLiteral("LabelAbhebung%1").arg(j),
                            QStringLiteral("Abhebung %1 :").arg(j)});
    // The angle labels follow the four lift-off labels and get "LO" component names.
    const auto angles = angleLabels("LO");
    p.labels.insert(p.labels.end(), angles.begin(), angles.end());
    return p;
}

// "ZR 4" zone diameters; hidden with geometry "AS".
RowPlan zoneDiameter(int zone) {
    // Zone 1 gives value "d1", caption "d1 :" and spin "SpinButtzr4d1".
    return {"d" + std::to_string(zone), QStringLiteral("d%1 :").arg(zone), QStringLiteral("SpinButtzr4d%1").arg(zone),
            [zone](S& s) { return s.SpinButtzr4dUpClick(zone); },
            [zone](S& s) { return s.SpinButtzr4dDownClick(zone); }};
}

PanelPlan rings() {
    // Ring after ring, one column per semi-meridian.
    PanelPlan p{"PanelRings", "ZR 4"};
    // Rows are pushed ring-major, twelve in all, so four to a line puts each ring on its own line;
    // k = 2, j = 3 gives "zr4r23".
    p.rowColumns = 4;
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 4; ++j)
            p.rows.push_back({"zr4r" + std::to_string(k) + std::to_string(j),
                              QStringLiteral("r%1 %2 :").arg(k).arg(j),
                              QStringLiteral("SpinButtzr4r%1%2").arg(k).arg(j),
                              [k, j](S& s) { return s.SpinButtzr4rUpClick(k, j); },
                              [k, j](S& s) { return s.SpinButtzr4rDownClick(k, j); }});
    p.labels = angleLabels("ZR");
    // Four semi-meridian rows by four columns give cells SagittaTable_0_0 to SagittaTable_3_3.
    p.tables = {{"SagittaTable", "SagittaTable", {"Optikzone", "Ring 1", "Ring 2", "Ring 3"}, kSemiMeridians}};
    p.hints = {{"BitBtnr123anp", hint::ringsToR0, &S::BitBtnr123anpClick}};
    return p;
}

SubPagePlan subPage(const QString& name, bool toric) {
    // The toric flag changes only the first row's caption; both sub-pages step the same session
    // values.
    SubPagePlan sub{
        name,
        {{"rfl", toric ? "r flach :" : "r0 :", "SpinButtrfl", &S::SpinButtrflUpClick, &S::SpinButtrflDownClick},
         {"rst", "r steil :", "SpinButtrst", &S::SpinButtrstUpClick, &S::SpinButtrstDownClick},
         {"dg", "dg :", "SpinButtondgp1", &S::SpinButtondgp1UpClick, &S::SpinButtondgp1DownClick},
         {"d0", "d0 :", "SpinButtd0kc", &S::SpinButtd0kcUpClick, &S::SpinButtonokld0TorischDownClicl},
         zoneDiameter(1),
         zoneDiameter(2)},
        {{"PemtroGeometryGroup", "GEOMETRIE:", {"AS", "ZR 4"},
          [](S& s, int item) { return s.typeGroupClick("PemtroGeometryGroup", item); }, true}},
        {{"LabelMinDiffPemtro", label::pemtroMinDifference},
         {"LabelMinDiffPemtroZR4", label::pemtroMinDifferenceZr4},
         {"LabelMaxDiffPemtro", label::pemtroMaxDifference}},
        {}};
    // The axis label's component name is "EditAchse".
    sub.labels = {{"axis", "EditAchse", "Achse :"}, {"LabelFlatMeridian", "LabelFlacherMeridian", "Flacher Meridian in Achse"}};
    sub.checkBoxes = {{"CheckBoxNegAS", "negative AS-Werte zulassen", &S::CheckBoxNegASClick},
                      {"CheckBoxKC", "KC-Anpassung", &S::CheckBoxKCClick},
                      {"CheckBoxReverse", "Reverse zulassen", &S::CheckBoxReverseClick}};
    // Each sub-page gets all three panels; the display state shows only the ones it lists.
    sub.panels = {asValues(), liftOff(), rings()};
    // Only the toric page sets a suffix; the spherical page keeps the one of its place.
    if (toric) sub.nameSuffix = "To";
    return sub;
}

}  // namespace

FamilyPagePlan pemtroPagePlan() {
    // The spherical sub-page comes first, the toric one second.
    FamilyPagePlan plan{"PEMTROPage", "PEMTRO", fitting::FamilyPage::pemtro, {}};
    plan.subPages.push_back(subPage("PEMTROSphPage", false));
    plan.subPages.push_back(subPage("PEMTROToricPage", true));
    return plan;
}

}  // namespace orva::ui
