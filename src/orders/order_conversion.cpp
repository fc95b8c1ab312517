#include "orders/order_conversion.h"

#include "orders/data_field.h"
#include "orders/type_rules.h"
#include "platform/ini_file.h"

namespace orva::orders {

const QStringList& hiddenOrderParameters() {
    static const QStringList names = QStringLiteral(
        "Kunde Kommission GebDat AnpDat AnpZeit r0flHH r0stHH zf r3st BR_ACHSE vb spt nML BR_SPH BR_CYL BR_HSA bev "
        "phi1 phi2 phi4 phi3 anpDat anpZeit kunde key status sph r0fl dptfl1 sw1 nml").split(QLatin1Char(' '));
    return names;
}

ConversionResult convertToOrder(const ConversionInput& in, const platform::IniFile& ini) {
    ConversionResult r;
    TOrder& o = r.order;
    TXMLAdress address;
    address.name = in.client.clientName;
    address.street = in.client.street;
    address.zip = in.client.zip;
    address.city = in.client.city;
    address.isocountrycode = in.client.isoCountryCode;
    address.phone = in.client.phone;
    address.fax = in.client.fax;
    address.email = in.client.responsemail;
    o.addresses.push_back(address);
    o.client.ClientID = in.client.clientid;
    o.client.ClientName = in.client.clientName;
    o.client.responseMail = in.client.responsemail;
    o.items.emplace_back();
    TXMLOrderItem& item = o.items.front();
    item.active = true;

    TypeCodes codes;
    codes.deliveryType = in.deliveryType;
    QString suffix;
    QString lensType;  // the TYP value in force
    int pos = 0;
    auto slot = [&]() -> TXMLConfiguration* {
        if (pos >= kOrderConfigurationSlots) {
            // Dropping a value would send a lens the fitter did not order.
            r.status = Status::failure(QStringLiteral("_ERR_OrderTooLong"),
                                       QStringLiteral("Zu viele Bestellwerte für eine Bestellposition"));
            return nullptr;
        }
        return &item.ID[static_cast<std::size_t>(pos)];
    };
    for (const QString& line : in.list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString raw = eq < 0 ? QString() : line.mid(eq + 1);
        QString value = raw;
        while (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
        // A single blank is how the dialogs write "no value" (the material of a Solvane lens).
        if (value == QLatin1String("?") || raw == QLatin1String(" ") || hiddenOrderParameters().contains(name)) continue;
        // An entry without a value (a result field the dialog did not fill)
        // has nothing to order; it must not become a value of its own.
        if (value.trimmed().isEmpty()) continue;
        if (name.compare(QLatin1String("TYP"), Qt::CaseInsensitive) == 0) {
            lensType = value;
            applyTypEntry(value, in.typeNameSuffix, codes);
            ++pos;
            continue;
        }
        if (name.compare(QLatin1String("UTYP"), Qt::CaseInsensitive) == 0) {
            applyUtypEntry(value, codes);
            ++pos;
            continue;
        }
        if (name == QLatin1String("REV")) suffix = QStringLiteral("-REVERSE");
        const auto field = isCategoryValue(lensType, name) ? std::nullopt : dataField(ini, in.language, name);
        const QString formatted = formatOrderValue(name, value, field, in.duplicate, in.decimalSeparator);
        // A value the maker cannot read is refused with its name; a lens is
        // never ordered with "ERROR" or a typed value off its grid.
        const Status valueStatus = in.duplicate ? checkTypedOrderValue(name, value, field) : Status::success();
        if (formatted == QLatin1String("ERROR") || !valueStatus) {
            r.status = !valueStatus ? valueStatus
                                    : Status::failure(QStringLiteral("_ERR_OrderValue"),
                                                      QStringLiteral("Bestellwert %1 ist keine gültige Zahl: \"%2\"").arg(name, value.trimmed()));
            return r;
        }
        if (TXMLConfiguration* c = slot()) {
            c->TemplateID = QString::fromStdString(ini.readString("TEMPLATEID", name.toStdString()));
            c->DATField = name;
            c->selectedValue = formatted;
        }
        ++pos;
    }
    const QString fitter = in.duplicateFitter.isEmpty() ? in.fitter : in.duplicateFitter;
    for (const auto& [id, value] : {std::pair{QStringLiteral("CLTYPE"), codes.productCode + suffix},
                                    std::pair{QStringLiteral("CLGEOM"), codes.geometryCode},
                                    std::pair{QStringLiteral("FITTER"), fitter}}) {
        if (TXMLConfiguration* c = slot()) *c = {id, value, id};
        ++pos;
    }
    r.productCode = codes.productCode + suffix;
    r.geometryCode = codes.geometryCode;
    r.deliveryType = codes.deliveryType;
    return r;
}

}  // namespace orva::orders
