#pragma once
// The fax print of the marked open orders and the reprint of the marked
// done orders. The form goes wherever `showForm` sends it (preview, fax
// printer, PDF); a fax print that was shown marks its orders as sent by "Fax".

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

#include "fitting/prompter.h"
#include "orders/order_database.h"
#include "transmission/lot_question.h"
#include "transmission/order_form.h"

namespace orva::transmission {

// What a preview closed without printing answers: no pages, no error.
inline const QString kFormNotPrinted = QStringLiteral("\x01not printed");

enum class PrintOutcome {
    NoOrders,    // nothing marked
    Cancelled,   // a lot question was cancelled; nothing printed or marked
    NotShown,    // the form was not printed (no print format, printer failure, preview closed); the orders stay open
    MarkFailed,  // printed, but the orders could not be marked
    Printed,
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::NoOrders;
    QList<qint64> ids;
    bool showDoneOrders() const { return outcome == PrintOutcome::Printed; }
};

struct PrintRunContext {
    orders::OrderDatabase& db;
    fitting::Prompter& prompter;
    LotQuestion& lots;
    QString language;  // the user-interface language code
    QDate today;
    OrderFormLabels labels;
    // Prints or writes the form; an empty text means the printer or the PDF
    // took the pages, kFormNotPrinted that the fitter closed a preview
    // without printing, anything else is the reason it failed.
    std::function<QString(const OrderFormData&)> showForm;
};

PrintResult faxPrint(const PrintRunContext& context);
PrintResult reprintDoneOrders(const PrintRunContext& context);

}  // namespace orva::transmission
