/*
 * Builds the order layer's input from the fitting state. The lens data list comes from the soft
 * page's own values or from the fitting layer's description of the current lens. The patient
 * fields and the central corneal radii are added, and the order layer assembles the parameter
 * list.
 */
#include "ordering/lens_order_list.h"

#include "fitting/lens_selections.h"
#include "orders/order_assembly.h"

namespace orva::ordering {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

engine::LensDataList orderLensData(const fitting::FittingState& s) {
    // Every page except soft uses the fitting layer's lens description unchanged.
    if (s.currentPage != fitting::FamilyPage::soft) return fitting::describeCurrentLens(s);
    // The soft page's variant selector is not in the fitting state: the
    // spherical variant of the chosen type.
    orders::SoftLensChoice soft;
    soft.type = s.softPage.softType;
    soft.baseCurve = text(s.softPage.r0);
    soft.diameter = text(s.softPage.dg);
    soft.opticZone = text(s.softPage.d0);
    // The profile index is passed on as a number, while the other soft-page values go over as
    // text.
    soft.edgeProfile = s.softPage.profileIndex;
    soft.asphericity = text(s.softPage.flattening);
    return orders::softLensData(soft);
}

QStringList orderParameterList(const fitting::FittingState& s, const std::filesystem::path& programDir) {
    orders::AssemblyInput in;
    in.programDir = QString::fromStdString(programDir.string());
    in.commission = text(s.commission);
    in.birthDate = text(s.birthDate);
    in.fittingDate = text(s.fittingDate);
    in.fittingTime = text(s.fittingTime);
    in.eyeSide = text(s.eyeSide);
    // The cornea values are read from their named slots in the fitting state.
    in.centralRadiusA = s.cornea[engine::rad::centralA];
    in.centralRadiusB = s.cornea[engine::rad::centralB];
    in.axis = s.cornea[engine::rad::flatAxis];
    in.zf = s.zf;
    in.currentPage = s.currentPage;
    in.lensData = orderLensData(s);
    in.toricDg = s.toric.dg;
    in.toricD1 = s.toric.d1;
    in.liftOffBand = s.subType == 0;  // PEMTRO geometry "AS"
    in.correctionValue = text(s.orthoKRefraction.correction);
    return orders::assembleOrderList(in);
}

}  // namespace orva::ordering
