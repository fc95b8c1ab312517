/*
 * Turns an OrderItems row into NAME=value entries, fills the language's print format templates
 * with them to make a PrintRow, and stores or clears such rows in PrintTable. printEntries feeds
 * composePrintRow, insertPrintRow writes its result, and clearPrintTable empties the table.
 */
#include "transmission/print_rows.h"

#include "orders/display_date.h"
#include "orders/order_details.h"
#include "transmission/messages.h"

namespace orva::transmission {

QStringList printEntries(const orders::TableRow& row) {
    QStringList entries;
    // Walks columns and values in step, so values needs at least as many entries as columns.
    for (int i = 0; i < row.columns.size(); ++i) {
        const QVariant& v = row.values[i];
        QString text = v.isNull() ? QString() : v.toString();
        // The boolean check applies only to non-null values, so a null boolean stays empty, while
        // a true one gives e.g. "NAME=True". The date conversion runs on every date column,
        // including null ones.
        if (!v.isNull() && orders::OrderDatabase::isBooleanColumn(row.columns[i]))
            text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (orders::isDateColumn(row.columns[i])) text = orders::displayDate(text);
        entries << row.columns[i] + QLatin1Char('=') + text;
    }
    return entries;
}

QString replaceOvalZone(QString params3) {
    const qsizetype at = params3.indexOf(QLatin1String("oval"));
    if (at < 0) return params3;
    // The words take the place of the blank before "oval" and of the
    // twelve characters from it on; at the very start there is no blank.
    const qsizetype from = at > 0 ? at - 1 : 0;
    // At the very start, "oval(1.5/8.0) X" loses 12 characters and becomes "Ovale OZ) X". Only the
    // first "oval" is replaced.
    params3.replace(from, at > 0 ? 13 : 12, QStringLiteral("Ovale OZ"));
    return params3;
}

std::optional<PrintRow> composePrintRow(orders::OrderDatabase& db, const orders::TableRow& row, const QStringList& entries,
                                        const QString& language, fitting::Prompter& prompter) {
    orders::Status s;
    // Templates are chosen by language, lens type, geometry and delivery type. When none are
    // found, s carries the message that is shown.
    const auto templates = orders::printFormatLines(db, language, row.text(QStringLiteral("CLTYPE")), row.text(QStringLiteral("CLGEOM")),
                                                    row.text(QStringLiteral("DELIVERYTYPE")), &s);
    if (!templates) {
        showError(prompter, s);
        return std::nullopt;
    }
    PrintRow p;
    // The header line uses fillTemplate and the five lens lines use fillLensLine, so the template
    // list needs six entries, one per line.
    p.lines[0] = orders::fillTemplate((*templates)[0], entries);
    for (std::size_t i = 1; i < p.lines.size(); ++i) p.lines[i] = orders::fillLensLine((*templates)[i], entries);
    // Only Params3 carries the oval optic zone.
    p.lines[3] = replaceOvalZone(p.lines[3]);
    p.options = orders::optionsLine(entries, true);
    p.fitter = row.text(QStringLiteral("FITTER"));
    p.referenceName = row.text(QStringLiteral("REFERENCENAME"));
    p.notice = row.text(QStringLiteral("NOTICE"));
    p.deliveryDate = row.text(QStringLiteral("DELIVERYDATE"));
    p.eyeSide = row.text(QStringLiteral("EYESIDE"));
    // The exchange condition and the usage share one field, separated by six blanks.
    p.exchange = row.text(QStringLiteral("EXCHANGE")) + QStringLiteral("      ") + row.text(QStringLiteral("_USAGE"));
    return p;
}

orders::Status insertPrintRow(orders::OrderDatabase& db, const PrintRow& p) {
    QVariantList values;
    for (const QString& line : p.lines) values << line;
    // The values follow the column list below: the six lines, then options through Notice,
    // thirteen in all, one per placeholder.
    values << p.options << p.fitter << p.referenceName << p.eyeSide << p.exchange << p.deliveryDate << p.notice;
    return db.exec(QStringLiteral("INSERT INTO PrintTable (header,params1,params2,params3,params4,params5,options,fitter,"
                                  "ReferenceName,eyeside,exchange,DeliveryDate,Notice) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   values);
}

orders::Status clearPrintTable(orders::OrderDatabase& db) { return db.exec(QStringLiteral("DELETE FROM PrintTable")); }

}  // namespace orva::transmission
