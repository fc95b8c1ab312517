#pragma once
// From the lens in front to the order row: what the order dialog offers for
// a lens type, and the whole order of the lens on the current family page
// without a window (the refraction the fitter types, the dialog's choices,
// the row written). The window's dialogs use the same pieces: the list from
// orderParameterList, the refraction values from refraction_orders, the
// dialog's offers from orderDialogOffers and the row from placeOrder.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

#include "fitting/fitting_state.h"
#include "orders/order_placement.h"

namespace orva::platform {
class IniFile;
}
namespace orva::localisation {
class Translator;
}

namespace orva::orders {
class TOrvaDM1;
}

namespace orva::ordering {

// The eye and the patient as the window and the order dialog show them
// beside the lens, so that a lens is not ordered for the wrong eye:
// "Rechtes Auge (R) · Patient: Huber". The eye is OD/OS or R/L.
QString eyeAndPatientText(const QString& eye, const QString& patient,
                          const localisation::Translator* translator = nullptr);

// What the order dialog offers for a lens type when it opens.
struct OrderDialogOffers {
    bool withReturnShown = true;
    bool withoutReturn = false;        // the return option selected at first
    bool fittingLensShown = true;      // the fitting-lens (ACL) box
    bool fittingLensEnabled = true;
    bool solvane = false;              // the box reads "Anpassblister"
    bool materialShown = false;        // lumaNox: material selector and lens colour
    bool orderingProgrammeShown = false;
};
OrderDialogOffers orderDialogOffers(const orders::OrderType& type, bool showLensCalculate, const QString& windowsLanguage);

// The delivery type of the lens on the current page: INDIV for the
// individual ZR types.
QString deliveryTypeOf(const fitting::FittingState& state);

// The spectacle refraction a fitter types into a refraction dialog.
struct Refraction {
    QString sph, cyl = QStringLiteral("0"), axis = QStringLiteral("0"), hsa;
    QString visus = QStringLiteral("1");  // soft lenses
};

struct OrderRequest {
    Refraction refraction;               // rigid and soft lenses; lumaNox orders without one
    bool trialLens = true;               // rigid: the trial lens (ACL) or the final lens
    std::optional<bool> keepMac;         // rigid: the answer to the MAC/RT question
    QString softType;                    // soft: the type chosen in the dialog (TARLO-TS, ...); empty: the first offered
    QString softMaterial, softNwz, softAdd;  // empty: the first offered / required when the type asks
    std::optional<QString> commission;   // unset: the fitting's commission
    QString fitter;                      // empty: the first fitter of the practice
    std::optional<bool> withoutReturn;   // unset: what the dialog selects
    bool fittingLens = false;            // the dialog's fitting-lens box
    QString material;                    // lumaNox: empty takes the first material
    bool orderingProgramme = false;      // the dayVIA box, where offered
    QString windowsLanguage = QStringLiteral("DEU");
    char separator = ',';
};

struct OrderOutcome {
    orders::Status status;               // the order row was written, or why not
    orders::Status storeStatus;          // a fitting record store failure: said, the order is still made
    QStringList list;                    // the list as the order dialog received it
    QStringList shownValues;             // name=value as the order dialog shows them
    qint64 id = -1;
};

// Orders the lens of the current family page as the window does: the list,
// the refraction dialog's values, the order dialog's choices, the row.
OrderOutcome orderLensInFront(const fitting::FittingState& state, const std::filesystem::path& programDir,
                              orders::OrderDatabase& db, const platform::IniFile& ini, orders::TOrvaDM1* store,
                              const orders::OrderContext& context, const OrderRequest& request);

// The order dialog's value rows for a list and the dialog's choices:
// CLTYPES names of the type with a set value, formatted, as name=value.
struct ShownOrderValue {
    QString name;     // as CLTYPES names it
    QString caption;  // DATAFIELDS field 2
    QString value;    // formatted
};
struct ShownOrderValues {
    bool configured = false;  // CLTYPES has a non-empty entry for the lens type
    std::vector<ShownOrderValue> rows;
};
ShownOrderValues shownOrderValues(const QStringList& list, const orders::OrderDialogChoices& choices,
                                  const platform::IniFile& ini, const QString& language, char decimalSeparator);

}  // namespace orva::ordering
