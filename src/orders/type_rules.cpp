/*
 * Turns the text of TYP and UTYP entries into a product code, geometry code and delivery type by
 * plain substring tests. applyTypEntry takes the first product family the text contains and reads
 * the geometry through the first-match chain in geometryFromType. applyUtypEntry instead runs all
 * its tests, so the last match wins. Both write one TypeCodes, so the geometry left behind comes
 * from whichever entry was applied last.
 */
#include "orders/type_rules.h"

namespace orva::orders {

namespace {

// Case-sensitive; tests that must ignore case upper-case the text themselves.
bool has(const QString& v, const char* part) { return v.contains(QLatin1String(part), Qt::CaseSensitive); }

// Both toric lumaNox types ("lumaNox-T", "lumaNox-Sph-T") in whatever case
// the list spells them: the maker tells them apart from the spherical lens
// by the geometry code T alone.
bool toricLumanox(const QString& v) {
    const QString up = v.trimmed().toUpper();
    return up.contains(QLatin1String("LUMANOX")) && up.endsWith(QLatin1String("-T"));
}

}  // namespace

QString geometryFromType(const QString& v) {
    QString g;
    // The first match decides, so a longer code is excluded or tested first: for "ZR2 BTX" the BT
    // test fails on its BTX exclusion and the next line gives "BTX". A text with no code leaves g
    // empty.
    if (has(v, "BT") && !has(v, "BTX") && !has(v, "BTC")) g = QStringLiteral("BT");
    else if (has(v, "BTX")) g = QStringLiteral("BTX");
    else if (has(v, "BTC")) g = QStringLiteral("BTC");
    else if (has(v, "RT")) g = QStringLiteral("RT");
    else if (has(v, "DT") && !has(v, "SALO")) g = QStringLiteral("DT");
    else if (has(v, "DT")) g = QStringLiteral("SALO-DT");
    else if (has(v, "SALO")) g = QStringLiteral("SALO");
    else if (has(v, "PT")) g = QStringLiteral("PT");
    else if (has(v, "VP") && !has(v, "VPT") && has(v, "enti")) g = QStringLiteral("VP-LENTI");
    else if (has(v, "VP") && !has(v, "VPT")) g = QStringLiteral("VP");
    else if (has(v, "VPT")) g = QStringLiteral("VPT");
    // Overrides the chain: "lumaNox-Sph-T" upper-cased ends in "-T", so it gives "T".
    if (v.toUpper().contains(QLatin1String("LUMANOX-T")) || toricLumanox(v)) g = QStringLiteral("T");
    return g;
}

void applyTypEntry(const QString& v, const QString& typeNameSuffix, TypeCodes& c) {
    // Cleared so that an entry kept verbatim or matching no family keeps no geometry from an
    // earlier entry.
    c.geometryCode.clear();
    const QString up = v.toUpper();
    const bool duvexOrPly = up.contains(QLatin1String("DUVEX")) || up.contains(QLatin1String("PLY"));
    // With keep set, the whole text is stored as the product code with no geometry. Otherwise the
    // normalized name is stored with the geometry read from the text.
    auto coded = [&](const QString& product, bool keep) {
        if (keep) {
            c.productCode = v;
            return;
        }
        c.productCode = product;
        c.geometryCode = geometryFromType(v);
    };
    struct Pro {
        const char* in;
        const char* out;
    };
    if (has(v, "ORBEX")) return coded(QStringLiteral("ORBEX") + typeNameSuffix, duvexOrPly);
    if (has(v, "KOVA"))
        return coded(QStringLiteral("KOVA"), duvexOrPly || up.contains(QLatin1String("DAYVIA")) || up.contains(QLatin1String("-F")));
    for (const Pro& p : {Pro{"ZR1", "ZR 1"}, Pro{"ZR2", "ZR 2"}, Pro{"ZR3", "ZR 3"}, Pro{"ZR4", "ZR 4"}})
        if (has(v, p.in)) return coded(QLatin1String(p.out), duvexOrPly);
    for (const char* kc : {"ZRKCF", "ZRKCI", "ZRKCN"}) {
        if (!has(v, kc)) continue;
        // kc[4] is the letter after "ZRKC": "ZRKCI-PRO2 BT" yields "ZRKC-I-PRO2" with geometry
        // "BT".
        const QString base = QStringLiteral("ZRKC-") + QLatin1Char(kc[4]);
        if (has(v, "-PRO1") && v.contains(QLatin1String(kc) + QLatin1String("-PRO1"))) return coded(base + QStringLiteral("-PRO1"), duvexOrPly);
        if (has(v, "-PRO2") && v.contains(QLatin1String(kc) + QLatin1String("-PRO2"))) return coded(base + QStringLiteral("-PRO2"), duvexOrPly);
        // A PRO suffix not attached to this code returns nothing here, so the later tests go on.
        if (!has(v, "PRO")) return coded(base, duvexOrPly);
    }
    if (has(v, "PEMTRO-AS")) return coded(QStringLiteral("PEMTRO-AS"), false);
    if (has(v, "PEMTRO-ZR")) return coded(QStringLiteral("PEMTRO-ZR"), false);
    if (up.contains(QLatin1String("LUMANOX")))
        return coded(up.contains(QLatin1String("DAYVIA")) ? QStringLiteral("dayVIA-lumaNox") : QStringLiteral("lumaNox"), false);
    if (has(v, "KC20")) return coded(QStringLiteral("KC20"), duvexOrPly);
    if (has(v, "KC30")) return coded(QStringLiteral("KC30"), duvexOrPly);
    if (has(v, "T-WAVE")) return coded(QStringLiteral("T-WAVE"), false);
    if (has(v, "FERIT")) return coded(QStringLiteral("FERIT"), false);
    if (has(v, "nLUMIRA")) return coded(QStringLiteral("nLUMIRA"), false);
    c.productCode = v;
}

void applyUtypEntry(const QString& v, TypeCodes& c) {
    QString g;
    // Every test runs and later lines take priority: "BTX" is set to BT and then to BTX, and "RT
    // SALO DT" ends as "SALO-DT".
    if (has(v, "MAC")) g = QStringLiteral("MAC");
    if (has(v, "RT")) g = QStringLiteral("RT");
    if (has(v, "BT")) g = QStringLiteral("BT");
    if (has(v, "DT")) g = QStringLiteral("DT");
    if (has(v, "BTX")) g = QStringLiteral("BTX");
    if (has(v, "BTC")) g = QStringLiteral("BTC");
    if (has(v, "SALO") && !has(v, "DT")) g = QStringLiteral("SALO");
    if (has(v, "DT") && has(v, "SALO")) g = QStringLiteral("SALO-DT");
    if (has(v, "VP") && !v.toUpper().contains(QLatin1String("LENTI"))) g = QStringLiteral("VP");
    if (has(v, "VP") && v.toUpper().contains(QLatin1String("LENTI"))) g = QStringLiteral("VP-LENTI");
    if (has(v, "PT")) g = QStringLiteral("PT");
    if (has(v, "VPT")) g = QStringLiteral("VPT");
    // These set a single blank, which only a toric lumaNox below replaces.
    if (has(v, "lumaNox")) g = QStringLiteral(" ");
    if (has(v, "KC20")) g = QStringLiteral(" ");
    if (has(v, "KC30")) g = QStringLiteral(" ");
    if (toricLumanox(v)) g = QStringLiteral("T");
    // Always overwritten, so a UTYP with no code empties what a TYP entry set.
    c.geometryCode = g;
    const QString up = v.toUpper();
    if (up.contains(QLatin1String("BASIS"))) c.deliveryType = QStringLiteral("BASIS");
    // Tested after BASIS, so a text naming both gives INDIV; naming neither leaves deliveryType
    // unchanged.
    if (up.contains(QLatin1String("INDIV"))) c.deliveryType = QStringLiteral("INDIV");
}

}  // namespace orva::orders
