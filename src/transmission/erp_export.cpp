/*
 * Writes the ERP text file. exportErp selects rows with Aktiv true and orderItemStatus false in ID
 * order and builds each row's lines with erpLines. It checks every line for characters
 * Windows-1252 lacks, then writes all lines with CR LF through QSaveFile. A failed query, an empty
 * selection and a refused value are reported through the Prompter, and no file is written then.
 */
#include "transmission/erp_export.h"

#include <QSaveFile>

#include "orders/order_list.h"
#include "orders/xml_text_check.h"
#include "platform/ini_file.h"
#include "transmission/messages.h"
#include "transmission/send_run.h"

namespace orva::transmission {

QStringList erpLines(const orders::TableRow& row, const platform::IniFile& ini) {
    QStringList lines;
    const QString geometry = row.text(QStringLiteral("CLGEOM"));
    // The TYP line appears only when there is no geometry, while the UTYP line is always written,
    // even when empty.
    if (geometry.isEmpty()) lines << QStringLiteral("TYP: ") + row.text(QStringLiteral("CLTYPE"));
    lines << QStringLiteral("UTYP: ") + geometry;
    lines << QStringLiteral("KOMMISSION: ") + row.text(QStringLiteral("referenceName"));
    const QStringList& hidden = orders::hiddenOrderColumns();
    // columns and values run in parallel by index; hidden columns, null values and empty texts
    // give no line, and each label is the INI entry named by the column in section DAT.
    for (int i = 0; i < row.columns.size(); ++i) {
        const QString& column = row.columns[i];
        if (hidden.contains(column, Qt::CaseInsensitive)) continue;
        const QVariant& v = row.values[i];
        if (v.isNull()) continue;
        QString value = v.toString();
        // Boolean columns are written as True or False whatever form they are stored in.
        if (orders::OrderDatabase::isBooleanColumn(column)) value = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (value.isEmpty()) continue;
        lines << QString::fromStdString(ini.readString("DAT", column.toStdString())) + QStringLiteral(": ") + value;
    }
    return lines;
}

ErpResult exportErp(orders::OrderDatabase& db, const platform::IniFile& ini, const std::filesystem::path& programDir,
                    fitting::Prompter& prompter) {
    ErpResult result;
    result.fileName = QString::fromStdString((programDir / kErpFileName).string());
    orders::Status s;
    auto rows = db.select(QStringLiteral("SELECT * FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = FALSE ORDER BY ID"), {}, &s);
    if (!rows) {
        showError(prompter, s);
        result.outcome = ErpOutcome::Failed;
        return result;
    }
    // The outcome stays NoOrders, and the file is not touched.
    if (rows->isEmpty()) {
        inform(prompter, QStringLiteral("_t_inf_NoLens"), QStringLiteral("Sie haben keine Bestellung ausgewählt!"));
        return result;
    }
    // Returns a copy of result marked Failed, so write failures below can end the run in one
    // statement.
    auto failed = [&](const QString& reason) {
        showError(prompter, orders::Status::failure(QStringLiteral("_ERR_FileWrite"),
                                                    QStringLiteral("Die Datei \"%s\" kann nicht geschrieben werden: %s"),
                                                    {result.fileName, reason}));
        result.outcome = ErpOutcome::Failed;
        return result;
    };
    QStringList lines;
    for (const orders::TableRow& row : *rows) {
        const QStringList own = erpLines(row, ini);
        // The file is Windows-1252 like the order file; a value the code
        // page lacks is refused with its order and field, never replaced.
        for (const QString& line : own) {
            // A line wholly in the code page passes. Otherwise it is split at the first ": " into
            // field and value, or taken whole as the value when it has none, so the message names
            // the field and the order.
            if (orders::firstNonWindows1252Char(line) < 0) continue;
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            const QString field = colon < 0 ? QString() : line.left(colon);
            const QString value = colon < 0 ? line : line.mid(colon + 2);
            const auto problem = orders::orderFileTextProblem(orders::valueWhat(field), value);
            if (!problem) continue;
            const auto where = localisation::catalogueText(localisation::tid("_t_err_OrderValue"), {orderNameText(row), *problem});
            prompter.ask(fitting::message({localisation::catalogueText(localisation::tid("_ERR_FileWrite"),
                                                                       {localisation::value(result.fileName.toStdString()), where})},
                                          fitting::MessageIcon::error));
            result.outcome = ErpOutcome::Failed;
            // The first refused line stops the export before anything is written.
            return result;
        }
        lines << own;
    }
    result.orders = static_cast<int>(rows->size());

    // Windows line ends: the file is read by the practice's Windows ERP.
    QSaveFile file(result.fileName);
    // Every line, the last included, ends with CR LF: lines "A" and "B" become "A\r\nB\r\n".
    const QByteArray text = orders::toWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value_or(QByteArray());
    // QSaveFile replaces the target only on commit, so a failed open, a short write or a failed
    // commit leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) return failed(file.errorString());
    result.outcome = ErpOutcome::Written;
    return result;
}

}  // namespace orva::transmission
