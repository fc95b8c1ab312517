// Every lens the workstation can fit can be ordered: each type code that the
// lens description or the soft refraction produces, with each sub-type and
// option prefix the spectacle refraction can add, has an Orderview entry in
// the shipped ORVA.INI.
#include <gtest/gtest.h>

#include <set>

#include "engine/lens_description.h"
#include "orders/order_parameters.h"
#include "orders/order_preparation.h"
#include "platform/ini_file.h"

namespace orva::orders {
namespace {

// The type and sub-type entries the spectacle refraction writes for a type
// code it was opened with.
QStringList refractionTypeEntries(QString typ, const QString& prefix, const QString& typbest, const QString& prism) {
    // Upper-cased and stripped of spaces, so "rev indiv" and "REVINDIV" are treated alike.
    typ = typ.toUpper().remove(QLatin1Char(' '));
    QString variant;
    // A combined REVINDIV is removed and leaves the INDIV variant; otherwise only REV is removed.
    // Any INDIV still left is then taken out as the variant too.
    if (typ.contains(QLatin1String("REVINDIV"))) {
        typ.remove(QLatin1String("REVINDIV"));
        variant = QStringLiteral("INDIV");
    } else {
        typ.remove(QLatin1String("REV"));
    }
    if (typ.contains(QLatin1String("INDIV"))) {
        typ.remove(QLatin1String("INDIV"));
        variant = QStringLiteral("INDIV");
    }
    typ = prefix + typ;
    // With a sub-type chosen, the type is cut at the first occurrence of each of these suffixes in
    // turn, so "X-RT" becomes "X".
    if (!typbest.isEmpty())
        for (const char* cut : {"-RT", "-BT", "-VP", "-VPT", "-BTC", "-BTX", "-MAC"}) {
            const qsizetype at = typ.indexOf(QLatin1String(cut));
            if (at >= 0) typ.truncate(at);
        }
    // The variant goes back in before the first dash, or at the end: "XINDIV-Y" loses INDIV above
    // and becomes "XINDIV-Y" again here.
    const qsizetype dash = typ.indexOf(QLatin1Char('-'));
    typ.insert(dash < 0 ? typ.size() : dash, variant);
    // For sub-type "BT" with prism "Lenti", UTYP becomes "-BT", then "-BT-VP", then
    // "-BT-VP-Lenti". With no sub-type and prism "Classic", it is just "-VP".
    QString u = typbest.isEmpty() ? QString() : QLatin1Char('-') + typbest;
    if (!prism.isEmpty() && !u.contains(QLatin1String("VP"))) u += QStringLiteral("-VP");
    if (prism == QLatin1String("Lenti") && u.contains(QLatin1String("VP"))) u += QStringLiteral("-Lenti");
    return {QStringLiteral("TYP=") + typ, QStringLiteral("UTYP=") + u};
}

TEST(OrderviewCoverage, EveryFittableLensHasAnOrderTemplate) {
    const auto ini = platform::IniFile::load(ORVA_SOURCE_DIR "/data/ORVA.INI");
    ASSERT_TRUE(ini);

    engine::TScrolldaten lens;
    // A fixed rigid lens and toric record fed to describeLens; only the selections and eps vary
    // below.
    lens.r0 = 7.8, lens.eps = 0.3, lens.dg = 9.6, lens.d0 = 8.0, lens.d1 = 8.6, lens.d2 = 9.2;
    lens.r1 = 8.3, lens.r2 = 8.8, lens.r3 = 9.3, lens.bb = 0.3, lens.rb = 11.25, lens.asw = 3;
    engine::ToricLensRecord toric;
    toric.rfl = 7.8, toric.rst = 7.5, toric.eps = 0.3, toric.dg = 9.6, toric.d0 = 8.0, toric.d1 = 8.6, toric.d2 = 9.2;
    toric.r1fl = 8.3, toric.r1st = 8.0, toric.r2fl = 8.8, toric.r2st = 8.5, toric.r3fl = 9.3, toric.r3st = 9.0;

    // Every combination of the selections is described. Page 5 types are kept apart because they
    // are ordered without the spectacle refraction.
    std::set<QString> rigidTypes, lumanoxTypes;
    for (int page : {0, 1, 2, 3, 4, 5})
        for (int geometryType : {0, 1, 2})
            for (int subType = 0; subType <= 8; ++subType)
                for (bool toricLens : {false, true})
                    for (bool reverse : {false, true})
                        for (int proType : {0, 1})
                            for (const char* kc : {"-N", "-F", "-I"})
                                for (double eps : {0.0, 0.3}) {
                                    engine::LensSelections s;
                                    s.page = page, s.geometryType = geometryType, s.subType = subType, s.toricLens = toricLens;
                                    s.reverseWarning = reverse, s.proType = proType, s.kcVariantSuffix = kc;
                                    lens.eps = eps;
                                    const std::string typ = engine::describeLens(s, lens, toric).getByName("typ").value;
                                    // "?" means the combination yields no type, so it is skipped.
                                    if (typ == "?") continue;
                                    (page == 5 ? lumanoxTypes : rigidTypes).insert(QString::fromStdString(typ));
                                }
    // Floors that catch a describeLens change that quietly produces fewer types.
    EXPECT_GE(rigidTypes.size(), 30u);
    EXPECT_EQ(lumanoxTypes.size(), 4u);

    OrderDialogChoices ch;
    int checked = 0;
    // Each rigid type is crossed with 4 prefixes, 8 sub-types and 3 prism choices, giving 96
    // orders per type. At least 30 types means at least 2880 orders, well above the final floor of
    // 1000.
    for (const QString& typ : rigidTypes)
        for (const char* prefix : {"", "PLY-", "dayVIA-", "DUVEX-"})
            for (const char* typbest : {"", "VP", "VPT", "BT", "BTC", "BTX", "RT", "MAC"})
                for (const char* prism : {"", "Classic", "Lenti"}) {
                    QStringList list = refractionTypeEntries(typ, QLatin1String(prefix), QLatin1String(typbest), QLatin1String(prism));
                    list << QStringLiteral("Auge=OD");
                    // Only status.ok is checked; the type key is printed on failure to show which
                    // entry the preparation looked for.
                    const PreparedOrder p = prepareOrder(list, ch, *ini, nullptr);
                    EXPECT_TRUE(p.status.ok) << typ.toStdString() << " ordered as " << p.type.key().toStdString();
                    ++checked;
                }
    // Orthokeratology goes to the order without the spectacle refraction.
    for (const QString& typ : lumanoxTypes) {
        // The type is given under both lower-case keys, unlike the refraction's TYP and UTYP.
        const PreparedOrder p = prepareOrder({QStringLiteral("typ=") + typ, QStringLiteral("uTyp=") + typ}, ch, *ini, nullptr);
        EXPECT_TRUE(p.status.ok) << typ.toStdString();
    }
    // Soft lenses carry the type the soft refraction offers.
    for (const char* typ : {"T-WAVE", "T-WAVE-DT", "T-WAVE-PT", "T-WAVE-SALO", "T-WAVE-SALO-DT", "nLUMIRA", "nLUMIRA-DT",
                            "nLUMIRA-PT", "nLUMIRA-SALO", "nLUMIRA-SALO-DT", "FERIT", "FERIT-DT", "Solvane 54", "TARLO",
                            "TARLO-SALO", "TARLO-TS", "TARLO-TS-SALO", "TARLO-T", "TARLO-T-SALO"}) {
        // Soft lenses carry no sub-type; "?" is passed in its place.
        const PreparedOrder p = prepareOrder({QStringLiteral("TYP=") + QLatin1String(typ), QStringLiteral("uTyp=?")}, ch, *ini, nullptr);
        EXPECT_TRUE(p.status.ok) << typ;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace orva::orders
