/*
 * A gtest fixture for the transmission tests, built on the order store fixture. SetUp creates the
 * GUI application first, then lets StoreTest::SetUp open the store, and only when the base did not
 * skip does it create the Export folder and save a practice with customer number 4711. addOrder
 * inserts OrderItems rows with bound parameters and returns the newest ID, and row reads a row
 * back through OrderList, so tests can build orders and then inspect them.
 */
#pragma once
// Order stores with a practice, marked orders and an export folder, for the
// send, print and export runs.

#include <QDir>
#include <QGuiApplication>
#include <QSqlQuery>

#include "../orders/store_fixture.h"
#include "orders/master_data.h"
#include "orders/order_list.h"

namespace orva::transmission::test {

using orders::test::Engine;

// Painting the form needs a GUI application (offscreen, no display); it
// serves the database and the network as well.
inline void ensureGuiApp() {
    // Any existing application instance is kept, so a second QCoreApplication is never
    // constructed.
    if (QCoreApplication::instance()) return;
    // argc and argv are static because QGuiApplication keeps references to them; the static app
    // itself lives until program exit.
    static int argc = 1;
    static char name[] = "transmission_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

class TransmissionTest : public orders::test::StoreTest {
protected:
    void SetUp() override {
        ensureGuiApp();
        StoreTest::SetUp();
        // A skipped base fixture leaves no store, so no folder or master data is written.
        if (IsSkipped()) return;
        QDir(store_->dataDir()).mkpath(QStringLiteral("Export"));
        setPractice(QStringLiteral("4711"));
    }

    void setPractice(const QString& customerNumber) {
        orders::MasterData m;
        m.clientName = QStringLiteral("Optik <Huber> & Söhne");
        m.clientid = customerNumber;
        m.street = QStringLiteral("Hauptstr. 1");
        m.zip = QStringLiteral("80331");
        m.city = QStringLiteral("München");
        m.isoCountryCode = QStringLiteral("DE");
        m.phone = QStringLiteral("089 1234");
        m.fax = QStringLiteral("089 1235");
        m.responsemail = QStringLiteral("info@huber.example");
        // ASSERT_TRUE in a void helper only returns from setPractice; the calling test goes on
        // unless it checks for fatal failures.
        ASSERT_TRUE(orders::saveMasterData(*db_, m).ok);
    }

    // One order row from column=value pairs; marked when `marked`.
    qint64 addOrder(const QList<QPair<QString, QString>>& values, bool marked = true) {
        // Aktiv and orderItemStatus always come first, bound to `marked` and false, and each
        // caller pair adds a column and a "?". For example, {{"Kommission","Maier"}} gives
        // (Aktiv,orderItemStatus,Kommission) VALUES (?,?,?) bound to {true,false,"Maier"}.
        QStringList columns{QStringLiteral("Aktiv"), QStringLiteral("orderItemStatus")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        QVariantList bound{marked, false};
        for (const auto& [column, value] : values) {
            columns << column;
            marks << QStringLiteral("?");
            bound << value;
        }
        const orders::Status s = db_->exec(
            QStringLiteral("INSERT INTO OrderItems (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            bound);
        EXPECT_TRUE(s.ok) << s.message.toStdString();
        // The new row is taken to be the one with the highest ID; -1 comes back when the select
        // fails.
        auto rows = db_->select(QStringLiteral("SELECT MAX(ID) AS m FROM OrderItems"));
        return rows ? rows->front().values.value(0).toLongLong() : -1;
    }

    orders::TableRow row(qint64 id) {
        orders::OrderList list(*db_);
        auto r = list.order(id);
        EXPECT_TRUE(r.has_value());
        // A missing order still returns an empty TableRow, after EXPECT_TRUE has recorded the
        // failure.
        return r.value_or(orders::TableRow{});
    }

    QString exportFolder() const { return QDir(store_->dataDir()).filePath(QStringLiteral("Export")); }
};

// Transmission suites use the store suite macro unchanged.
#define ORVA_TRANSMISSION_SUITE(Suite) ORVA_STORE_TEST_SUITE(Suite)

}  // namespace orva::transmission::test
