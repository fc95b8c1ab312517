#pragma once
// The details of one stored order as the details dialog shows them: the
// order's own fields, its status, the six lens lines composed from the print
// format templates of the language, and the options line.

#include <QString>
#include <QStringList>

#include <array>

#include "orders/order_database.h"

namespace orva::platform {
class IniFile;
}

namespace orva::orders {

struct OrderDetails {
    QStringList fields;  // FIELD=value for every non-empty column, names upper-cased
    QString commission, eye, deliveryDate, fitter, exchange, remark;  // "-" when unset
    QString status;                                                  // empty while the order is open
    std::array<QString, 6> lines;  // Header, Params1 ... Params5
    QString options;
    Status message;  // "_t_err_noDefault" when the language has no default templates
};

// The six template lines of a print format table for an order: the default
// row ("DEF*" three times) overlaid by the rows for the product and delivery
// type, the geometry, and all three; a later match wins where it has text.
// `language` is one of the five print languages.
std::optional<std::array<QString, 6>> printFormatLines(OrderDatabase& db, const QString& language, const QString& productCode,
                                                       const QString& geometryCode, const QString& deliveryType, Status* status);

// Each [NAME] is replaced by the value of the entry NAME=value (first
// occurrence, any case); placeholders left over go with the character after them.
QString fillTemplate(QString line, const QStringList& entries);

// A lens line of the templates: each label goes with the [NAME] after it,
// so a value the order does not carry leaves neither placeholder nor label
// ("r0 [R0] r0st [R0ST] dg [DG]" without R0ST reads "r0 7,80 dg 9,6").
// Blanks are collapsed.
QString fillLensLine(const QString& line, const QStringList& entries);

// The options line from the entries FIELD=value: junction design, thickness
// reduction, special grave, prism, front optic diameter and ventilation in
// entry order, then the border line (type, value, angle). The printed form
// shows the values upper-cased.
QString optionsLine(const QStringList& entries, bool upperCaseValues);

// The words the details put in for what an order leaves open, in the
// fitter's language; the German defaults without a language file.
struct DetailTexts {
    QString normalDelivery = QStringLiteral("Normal");          // no delivery date
    QString selectFitter = QStringLiteral("Bitte auswählen");    // the fitter selector's "none"
    QString withExchange = QStringLiteral("m.R.");
    QString withoutExchange = QStringLiteral("o.R.");
};

OrderDetails orderDetails(OrderDatabase& db, const TableRow& row, const platform::IniFile& ini, const QString& language,
                          char decimalSeparator, const DetailTexts& texts = {});

}  // namespace orva::orders
