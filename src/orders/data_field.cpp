/*
 * Reads the DATAFIELDS-<language> entries of the INI file into DataField records and uses them to
 * format and check order values. dataField looks an entry up by name and parseDataField splits it.
 * formatOrderValue and checkTypedOrderValue take the optional result, so a name without an entry
 * passes both unchanged. orderValueRange supplies the bounds that checkTypedOrderValue applies
 * after its number and grid checks.
 */
#include "orders/data_field.h"

#include <QStringList>

#include <cmath>

#include "engine/numbers.h"
#include "platform/ini_file.h"

namespace orva::orders {

DataField parseDataField(const QString& entry) {
    QStringList parts = entry.split(QLatin1Char(','));
    // For example, "R0,,Radius,10,20,5,2,0.05,0,1," splits into eleven parts, the last one empty.
    // Dropping it leaves the ten fields. An entry without any comma leaves no parts, so every
    // field keeps its default.
    parts.removeLast();  // the text after the last comma is not a field
    // QStringList::value returns an empty string past the end, so a short entry yields 0 from
    // toInt for the missing positions.
    auto at = [&](int i) { return parts.value(i).trimmed(); };
    DataField f;
    f.listName = at(0);
    f.text = at(1).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0;
    // Unlike the other fields the caption is not trimmed, so its blanks are kept.
    f.caption = parts.value(2);
    f.left = at(3).toInt();
    f.top = at(4).toInt();
    f.gap = at(5).toInt();
    f.decimals = at(6).toInt();
    // An empty step keeps the default 1, and a step that is no number also becomes 1.
    if (!at(7).isEmpty()) {
        const auto s = engine::numberFromText(at(7).toStdString());
        f.step = s.error ? 1 : s.value;
    }
    f.plus = at(8) == QLatin1String("1");
    // An unreadable factor becomes 0. formatOrderValue then returns "ERROR", and
    // checkTypedOrderValue skips its grid check.
    if (!at(9).isEmpty()) {
        const auto s = engine::numberFromText(at(9).toStdString());
        f.factor = s.error ? 0 : s.value;
    }
    return f;
}

std::optional<DataField> dataField(const platform::IniFile& ini, const QString& language, const QString& name) {
    const std::string section = "DATAFIELDS-" + language.toStdString();
    const std::string key = name.trimmed().toStdString();
    // A blank name returns nullopt without reading the file.
    if (key.empty() || !ini.valueExists(section, key)) return std::nullopt;
    return parseDataField(QString::fromStdString(ini.readString(section, key)));
}

QString formatOrderValue(const QString& name, const QString& value, const std::optional<DataField>& field, bool unformatted,
                         char decimalSeparator) {
    if (!field || field->text) return value;
    QString v = value;
    v.remove(QLatin1Char(' '));
    // This runs before the `unformatted` test, so an OVDI of "0.000" shows "-" for duplicates too.
    // Blanks were removed first, so " 0.000 " also matches.
    if (name.trimmed().compare(QLatin1String("OVDI"), Qt::CaseInsensitive) == 0 && v == QLatin1String("0.000"))
        return QStringLiteral("-");
    // Returns the value as given, blanks included, not the blank-stripped copy.
    if (unformatted) return value;
    if (field->factor == 0) return QStringLiteral("ERROR");
    return QString::fromStdString(
        engine::formatStepped(v.toStdString(), field->decimals, field->factor, field->step, field->plus, decimalSeparator));
}

bool isCategoryValue(const QString& type, const QString& name) {
    return type.toUpper().contains(QLatin1String("FERIT")) && name.trimmed().compare(QLatin1String("R0"), Qt::CaseInsensitive) == 0;
}

std::optional<OrderValueRange> orderValueRange(const QString& rawName) {
    const QString n = rawName.trimmed().toLower();
    // Radii of every zone of every family, with the bevel radius.
    static const QStringList radii = QStringLiteral("r0 r0st r1fl r2fl r3fl r1st r2st r11 r12 r13 r21 r22 r23 r31 r32 r33 rb")
                                         .split(QLatin1Char(' '));
    // The name was trimmed and lowered, so "R0" and " r0 " both get the radius range.
    if (radii.contains(n)) return OrderValueRange{3.0, 15.0};
    if (n == QLatin1String("dg")) return OrderValueRange{5.0, 16.0};
    if (n == QLatin1String("d0") || n == QLatin1String("d1") || n == QLatin1String("d2")) return OrderValueRange{2.0, 16.0};
    // Any name beginning with "eps" matches, whatever follows.
    if (n.startsWith(QLatin1String("eps"))) return OrderValueRange{-2.0, 2.0};
    if (n == QLatin1String("dptfl") || n == QLatin1String("dptst") || n == QLatin1String("sph")) return OrderValueRange{-30.0, 30.0};
    if (n == QLatin1String("cyl")) return OrderValueRange{-10.0, 10.0};
    if (n == QLatin1String("a")) return OrderValueRange{0.0, 180.0};
    if (n == QLatin1String("ovdi")) return OrderValueRange{0.0, 2.0};
    if (n == QLatin1String("lob")) return OrderValueRange{0.0, 5.0};
    if (n == QLatin1String("bb")) return OrderValueRange{0.0, 2.0};
    if (n == QLatin1String("ag")) return OrderValueRange{0.0, 16.0};
    return std::nullopt;
}

Status checkTypedOrderValue(const QString& name, const QString& value, const std::optional<DataField>& field) {
    if (!field || field->text) return Status::success();
    QString v = value;
    v.remove(QLatin1Char(' '));
    if (name.trimmed().compare(QLatin1String("OVDI"), Qt::CaseInsensitive) == 0 && (v == QLatin1String("-") || v == QLatin1String("0.000")))
        return Status::success();
    const auto n = engine::numberFromText(v.toStdString());
    if (n.error)
        return Status::failure(QStringLiteral("_ERR_OrderValue"),
                               QStringLiteral("Bestellwert %1 ist keine gültige Zahl: \"%2\"").arg(name.trimmed(), value.trimmed()));
    // The grid is checked only for steps strictly between 0 and 1, with a nonzero factor. For
    // example, step 0.05, factor 1: 7.83 gives 156.6 steps and fails, while 7.85 gives 157 and
    // passes. The 1e-6 tolerance absorbs binary rounding of the division.
    if (field->step > 0 && field->step < 1 && field->factor != 0) {
        const long double steps = static_cast<long double>(n.value) * field->factor / field->step;
        if (std::fabs(steps - std::round(steps)) > 1e-6L)
            return Status::failure(QStringLiteral("_ERR_OrderValueGrid"),
                                   QStringLiteral("Bestellwert %1 liegt nicht im Raster %2: \"%3\"")
                                       .arg(name.trimmed(), QString::number(field->step), value.trimmed()));
    }
    // The bounds apply to the typed number itself, not to value * factor.
    if (const auto r = orderValueRange(name); r && (n.value < r->min || n.value > r->max))
        return Status::failure(QStringLiteral("_ERR_OutOfRange"),
                               QStringLiteral("Datenfeld (%1) ausserhalb des zulässigen Bereichs !...\n\r(von %2 bis %3)")
                                   .arg(name.trimmed(), QString::number(r->min, 'f', 2), QString::number(r->max, 'f', 2)));
    return Status::success();
}

}  // namespace orva::orders
