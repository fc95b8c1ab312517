// Assembling the order parameter list from the fitting state.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/records.h"
#include "orders/order_assembly.h"
#include "orders/order_parameters.h"

namespace orva::orders {
namespace {

// Radius A 7.45 ends up in r0stHH and radius B 7.85 in r0flHH. The toric and correction values
// feed the page-specific lines at the end of the list, such as lumaNox's DPTFL.
AssemblyInput baseInput(const QString& programDir, int page) {
    AssemblyInput in;
    in.programDir = programDir;
    in.commission = QStringLiteral("Maier");
    in.birthDate = QStringLiteral("01021970");
    in.fittingDate = QStringLiteral("13122026");
    in.fittingTime = QStringLiteral("093000");
    in.eyeSide = QStringLiteral("OS");
    in.centralRadiusA = 7.45;
    in.centralRadiusB = 7.85;
    in.axis = 175.5;
    in.zf = 1;
    in.currentPage = page;
    in.toricDg = 10.2;
    in.toricD1 = 8.6;
    in.correctionValue = QStringLiteral("-2,50");
    return in;
}

// On the orbex page the list holds exactly nine patient lines plus one line per lens data row,
// with no extra line for the page. A row that was never set keeps the value "?", as uTyp and epss
// show. A row set by number is written with three decimals, so r0 7.8 becomes "7.800".
TEST(OrderAssembly, PatientLinesLensRowsAndPageExtras) {
    QTemporaryDir dir;
    AssemblyInput in = baseInput(dir.path(), engine::FamilyPage::orbex);
    in.lensData.setByName("typ", "ORBEX");
    in.lensData.setNumber("r0", 7.8);
    QStringList list = assembleOrderList(in);
    // Without kunde.txt the list starts with the commission.
    ASSERT_EQ(list.size(), 9 + engine::LensDataList::kRows);
    EXPECT_EQ(list.mid(0, 10), (QStringList{"Kommission=Maier", "GebDat=01021970", "AnpDat=13122026", "AnpZeit=093000", "Auge=OS",
                                            "r0flHH=7.85", "r0stHH=7.45", "AxisHH=175.5", "zf=1", "typ=ORBEX"}));
    EXPECT_EQ(list[10], QStringLiteral("uTyp=?"));
    EXPECT_EQ(list.last(), QStringLiteral("epss=?"));
    // findEntry returns only the part after "r0=".
    EXPECT_EQ(findEntry(list, QStringLiteral("r0")), QStringLiteral("7.800"));

    {
        // The inner scope makes the QFile destructor close and flush the file before
        // assembleOrderList reads it. Only the first line of kunde.txt appears as Kunde=, and it
        // comes before the commission.
        QFile kunde(dir.filePath(QStringLiteral("kunde.txt")));
        ASSERT_TRUE(kunde.open(QIODevice::WriteOnly));
        kunde.write("Augenoptik M\xfcller\r\nzweite Zeile\r\n");  // Windows-1252 from the host
    }
    in.currentPage = engine::FamilyPage::pemtro;
    list = assembleOrderList(in);
    EXPECT_EQ(list.first(), QStringLiteral("Kunde=Augenoptik Müller"));
    EXPECT_EQ(list.last(), QStringLiteral("LOB=0.8"));

    // On the lumanox page, the correction value "-2,50" is passed through unchanged, comma
    // included, as the last line.
    in.currentPage = engine::FamilyPage::lumanox;
    EXPECT_EQ(assembleOrderList(in).last(), QStringLiteral("DPTFL=-2,50"));
}

// softTypeName takes two indexes. Pairs outside the table, such as (3,1) and (5,0), give "--",
// while (4,0) is a valid entry.
TEST(OrderAssembly, SoftLensTypeTableAndValues) {
    EXPECT_EQ(softTypeName(0, 0), QStringLiteral("T-WAVE sph."));
    EXPECT_EQ(softTypeName(2, 4), QStringLiteral("TARLO Salo-DT"));
    EXPECT_EQ(softTypeName(1, 4), QStringLiteral("nLumira Salo DT"));
    EXPECT_EQ(softTypeName(3, 1), QStringLiteral("--"));
    EXPECT_EQ(softTypeName(4, 0), QStringLiteral("Solvane 54"));
    EXPECT_EQ(softTypeName(5, 0), QStringLiteral("--"));

    // The radius, diameter and d0 strings are copied verbatim with their commas, and an empty d0
    // becomes "?". The sixth value picks sw1: 2 gives " C" and 0 gives " A" here, while 1 gives
    // "?" in the TARLO case. The last string becomes epss.
    const auto tw = softLensData({0, 2, "8,60", "14,5", "8,0", 2, ""});
    EXPECT_EQ(tw.getByName("typ").value, "T-WAVE DT");
    EXPECT_EQ(tw.getByName("r0").value, "8,60");
    EXPECT_EQ(tw.getByName("dg").value, "14,5");
    EXPECT_EQ(tw.getByName("d0").value, "8,0");
    EXPECT_EQ(tw.getByName("sw1").value, " C");
    const auto lumira = softLensData({1, 0, "8,40", "14,2", "8,0", 0, ""});
    EXPECT_EQ(lumira.getByName("sw1").value, " A");
    EXPECT_EQ(lumira.getByName("d0").value, "?");
    const auto tarlo = softLensData({2, 0, "8,50", "14,0", "", 1, "-0,1"});
    EXPECT_EQ(tarlo.getByName("epss").value, "-0,1");
    EXPECT_EQ(tarlo.getByName("sw1").value, "?");
}

}  // namespace
}  // namespace orva::orders
