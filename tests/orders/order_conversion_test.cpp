// Type rules, value formatting, preparing and converting the order parameter list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "orders/data_field.h"
#include "orders/order_conversion.h"
#include "orders/order_parameters.h"
#include "orders/order_preparation.h"
#include "orders/record_store.h"
#include "orders/type_rules.h"
#include "platform/ini_file.h"

namespace orva::orders {
namespace {

// Loads the INI kept under the source tree's data folder. A failed load is recorded as a non-fatal
// test failure and an empty IniFile is returned, so the calling test goes on and fails on its own
// checks instead of stopping here.
platform::IniFile installedIni() {
    auto ini = platform::IniFile::load(ORVA_SOURCE_DIR "/data/ORVA.INI");
    EXPECT_TRUE(ini.has_value());
    return ini.value_or(platform::IniFile{});
}

// One row of the TYP table: the TYP text, the suffix handed to applyTypEntry beside it, and the
// product and geometry codes expected afterwards.
struct TypCase {
    const char* typ;
    const char* suffix;
    const char* product;
    const char* geometry;
};

// Each row fixes how applyTypEntry splits a TYP text. "KOVA-BT" gives product KOVA with geometry
// BT, and "ZR4-RT" gives "ZR 4" with RT. "ORBEX" with the suffix " OBLONG" gives product "ORBEX
// OBLONG", and the trailing blank of "ORBEX-RT " reaches neither code.
TEST(TypeRules, TypEntryGivesProductAndGeometryCode) {
    const TypCase cases[] = {
        {"ORBEX-RT ", "", "ORBEX", "RT"},
        {"ORBEX", " OBLONG", "ORBEX OBLONG", ""},
        {"ORBEX-VP-Lenti", "", "ORBEX", "VP-LENTI"},
        {"DUVEX-ORBEX", "", "DUVEX-ORBEX", ""},
        {"KOVA-F-RT", "", "KOVA-F-RT", ""},  // "-F" keeps the text as product code
        {"KOVA-BT", "", "KOVA", "BT"},
        {"KOVA-BTX", "", "KOVA", "BTX"},
        {"dayVIA-KOVA", "", "dayVIA-KOVA", ""},
        {"PLY-ZR3", "", "PLY-ZR3", ""},
        {"ZR3", "", "ZR 3", ""},
        {"ZR4-RT", "", "ZR 4", "RT"},
        {"ZRKCF-PRO1", "", "ZRKC-F-PRO1", ""},
        {"ZRKCN-PRO2-RT", "", "ZRKC-N-PRO2", "RT"},
        {"ZRKCI", "", "ZRKC-I", ""},
        {"PEMTRO-AS-RT", "", "PEMTRO-AS", "RT"},
        {"PEMTRO-ZR", "", "PEMTRO-ZR", ""},
        {"KC20", "", "KC20", ""},
        {"KC30-BTC", "", "KC30", "BTC"},
        {"lumaNox-T", "", "lumaNox", "T"},
        {"LUMANOX-SPH-T", "", "lumaNox", "T"},  // the toric lens without central AS is toric too
        {"lumaNox-Sph", "", "lumaNox", ""},
        {"dayVIA-LUMANOX", "", "dayVIA-lumaNox", ""},
        {"T-WAVE-DT", "", "T-WAVE", "DT"},
        {"T-WAVE-SALO-DT", "", "T-WAVE", "SALO-DT"},
        {"nLUMIRA-SALO", "", "nLUMIRA", "SALO"},
        {"nLUMIRA-PT", "", "nLUMIRA", "PT"},
        {"FERIT", "", "FERIT", ""},
        {"TARLO-T", "", "TARLO-T", ""},
        {"Solvane 54", "", "Solvane 54", ""},
    };
    for (const TypCase& c : cases) {
        TypeCodes codes;
        // Starting from "old" proves that a TYP without a geometry part clears the geometry code
        // rather than leaving the earlier value standing.
        codes.geometryCode = QStringLiteral("old");
        applyTypEntry(QString::fromUtf8(c.typ), QString::fromUtf8(c.suffix), codes);
        EXPECT_EQ(codes.productCode, QString::fromUtf8(c.product)) << c.typ;
        EXPECT_EQ(codes.geometryCode, QString::fromUtf8(c.geometry)) << c.typ;
    }
}

// applyUtypEntry sets the geometry code and the delivery type, and the product code "P" must
// survive every row. "lumaNox" and "KC20-TORI" expect a single blank rather than an empty code,
// while "-BT-VP" keeps only VP.
TEST(TypeRules, UtypEntryGivesGeometryCodeAndDeliveryType) {
    const std::pair<const char*, const char*> cases[] = {
        {"-RT", "RT"},       {"-MAC", "MAC"},  {"-BT", "BT"},          {"-BTX", "BTX"},         {"-BTC", "BTC"},
        {"-VPT", "VPT"},     {"-VP", "VP"},    {"-VP-LENTI", "VP-LENTI"}, {"-BT-VP", "VP"},      {"AS 3", ""},
        {"KOVA-tori", ""},   {"ZR3-TORI", ""}, {"lumaNox-T", "T"},   {"lumanox-T", "T"},   {"lumaNox-Sph-T", "T"}, {"lumaNox", " "},      {"KC20-TORI", " "},
        {"-SALO-DT", "SALO-DT"},         {"-SALO", "SALO"}, {"T-WAVE Salo DT", "DT"}, {"PT", "PT"},
    };
    for (const auto& [utyp, geometry] : cases) {
        // The three members in order are product code, geometry code and delivery type.
        TypeCodes codes{QStringLiteral("P"), QStringLiteral("old"), QStringLiteral("BASIS")};
        applyUtypEntry(QString::fromUtf8(utyp), codes);
        EXPECT_EQ(codes.geometryCode, QString::fromUtf8(geometry)) << utyp;
        EXPECT_EQ(codes.productCode, QStringLiteral("P"));
    }
    // One TypeCodes object is reused, so the second call shows that a "Basis" entry overwrites the
    // INDIV set by the first call.
    TypeCodes codes{{}, {}, QStringLiteral("BASIS")};
    applyUtypEntry(QStringLiteral("ZR3 Indiv"), codes);
    EXPECT_EQ(codes.deliveryType, QStringLiteral("INDIV"));
    applyUtypEntry(QStringLiteral("ZR3 Basis"), codes);
    EXPECT_EQ(codes.deliveryType, QStringLiteral("BASIS"));
}

// The rows below fix the comma-separated field layout as read here: list name, type, caption,
// three further numbers, decimals, step, another number, then a factor. Values round to the step,
// so with step 0.25 the value 0.4 becomes 0,50, and -1.125, midway between two quarters, becomes
// -1,25.
TEST(ValueFormatting, DataFieldEntriesFormatValues) {
    const auto quarter = parseDataField(QStringLiteral("dptfl,,F´v fl :,16,40,90,2,0.25,0,1,"));
    EXPECT_EQ(quarter.listName, QStringLiteral("dptfl"));
    EXPECT_EQ(quarter.caption, QStringLiteral("F´v fl :"));
    EXPECT_EQ(quarter.decimals, 2);
    EXPECT_DOUBLE_EQ(quarter.step, 0.25);
    // The plus variant writes a leading "+" on positive values, but zero still comes out unsigned
    // as "0,00".
    auto plus = quarter;
    plus.plus = true;
    // The tenth field acts as a factor: 10 turns 0.3 into 3 with no decimals, while a 0 there
    // makes the noFactor value an ERROR.
    const auto tenfold = parseDataField(QStringLiteral("eps,,AS,1,1,1,0,1,0,10,"));
    const auto noFactor = parseDataField(QStringLiteral("x,,x,1,1,1,2,0.25,0,0,"));
    // The field after the last comma is not read: step stays 1, no rounding.
    const auto cut = parseDataField(QStringLiteral("dg,,TØ,1,1,1,1,0.5"));
    EXPECT_DOUBLE_EQ(cut.step, 1);
    // A TEXT field passes its value through without any numeric formatting.
    const auto text = parseDataField(QStringLiteral("MAT,TEXT,Material,1,1,1,"));

    struct Case {
        const char* name;
        const char* value;
        std::optional<DataField> field;
        bool unformatted;
        const char* expected;
    };
    // Both "." and "," are read as the decimal point on input. Without a field the value is
    // returned unchanged, leading blank included. OVDI of zero shows "-" in either case spelling,
    // even when unformatted is set; otherwise unformatted returns the value as given.
    const Case cases[] = {
        {"dptfl", "0.26", quarter, false, "0,25"},   {"dptfl", "0.4", quarter, false, "0,50"},
        {"dptfl", "-0.4", quarter, false, "-0,50"},  {"dptfl", "0,4", plus, false, "+0,50"},
        {"dptfl", "-1.125", quarter, false, "-1,25"}, {"dptfl", "0", plus, false, "0,00"},
        {"eps", "0.3", tenfold, false, "3"},         {"dg", "9.6", cut, false, "9,6"},
        {"MAT", "Bo-XO2", text, false, "Bo-XO2"},    {"sw1", " A", std::nullopt, false, " A"},
        {"dptfl", "abc", quarter, false, "ERROR"},   {"x", "1.0", noFactor, false, "ERROR"},
        {"OVDI", "0.000", quarter, false, "-"},      {"ovdi", "0.000", quarter, true, "-"},
        {"dptfl", "0.26", quarter, true, "0.26"},
    };
    // The last argument is the decimal separator written into the result.
    for (const Case& c : cases)
        EXPECT_EQ(formatOrderValue(QString::fromUtf8(c.name), QString::fromUtf8(c.value), c.field, c.unformatted, ','),
                  QString::fromUtf8(c.expected))
            << c.name << "=" << c.value;
}

// findEntry compares names without regard to case or blanks and trims the value, so "R 0 = 7.8 "
// answers r0. In both lookups here the later of two matching lines supplies the value, and an
// unknown name gives a null string.
TEST(OrderParameters, FindRemovePut) {
    QStringList l{"r0=?", "R 0 = 7.8 ", "TYP=ORBEX", "typ=x"};
    EXPECT_EQ(findEntry(l, QStringLiteral("r0")), QStringLiteral("7.8"));
    EXPECT_EQ(findEntry(l, QStringLiteral("Typ")), QStringLiteral("x"));
    EXPECT_EQ(findEntry(l, QStringLiteral("nothing")), QString());
    // removeEntry drops only the later "typ=x" line; the earlier "TYP=ORBEX" stays.
    removeEntry(l, QStringLiteral("TYP"));
    EXPECT_EQ(l, (QStringList{"r0=?", "R 0 = 7.8 ", "TYP=ORBEX"}));
    putEntry(l, QStringLiteral("TYP"), QStringLiteral("KOVA"));  // replaced where written exactly so
    // A new name is appended at the end. A numeric value is written with a point and three
    // decimals, so "-2,5" becomes "-2.500", while text such as "m.R." is kept as given.
    putEntry(l, QStringLiteral("dptfl"), QStringLiteral("-2,5"));
    putEntry(l, QStringLiteral("RGA"), QStringLiteral("m.R."));
    EXPECT_EQ(l, (QStringList{"r0=?", "R 0 = 7.8 ", "TYP=KOVA", "dptfl=-2.500", "RGA=m.R."}));
}

// A rigid order as it looks before preparation: the eye given as OD, "?" placeholders for typ,
// uTyp and r0, a second set of eps and power values, and entries such as Kunde and phi1.
QStringList rigidList() {
    return {"Kunde=Optik", "Kommission=Maier", "GebDat=01021970", "AnpDat=13122026", "AnpZeit=0930", "Auge=OD",
            "r0flHH=7.8", "r0stHH=7.6", "AxisHH=5", "zf=1", "typ=?", "uTyp=?", "eps=0.300", "eps1=0.450", "r0=?",
            "r0fl=7.800", "r0st=7.600", "dg=9.600", "phi1=14.000", "bev=1", "vb=0.300", "BR_SPH=-2.00", "ACL=ECL",
            "MAT=ACL-Material", "dptfl=-2.00", "dptfl1=-1,75", "TYP=KOVA", "UTYP=-BT", "REV=Reverse"};
}

TEST(OrderPreparation, RigidFinalLensWithReturnAndRecordStore) {
    QTemporaryDir dir;
    TOrvaDM1 store;
    // SetDataBaseName returns 0 here when the store file in the temporary folder can be used;
    // QTemporaryDir removes the folder when the test ends.
    ASSERT_EQ(store.SetDataBaseName(dir.filePath(QStringLiteral("ORVADB.XML"))), 0);
    OrderDialogChoices ch;
    ch.materialShown = true;
    ch.material = QStringLiteral("Bo-XO2");
    ch.toricLens = true;
    const auto ini = installedIni();
    // With a store passed, prepareOrder also records the lens, and storeStatus reports that
    // separately from status.
    const PreparedOrder p = prepareOrder(rigidList(), ch, ini, &store);
    ASSERT_TRUE(p.status.ok) << p.status.message.toStdString();
    EXPECT_TRUE(p.storeStatus.ok);
    // The type key joins TYP KOVA and UTYP "-BT".
    EXPECT_EQ(p.type.key(), QStringLiteral("KOVA-BT"));
    // In the order of Orderview, only the names it lists.
    EXPECT_EQ(p.list, (QStringList{"Auge=R", "typ=?", "TYP=KOVA", "uTyp=?", "UTYP=-BT", "r0=?", "R0=7.800", "r0st=7.600",
                                   "eps=0.450", "eps1=0.450", "dg=9.600", "dptfl=-1.750", "MAT=Bo-XO2", "REV=Reverse",
                                   "RGA=m.R.", "ACL=ECL"}));
    // The first preparation writes exactly one record.
    EXPECT_EQ(store.RecCount(), 1);
    EXPECT_EQ(store.GetStatus(), 20);
    // The same lens again edits the stored record.
    ch.fittingLens = true;
    const PreparedOrder again = prepareOrder(rigidList(), ch, ini, &store);
    EXPECT_TRUE(again.storeStatus.ok);
    EXPECT_EQ(store.RecCount(), 1);
    EXPECT_EQ(findEntry(again.list, QStringLiteral("RGA")), QStringLiteral("o.R."));
}

// Each row sets TYP plus the fitting and without-return choices and expects the ACL and RGA
// entries that prepareOrder leaves. The input always carries ACL=ECL and RGA=x, so each expected
// value shows what the rules wrote or kept.
TEST(OrderPreparation, ExchangeAndFittingLensEntriesBySoftType) {
    const auto ini = installedIni();
    struct Case {
        const char* typ;
        bool fitting, without;
        const char* acl;
        const char* rga;
    };
    const Case cases[] = {
        {"Solvane 54", true, false, "Blister", "-"},   {"Solvane 54", false, false, "-", "o.R."},
        {"T-WAVE-DT", true, false, "ACL", "o.R."},     {"T-WAVE-DT", false, false, "ECL", "m.R."},
        {"nLUMIRA", false, true, "ECL", "o.R."},       {"TARLO-SALO", false, false, "ECL", "m.R."},
        {"TARLO", false, true, "ECL", "o.R."},  // not in the soft rule: the rigid rule sets RGA only
    };
    for (const Case& c : cases) {
        OrderDialogChoices ch;
        ch.fittingLens = c.fitting;
        ch.withoutReturn = c.without;
        const QStringList list{"Auge=OS", QStringLiteral("TYP=") + QString::fromUtf8(c.typ), "UTYP=?", "ACL=ECL", "RGA=x", "SPH=-1.25"};
        const PreparedOrder p = prepareOrder(list, ch, ini, nullptr);
        ASSERT_TRUE(p.status.ok) << c.typ << ": " << p.status.message.toStdString();
        EXPECT_EQ(findEntry(p.list, QStringLiteral("ACL")), QString::fromUtf8(c.acl)) << c.typ;
        EXPECT_EQ(findEntry(p.list, QStringLiteral("RGA")), QString::fromUtf8(c.rga)) << c.typ;
        // Auge=OS must come out as "L" in every row.
        EXPECT_EQ(findEntry(p.list, QStringLiteral("Auge")), QStringLiteral("L"));
    }
}

// The Orderview section maps a type key to the comma-separated entry names that are kept, in that
// order.
TEST(OrderPreparation, OrderviewKeyAndMissingEntry) {
    platform::IniFile ini = platform::IniFile::fromText(
        "[Orderview]\nZR3-RTINDIV=Auge,TYP,dg\nLUMANOX=TYP,RGA,\n");
    OrderDialogChoices ch;
    // Without a trailing comma the last name is not taken.
    PreparedOrder p = prepareOrder({"TYP=ZR3INDIV", "UTYP=-RT", "dg=9.6", "Auge=OD"}, ch, ini, nullptr);
    ASSERT_TRUE(p.status.ok);
    EXPECT_EQ(p.type.variant, QStringLiteral("INDIV"));
    EXPECT_EQ(p.list, (QStringList{"Auge=R", "TYP=ZR3INDIV"}));
    // The ordering programme prefixes the type; the key stays the type's own.
    ch.orderingProgramme = true;
    // Both the typ and TYP lines survive because names match without regard to case, uTyp is
    // dropped, and RGA is added with m.R.
    p = prepareOrder({"typ=lumaNox", "uTyp=lumaNox"}, ch, ini, nullptr);
    ASSERT_TRUE(p.status.ok);
    EXPECT_EQ(p.list, (QStringList{"typ=lumaNox", "TYP=dayVIA-LUMANOX", "RGA=m.R."}));
    // A type the installation does not know is named, not ordered empty.
    p = prepareOrder({"TYP=NEWLENS", "UTYP=-BT"}, ch, ini, nullptr);
    EXPECT_FALSE(p.status.ok);
    EXPECT_EQ(p.status.textId, QStringLiteral("_ERR_NoOrderview"));
    EXPECT_TRUE(p.status.message.contains(QStringLiteral("NEWLENS-BT")));
    // A lens without a type is refused by that missing value, and nothing is
    // stored for it.
    TOrvaDM1 store;
    QTemporaryDir folder;
    ASSERT_EQ(store.SetDataBaseName(folder.filePath(QStringLiteral("ORVADB.XML"))), 0);
    // The "?" in TYP stops preparation with _ERR_NoValueSet, and RecCount 0 confirms that the
    // store gained no record.
    p = prepareOrder({"Kommission=Maier", "Auge=OD", "TYP=?", "UTYP=-BT"}, ch, ini, &store);
    EXPECT_FALSE(p.status.ok);
    EXPECT_EQ(p.status.textId, QStringLiteral("_ERR_NoValueSet"));
    EXPECT_EQ(p.status.message, QStringLiteral("Datenwert (TYP) fehlt !..."));
    EXPECT_EQ(store.RecCount(), 0);
}

// convertToOrder fills configuration slots in list order. "?" values, the blank ACL and the names
// kunde and phi1 take no slot, while TYP and UTYP keep an empty one. CLTYPE, CLGEOM and FITTER
// follow after the last entry.
TEST(OrderConversion, EntriesBecomeConfigurationInListOrder) {
    const auto ini = installedIni();
    ConversionInput in;
    in.list = QStringList{"Auge=R", "typ=?", "TYP=ORBEX", "uTyp=?", "UTYP=-RT", "R0=7.800", "r0st=7.600", "eps= 0.450",
                          "kunde=x", "phi1=14", "dg=9.600", "dptfl=-1.875", "NOKEY=1", "REV=Reverse", "RGA=m.R.", "ACL= "};
    in.fitter = QStringLiteral("Beta");
    // The suffix and REV=Reverse build the product code: ORBEX, then " OBLONG", then "-REVERSE".
    in.typeNameSuffix = QStringLiteral(" OBLONG");
    // The client name, quote included, reaches the single address as given.
    in.client.clientName = QStringLiteral("Optik O'Hara");
    in.client.clientid = QStringLiteral("4711");
    in.client.responsemail = QStringLiteral("a@b.de");
    const ConversionResult r = convertToOrder(in, ini);
    ASSERT_TRUE(r.status.ok);
    EXPECT_EQ(r.productCode, QStringLiteral("ORBEX OBLONG-REVERSE"));
    EXPECT_EQ(r.geometryCode, QStringLiteral("RT"));
    ASSERT_EQ(r.order.items.size(), 1u);
    ASSERT_EQ(r.order.addresses.size(), 1u);
    EXPECT_EQ(r.order.addresses[0].name, QStringLiteral("Optik O'Hara"));
    EXPECT_EQ(r.order.addresses[0].email, QStringLiteral("a@b.de"));
    EXPECT_EQ(r.order.client.ClientID, QStringLiteral("4711"));
    EXPECT_TRUE(r.order.items[0].active);
    const auto& c = r.order.items[0].ID;
    auto expect = [&](int i, const char* id, const char* value, const char* name) {
        EXPECT_EQ(c[i].TemplateID, QString::fromUtf8(id)) << i;
        EXPECT_EQ(c[i].selectedValue, QString::fromUtf8(value)) << i;
        EXPECT_EQ(c[i].DATField, QString::fromUtf8(name)) << i;
    };
    expect(0, "EYESIDE", "R", "Auge");
    expect(1, "", "", "");  // TYP: the position still advances
    expect(2, "", "", "");  // UTYP
    // R0 7.800 is cut to two decimals, eps " 0.450" is read despite its leading blank and dg keeps
    // one decimal. dptfl -1.875 lies midway on the quarter grid and is rounded to -2,00.
    expect(3, "R0", "7,80", "R0");
    expect(4, "R0ST", "7,60", "r0st");
    expect(5, "EPS", "0,45", "eps");
    expect(6, "DG", "9,6", "dg");
    expect(7, "DPTFL", "-2,00", "dptfl");
    expect(8, "", "1", "NOKEY");  // no TEMPLATEID: never written
    expect(9, "REV", "Reverse", "REV");
    expect(10, "EXCHANGE", "m.R.", "RGA");
    expect(11, "CLTYPE", "ORBEX OBLONG-REVERSE", "CLTYPE");
    expect(12, "CLGEOM", "RT", "CLGEOM");
    expect(13, "FITTER", "Beta", "FITTER");

    // A duplicate keeps typed values as they are, so they must already sit on the field's grid;
    // FITTER then takes duplicateFitter instead of fitter.
    in.duplicate = true;
    in.duplicateFitter = QStringLiteral("Alpha");
    // A typed power off the quarter-dioptre grid is refused by name.
    ConversionResult d = convertToOrder(in, ini);
    EXPECT_FALSE(d.status.ok);
    EXPECT_TRUE(d.status.message.contains(QLatin1String("dptfl"))) << d.status.message.toStdString();
    in.list.replace(in.list.indexOf(QStringLiteral("dptfl=-1.875")), QStringLiteral("dptfl=-1,75"));
    d = convertToOrder(in, ini);
    ASSERT_TRUE(d.status.ok) << d.status.message.toStdString();
    EXPECT_EQ(d.order.items[0].ID[7].selectedValue, QStringLiteral("-1,75"));  // unformatted
    EXPECT_EQ(d.order.items[0].ID[13].selectedValue, QStringLiteral("Alpha"));

    // A value the maker cannot read is refused, never stored as "ERROR";
    // an empty result field is simply not ordered.
    in.duplicate = false;
    in.list.replace(in.list.indexOf(QStringLiteral("dptfl=-1,75")), QStringLiteral("dptfl=abc"));
    d = convertToOrder(in, ini);
    EXPECT_FALSE(d.status.ok);
    EXPECT_TRUE(d.status.message.contains(QLatin1String("dptfl")));
    // An empty AG value produces no AG slot at all.
    in.list.replace(in.list.indexOf(QStringLiteral("dptfl=abc")), QStringLiteral("AG="));
    d = convertToOrder(in, ini);
    ASSERT_TRUE(d.status.ok);
    for (const auto& f : d.order.items[0].ID) EXPECT_NE(f.TemplateID, QStringLiteral("AG"));

    // A list of 100 r0 entries is refused as a whole.
    ConversionInput tooMany;
    for (int i = 0; i < 100; ++i) tooMany.list << QStringLiteral("r0=7.8");
    EXPECT_FALSE(convertToOrder(tooMany, ini).status.ok);  // CLTYPE, CLGEOM and FITTER would be lost
}

}  // namespace
}  // namespace orva::orders

namespace orva::orders {
namespace {

// checkTypedOrderValue gives one text id per kind of refusal: unreadable, off the step grid, or
// out of range. The message names the entry each time.
TEST(TypedOrderValues, AreCheckedForNumberGridAndRange) {
    // A radius field with two decimals and step 0.01, a power field with step 0.25, and a text
    // field without numbers.
    const auto radius = std::optional<DataField>(parseDataField(QStringLiteral("r0,,r0 :,16,80,90,2,0.01,0,1,")));
    const auto power = std::optional<DataField>(parseDataField(QStringLiteral("dptfl,,F :,16,80,90,2,0.25,1,1,")));
    const auto text = std::optional<DataField>(parseDataField(QStringLiteral("MAT,TEXT,Material :,16,520,90,")));
    struct Case {
        const char* name;
        const char* value;
        // Points at one of the three fields above.
        const std::optional<DataField>* field;
        const char* refusal;  // text id, or nullptr when accepted
    };
    // "7,853" has a third decimal and so misses step 0.01, and "-2,30" misses the quarter grid.
    // Comma and point are both read for 7,85, and OVDI "-" passes even against the radius field.
    const Case cases[] = {
        {"R0", "7,85", &radius, nullptr},
        {"R0", "7.85", &radius, nullptr},
        {"R0", "abc", &radius, "_ERR_OrderValue"},
        {"R0", "7,853", &radius, "_ERR_OrderValueGrid"},
        {"R0", "78,50", &radius, "_ERR_OutOfRange"},
        {"dptfl", "+0,75", &power, nullptr},
        {"dptfl", "-2,30", &power, "_ERR_OrderValueGrid"},
        {"dptfl", "-35,00", &power, "_ERR_OutOfRange"},
        {"MAT", "Bo-XO2", &text, nullptr},
        {"OVDI", "-", &radius, nullptr},
    };
    for (const Case& c : cases) {
        const Status s = checkTypedOrderValue(QLatin1String(c.name), QLatin1String(c.value), *c.field);
        EXPECT_EQ(s.ok, c.refusal == nullptr) << c.name << "=" << c.value;
        if (c.refusal) {
            EXPECT_EQ(s.textId, QLatin1String(c.refusal)) << c.name << "=" << c.value;
            EXPECT_TRUE(s.message.contains(QLatin1String(c.name))) << s.message.toStdString();
        }
    }
}

}  // namespace
}  // namespace orva::orders
