/*
 * Reads and writes the practice's one-row Client table through a MasterData struct, and manages
 * the fitter list in table anpassd. masterDataColumns fixes the column order and masterDataField
 * maps each column name to its member. Loading, the bound save values and the SQL column lists
 * therefore all walk the same list. refreshFitterPickList merges fetched fitters into an in-memory
 * pick list without touching the database.
 */
#include "orders/master_data.h"

namespace orva::orders {

const QStringList& masterDataColumns() {
    static const QStringList cols{QStringLiteral("clientName"), QStringLiteral("street"), QStringLiteral("zip"),
                                  QStringLiteral("city"),       QStringLiteral("isoCountryCode"), QStringLiteral("phone"),
                                  QStringLiteral("fax"),        QStringLiteral("clientid"), QStringLiteral("responsemail")};
    return cols;
}

// The name is lowered first, so matching ignores case. Every name in masterDataColumns maps to a
// member, so the dereferences in load and save get no nullptr.
QString* masterDataField(MasterData& d, const QString& column) {
    const QString c = column.toLower();
    if (c == QLatin1String("clientname")) return &d.clientName;
    if (c == QLatin1String("clientid")) return &d.clientid;
    if (c == QLatin1String("street")) return &d.street;
    if (c == QLatin1String("zip")) return &d.zip;
    if (c == QLatin1String("city")) return &d.city;
    if (c == QLatin1String("isocountrycode")) return &d.isoCountryCode;
    if (c == QLatin1String("phone")) return &d.phone;
    if (c == QLatin1String("fax")) return &d.fax;
    if (c == QLatin1String("responsemail")) return &d.responsemail;
    return nullptr;
}

int loadMasterData(OrderDatabase& db, MasterData& data, Status* status) {
    auto rows = db.select(QStringLiteral("SELECT * FROM Client"), {}, status);
    if (!rows) return -1;
    // Reset before filling, so an empty Client table leaves every field empty rather than the
    // caller's old values.
    data = MasterData{};
    if (!rows->isEmpty()) {
        // Only the first row is read.
        for (const QString& c : masterDataColumns()) *masterDataField(data, c) = rows->front().text(c);
    }
    // The name is checked before the customer number, so a row with both returns 0.
    if (!data.clientName.isEmpty()) return 0;
    if (!data.clientid.isEmpty()) return 2;
    return 3;
}

Status saveMasterData(OrderDatabase& db, const MasterData& data) {
    // The copy exists because masterDataField takes a non-const MasterData.
    MasterData copy = data;
    QVariantList values;
    // The values are bound in masterDataColumns order, which matches both the INSERT column list
    // and the UPDATE SET list built below.
    for (const QString& c : masterDataColumns()) values << *masterDataField(copy, c);
    const Status s = db.inTransaction([&]() -> Status {
        auto rows = db.select(QStringLiteral("SELECT COUNT(*) AS n FROM Client"));
        if (!rows) return Status::failure({}, QStringLiteral("Client"));
        QStringList sets, marks;
        for (const QString& c : masterDataColumns()) {
            sets << c + QStringLiteral(" = ?");
            marks << QStringLiteral("?");
        }
        // An empty table gets an INSERT. Otherwise the UPDATE has no WHERE, so it rewrites every
        // row.
        if (rows->front().values.value(0).toLongLong() == 0)
            return db.exec(QStringLiteral("INSERT INTO Client (%1) VALUES (%2)")
                               .arg(masterDataColumns().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           values);
        return db.exec(QStringLiteral("UPDATE Client SET %1").arg(sets.join(QStringLiteral(", "))), values);
    });
    // Any failure inside the transaction is reported with this one fixed message; the cause is not
    // passed on.
    if (!s) return Status::failure(QStringLiteral("_t_dat_failed"), QStringLiteral("Die Daten konnten nicht übernommen werden!"));
    return Status{true, QStringLiteral("_t_dat_done"), QStringLiteral("Die Daten wurden übernommen!")};
}

QString supplierPort(OrderDatabase& db) {
    auto rows = db.select(QStringLiteral("SELECT Port FROM Supplier"));
    if (!rows || rows->isEmpty()) return {};
    return rows->front().text(QStringLiteral("Port"));
}

std::optional<QList<Fitter>> fitters(OrderDatabase& db, Status* status) {
    auto rows = db.select(QStringLiteral("SELECT ID, Anpasser FROM anpassd ORDER BY ID"), {}, status);
    if (!rows) return std::nullopt;
    QList<Fitter> out;
    for (const TableRow& r : *rows) out << Fitter{r.id(), r.text(QStringLiteral("Anpasser"))};
    return out;
}

Status addFitter(OrderDatabase& db, const QString& name) {
    if (name.isEmpty()) return Status::success();
    return db.inTransaction([&] { return db.exec(QStringLiteral("INSERT INTO anpassd (Anpasser) VALUES (?)"), {name}); });
}

Status deleteFitter(OrderDatabase& db, qint64 id) {
    return db.inTransaction([&] { return db.exec(QStringLiteral("DELETE FROM anpassd WHERE ID = ?"), {id}); });
}

void refreshFitterPickList(QStringList& pickList, const QList<Fitter>& list) {
    for (const Fitter& f : list) {
        // Presence is an exact, case-sensitive test, while the position uses a trimmed,
        // case-insensitive comparison. For example, with ["Anna", "Carl"], the name "Bert" goes
        // before "Carl" at index 1. A name that nothing compares greater than goes at the end.
        if (pickList.contains(f.name)) continue;
        const QString key = f.name.trimmed();
        qsizetype at = pickList.size();
        for (qsizetype i = 0; i < pickList.size(); ++i) {
            if (pickList[i].trimmed().compare(key, Qt::CaseInsensitive) > 0) {
                at = i;
                break;
            }
        }
        pickList.insert(at, f.name);
    }
}

}  // namespace orva::orders
