#pragma once
// The practice's own data (table Client, one row) and its fitters (anpassd).

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "orders/order_database.h"

namespace orva::orders {

// The customer number of a new installation; it counts as none.
inline constexpr const char* kPlaceholderCustomerNumber = "123400";

struct MasterData {
    QString clientName, clientid, street, zip, city, isoCountryCode, phone, fax, responsemail;
};

// The nine columns in the order of the master data page.
const QStringList& masterDataColumns();
QString* masterDataField(MasterData& data, const QString& column);  // nullptr for an unknown name

// 0 a name is present, 2 no name but a customer number, 3 neither, -1 failure.
int loadMasterData(OrderDatabase& db, MasterData& data, Status* status = nullptr);
// Stores the texts as typed: "_t_dat_done" on success, "_t_dat_failed" otherwise.
Status saveMasterData(OrderDatabase& db, const MasterData& data);
// The supplier's Port; "IE" is one of the conditions for online ordering.
QString supplierPort(OrderDatabase& db);

struct Fitter {
    qint64 id = 0;
    QString name;
};
std::optional<QList<Fitter>> fitters(OrderDatabase& db, Status* status = nullptr);  // table order
// An empty name adds nothing; a name given twice is stored twice.
Status addFitter(OrderDatabase& db, const QString& name);
Status deleteFitter(OrderDatabase& db, qint64 id);

// The grid's fitter pick list: each fitter not yet in it goes in before the
// first entry that compares greater (case-insensitive, trimmed). Names of
// deleted fitters stay until the program ends.
void refreshFitterPickList(QStringList& pickList, const QList<Fitter>& fitters);

}  // namespace orva::orders
