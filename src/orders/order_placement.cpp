/*
 * Turns order input into a new OrderItems row. placeOrder prepares the parameter list and hands it
 * to the shared write step, which loads the client's master data, converts the list into an order
 * and creates the row. placeDuplicate feeds the same step a list that duplicateDraft rebuilt from
 * a stored row. Each stage stops at the first failure and reports it in PlacedOrder.status; id is
 * set only when the row was created.
 */
#include "orders/order_placement.h"

#include <QRegularExpression>

#include "orders/master_data.h"
#include "orders/order_parameters.h"
#include "orders/order_writer.h"
#include "platform/ini_file.h"

namespace orva::orders {

namespace {

PlacedOrder write(OrderDatabase& db, const platform::IniFile& ini, ConversionInput conv, const QString& commission,
                  const OrderContext& ctx) {
    PlacedOrder out;
    MasterData client;
    // A negative result ends the placement; the loader has written its status into out.status.
    if (loadMasterData(db, client, &out.status) < 0) return out;
    conv.client = client;
    conv.language = ctx.language;
    conv.decimalSeparator = ctx.decimalSeparator;
    out.conversion = convertToOrder(conv, ini);
    if (!out.conversion.status) {
        out.status = out.conversion.status;
        return out;
    }
    const OrderCreation creation{ctx.user, ctx.now, client.clientid, commission, out.conversion.deliveryType};
    const auto id = createOrderRow(db, out.conversion.order, creation, &out.status);
    if (id) out.id = *id;
    return out;
}

}  // namespace

PlacedOrder placeOrder(OrderDatabase& db, const platform::IniFile& ini, TOrvaDM1* store, const PlaceOrderInput& in,
                       const OrderContext& ctx) {
    // storeStatus is passed on whether preparation succeeds or not.
    const PreparedOrder prepared = prepareOrder(in.list, in.choices, ini, store);
    if (!prepared.status) {
        PlacedOrder out;
        out.status = prepared.status;
        out.storeStatus = prepared.storeStatus;
        return out;
    }
    ConversionInput conv;
    conv.list = prepared.list;
    conv.typeNameSuffix = in.typeNameSuffix;
    conv.fitter = in.fitter;
    conv.deliveryType = in.deliveryType;
    PlacedOrder out = write(db, ini, conv, in.commission, ctx);
    out.storeStatus = prepared.storeStatus;
    return out;
}

DuplicateDraft duplicateDraft(const TableRow& row, const platform::IniFile& ini) {
    DuplicateDraft d;
    for (int i = 0; i < row.columns.size(); ++i) {
        const QString column = row.columns[i].trimmed().toUpper();
        QString value = row.values[i].isNull() ? QString() : row.values[i].toString().trimmed();
        // Boolean columns are never carried into the copy.
        if (OrderDatabase::isBooleanColumn(column)) continue;
        if (column == QLatin1String("REFERENCENAME")) {
            d.commission = value;
            continue;
        }
        // Example: a product code "XY-Test" becomes "XY"; the removal ignores case.
        if (column == QLatin1String("CLTYPE") &&
            (value.contains(QLatin1String("Start"), Qt::CaseInsensitive) || value.contains(QLatin1String("Test"), Qt::CaseInsensitive))) {
            static const QRegularExpression lot(QStringLiteral("-(Start|Test)"), QRegularExpression::CaseInsensitiveOption);
            value.remove(lot);
        }
        const QString display = QString::fromStdString(ini.readString("DAT", column.toStdString()));
        // Only columns with a DAT display name and a non-empty value become entries, keyed by that
        // display name.
        if (!value.isEmpty() && !display.isEmpty()) d.entries << display + QLatin1Char('=') + value;
    }
    return d;
}

PlacedOrder placeDuplicate(OrderDatabase& db, const platform::IniFile& ini, const DuplicateDraft& draft, const QString& fitter,
                           const QString& deliveryType, const OrderContext& ctx) {
    ConversionInput conv;
    conv.list = draft.entries;
    conv.duplicate = true;
    conv.duplicateFitter = fitter;
    conv.deliveryType = deliveryType;
    // The stored product code already says whether the lens was oblong; the
    // fitting on screen may be another lens altogether.
    for (const QString& e : draft.entries) {
        // Any TYP entry containing " OBLONG" sets the suffix, whichever case its key is written
        // in.
        if (e.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("TYP"), Qt::CaseInsensitive) == 0 &&
            e.contains(QLatin1String(" OBLONG")))
            conv.typeNameSuffix = QStringLiteral(" OBLONG");
    }
    return write(db, ini, conv, draft.commission, ctx);
}

}  // namespace orva::orders
