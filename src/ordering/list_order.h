#pragma once
// An order parameter list that comes as it is (a script, a practice system)
// ordered as the order dialog orders the list a refraction dialog hands it:
// the dialog's offers for the list's lens type, the choices made in it, the
// same preparation, conversion and row. The window's lens in front takes the
// same path (orderLensInFront).

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "orders/order_placement.h"
#include "ordering/order_entry.h"

namespace orva::platform {
class IniFile;
}

namespace orva::ordering {

// The materials the order dialog offers where it shows its material selector.
const QStringList& dialogMaterials();

// Every name an order parameter list can carry: the patient and cornea
// entries, the lens data list, what the refraction dialogs add, and every
// parameter the installation configures (TEMPLATEID, DATAFIELDS-, Orderview,
// CLTYPES). Upper-cased: names are compared without regard to case.
QSet<QString> orderParameterNames(const platform::IniFile& ini);

// The choices the order dialog offers once the list is in it.
struct DialogChoices {
    std::optional<QString> commission;   // unset: the list's Kommission
    QString fitter;                      // empty: the first fitter of the practice
    std::optional<bool> withoutReturn;   // unset: what the dialog selects
    bool fittingLens = false;            // the fitting-lens box
    QString material;                    // where offered; empty takes the first
    bool orderingProgramme = false;      // the dayVIA box, where offered
    bool toricLens = false;              // the lens is back-toric (eps1 becomes eps)
    QString typeNameSuffix;              // " OBLONG" or empty
    QString deliveryType = QStringLiteral("BASIS");
    bool showLensCalculate = true;
    QString windowsLanguage = QStringLiteral("DEU");
};

// A list whose ACL entry reads ACL is a trial lens: the dialog has no
// fitting-lens box and no return choice for it.
bool isTrialLensList(const QStringList& list);

// The order dialog's input for the list and the choices; what the dialog
// does not offer for the lens type is not taken.
orders::PlaceOrderInput dialogInput(const QStringList& list, const DialogChoices& choices, orders::OrderDatabase& db);

}  // namespace orva::ordering
