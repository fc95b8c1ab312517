/*
 * Serves the order dialogs: the material choice list, the set of every parameter name an order
 * list may carry, the test for a trial lens list, and the conversion of dialog choices into the
 * order layer's input. orderParameterNames reads the INI file on every call and keeps nothing
 * between calls. dialogInput first gets the offers for the list's order type. It then takes each
 * choice from the dialog where the dialog showed it, and otherwise from the offers, the list or
 * the database.
 */
#include "ordering/list_order.h"

#include "engine/lens_data_list.h"
#include "orders/order_conversion.h"
#include "orders/order_parameters.h"
#include "orders/order_preparation.h"
#include "platform/ini_file.h"

namespace orva::ordering {

const QStringList& dialogMaterials() {
    // The first material is the default that dialogInput uses when none was chosen.
    static const QStringList materials{QStringLiteral("Bo-XO2"), QStringLiteral("Bo-XO")};
    return materials;
}

QSet<QString> orderParameterNames(const platform::IniFile& ini) {
    QSet<QString> names;
    auto add = [&](const QString& name) {
        // Names are trimmed and upper-cased, so " dptfl1" and "DPTFL1" give one entry and a blank
        // name gives none. Look names up in this set in upper case.
        if (!name.trimmed().isEmpty()) names.insert(name.trimmed().toUpper());
    };
    // The list as the calculate buttons assemble it and the refraction and
    // order dialogs extend it.
    for (const char* n : {"Kunde", "Kommission", "GebDat", "AnpDat", "AnpZeit", "Auge", "r0flHH", "r0stHH", "AxisHH", "zf", "LOB",
                          "DPTFL", "dptfl1", "RGA", "ACL", "MAT", "TYP", "UTYP", "REV", "RTEXT", "nML", "BR_SPH", "BR_CYL",
                          "BR_HSA", "BR_ACHSE"})
        add(QLatin1String(n));
    for (const std::string_view n : engine::LensDataList::names()) add(QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())));
    for (const QString& n : orders::hiddenOrderParameters()) add(n);
    for (const std::string& k : ini.keys("TEMPLATEID")) add(QString::fromStdString(k));
    for (const std::string& section : ini.sectionNames()) {
        const QString s = QString::fromStdString(section);
        if (s.startsWith(QLatin1String("DATAFIELDS-"), Qt::CaseInsensitive))
            for (const std::string& k : ini.keys(section)) add(QString::fromStdString(k));
        // These two sections list names in their values, separated by commas: a value "A, B" adds
        // A and B.
        if (s.compare(QLatin1String("Orderview"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("CLTYPES"), Qt::CaseInsensitive) == 0)
            for (const auto& [key, value] : ini.sectionValues(section))
                for (const QString& n : QString::fromStdString(value).split(QLatin1Char(','))) add(n);
    }
    return names;
}

bool isTrialLensList(const QStringList& list) {
    // True only when the list's ACL entry reads "ACL", in any case.
    return orders::findEntry(list, QStringLiteral("ACL")).compare(QLatin1String("ACL"), Qt::CaseInsensitive) == 0;
}

orders::PlaceOrderInput dialogInput(const QStringList& list, const DialogChoices& choices, orders::OrderDatabase& db) {
    const bool trialLens = isTrialLensList(list);
    const orders::OrderType type = orders::readOrderType(list);
    const OrderDialogOffers offers = orderDialogOffers(type, choices.showLensCalculate, choices.windowsLanguage);
    orders::PlaceOrderInput in;
    in.list = list;
    // A trial lens order has no return choice: the dialog collapses it.
    in.choices.fittingLens = !trialLens && offers.fittingLensShown && offers.fittingLensEnabled && choices.fittingLens;
    // The ternary applies after the &&. A trial lens or a hidden return choice takes the offers'
    // value, and an unset choice falls back to that value as well.
    in.choices.withoutReturn = offers.withReturnShown && !trialLens ? choices.withoutReturn.value_or(offers.withoutReturn)
                                                                    : offers.withoutReturn;
    in.choices.materialShown = offers.materialShown;
    // An empty material means nothing was chosen, so the first dialog material is used.
    in.choices.material = choices.material.isEmpty() ? dialogMaterials().front() : choices.material;
    in.choices.orderingProgramme = offers.orderingProgrammeShown && choices.orderingProgramme;
    in.choices.toricLens = choices.toricLens;
    in.commission = choices.commission.value_or(orders::findEntry(list, QStringLiteral("Kommission")));
    in.fitter = choices.fitter;
    if (in.fitter.isEmpty()) {
        // With no fitter chosen, the database's first fitter is used. When the query fails or
        // returns no fitters, the fitter stays empty.
        if (const auto fitters = orders::fitters(db); fitters && !fitters->empty()) in.fitter = fitters->front().name;
    }
    in.typeNameSuffix = choices.typeNameSuffix;
    in.deliveryType = choices.deliveryType;
    return in;
}

}  // namespace orva::ordering
