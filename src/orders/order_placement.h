#pragma once
// Putting a lens on the order list: the order dialog's preparation, the
// conversion into the order record and the new row of OrderItems; and the
// same for a duplicate of a stored order.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "orders/order_conversion.h"
#include "orders/order_database.h"
#include "orders/order_preparation.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

class TOrvaDM1;

struct OrderContext {
    QString user;                              // login name
    QDateTime now;
    QString language = QStringLiteral("DEU");  // print language (CCTransformer)
    char decimalSeparator = ',';
};

struct PlaceOrderInput {
    QStringList list;  // the order parameter list from the refraction dialog
    OrderDialogChoices choices;
    QString commission;
    QString fitter;
    QString typeNameSuffix;  // " OBLONG" or empty
    QString deliveryType = QStringLiteral("BASIS");
};

struct PlacedOrder {
    Status status;       // the order row was written, or why not
    Status storeStatus;  // a record store failure: reported, the order is still made
    qint64 id = -1;
    ConversionResult conversion;
};

PlacedOrder placeOrder(OrderDatabase& db, const platform::IniFile& ini, TOrvaDM1* store, const PlaceOrderInput& in,
                       const OrderContext& ctx);

// The duplicate dialog filled from a stored row: the commission, and the
// rows display name=value for every column with a display name (section
// DAT) and a value; "-Start" and "-Test" are taken out of the product code.
struct DuplicateDraft {
    QString commission;
    QStringList entries;
};
DuplicateDraft duplicateDraft(const TableRow& row, const platform::IniFile& ini);

// A new open order from the (possibly edited) duplicate entries, values unformatted.
PlacedOrder placeDuplicate(OrderDatabase& db, const platform::IniFile& ini, const DuplicateDraft& draft, const QString& fitter,
                           const QString& deliveryType, const OrderContext& ctx);

}  // namespace orva::orders
