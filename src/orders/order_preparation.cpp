/*
 * Turns the order dialog's parameter list of name=value lines into the list an order carries.
 * readOrderType derives the type key from TYP and UTYP, and applyOrderChoices rewrites the
 * exchange, fitting-lens, material, fallback and eye entries. prepareOrder runs those steps on a
 * list with a known type and stores the rewritten list in the record store when one is given and
 * usable. It then copies eps1 into eps for toric lenses and keeps only the entries that the
 * Orderview section names for the type key, in that section's order. orderedValues repeats the
 * rewriting without the store or the filter.
 */
#include "orders/order_preparation.h"

#include "orders/order_parameters.h"
#include "orders/record_store.h"
#include "platform/ini_file.h"

namespace orva::orders {

namespace {

// Blanks go before upper-casing, so " sol vane " becomes "SOLVANE", the form that the type tests
// below compare against.
QString blankFreeUpper(QString s) {
    s.remove(QLatin1Char(' '));
    return s.toUpper();
}

}  // namespace

// For type "X", an empty subtype and variant "INDIV" this gives "XINDIV", the name looked up in
// Orderview.
QString OrderType::key() const {
    QString k = type + subtype + variant;
    k.remove(QLatin1Char(' '));
    return k;
}

OrderType readOrderType(const QStringList& list) {
    OrderType t;
    t.type = blankFreeUpper(findEntry(list, QStringLiteral("TYP")));
    // Every "INDIV" in the type is removed and kept as the variant, so "XINDIV" yields type "X"
    // with variant "INDIV", and "AINDIVB" yields type "AB".
    if (t.type.contains(QLatin1String("INDIV"))) {
        t.type.remove(QLatin1String("INDIV"));
        t.variant = QStringLiteral("INDIV");
    }
    t.subtype = blankFreeUpper(findEntry(list, QStringLiteral("UTYP")));
    // A subtype of "?" or one equal to the type adds nothing, so it is cleared and the key does
    // not repeat the type.
    if (t.subtype == QLatin1String("?") || t.subtype == t.type) t.subtype.clear();
    return t;
}

std::optional<QStringList> orderviewNames(const platform::IniFile& ini, const QString& key) {
    // Without a key or an entry the caller gets nullopt, which prepareOrder turns into the
    // _ERR_NoOrderview failure.
    if (key.isEmpty() || !ini.valueExists("Orderview", key.toStdString())) return std::nullopt;
    QStringList names = QString::fromStdString(ini.readString("Orderview", key.toStdString())).split(QLatin1Char(','));
    // The last split part is whatever follows the last comma and is dropped. "A, B," gives A and
    // B; "A,B" gives only A; a value without a comma gives no names.
    names.removeLast();
    for (QString& n : names) n = n.trimmed();
    return names;
}

QStringList applyOrderChoices(QStringList list, const OrderDialogChoices& ch) {
    const OrderType t = readOrderType(list);
    const QString dash = QStringLiteral("-");

    // RGA is removed first, and each branch below then puts one RGA value of its own.
    removeEntry(list, QStringLiteral("RGA"));
    // For SOLVANE a fitting lens gets the blister label as ACL and "-" as RGA. Otherwise ACL is
    // "-" and RGA is the without-return label, whatever withoutReturn says.
    if (t.type.contains(QLatin1String("SOLVANE"))) {
        removeEntry(list, QStringLiteral("ACL"));
        putEntry(list, QStringLiteral("ACL"), ch.fittingLens ? ch.labelBlister : dash);
        putEntry(list, QStringLiteral("RGA"), ch.fittingLens ? dash : ch.labelWithoutReturn);
    } else if (t.type.contains(QLatin1String("T-WAVE")) || t.type.contains(QLatin1String("LUMIRA")) ||
               t.type.contains(QLatin1String("FERIT")) || t.type.contains(QLatin1String("SALO"))) {
        // For these four type families a fitting lens carries the ACL label and the without-return
        // label. An exchange lens gets ACL "ECL" and the return label chosen in the dialog.
        removeEntry(list, QStringLiteral("ACL"));
        if (ch.fittingLens) {
            putEntry(list, QStringLiteral("ACL"), ch.labelAcl);
            putEntry(list, QStringLiteral("RGA"), ch.labelWithoutReturn);
        } else {
            putEntry(list, QStringLiteral("ACL"), QStringLiteral("ECL"));
            putEntry(list, QStringLiteral("RGA"), ch.withoutReturn ? ch.labelWithoutReturn : ch.labelWithReturn);
        }
    } else {
        // Other types only get RGA, and a fitting lens always counts as without return.
        putEntry(list, QStringLiteral("RGA"), ch.fittingLens || ch.withoutReturn ? ch.labelWithoutReturn : ch.labelWithReturn);
    }
    if (ch.materialShown && !ch.material.isEmpty()) putEntry(list, QStringLiteral("MAT"), ch.material);
    // The prefix goes before the type as readOrderType produced it, so TYP "x indiv" becomes
    // "dayVIA-X" and the INDIV variant is not written back.
    if (ch.orderingProgramme) putEntry(list, QStringLiteral("TYP"), QStringLiteral("dayVIA-") + t.type);
    // An unknown R0 ("?") falls back to the value of R0Fl.
    if (findEntry(list, QStringLiteral("R0")) == QLatin1String("?"))
        putEntry(list, QStringLiteral("R0"), findEntry(list, QStringLiteral("R0Fl")));
    const QString dptfl1 = findEntry(list, QStringLiteral("dptfl1"));
    // When dptfl1 is empty, any dptfl entries stay as they are.
    if (!dptfl1.isEmpty()) {
        // The list may spell the flat power DPTFL (the lumaNox page does):
        // one power goes to the order, the one that replaces it.
        while (entryIndex(list, QStringLiteral("dptfl")) >= 0) removeEntry(list, QStringLiteral("dptfl"));
        putEntry(list, QStringLiteral("dptfl"), dptfl1);
    }
    const QString eye = findEntry(list, QStringLiteral("Auge"));
    // OD and OS become R and L; any other eye value is left unchanged.
    if (eye == QLatin1String("OD")) putEntry(list, QStringLiteral("Auge"), QStringLiteral("R"));
    if (eye == QLatin1String("OS")) putEntry(list, QStringLiteral("Auge"), QStringLiteral("L"));
    return list;
}

namespace {

void takeToricAs(QStringList& list, const OrderDialogChoices& ch) {
    // With a toric lens, eps takes eps1's value, except for PEMTRO types or an empty eps1. A
    // dayVIA- prefix on TYP does not hide PEMTRO from contains.
    if (ch.toricLens && !readOrderType(list).type.contains(QLatin1String("PEMTRO"))) {
        const QString eps1 = findEntry(list, QStringLiteral("eps1"));
        if (!eps1.isEmpty()) putEntry(list, QStringLiteral("eps"), eps1);
    }
}

}  // namespace

// The same rewriting as prepareOrder, but without the type check, the record store or the
// Orderview filter.
QStringList orderedValues(const QStringList& list, const OrderDialogChoices& ch) {
    QStringList out = applyOrderChoices(list, ch);
    takeToricAs(out, ch);
    return out;
}

PreparedOrder prepareOrder(QStringList list, const OrderDialogChoices& ch, const platform::IniFile& ini, TOrvaDM1* store) {
    PreparedOrder out;
    const OrderType t = readOrderType(list);
    out.type = t;
    // A lens the description could not name has no product to order: it is
    // refused by the value it lacks, before anything is stored.
    if (t.type.isEmpty() || t.type == QLatin1String("?")) {
        out.status = Status::failure(QStringLiteral("_ERR_NoValueSet"), QStringLiteral("Datenwert (%s) fehlt !..."),
                                     {QStringLiteral("TYP")});
        out.list = list;
        return out;
    }
    // Only the list is rewritten. t keeps the type read before, so a dayVIA- prefix never enters
    // the Orderview key.
    list = applyOrderChoices(list, ch);

    // A null store or one whose status is not 0 is skipped silently, leaving storeStatus
    // untouched.
    if (store && store->status() == 0) {
        // 10 marks a fitting-lens record and 20 any other. The store writes acl_ fields for 10 and
        // ecl_ fields otherwise.
        const int recordStatus = ch.fittingLens ? 10 : 20;
        // Search makes the matching record current, and Edit then overwrites it; with no match a
        // new record is appended. A store failure only sets storeStatus, and preparation goes on.
        if (!store->Search(list).isEmpty()) {
            if (store->Edit(list, recordStatus) != 0)
                out.storeStatus = Status::failure(QStringLiteral("_ERR_OrvaDBEdit"),
                                                  QStringLiteral("FEHLER >>> Konnte Daten in der Datenbank nicht ändern !..."));
        } else if (store->Append(list, recordStatus) != 0) {
            out.storeStatus = Status::failure(QStringLiteral("_ERR_OrvaDBAppend"),
                                              QStringLiteral("FEHLER >>> Konnte Daten nicht in die Datenbank einfügen !..."));
        }
    }

    // The eps copy comes after storing, so the record store receives the list without it.
    takeToricAs(list, ch);

    const auto names = orderviewNames(ini, t.key());
    if (!names) {
        out.status = Status::failure(QStringLiteral("_ERR_NoOrderview"),
                                     QStringLiteral("Für den Linsentyp %s ist keine Bestellvorlage hinterlegt."), {t.key()});
        out.list = list;
        return out;
    }
    // The Orderview names set the output order, and names are compared case-insensitively after
    // trimming. A name matching several lines copies each of them, and a name listed twice copies
    // its lines twice.
    for (const QString& n : *names) {
        for (const QString& line : list) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            if (line.left(eq).trimmed().compare(n, Qt::CaseInsensitive) == 0) out.list << line;
        }
    }
    return out;
}

}  // namespace orva::orders
