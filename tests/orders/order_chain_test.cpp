// A fitted lens of every family through the whole order path: lens
// description, order parameter list, what the refraction dialogs change,
// the order dialog, the order row on both engines, and back out as details.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "engine/lens_description.h"
#include "orders/order_assembly.h"
#include "orders/order_configuration.h"
#include "orders/order_details.h"
#include "orders/order_list.h"
#include "orders/order_parameters.h"
#include "orders/order_placement.h"
#include "orders/record_store.h"
#include "platform/ini_file.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

// The DG column later reads "9,6" because dg 9.6 is formatted with the context's decimal comma.
engine::TScrolldaten rigidLens() {
    engine::TScrolldaten l;
    l.r0 = 7.8, l.eps = 0.3, l.dg = 9.6, l.d0 = 8.0, l.d1 = 8.6, l.d2 = 9.2, l.r1 = 8.3, l.r2 = 8.8, l.r3 = 9.3;
    l.bb = 0.3, l.rb = 11.25, l.asw = 3;
    return l;
}

engine::ToricLensRecord toricLens() {
    engine::ToricLensRecord t;
    t.rfl = 7.8, t.rst = 7.5, t.eps = 0.3, t.eps2 = 0.3, t.eps3 = 0.3, t.eps4 = 0.3;
    t.r1fl = 8.3, t.r1st = 8.0, t.r2fl = 8.8, t.r2st = 8.5, t.r3fl = 9.3, t.r3st = 9.0;
    t.dg = 9.6, t.d0 = 8.0, t.d1 = 8.6, t.d2 = 9.2, t.asw1 = 3;
    return t;
}

// What the spectacle refraction dialog does to the list before the order.
void rigidRefraction(QStringList& list, const QString& typbest) {
    // The type is upper-cased and its spaces are removed. REVINDIV is tested before REV because
    // REV is part of it, and either match adds the REV=Reverse line. An INDIV marker is then moved
    // to just before the first dash. For example, "ZR 3 INDIV" becomes "ZR3INDIV", then "ZR3" with
    // the variant INDIV, and since there is no dash INDIV goes back on the end.
    QString typ = findEntry(list, QStringLiteral("TYP")).toUpper().remove(QLatin1Char(' '));
    QString variant;
    if (typ.contains(QLatin1String("REVINDIV"))) {
        typ.remove(QLatin1String("REVINDIV"));
        variant = QStringLiteral("INDIV");
        list << QStringLiteral("REV=Reverse");
    } else if (typ.contains(QLatin1String("REV"))) {
        typ.remove(QLatin1String("REV"));
        list << QStringLiteral("REV=Reverse");
    }
    if (typ.contains(QLatin1String("INDIV"))) {
        typ.remove(QLatin1String("INDIV"));
        variant = QStringLiteral("INDIV");
    }
    // Each cut truncates at its first occurrence, one after another. Because "-VP" runs first, a
    // type ending in "-VPT" is already cut at "-VP".
    for (const char* cut : {"-RT", "-BT", "-VP", "-VPT", "-BTC", "-BTX", "-MAC"}) {
        const qsizetype at = typ.indexOf(QLatin1String(cut));
        if (at >= 0) typ.truncate(at);
    }
    const qsizetype dash = typ.indexOf(QLatin1Char('-'));
    typ.insert(dash < 0 ? typ.size() : dash, variant);
    // UTYP carries the chosen sub-type with a leading dash, or stays empty when none is given.
    const QString u = typbest.isEmpty() ? QString() : QLatin1Char('-') + typbest;
    for (const char* n : {"TYP", "UTYP", "ACL", "MAT", "DPTFL"}) removeEntry(list, QLatin1String(n));
    list << QStringLiteral("ACL=ECL") << QStringLiteral("DPTFL=-2,25") << QStringLiteral("BR_SPH=-2.00")
         << QStringLiteral("TYP=") + typ << QStringLiteral("UTYP=") + u;
}

// For the families that go through refraction, the expected CLGEOM is the same as the sub-type
// passed to the refraction.
struct FamilyCase {
    const char* name;
    engine::LensSelections sel;
    const char* typbest;  // the sub-type the refraction chooses; nullptr: no refraction dialog
    const char* deliveryType;
    const char* product;
    const char* geometry;
    const char* header;  // first line of the details
};

// The keratoconus variant suffix is always "-F" here.
engine::LensSelections sel(int page, int geometryType = 0, int subType = 0, bool toric = false) {
    engine::LensSelections s;
    s.page = page;
    s.geometryType = geometryType;
    s.subType = subType;
    s.toricLens = toric;
    s.kcVariantSuffix = "-F";
    return s;
}

using engine::FamilyPage::keratoconus;
using engine::FamilyPage::kova;
using engine::FamilyPage::lumanox;
using engine::FamilyPage::orbex;
using engine::FamilyPage::pemtro;
using engine::FamilyPage::zr;

// Only lumaNox has a null sub-type, so it skips rigidRefraction. It gets "dptfl1=0,75" instead,
// which the row shows as "+0,75".
const FamilyCase kFamilies[] = {
    {"ORBEX spherical", sel(orbex), "", "BASIS", "ORBEX", "", "ORBEX "},
    {"ORBEX toric", sel(orbex, 2, 0, true), "RT", "BASIS", "ORBEX", "RT", "ORBEX RT"},
    {"KOVA F toric", sel(kova, 2, 1, true), "BT", "BASIS", "KOVA-F", "BT", "KOVA-F BT BASIS"},
    {"ZR3 individual", sel(zr, 0, 4), "", "INDIV", "ZR 3", "", "ZR 3 INDIV"},
    {"ZR4 reverse", sel(zr, 0, 7), "VPT", "BASIS", "ZR 4-REVERSE", "VPT", "ZR 4-REVERSE VPT BASIS"},
    {"keratoconus ZRKC F PRO", sel(keratoconus, 0, 5), "", "BASIS", "ZRKC-F-PRO1", "", "ZRKC-F-PRO1 BASIS"},
    {"keratoconus KC20", sel(keratoconus, 0, 0), "BTC", "BASIS", "KC20", "BTC", "KC20 BTC BASIS"},
    {"PEMTRO toric", sel(pemtro, 1, 0, true), "RT", "BASIS", "PEMTRO-AS", "RT", "PEMTRO-AS RT BASIS"},
    {"lumaNox toric", sel(lumanox, 1), nullptr, "BASIS", "lumaNox", "T", "lumaNox T"},
};

class OrderChainTest : public StoreTest {
protected:
    // IsSkipped is checked because a skip in StoreTest::SetUp only leaves that function. The
    // earlier db_ handle is dropped before openDesk opens one with the ini's template columns.
    // SetDataBaseName must return 0 for the record store to be usable.
    void SetUp() override {
        StoreTest::SetUp();
        if (IsSkipped()) return;
        auto loaded = platform::IniFile::load(ORVA_SOURCE_DIR "/data/ORVA.INI");
        ASSERT_TRUE(loaded);
        ini = *loaded;
        db_.reset();
        db_ = store_->openDesk(templateColumns(ini));
        ASSERT_TRUE(recordStore.SetDataBaseName(dir.filePath(QStringLiteral("ORVADB.XML"))) == 0);
    }

    // The OD eye must show as "R" in the row and the details. The apostrophe in the commission
    // must reach ReferenceName and the details unchanged.
    AssemblyInput patient(int page) const {
        AssemblyInput in;
        in.programDir = dir.path();
        in.commission = QStringLiteral("Maier O'Neil");
        in.birthDate = QStringLiteral("01021970");
        in.fittingDate = QStringLiteral("13122026");
        in.fittingTime = QStringLiteral("093000");
        in.eyeSide = QStringLiteral("OD");
        in.centralRadiusA = 7.8;
        in.centralRadiusB = 7.5;
        in.axis = 5;
        in.currentPage = page;
        in.toricDg = 9.6;
        in.toricD1 = 8.6;
        in.correctionValue = QStringLiteral("-2,00");
        return in;
    }

    // Material is marked as shown and chosen, so the MATERIAL column must read "Bo-XO2" for every
    // family.
    PlacedOrder place(const QStringList& list, const QString& deliveryType) {
        PlaceOrderInput in;
        in.list = list;
        in.commission = QStringLiteral("Maier O'Neil");
        in.fitter = QStringLiteral("Beta");
        in.deliveryType = deliveryType;
        in.choices.materialShown = true;
        in.choices.material = QStringLiteral("Bo-XO2");
        return placeOrder(*db_, ini, &recordStore, in, ctx);
    }

    QTemporaryDir dir;
    platform::IniFile ini;
    TOrvaDM1 recordStore;
    OrderContext ctx{QStringLiteral("desk"), QDateTime(QDate(2026, 12, 13), QTime(10, 0)), QStringLiteral("DEU"), ','};
};

// All families are placed in turn for the same patient into one store. At the end there must be
// one order row per family.
TEST_P(OrderChainTest, EveryRigidFamilyBecomesAnOrderRowAndDetails) {
    OrderList orders(*db_);
    for (const FamilyCase& f : kFamilies) {
        SCOPED_TRACE(f.name);
        AssemblyInput in = patient(f.sel.page);
        in.lensData = engine::describeLens(f.sel, rigidLens(), toricLens());
        QStringList list = assembleOrderList(in);
        if (f.typbest) rigidRefraction(list, QString::fromUtf8(f.typbest));
        else list << QStringLiteral("dptfl1=0,75");  // the orthokeratology calculation
        const PlacedOrder placed = place(list, QString::fromUtf8(f.deliveryType));
        ASSERT_TRUE(placed.status.ok) << placed.status.message.toStdString();
        EXPECT_TRUE(placed.storeStatus.ok);

        const auto row = orders.order(placed.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(QStringLiteral("CLTYPE")), QString::fromUtf8(f.product));
        EXPECT_EQ(row->text(QStringLiteral("CLGEOM")), QString::fromUtf8(f.geometry));
        EXPECT_EQ(row->text(QStringLiteral("DELIVERYTYPE")), QString::fromUtf8(f.deliveryType));
        EXPECT_EQ(row->text(QStringLiteral("ReferenceName")), QStringLiteral("Maier O'Neil"));
        EXPECT_EQ(row->text(QStringLiteral("EYESIDE")), QStringLiteral("R"));
        EXPECT_EQ(row->text(QStringLiteral("EXCHANGE")), QStringLiteral("m.R."));
        EXPECT_EQ(row->text(QStringLiteral("MATERIAL")), QStringLiteral("Bo-XO2"));
        EXPECT_EQ(row->text(QStringLiteral("FITTER")), QStringLiteral("Beta"));
        EXPECT_EQ(row->text(QStringLiteral("ClientId")), QStringLiteral("123400"));
        EXPECT_EQ(row->text(QStringLiteral("DPTFL")), f.typbest ? QStringLiteral("-2,25") : QStringLiteral("+0,75"));
        EXPECT_EQ(row->text(QStringLiteral("DG")), QStringLiteral("9,6"));
        // Hidden and unset values never reach the row.
        EXPECT_TRUE(row->text(QStringLiteral("SPH")).isEmpty());
        // No unset "?" value from the lens rows may reach any column of the row.
        for (const QVariant& v : row->values) EXPECT_NE(v.toString(), QStringLiteral("?"));

        const OrderDetails d = orderDetails(*db_, *row, ini, QStringLiteral("DEU"), ',');
        EXPECT_TRUE(d.message.ok);
        EXPECT_EQ(d.commission, QStringLiteral("Maier O'Neil"));
        EXPECT_EQ(d.eye, QStringLiteral("R"));
        EXPECT_EQ(d.fitter, QStringLiteral("Beta"));
        EXPECT_EQ(d.exchange, QStringLiteral("m.R."));
        EXPECT_EQ(d.deliveryDate, QStringLiteral("Normal"));
        EXPECT_TRUE(d.status.isEmpty());
        EXPECT_EQ(d.lines[0], QString::fromUtf8(f.header));
        // The second details line must keep no brackets, so every placeholder was either filled or
        // dropped.
        EXPECT_FALSE(d.lines[1].contains(QLatin1Char('[')));
    }
    EXPECT_EQ(orders.showList(false)->size(), static_cast<int>(std::size(kFamilies)));
    // One record per patient, eye and date: the later lenses edited it.
    EXPECT_EQ(recordStore.RecCount(), 1);
}

// Each soft lens goes through the same store as the rigid ones, with its type, refraction and
// material set by hand.
TEST_P(OrderChainTest, SoftLensesAndDuplicate) {
    struct Soft {
        SoftLensChoice choice;
        const char* typ;  // chosen in the soft refraction dialog
        const char* product;
        const char* geometry;
        const char* usage;
    };
    const Soft cases[] = {
        {{0, 2, "8,60", "14,5", "8,0", 1, ""}, "T-WAVE-DT", "T-WAVE", "DT", "ECL"},
        {{1, 3, "8,40", "14,2", "", 0, ""}, "nLUMIRA-SALO", "nLUMIRA", "SALO", "ECL"},
        {{2, 0, "8,50", "14,0", "", 0, "-0,1"}, "TARLO-T", "TARLO-T", "", "ECL"},
        {{4, 0, "8,60", "14,0", "", 0, ""}, "Solvane 54", "Solvane 54", "", "-"},
    };
    OrderList orders(*db_);
    for (const Soft& s : cases) {
        SCOPED_TRACE(s.typ);
        AssemblyInput in = patient(engine::FamilyPage::soft);
        in.lensData = softLensData(s.choice);
        QStringList list = assembleOrderList(in);
        // The entries the soft refraction replaces are removed first, so each appears only once.
        // Solvane gets a blank material, and its row must show "-" as usage where the others show
        // "ECL".
        for (const char* n : {"TYP", "ACL", "SPH", "CYL", "A", "MAT"}) removeEntry(list, QLatin1String(n));
        list << QStringLiteral("TYP=") + QString::fromUtf8(s.typ) << "ACL=ECL" << "SPH=-3,25" << "CYL=-1,25" << "A=170"
             << (QString::fromUtf8(s.typ).startsWith(QLatin1String("Solvane")) ? QStringLiteral("MAT= ") : QStringLiteral("MAT=HW-67-UV"));
        PlaceOrderInput p;
        p.list = list;
        p.commission = QStringLiteral("Soft");
        p.fitter = QStringLiteral("Beta");
        const PlacedOrder placed = placeOrder(*db_, ini, &recordStore, p, ctx);
        ASSERT_TRUE(placed.status.ok) << placed.status.message.toStdString();
        const auto row = orders.order(placed.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(QStringLiteral("CLTYPE")), QString::fromUtf8(s.product));
        EXPECT_EQ(row->text(QStringLiteral("CLGEOM")), QString::fromUtf8(s.geometry));
        EXPECT_EQ(row->text(QStringLiteral("SPH")), QStringLiteral("-3,25"));
        EXPECT_EQ(row->text(QStringLiteral("AXIS")), QStringLiteral("170"));
        EXPECT_EQ(row->text(QStringLiteral("_USAGE")), QString::fromUtf8(s.usage));
    }

    // Duplicating a TARLO-Start order: the product code loses "-Start", the
    // values go over unformatted, the new row is open.
    auto rows = orders.showList(false);
    ASSERT_TRUE(rows && !rows->isEmpty());
    // The loop keeps the last row whose CLTYPE is TARLO-T.
    TableRow tarlo;
    for (const TableRow& r : *rows)
        if (r.text(QStringLiteral("CLTYPE")) == QLatin1String("TARLO-T")) tarlo = r;
    // The product is renamed to its Start form so the duplicate can be checked for dropping the
    // "-Start" suffix.
    ASSERT_TRUE(orders.setField(tarlo.id(), QStringLiteral("CLTYPE"), QStringLiteral("TARLO-T-Start")));
    // The original is marked as sent so it has a status line at 465. The duplicate must still be
    // open, with no status flag and no send medium.
    orders.markAsSent({tarlo.id()}, QStringLiteral("EMail"), QDate(2026, 12, 13));
    const DuplicateDraft draft = duplicateDraft(*orders.order(tarlo.id()), ini);
    EXPECT_EQ(draft.commission, QStringLiteral("Soft"));
    EXPECT_TRUE(draft.entries.contains(QStringLiteral("TYP=TARLO-T")));
    EXPECT_TRUE(draft.entries.contains(QStringLiteral("SPH=-3,25")));
    // The duplicate gets the new fitter Alpha and BASIS delivery, but keeps the original
    // commission and the unformatted values.
    const PlacedOrder copy = placeDuplicate(*db_, ini, draft, QStringLiteral("Alpha"), QStringLiteral("BASIS"), ctx);
    ASSERT_TRUE(copy.status.ok) << copy.status.message.toStdString();
    const auto dup = orders.order(copy.id);
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->text(QStringLiteral("CLTYPE")), QStringLiteral("TARLO-T"));
    EXPECT_EQ(dup->text(QStringLiteral("SPH")), QStringLiteral("-3,25"));
    EXPECT_EQ(dup->text(QStringLiteral("FITTER")), QStringLiteral("Alpha"));
    EXPECT_EQ(dup->text(QStringLiteral("ReferenceName")), QStringLiteral("Soft"));
    EXPECT_FALSE(dup->flag(QStringLiteral("orderItemStatus")));
    EXPECT_TRUE(dup->text(QStringLiteral("Bestellmedium")).isEmpty());

    // The date in the short format of the fitter's language.
    const QByteArray language = qgetenv("ORVA_LANGUAGE");
    qputenv("ORVA_LANGUAGE", "DEU");
    const OrderDetails sent = orderDetails(*db_, *orders.order(tarlo.id()), ini, QStringLiteral("DEU"), ',');
    EXPECT_EQ(sent.status, QStringLiteral("Bestellt am 13.12.2026 via EMail"));
    qputenv("ORVA_LANGUAGE", language);
}

TEST(OrderDetailsText, TemplatesLeftOverPlaceholdersAndBrackets) {
    // An unknown placeholder such as [XX] drops out, and keys match without regard to case. The
    // second [r0] is removed even though R0 has a value.
    EXPECT_EQ(fillTemplate(QStringLiteral("r [R0] / [DG] [XX] end"), {"R0=7.80", "DG=9.60"}), QStringLiteral("r 7.80 / 9.60 end"));
    EXPECT_EQ(fillTemplate(QStringLiteral("[r0] [r0]"), {"R0=7.80"}), QStringLiteral("7.80 "));
    // A "]" before any "[" and a "[" with no closing "]" stay as text, and the call must still
    // return.
    EXPECT_EQ(fillTemplate(QStringLiteral("a ] b [c"), {}), QStringLiteral("a ] b [c"));  // ends, no endless loop
    // A stray "]" is kept, and a later [y] with no value is removed.
    EXPECT_EQ(fillTemplate(QStringLiteral("x ] [y] z"), {}), QStringLiteral("x ] z"));
    // Lens lines: a label goes with its value, also when the column is empty.
    const std::pair<const char*, const char*> lens[] = {
        {"r0 [R0] r0st [R0ST] dg [DG]", "r0 7,85 dg 9,6"},
        {"F [DPTFL] F st [DPTST] sph [SPH]", "F -2,50"},
        {"[MATERIAL] [ADDITION] CSP [CSP]", "Bo-XO2"},
        {"oval [OVDI] end", "end"},
    };
    // When a value is empty or missing, as with R0ST, DPTST, SPH and OVDI, the label in front of
    // it is dropped with it.
    for (const auto& [line, shown] : lens)
        EXPECT_EQ(fillLensLine(QLatin1String(line), {"R0=7,85", "R0ST=", "DG=9,6", "DPTFL=-2,50", "MATERIAL=Bo-XO2"}),
                  QLatin1String(shown));
}

ORVA_STORE_TEST_SUITE(OrderChainTest);

}  // namespace
}  // namespace orva::orders::test
