/*
 * Runs the fax print of the marked open orders and the reprint of the marked done orders. Both
 * select their rows with markedRows and hand them to showRows, which composes each print row,
 * keeps PrintTable filled only while showForm runs, and reports the outcome as text. faxPrint
 * first asks for the lot of each TARLO product; once the form has gone out, it marks the orders as
 * sent by "Fax". The reprint only clears the marks. PrintResult carries the collected ids and the
 * outcome of the step that ended the run.
 */
#include "transmission/print_run.h"

#include "orders/master_data.h"
#include "orders/order_list.h"
#include "transmission/messages.h"

namespace orva::transmission {

namespace {

using orders::TableRow;

// done picks the status: false for open orders, true for done ones. Rows come in ID order; a
// failed query is shown here and returns nullopt.
std::optional<QList<TableRow>> markedRows(const PrintRunContext& c, bool done) {
    orders::Status s;
    auto rows = c.db.select(
        QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = ? ORDER BY ID"), {done}, &s);
    if (!rows) showError(c.prompter, s);
    return rows;
}

// Composes the rows, shows the form and empties the scratch table again.
QString showRows(const PrintRunContext& c, const QList<TableRow>& rows) {
    OrderFormData form;
    form.labels = c.labels;
    // Its status is not checked.
    orders::loadMasterData(c.db, form.client);
    clearPrintTable(c.db);  // what a cancelled or crashed run left behind
    for (const TableRow& row : rows) {
        const auto composed = composePrintRow(c.db, row, printEntries(row), c.language, c.prompter);
        if (!composed) {
            // Said already (no print format): a form without the lens
            // values must not go out, nor count as sent.
            clearPrintTable(c.db);
            return kFormNotPrinted;
        }
        // Each row goes into PrintTable before showForm runs, so a report reading the table sees
        // every row of the form.
        insertPrintRow(c.db, *composed);
        form.rows << *composed;
    }
    // Without a showForm, the text "-" counts as a failure and is shown like one.
    QString problem = c.showForm ? c.showForm(form) : QStringLiteral("-");
    clearPrintTable(c.db);
    // kFormNotPrinted stays silent: either the fitter closed the preview, or the missing print
    // format was already reported.
    if (!problem.isEmpty() && problem != kFormNotPrinted)
        showError(c.prompter, QStringLiteral("_ERR_PrintForm"),
                  QStringLiteral("Das Bestellformular konnte nicht ausgegeben werden: %s"), {problem});
    return problem;
}

}  // namespace

PrintResult faxPrint(const PrintRunContext& c) {
    PrintResult result;
    auto rows = markedRows(c, false);
    // A failed query was already shown in markedRows; NotShown leaves the orders open.
    if (!rows) {
        result.outcome = PrintOutcome::NotShown;
        return result;
    }
    if (rows->isEmpty()) {
        inform(c.prompter, QStringLiteral("_t_err_NoActivOrder"), QStringLiteral("Sie haben keine Bestellung ausgewählt!"));
        // The outcome stays NoOrders.
        return result;
    }
    orders::OrderList list(c.db);
    // askTarloLot is given the row itself, not a copy.
    for (TableRow& row : *rows) {
        result.ids << row.id();
        const QString product = row.text(QStringLiteral("CLTYPE"));
        // Only products whose type contains TARLO ask for a lot; the others are only collected.
        if (!product.contains(QLatin1String("TARLO"))) continue;
        const QString caption = QStringLiteral("Kom: ") + row.text(QStringLiteral("referenceName")) + QStringLiteral("  / Auge: ") +
                                row.text(QStringLiteral("EyeSide"));
        if (!askTarloLot(list, row, product, caption, c.lots, c.prompter)) {
            result.outcome = PrintOutcome::Cancelled;
            // ids holds the orders looked at so far; nothing was printed or marked.
            return result;
        }
    }
    // Any non-empty text, including kFormNotPrinted, means no form went out, so nothing is marked.
    if (!showRows(c, *rows).isEmpty()) {
        result.outcome = PrintOutcome::NotShown;
        return result;
    }
    orders::Status s;
    // A non-zero result is a failure. The form was already printed, so the outcome is MarkFailed
    // and the marks stay.
    if (list.markAsSent(result.ids, QStringLiteral("Fax"), c.today, &s) != 0) {
        showError(c.prompter, s);
        result.outcome = PrintOutcome::MarkFailed;
        return result;
    }
    list.clearMarks();
    result.outcome = PrintOutcome::Printed;
    return result;
}

PrintResult reprintDoneOrders(const PrintRunContext& c) {
    PrintResult result;
    auto rows = markedRows(c, true);
    // A failed query already showed its error in markedRows.
    if (!rows || rows->isEmpty()) return result;  // nothing marked: no message
    for (const TableRow& row : *rows) result.ids << row.id();
    if (!showRows(c, *rows).isEmpty()) {
        result.outcome = PrintOutcome::NotShown;
        return result;
    }
    // The reprint changes no order status; it only clears the marks.
    orders::OrderList(c.db).clearMarks();
    result.outcome = PrintOutcome::Printed;
    return result;
}

}  // namespace orva::transmission
