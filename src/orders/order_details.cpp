/*
 * Composes what the order details dialog shows for one stored order row. printFormatLines builds
 * the six print template lines by querying a per-language PRINTFORMAT table several times and
 * overlaying the non-empty columns. orderDetails collects the row's fields as upper-cased
 * NAME=value entries and formats those that have a DAT display name through the INI file. It then
 * fills the header with fillTemplate and the five lens lines with fillLensLine. optionsLine works
 * from the raw entries. A failed template lookup leaves the lines empty but the other details
 * filled, and the failure is kept in message.
 */
#include "orders/order_details.h"

#include <QHash>

#include "orders/data_field.h"
#include "orders/display_date.h"
#include "orders/print_language.h"
#include "platform/ini_file.h"

namespace orva::orders {

namespace {

// The array index is the index of the result: 0 is the header template, and 1 to 5 are the lens
// lines.
const char* const kLineColumns[6] = {"Header", "Params1", "Params2", "Params3", "Params4", "Params5"};

QString dash(const QString& v) { return v.isEmpty() ? QStringLiteral("-") : v; }

}  // namespace

std::optional<std::array<QString, 6>> printFormatLines(OrderDatabase& db, const QString& language, const QString& productCode,
                                                       const QString& geometryCode, const QString& deliveryType, Status* status) {
    // The table name only ever comes from the five print languages.
    const QString table = QStringLiteral("PRINTFORMAT") + QString::fromStdString(CCTransformer(language.toStdString()));
    std::array<QString, 6> lines;
    // Runs one query against the table. When rows come back, it copies each non-empty column of
    // the first row over the current line, so an empty cell keeps what an earlier pass set. A
    // query error is returned and stops the chain.
    auto overlay = [&](const QString& where, const QVariantList& values, bool* found) -> Status {
        Status s;
        auto rows = db.select(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), values, &s);
        if (!rows) return s;
        *found = !rows->isEmpty();
        if (*found)
            for (int i = 0; i < 6; ++i) {
                const QString v = rows->front().text(QLatin1String(kLineColumns[i]));
                if (!v.isEmpty()) lines[static_cast<std::size_t>(i)] = v;
            }
        return Status::success();
    };
    bool found = false;
    // The default row is the base, and without it the whole lookup fails; a missing product,
    // geometry or combined row is not an error. Example: a default Header "H" and Params1 "P",
    // followed by a product row with Params1 "Q" and an empty Header, gives Header "H" and Params1
    // "Q".
    Status s = overlay(QStringLiteral("cltyp = 'DEF*' AND clutyp = 'DEF*' AND variante = 'DEF*'"), {}, &found);
    if (s && !found)
        s = Status::failure(QStringLiteral("_t_err_noDefault"), QStringLiteral("Keine Default-Formatstrings zur Druckausgabe definiert !..."));
    if (s) s = overlay(QStringLiteral("cltyp = ? AND variante = ?"), {productCode, deliveryType}, &found);
    // Skipped without a geometry code; the combined pass after it still runs, matching clutyp
    // against the empty code.
    if (s && !geometryCode.isEmpty()) s = overlay(QStringLiteral("clutyp = ?"), {geometryCode}, &found);
    if (s) s = overlay(QStringLiteral("cltyp = ? AND clutyp = ? AND variante = ?"), {productCode, geometryCode, deliveryType}, &found);
    // status is written whether or not lines are returned.
    if (status) *status = s;
    if (!s) return std::nullopt;
    return lines;
}

QString fillTemplate(QString line, const QStringList& entries) {
    // Each entry fills at most the first matching placeholder. The name is trimmed and
    // upper-cased, and the search ignores case. The value after '=' is inserted without trimming
    // its left side. Entries without '=' are ignored.
    for (const QString& raw : entries) {
        const QString e = raw.trimmed();
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString placeholder = QLatin1Char('[') + e.left(eq).trimmed().toUpper() + QLatin1Char(']');
        const qsizetype at = line.indexOf(placeholder, 0, Qt::CaseInsensitive);
        if (at >= 0) line.replace(at, placeholder.size(), e.mid(eq + 1));
    }
    // Unfilled placeholders go with the blank after them. A "[" without a
    // later "]" ends the clean-up instead of looping.
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (open < 0 || close < 0) break;
        // A stray "]" stands before the first "[", so the cut runs from that "[" to the next "]"
        // after it, plus one character.
        if (close < open) {
            const qsizetype next = line.indexOf(QLatin1Char(']'), open);
            if (next < 0) break;
            line.remove(open, next - open + 2);
            continue;
        }
        // Example: "Typ ABC [R0] x" loses "[R0] " and becomes "Typ ABC x".
        line.remove(open, close - open + 2);
    }
    return line;
}

QString fillLensLine(const QString& line, const QStringList& entries) {
    // Unlike findEntry, the first entry of a name wins here, and the stored values are trimmed.
    QHash<QString, QString> values;
    for (const QString& raw : entries) {
        const QString e = raw.trimmed();
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = e.left(eq).trimmed().toUpper();
        if (!values.contains(key)) values.insert(key, e.mid(eq + 1).trimmed());
    }
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1Char('['), from);
        // A "[" without a closing "]" ends the scan, and the rest from the previous "]" on is
        // copied as it stands.
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open);
        if (close < 0) break;
        const QString value = values.value(line.mid(open + 1, close - open - 1).trimmed().toUpper());
        // A label belongs to the value after it: no value, no label.
        if (!value.isEmpty()) out += line.mid(from, open - from) + value;
        from = close + 1;
    }
    out += line.mid(from);
    // simplified closes the gaps left by skipped labels and values.
    return out.simplified();
}

QString optionsLine(const QStringList& entries, bool upperCaseValues) {
    QString options;
    QString border, angle, borderType;
    for (const QString& f : entries) {
        const QString up = f.toUpper();
        // The text after the first '='; its case follows upperCaseValues.
        const QString value = (upperCaseValues ? up : f).mid(f.indexOf(QLatin1Char('=')) + 1);
        // Requires something after the key, so an entry such as "PRISM=" with no value adds
        // nothing.
        auto has = [&](const char* key) { return up.contains(QLatin1String(key)) && up.size() > qsizetype(qstrlen(key)); };
        // Each of the first six keys appends its code, its value and "   /" in entry order, so a
        // repeated key appears twice. "BORDERLINE=" cannot catch the angle or type keys, because
        // those continue with a letter, not '='.
        if (up.startsWith(QLatin1String("JUNCTIONDESIGN=")) && has("JUNCTIONDESIGN=")) options += QStringLiteral("MTR ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("THICKNESSREDUCTION=")) && has("THICKNESSREDUCTION=")) options += QStringLiteral("MD ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("SPECIALGRAVE=")) && has("SPECIALGRAVE=")) options += QStringLiteral("SGR ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("PRISM=")) && has("PRISM=")) options += QStringLiteral("PRS ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("FRONTOPTICDIAMETER=")) && has("FRONTOPTICDIAMETER=")) options += QStringLiteral("V.O.Z. ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("VENTILATIONPOSITION=")) && has("VENTILATIONPOSITION=")) options += QStringLiteral("VEN ") + value + QStringLiteral("   /");
        else if (up.startsWith(QLatin1String("BORDERLINE=")) && has("BORDERLINE=")) border = QStringLiteral(" ") + value;
        else if (up.startsWith(QLatin1String("BORDERLINEANGLE=")) && has("BORDERLINEANGLE=")) angle = QStringLiteral(" in ") + value + QStringLiteral("°");
        else if (up.startsWith(QLatin1String("BORDERLINETYPE=")) && has("BORDERLINETYPE=")) borderType = QStringLiteral("STK ") + value;
    }
    if (!borderType.isEmpty()) options += borderType + border + angle;
    return options;
}

OrderDetails orderDetails(OrderDatabase& db, const TableRow& row, const platform::IniFile& ini, const QString& language,
                          char decimalSeparator, const DetailTexts& texts) {
    OrderDetails d;
    // Null and blank columns are left out. Boolean columns read True or False, and date columns
    // take display form before the entry is built.
    for (int i = 0; i < row.columns.size(); ++i) {
        const QVariant& v = row.values[i];
        if (v.isNull()) continue;
        QString text = v.toString();
        if (OrderDatabase::isBooleanColumn(row.columns[i])) text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (isDateColumn(row.columns[i])) text = displayDate(text);
        if (text.trimmed().isEmpty()) continue;
        d.fields << row.columns[i].trimmed().toUpper() + QLatin1Char('=') + text;
    }
    auto field = [&](const char* name) { return row.text(QLatin1String(name)); };
    d.commission = dash(field("REFERENCENAME"));
    d.eye = dash(field("EYESIDE"));
    // An empty DELIVERYDATE shows the normal-delivery word.
    d.deliveryDate = field("DELIVERYDATE").isEmpty() ? texts.normalDelivery : field("DELIVERYDATE");
    // The selector's "none" as an order of this desk or of a German one stored it.
    const QString fitter = field("FITTER");
    d.fitter = fitter == texts.selectFitter || fitter == QStringLiteral("Bitte auswählen") ? QStringLiteral("-") : dash(fitter);
    // The order stores the exchange label of the desk's language: the German
    // "o..." or this language's own word for it mean without return.
    const QString exchange = field("EXCHANGE").trimmed();
    // Any value starting with o or O counts as without exchange, and so does an exact match of
    // this language's word.
    const bool without = (!exchange.isEmpty() && exchange.at(0).toLower() == QLatin1Char('o')) ||
                         (!texts.withoutExchange.isEmpty() && exchange == texts.withoutExchange.trimmed());
    d.exchange = without ? texts.withoutExchange : texts.withExchange;
    d.remark = dash(field("NOTICE"));
    // status stays empty unless an order medium was stored.
    if (!field("BESTELLMEDIUM").isEmpty())
        d.status = QStringLiteral("Bestellt am %1 via %2").arg(displayDate(field("GENERATIONDATE")), field("BESTELLMEDIUM"));

    Status s;
    // A failure here leaves d.lines empty but keeps the other details; message carries the status,
    // including success.
    const auto lines = printFormatLines(db, language, field("CLTYPE"), field("CLGEOM"), field("DELIVERYTYPE"), &s);
    d.message = s;
    if (lines) {
        QStringList shown;
        const std::string dataLanguage = CCTransformer(language.toStdString());
        for (const QString& f : d.fields) {
            const qsizetype eq = f.indexOf(QLatin1Char('='));
            const QString column = f.left(eq);
            QString value = f.mid(eq + 1);
            // The DAT section of the INI maps a column to its display name. Columns without one,
            // "eps" columns and category values of this product keep their stored text.
            const QString display = QString::fromStdString(ini.readString("DAT", column.toStdString()));
            if (!display.isEmpty() && display.compare(QLatin1String("eps"), Qt::CaseInsensitive) != 0 &&
                !isCategoryValue(field("CLTYPE"), display)) {
                value = formatOrderValue(display, value, dataField(ini, QString::fromStdString(dataLanguage), display), false,
                                         decimalSeparator);
                // A value that cannot be formatted shows as " - ".
                if (value == QLatin1String("ERROR")) value = QStringLiteral(" - ");
            }
            shown << column + QLatin1Char('=') + value;
        }
        d.lines[0] = fillTemplate((*lines)[0], shown);
        for (std::size_t i = 1; i < 6; ++i) d.lines[i] = fillLensLine((*lines)[i], shown);
    }

    // Built from the stored, unformatted fields, so the values keep their stored case.
    d.options = optionsLine(d.fields, false);
    return d;
}

}  // namespace orva::orders
