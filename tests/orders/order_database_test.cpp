// The order database on both engines: schema creation, order rows, two desks.
#include <gtest/gtest.h>

#include <QThread>

#include <set>
#include <thread>

#include "orders/order_writer.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

// Builds a one-item order whose slots, from 0 on, take the given template ID and value pairs, with
// the third member left empty.
TOrder orderWith(std::initializer_list<std::pair<const char*, const char*>> entries) {
    TOrder o;
    o.items.emplace_back();
    int i = 0;
    for (const auto& [id, value] : entries) o.items[0].ID[i++] = {QString::fromUtf8(id), QString::fromUtf8(value), QString()};
    return o;
}

// Creation data: user, a fixed creation time, client number 123400 (the same number seeded into
// the client table), commission and delivery type BASIS.
OrderCreation creation(const QString& commission, const QString& user = QStringLiteral("desk1")) {
    return {user, QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5)), QStringLiteral("123400"), commission, QStringLiteral("BASIS")};
}

using OrderDatabaseTest = StoreTest;

// Every template column the fixture lists must exist. The seeded rows are one client and, for each
// language, one default print-format row whose three keys are 'DEF*'.
TEST_P(OrderDatabaseTest, FreshStoreHasSchemaSeedRowsAndTemplateColumns) {
    for (const QString& c : testTemplateColumns()) EXPECT_TRUE(db_->orderColumn(c)) << c.toStdString();
    // Names are matched without regard to case and come back in schema spelling.
    EXPECT_EQ(db_->orderColumn(QStringLiteral("referencename")).value_or(QString()), QStringLiteral("ReferenceName"));
    EXPECT_EQ(db_->orderColumn(QStringLiteral("AKTIV")).value_or(QString()), QStringLiteral("Aktiv"));
    EXPECT_FALSE(db_->orderColumn(QStringLiteral("NoSuchColumn")));

    auto client = db_->select(QStringLiteral("select clientid from client"));
    ASSERT_TRUE(client && client->size() == 1);
    EXPECT_EQ(client->front().text(QStringLiteral("clientid")), QStringLiteral("123400"));
    for (const char* lang : {"DEU", "ENG", "ITA", "ESN", "PLK"}) {
        auto rows = db_->select(QStringLiteral("SELECT * FROM PRINTFORMAT%1 WHERE cltyp = 'DEF*' AND clutyp = 'DEF*' AND variante = 'DEF*'")
                                    .arg(QLatin1String(lang)));
        ASSERT_TRUE(rows) << lang;
        EXPECT_EQ(rows->size(), 1) << lang;
    }
    // These tables only need to answer a select, even with no rows.
    EXPECT_TRUE(db_->select(QStringLiteral("select * from QryParamPrint")));
    EXPECT_TRUE(db_->select(QStringLiteral("select * from PrintTable")));
    EXPECT_TRUE(db_->select(QStringLiteral("select Port from Supplier")));
}

// Values are stored as typed: "7,80" keeps its comma, "?" stays, and a blank-only value reads back
// empty. An empty template ID does not refuse the order, and "eyeside" lands in EYESIDE because
// columns match without regard to case. The commission that reads like SQL must come back as plain
// text.
TEST_P(OrderDatabaseTest, OrderRowCarriesCreationColumnsAndValuesAsTypedWithBooleansFalse) {
    Status s;
    const auto id = createOrderRow(*db_, orderWith({{"R0", "7,80"}, {"MATERIAL", "Bo-XO2"}, {"eyeside", "R"},
                                                    {"DG", "?"}, {"", "ignored"}, {"EPS", "  "}}),
                                   creation(QStringLiteral("O'Brien; DROP TABLE OrderItems --")), &s);
    ASSERT_TRUE(id) << s.message.toStdString();
    auto rows = db_->select(QStringLiteral("SELECT * FROM OrderItems WHERE ID = ?"), {*id});
    ASSERT_TRUE(rows && rows->size() == 1);
    const TableRow& r = rows->front();
    EXPECT_EQ(r.text(QStringLiteral("ReferenceName")), QStringLiteral("O'Brien; DROP TABLE OrderItems --"));
    EXPECT_EQ(r.text(QStringLiteral("ImUser")), QStringLiteral("desk1"));
    EXPECT_EQ(r.text(QStringLiteral("ImDate")), QStringLiteral("2026-12-13 09:30:05"));
    EXPECT_EQ(r.text(QStringLiteral("ClientId")), QStringLiteral("123400"));
    EXPECT_EQ(r.text(QStringLiteral("DELIVERYTYPE")), QStringLiteral("BASIS"));
    EXPECT_EQ(r.text(QStringLiteral("R0")), QStringLiteral("7,80"));
    EXPECT_EQ(r.text(QStringLiteral("MATERIAL")), QStringLiteral("Bo-XO2"));
    EXPECT_EQ(r.text(QStringLiteral("EYESIDE")), QStringLiteral("R"));
    EXPECT_EQ(r.text(QStringLiteral("DG")), QStringLiteral("?"));  // a "?" is filtered before, not here
    EXPECT_TRUE(r.text(QStringLiteral("EPS")).isEmpty());
    // Both flags start false, and Aktiv holds a stored false rather than NULL.
    EXPECT_FALSE(r.flag(QStringLiteral("Aktiv")));
    EXPECT_FALSE(r.flag(QStringLiteral("orderItemStatus")));
    EXPECT_FALSE(r.values[r.indexOf(QStringLiteral("Aktiv"))].isNull());
}

// Each of these IDs fails the whole row, its valid R0 included: an unknown column, a fragment of
// SQL, and the ID and Aktiv columns.
TEST_P(OrderDatabaseTest, TemplateIdThatNamesNoColumnRefusesTheWholeOrder) {
    for (const char* bad : {"NOSUCHCOL", "R0 = 'x' --", "ID", "Aktiv"}) {
        Status s;
        EXPECT_FALSE(createOrderRow(*db_, orderWith({{"R0", "7.80"}, {bad, "1"}}), creation(QStringLiteral("K")), &s)) << bad;
        EXPECT_FALSE(s.ok);
    }
    // After four refusals the table must still hold no row.
    auto rows = db_->select(QStringLiteral("SELECT COUNT(*) FROM OrderItems"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->front().values[0].toLongLong(), 0);
}

// Reopening with one more template column adds that column last in orderColumns, earlier rows
// stay, and QryParamPrint still answers.
TEST_P(OrderDatabaseTest, ReopeningAddsNewTemplateColumnsAndKeepsRows) {
    ASSERT_TRUE(createOrderRow(*db_, orderWith({{"R0", "7.80"}}), creation(QStringLiteral("A"))));
    // The fixture's desk is closed before a second desk opens the same store.
    db_.reset();
    auto desk = store_->openDesk(testTemplateColumns() << QStringLiteral("NEWCOLUMN"));
    ASSERT_TRUE(desk->orderColumn(QStringLiteral("newcolumn")));
    EXPECT_EQ(desk->orderColumns().last(), QStringLiteral("NEWCOLUMN"));
    ASSERT_TRUE(createOrderRow(*desk, orderWith({{"NEWCOLUMN", "x"}}), creation(QStringLiteral("B"))));
    auto rows = desk->select(QStringLiteral("SELECT * FROM QryParamPrint"));
    ASSERT_TRUE(rows);
    auto all = desk->select(QStringLiteral("SELECT ReferenceName, NEWCOLUMN FROM OrderItems ORDER BY ID"));
    ASSERT_TRUE(all && all->size() == 2);
    EXPECT_EQ(all->at(0).text(QStringLiteral("ReferenceName")), QStringLiteral("A"));
    EXPECT_EQ(all->at(1).text(QStringLiteral("NewColumn")), QStringLiteral("x"));
    // A column name that could change a statement is refused, not created.
    OrderDatabase bad;
    // open refuses a template column name that carries statement text.
    EXPECT_FALSE(bad.open(store_->settings(), store_->dataDir(), {QStringLiteral("X TEXT); DROP TABLE Client; --")}));
}

// Two threads each open their own desk and create 25 orders at the same time. Every returned ID
// must be distinct and must read back the commission its own thread wrote.
TEST_P(OrderDatabaseTest, TwoDesksCreatingOrdersAtOnceGetDistinctRows) {
    constexpr int kPerDesk = 25;
    // Results indexed by desk number; each slot is written only by its own thread and read only
    // after both joins.
    std::vector<qint64> ids[2];
    std::string errors[2];
    auto desk = [&](int n) {
        OrderDatabase db;  // a connection belongs to the thread that opens it
        const Status s = db.open(store_->settings(), store_->dataDir(), testTemplateColumns());
        if (!s) {
            errors[n] = s.message.toStdString();
            return;
        }
        const QString user = QStringLiteral("desk%1").arg(n);
        for (int i = 0; i < kPerDesk; ++i) {
            Status e;
            const QString commission = QStringLiteral("%1-%2").arg(user).arg(i);
            auto id = createOrderRow(db, orderWith({{"R0", "7.80"}}), creation(commission, user), &e);
            if (!id) {
                errors[n] = e.message.toStdString();
                return;
            }
            ids[n].push_back(*id);
        }
    };
    std::thread a(desk, 0), b(desk, 1);
    a.join();
    b.join();
    // An empty error string means that desk wrote all of its rows.
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    std::set<qint64> all(ids[0].begin(), ids[0].end());
    all.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(all.size(), 2u * kPerDesk);
    // Each desk's returned ID is its own row.
    for (int n = 0; n < 2; ++n) {
        for (int i = 0; i < kPerDesk; ++i) {
            auto rows = db_->select(QStringLiteral("SELECT ReferenceName FROM OrderItems WHERE ID = ?"), {ids[n][i]});
            ASSERT_TRUE(rows && rows->size() == 1);
            // The commission "desk<n>-<i>" proves the ID belongs to that desk's i-th order.
            EXPECT_EQ(rows->front().text(QStringLiteral("ReferenceName")), QStringLiteral("desk%1-%2").arg(n).arg(i));
        }
    }
    auto count = db_->select(QStringLiteral("SELECT COUNT(*) FROM OrderItems"));
    EXPECT_EQ(count->front().values[0].toLongLong(), 2 * kPerDesk);
}

// Instantiates every TEST_P above for the engines the fixture supplies.
ORVA_STORE_TEST_SUITE(OrderDatabaseTest);

}  // namespace
}  // namespace orva::orders::test
