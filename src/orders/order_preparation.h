#pragma once
// What the order dialog does to the order parameter list before it becomes
// an order: exchange and fitting-lens entries, material, ordering programme,
// fallbacks, eye letter, the fitting record store, and the filter and order
// of the parameters that the installation lists for the lens type.

#include <QString>
#include <QStringList>

#include <optional>

#include "orders/status.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

class TOrvaDM1;

// Type, subtype and variant of an order as the order dialog reads them.
struct OrderType {
    QString type;     // TYP, upper-cased, blanks and "INDIV" removed
    QString subtype;  // UTYP, upper-cased, blank-free; empty when "?" or equal to the type
    QString variant;  // "INDIV" when TYP carried it
    QString key() const;  // type + subtype + variant: the key of Orderview and CLTYPES
};
OrderType readOrderType(const QStringList& list);

struct OrderDialogChoices {
    bool fittingLens = false;     // the fitting-lens box is ticked
    bool withoutReturn = false;   // "Ohne Rückgabe" is chosen
    bool materialShown = false;
    QString material;
    bool orderingProgramme = false;  // the dayVIA box is ticked
    bool toricLens = false;
    // Translated labels; the German defaults.
    QString labelBlister = QStringLiteral("Blister");
    QString labelAcl = QStringLiteral("ACL");
    QString labelWithoutReturn = QStringLiteral("o.R.");
    QString labelWithReturn = QStringLiteral("m.R.");
};

struct PreparedOrder {
    QStringList list;  // filtered and ordered for the order
    OrderType type;
    Status status;       // fails when the installation has no Orderview entry for the type
    Status storeStatus;  // "_ERR_OrvaDBEdit" / "_ERR_OrvaDBAppend" when the record store refused
};

// Steps before the record store: exchange and fitting-lens entries,
// material, ordering programme, r0 and flat-power fallbacks, eye letter.
QStringList applyOrderChoices(QStringList list, const OrderDialogChoices& choices);
// The values the order will carry, unfiltered: what the order dialog shows.
QStringList orderedValues(const QStringList& list, const OrderDialogChoices& choices);

// `store` may be null or unusable: the record is then not stored.
PreparedOrder prepareOrder(QStringList list, const OrderDialogChoices& choices, const platform::IniFile& ini, TOrvaDM1* store);

// Section Orderview: the comma-terminated list of names for the key; a name
// after the last comma is not taken. nullopt when the key has no entry.
std::optional<QStringList> orderviewNames(const platform::IniFile& ini, const QString& key);

}  // namespace orva::orders
