#pragma once
// The maker's product code (CLTYPE), geometry code (CLGEOM) and delivery
// type from the TYP and UTYP entries of an order parameter list.

#include <QString>

namespace orva::orders {

struct TypeCodes {
    QString productCode;   // from the last TYP entry
    QString geometryCode;  // as left by the last TYP or UTYP entry
    QString deliveryType;  // "BASIS" / "INDIV" when a UTYP names it, else unchanged
};

// Geometry code of a type text (rule G).
QString geometryFromType(const QString& v);
// A TYP entry. `typeNameSuffix` is " OBLONG" for an ORBEX lens with a
// negative AS value, else empty.
void applyTypEntry(const QString& v, const QString& typeNameSuffix, TypeCodes& codes);
// A UTYP entry.
void applyUtypEntry(const QString& v, TypeCodes& codes);

}  // namespace orva::orders
