/*
 * Converts stored order rows to the JSON that orva prints, and reads a script's order JSON into a
 * parameter list plus order-dialog choices. The list and detail objects share the list entry's
 * keys; the details add more values and every non-empty column. readOrderJson checks the input in
 * this order: the top-level keys, then the parameters against the names the ini file knows, the
 * required eye, the type of each choice, the delivery type, and finally the choices against what
 * the dialog offers for the lens type and the fitters stored in the database. It stops at the
 * first problem with a message in error, and it stores nothing itself.
 */
#include "orders_json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include "orders/master_data.h"
#include "orders/order_parameters.h"
#include "orders/order_preparation.h"
#include "orders/xml_text_check.h"
#include "platform/ini_file.h"

namespace orva::tools {

namespace {

using orders::TableRow;

// The stored text becomes a JSON string, even for columns that hold numbers.
QJsonValue stored(const TableRow& row, const char* column) { return row.text(QLatin1String(column)); }

}  // namespace

QJsonObject orderListJson(const TableRow& row, const Journal& journal) {
    QJsonObject o;
    o[QStringLiteral("id")] = row.id();
    // "marked" comes from the Aktiv column and "done" from orderItemStatus.
    o[QStringLiteral("marked")] = row.flag(QStringLiteral("Aktiv"));
    o[QStringLiteral("done")] = row.flag(QStringLiteral("orderItemStatus"));
    o[QStringLiteral("commission")] = stored(row, "ReferenceName");
    o[QStringLiteral("eye")] = stored(row, "EYESIDE");
    o[QStringLiteral("product")] = stored(row, "CLTYPE");
    o[QStringLiteral("geometry")] = stored(row, "CLGEOM");
    o[QStringLiteral("medium")] = stored(row, "Bestellmedium");
    o[QStringLiteral("orderDate")] = stored(row, "generationDate");
    o[QStringLiteral("fitter")] = stored(row, "FITTER");
    o[QStringLiteral("remark")] = stored(row, "NOTICE");
    const auto entry = journal.constFind(row.id());
    // When an order has no unconfirmed journal entry, all three send fields are empty strings
    // rather than missing keys.
    const bool unconfirmed = entry != journal.constEnd();
    o[QStringLiteral("sendState")] = unconfirmed ? QStringLiteral("übertragen, nicht bestätigt") : QString();
    // The upload time is converted to UTC before ISO formatting, so every desk writes the same
    // form.
    o[QStringLiteral("transmittedAt")] = unconfirmed ? entry->uploadAt.toUTC().toString(Qt::ISODate) : QString();
    o[QStringLiteral("transmittingDesk")] = unconfirmed ? entry->desk : QString();
    return o;
}

QJsonObject orderDetailsJson(const TableRow& row, const orders::OrderDetails& details, const Journal& journal) {
    // The details start from the list entry, so every list key is present here too.
    QJsonObject o = orderListJson(row, journal);
    o[QStringLiteral("deliveryType")] = stored(row, "DELIVERYTYPE");
    o[QStringLiteral("deliveryDate")] = stored(row, "DELIVERYDATE");
    o[QStringLiteral("exchange")] = stored(row, "EXCHANGE");
    o[QStringLiteral("usage")] = stored(row, "_USAGE");
    o[QStringLiteral("createdBy")] = stored(row, "ImUser");
    o[QStringLiteral("createdAt")] = stored(row, "ImDate");
    o[QStringLiteral("status")] = details.status;
    QJsonArray lines;
    for (const QString& l : details.lines) lines.append(l);
    o[QStringLiteral("lines")] = lines;
    o[QStringLiteral("options")] = details.options;
    QJsonObject columns;
    for (int i = 0; i < row.columns.size(); ++i) {
        const QVariant& v = row.values[i];
        // Null values are left out; boolean columns become JSON booleans; other values appear only
        // as non-empty text. A column missing from "columns" is therefore null or empty.
        if (v.isNull()) continue;
        if (orders::OrderDatabase::isBooleanColumn(row.columns[i])) {
            columns[row.columns[i]] = v.toBool();
            continue;
        }
        const QString text = v.toString();
        if (!text.isEmpty()) columns[row.columns[i]] = text;
    }
    o[QStringLiteral("columns")] = columns;
    return o;
}

namespace {

// These are the only allowed top-level keys, and any other key rejects the whole order.
const QStringList& orderJsonKeys() {
    static const QStringList keys{"parameters", "commission", "fitter",    "fittingLens", "withoutReturn",
                                  "material",   "dayVia",     "toricLens", "oblong",      "deliveryType"};
    return keys;
}

// A parameter's value as the list carries it: a text, or a number in the
// shortest form that reads back the same.
std::optional<QString> parameterValue(const QString& name, const QJsonValue& v, QString* error) {
    if (v.isString()) return v.toString();
    // Numbers are turned into text through QVariant. Booleans, null, arrays and objects are
    // refused.
    if (v.isDouble()) return v.toVariant().toString();
    *error = QStringLiteral("parameter %1: the value must be a text or a number").arg(name);
    return std::nullopt;
}

bool checkParameter(const QString& name, const QString& value, const QSet<QString>& known, QSet<QString>& seen, QString* error) {
    // Names are compared trimmed and upper-cased, so "auge" and " Auge " count as the same
    // parameter as "AUGE". A repeat in any spelling is therefore caught.
    const QString key = name.trimmed().toUpper();
    // An '=' in a name would break the NAME=value line it becomes.
    if (key.isEmpty() || name.contains(QLatin1Char('='))) {
        *error = QStringLiteral("\"%1\" is no order parameter name").arg(name);
        return false;
    }
    if (!known.contains(key)) {
        *error = QStringLiteral("unknown order parameter \"%1\"").arg(name);
        return false;
    }
    if (seen.contains(key)) {
        *error = QStringLiteral("order parameter \"%1\" given twice").arg(name);
        return false;
    }
    // The name is recorded before its value is checked, and the caller gives up on any failure
    // anyway.
    seen.insert(key);
    QString problem = orders::nonXmlTextMessage(orders::valueWhat(name), value);
    // The XML text check comes first; a line break is reported only when that check passed.
    if (problem.isEmpty() && (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))))
        problem = QStringLiteral("parameter %1: a value is one line").arg(name);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    if (key == QLatin1String("AUGE")) {
        static const QStringList eyes{"OD", "OS", "R", "L"};
        // Only this check trims the value; the list keeps the value as it was given.
        if (!eyes.contains(value.trimmed())) {
            *error = QStringLiteral("parameter %1: \"%2\" is no eye (OD, OS, R or L)").arg(name, value);
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<OrderJson> readOrderJson(const QByteArray& json, const platform::IniFile& ini, orders::OrderDatabase& db,
                                       const QString& windowsLanguage, QString* error) {
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not valid JSON at character %1: %2").arg(parsed.offset).arg(parsed.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("the order must be a JSON object with \"parameters\"");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    // Unknown top-level keys are rejected before any parameter is read.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!orderJsonKeys().contains(it.key())) {
            *error = QStringLiteral("unknown key \"%1\" (%2)").arg(it.key(), orderJsonKeys().join(QStringLiteral(", ")));
            return std::nullopt;
        }
    }

    OrderJson out;
    // The parameter names that are allowed come from the installation's ini file.
    const QSet<QString> known = ordering::orderParameterNames(ini);
    QSet<QString> seen;
    const QJsonValue parameters = o.value(QStringLiteral("parameters"));
    if (parameters.isObject()) {
        const QJsonObject p = parameters.toObject();
        // QJsonObject keeps its keys sorted, so the list follows key order, not the order in the
        // input text.
        for (auto it = p.begin(); it != p.end(); ++it) {
            const auto value = parameterValue(it.key(), it.value(), error);
            if (!value || !checkParameter(it.key(), *value, known, seen, error)) return std::nullopt;
            // The name keeps its original spelling in the list.
            out.list << it.key() + QLatin1Char('=') + *value;
        }
    } else if (parameters.isArray()) {
        for (const QJsonValue& line : parameters.toArray()) {
            const QString text = line.toString();
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            // A non-string entry or a text with no name before '=' is rejected. For example, "=OD"
            // gives eq = 0 and fails.
            if (!line.isString() || eq <= 0) {
                *error = QStringLiteral("\"parameters\" as a list holds NAME=value texts");
                return std::nullopt;
            }
            if (!checkParameter(text.left(eq), text.mid(eq + 1), known, seen, error)) return std::nullopt;
            // The text goes into the list unchanged, so the value after '=' may be empty.
            out.list << text;
        }
    } else {
        *error = QStringLiteral("\"parameters\" is missing: an object of NAME: value or a list of NAME=value texts");
        return std::nullopt;
    }
    // An order without an eye parameter is refused, whichever form "parameters" had.
    if (!seen.contains(QStringLiteral("AUGE"))) {
        *error = QStringLiteral("order parameter \"Auge\" is missing (OD, OS, R or L)");
        return std::nullopt;
    }

    // The dialog's choices: each of the right kind, and one the dialog offers.
    auto flag = [&](const char* key, bool& target) {
        const QJsonValue v = o.value(QLatin1String(key));
        // An absent key leaves the target at its default; a value of the wrong JSON type is an
        // error.
        if (v.isUndefined()) return true;
        if (!v.isBool()) {
            *error = QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key));
            return false;
        }
        target = v.toBool();
        return true;
    };
    auto text = [&](const char* key, QString& target) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (!v.isString()) {
            *error = QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key));
            return false;
        }
        target = v.toString();
        // The localised name of the key is used to label any XML text problem.
        const QString problem = orders::nonXmlTextMessage(localisation::value(key), target);
        if (!problem.isEmpty()) *error = problem;
        return problem.isEmpty();
    };
    ordering::DialogChoices& c = out.choices;
    c.windowsLanguage = windowsLanguage;
    // Commission and withoutReturn are read into locals, so the choices change only when the key
    // is present. An absent withoutReturn then means no choice was given, not false.
    bool withoutReturn = false, oblong = false;
    QString commission;
    // The || chain stops at the first bad choice, and error keeps that choice's message.
    if (!flag("fittingLens", c.fittingLens) || !flag("dayVia", c.orderingProgramme) || !flag("toricLens", c.toricLens) ||
        !flag("oblong", oblong) || !flag("withoutReturn", withoutReturn) || !text("commission", commission) ||
        !text("fitter", c.fitter) || !text("material", c.material) || !text("deliveryType", c.deliveryType))
        return std::nullopt;
    if (o.contains(QStringLiteral("commission"))) c.commission = commission;
    if (o.contains(QStringLiteral("withoutReturn"))) c.withoutReturn = withoutReturn;
    if (oblong) c.typeNameSuffix = QStringLiteral(" OBLONG");
    // Whatever delivery type is held, given or default, must be BASIS or INDIV.
    if (c.deliveryType != QLatin1String("BASIS") && c.deliveryType != QLatin1String("INDIV")) {
        *error = QStringLiteral("\"deliveryType\": \"%1\" is neither BASIS nor INDIV").arg(c.deliveryType);
        return std::nullopt;
    }

    const orders::OrderType type = orders::readOrderType(out.list);
    // The offers come from the lens type read from the parameter list, the same way the dialog
    // would get them.
    const ordering::OrderDialogOffers offers = ordering::orderDialogOffers(type, c.showLensCalculate, windowsLanguage);
    const bool trialLens = ordering::isTrialLensList(out.list);
    // Messages name the lens type, or "this lens" when the list has none.
    const QString lens = type.type.isEmpty() ? QStringLiteral("this lens") : type.type;
    if (c.fittingLens && (trialLens || !offers.fittingLensShown || !offers.fittingLensEnabled)) {
        *error = QStringLiteral("\"fittingLens\": the order dialog has no fitting-lens box for %1").arg(lens);
        return std::nullopt;
    }
    const bool returnOffered = offers.withReturnShown && !trialLens;
    // When the dialog shows no return choice, a given withoutReturn is still accepted if it equals
    // the dialog's fixed value. For example, with offers.withoutReturn true, giving true passes
    // and giving false fails.
    if (c.withoutReturn && !returnOffered && *c.withoutReturn != offers.withoutReturn) {
        *error = QStringLiteral("\"withoutReturn\": the order dialog offers no return choice for %1").arg(lens);
        return std::nullopt;
    }
    // dayVia false is always accepted; true needs the ordering programme to be shown.
    if (c.orderingProgramme && !offers.orderingProgrammeShown) {
        *error = QStringLiteral("\"dayVia\": the order dialog offers no ordering programme for %1").arg(lens);
        return std::nullopt;
    }
    if (!c.material.isEmpty()) {
        if (!offers.materialShown) {
            *error = QStringLiteral("\"material\": the order dialog offers no material for %1").arg(lens);
            return std::nullopt;
        }
        // A material must be both shown for this lens type and one of the dialog's listed
        // materials.
        if (!ordering::dialogMaterials().contains(c.material)) {
            *error = QStringLiteral("\"material\": \"%1\" is not offered (%2)")
                         .arg(c.material, ordering::dialogMaterials().join(QStringLiteral(", ")));
            return std::nullopt;
        }
    }
    if (!c.fitter.isEmpty()) {
        orders::Status s;
        const auto fitters = orders::fitters(db, &s);
        if (!fitters) {
            *error = s.message;
            return std::nullopt;
        }
        bool found = false;
        // The fitter must match a stored fitter name exactly, including case.
        for (const orders::Fitter& f : *fitters) found = found || f.name == c.fitter;
        if (!found) {
            *error = QStringLiteral("\"fitter\": \"%1\" is not a fitter of the practice (orva fitters list)").arg(c.fitter);
            return std::nullopt;
        }
    }
    // The result only describes the order; placing it is up to the caller.
    return out;
}

}  // namespace orva::tools
