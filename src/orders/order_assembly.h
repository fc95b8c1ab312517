#pragma once
// Assembling the order parameter list of the lens on the current family page,
// before the refraction dialogs add the powers. The order layer takes what it
// needs from the fitting state as plain values.

#include <QString>
#include <QStringList>

#include "engine/lens_data_list.h"

namespace orva::orders {

struct SoftLensChoice {
    int type = 0;          // 0 T-WAVE, 1 nLumira, 2 TARLO, 3 Ferit, 4 Solvane 54
    int variant = 0;       // 0 spherical, 1 PT, 2 DT, 3 Salo, 4 Salo DT
    QString baseCurve;     // texts of the soft page's fields
    QString diameter;
    QString opticZone;
    int edgeProfile = 0;   // 0 "A- steiler", 1 "B- gerade", 2 "C- flacher"
    QString asphericity;
};

// The soft type table; "--" where a type has no such variant.
QString softTypeName(int type, int variant);
// " A", " B", " C" (with the leading blank) for the edge profile items.
QString softProfileCode(int item);
// The lens data list of a soft lens: reset, then typ, r0, dg and the
// type's own values.
engine::LensDataList softLensData(const SoftLensChoice& soft);

struct AssemblyInput {
    QString programDir;  // where kunde.txt lies
    QString commission, birthDate, fittingDate, fittingTime, eyeSide;
    double centralRadiusA = 0, centralRadiusB = 0, axis = 0;  // TRadSatz[0], [1], [8]
    int zf = 0;
    int currentPage = 0;
    engine::LensDataList lensData;  // describeLens, or softLensData on the soft page
    double toricDg = 0, toricD1 = 0;  // four-zone lens: LOB = (dg - d1) / 2
    // Only the "AS" geometry has a lift-off band; in "ZR 4" d1 is a zone
    // diameter, and (dg - d1) / 2 no width the fitter set or saw.
    bool liftOffBand = true;
    QString correctionValue;          // lumaNox: the text of the correction-value field
};

QStringList assembleOrderList(const AssemblyInput& in);

}  // namespace orva::orders
