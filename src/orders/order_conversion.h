#pragma once
// Turning a prepared order parameter list into the order record: hidden
// entries dropped, TYP/UTYP turned into product and geometry code, every
// other value formatted by its DATAFIELDS- entry and mapped to its order
// column by TEMPLATEID; CLTYPE, CLGEOM and FITTER follow the list.

#include <QStringList>

#include "orders/master_data.h"
#include "orders/status.h"
#include "orders/torder.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

struct ConversionInput {
    QStringList list;           // name=value lines, prepared and filtered
    bool duplicate = false;     // a stored order again: values go unformatted
    QString typeNameSuffix;     // " OBLONG" or empty
    QString fitter;             // chosen in the order dialog
    QString duplicateFitter;    // chosen in the duplicate dialog, wins when set
    QString deliveryType = QStringLiteral("BASIS");
    QString language = QStringLiteral("DEU");  // of the DATAFIELDS- section
    char decimalSeparator = ',';
    MasterData client;
};

struct ConversionResult {
    TOrder order;
    QString productCode;
    QString geometryCode;
    QString deliveryType;  // the input's, or what a UTYP entry named
    Status status;         // fails when the list has more entries than the order has slots
};

// The names the order never carries (compared exactly, case-sensitively).
const QStringList& hiddenOrderParameters();

ConversionResult convertToOrder(const ConversionInput& in, const platform::IniFile& ini);

}  // namespace orva::orders
