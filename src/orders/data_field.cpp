#include "orders/data_field.h"

#include <QStringList>

#include "engine/numbers.h"
#include "platform/ini_file.h"

namespace orva::orders {

DataField parseDataField(const QString& entry) {
    QStringList parts = entry.split(QLatin1Char(','));
    parts.removeLast();  // the text after the last comma is not a field
    auto at = [&](int i) { return parts.value(i).trimmed(); };
    DataField f;
    f.listName = at(0);
    f.text = at(1).compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0;
    f.caption = parts.value(2);
    f.left = at(3).toInt();
    f.top = at(4).toInt();
    f.gap = at(5).toInt();
    f.decimals = at(6).toInt();
    if (!at(7).isEmpty()) {
        const auto s = engine::numberFromText(at(7).toStdString());
        f.step = s.error ? 1 : s.value;
    }
    f.plus = at(8) == QLatin1String("1");
    if (!at(9).isEmpty()) {
        const auto s = engine::numberFromText(at(9).toStdString());
        f.factor = s.error ? 0 : s.value;
    }
    return f;
}

std::optional<DataField> dataField(const platform::IniFile& ini, const QString& language, const QString& name) {
    const std::string section = "DATAFIELDS-" + language.toStdString();
    const std::string key = name.trimmed().toStdString();
    if (key.empty() || !ini.valueExists(section, key)) return std::nullopt;
    return parseDataField(QString::fromStdString(ini.readString(section, key)));
}

QString formatOrderValue(const QString& name, const QString& value, const std::optional<DataField>& field, bool unformatted,
                         char decimalSeparator) {
    if (!field || field->text) return value;
    QString v = value;
    v.remove(QLatin1Char(' '));
    if (name.trimmed().compare(QLatin1String("OVDI"), Qt::CaseInsensitive) == 0 && v == QLatin1String("0.000"))
        return QStringLiteral("-");
    if (unformatted) return value;
    if (field->factor == 0) return QStringLiteral("ERROR");
    return QString::fromStdString(
        engine::formatStepped(v.toStdString(), field->decimals, field->factor, field->step, field->plus, decimalSeparator));
}

}  // namespace orva::orders
