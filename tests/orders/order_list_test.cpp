// The order list operations and the master data on both engines.
#include <gtest/gtest.h>

#include "orders/master_data.h"
#include "orders/order_list.h"
#include "orders/order_writer.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

// Fixture for OrderList, working on the store's own desk.
class OrderListTest : public StoreTest {
protected:
    // Writes one order with the given commission, a NOTICE remark in slot 0 and CLTYPE ORBEX in
    // slot 1, at the given creation time. A failed write is reported and -1 returned.
    qint64 add(const QString& commission, const QString& notice = {}, const QString& imDate = QStringLiteral("2026-12-13 09:00:00")) {
        TOrder o;
        o.items.emplace_back();
        o.items[0].ID[0] = {QStringLiteral("NOTICE"), notice, {}};
        o.items[0].ID[1] = {QStringLiteral("CLTYPE"), QStringLiteral("ORBEX"), {}};
        const QDateTime t = QDateTime::fromString(imDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        Status s;
        auto id = createOrderRow(*db_, o, {QStringLiteral("u"), t, QStringLiteral("1"), commission, QStringLiteral("BASIS")}, &s);
        EXPECT_TRUE(id) << s.message.toStdString();
        return id.value_or(-1);
    }
    // Returns the commissions of the rows in their returned order; a failed query gives an empty
    // list.
    static QStringList commissions(const OrderRows& rows) {
        QStringList out;
        if (rows)
            for (const TableRow& r : *rows) out << r.text(QStringLiteral("ReferenceName"));
        return out;
    }
};

TEST_P(OrderListTest, OpenAndDoneListsAndMarkAsSent) {
    OrderList list(*db_);
    const qint64 a = add(QStringLiteral("A"), {}, QStringLiteral("2026-12-01 08:00:00"));
    const qint64 b = add(QStringLiteral("B"), {}, QStringLiteral("2026-12-02 08:00:00"));
    const qint64 c = add(QStringLiteral("C"), {}, QStringLiteral("2026-12-03 08:00:00"));
    // The open list shows unsent orders, newest creation time first.
    EXPECT_EQ(commissions(list.showList(false)), (QStringList{"C", "B", "A"}));

    // toggleMark without a column sets the Aktiv flag that markedOrders counts.
    ASSERT_TRUE(list.toggleMark(a));
    ASSERT_TRUE(list.toggleMark(b));
    EXPECT_EQ(list.markedOrders(false)->size(), 2);
    // markAsSent returns 0 here. A sent order gets the medium, the given date as generationDate
    // and orderItemStatus set, and its mark is cleared, as checked below.
    EXPECT_EQ(list.markAsSent({a, b}, QStringLiteral("Fax"), QDate(2026, 12, 13)), 0);

    // A second marking never changes an order that already carries a medium.
    EXPECT_EQ(list.markAsSent({a, c}, QStringLiteral("EMail"), QDate(2026, 12, 14)), 0);
    auto rowA = list.order(a);
    ASSERT_TRUE(rowA);
    EXPECT_EQ(rowA->text(QStringLiteral("Bestellmedium")), QStringLiteral("Fax"));
    EXPECT_EQ(rowA->text(QStringLiteral("generationDate")), QStringLiteral("2026-12-13"));
    EXPECT_TRUE(rowA->flag(QStringLiteral("orderItemStatus")));
    EXPECT_FALSE(rowA->flag(QStringLiteral("Aktiv")));
    // C was unsent before, so it takes the second call's medium.
    EXPECT_EQ(list.order(c)->text(QStringLiteral("Bestellmedium")), QStringLiteral("EMail"));

    // All three orders are now sent, so the open list is empty. A and B share a send date and come
    // B before A.
    EXPECT_EQ(commissions(list.showList(false)), QStringList{});
    EXPECT_EQ(commissions(list.showList(true)), (QStringList{"C", "B", "A"}));  // newest send date first

    // Every switch of the list clears the marks.
    ASSERT_TRUE(list.toggleMark(c));
    list.showList(true);
    EXPECT_TRUE(list.markedOrders()->isEmpty());
}

TEST_P(OrderListTest, ClickOnABooleanCellInvertsItElseTheMark) {
    OrderList list(*db_);
    const qint64 a = add(QStringLiteral("A"));
    // A cell that is not a boolean column toggles the mark. A boolean column name, matched without
    // regard to case, inverts that column instead, and the last call without a column clears the
    // mark set first.
    ASSERT_TRUE(list.toggleMark(a, QStringLiteral("NOTICE")));  // the remark cell toggles the mark
    EXPECT_TRUE(list.order(a)->flag(QStringLiteral("Aktiv")));
    ASSERT_TRUE(list.toggleMark(a, QStringLiteral("orderitemstatus")));
    EXPECT_TRUE(list.order(a)->flag(QStringLiteral("orderItemStatus")));
    ASSERT_TRUE(list.toggleMark(a));
    EXPECT_FALSE(list.order(a)->flag(QStringLiteral("Aktiv")));
}

// Matching ignores case, so "o'neil" is found in a commission and "EILIG" in a remark. "%" and "_"
// are plain characters, so "100%" and "t_" each find only the order that contains them literally.
TEST_P(OrderListTest, SearchFindsCommissionThenRemarkWithTypedTextTakenLiterally) {
    OrderList list(*db_);
    add(QStringLiteral("Müller, O'Neil"), QStringLiteral("eilig"));
    add(QStringLiteral("Schmidt"), QStringLiteral("Liefertermin 100% sicher"));
    add(QStringLiteral("Schmitt_x"));

    Status s;
    EXPECT_EQ(commissions(list.searchCommissionThenRemark(QStringLiteral("o'neil"), &s)), QStringList{"Müller, O'Neil"});
    EXPECT_EQ(commissions(list.searchCommissionThenRemark(QStringLiteral("EILIG"), &s)), QStringList{"Müller, O'Neil"});
    EXPECT_EQ(commissions(list.searchCommissionThenRemark(QStringLiteral("100%"), &s)), QStringList{"Schmidt"});
    EXPECT_EQ(commissions(list.searchCommissionThenRemark(QStringLiteral("t_"), &s)), QStringList{"Schmitt_x"});
    // The statement text finds nothing and sets the no-data status; the later list size of 3 shows
    // that nothing was deleted.
    EXPECT_TRUE(list.searchCommissionThenRemark(QStringLiteral("'; DELETE FROM OrderItems; --"), &s)->isEmpty());
    EXPECT_EQ(s.textId, QStringLiteral("_t_err_noDataFound"));
    EXPECT_EQ(s.message, QStringLiteral("Kein entsprechenden Datensatz gefunden !..."));
    EXPECT_EQ(list.showList(false)->size(), 3);
    // search refuses a column argument that is not a plain column name.
    EXPECT_FALSE(list.search(QStringLiteral("ReferenceName = '' OR 1=1 --"), QStringLiteral("x"), &s));
}

// latestOrderValue reads a column for a commission and eye. Only the second Maier order carries
// EyeSide R, so it answers "second", while the left eye and a quote-laden commission give nothing.
// An invalid column name returns empty with a failed status.
TEST_P(OrderListTest, LatestOrderValueOfAnEye) {
    OrderList list(*db_);
    add(QStringLiteral("Maier"), QStringLiteral("first"));
    const qint64 second = add(QStringLiteral("Maier"), QStringLiteral("second"));
    add(QStringLiteral("Other"), QStringLiteral("third"));
    ASSERT_TRUE(list.setField(second, QStringLiteral("EyeSide"), QStringLiteral("R")));
    Status s;
    EXPECT_EQ(list.latestOrderValue(QStringLiteral("notice"), QStringLiteral("Maier"), QStringLiteral("R"), &s), QStringLiteral("second"));
    EXPECT_EQ(list.latestOrderValue(QStringLiteral("NOTICE"), QStringLiteral("Maier"), QStringLiteral("L")), QString());
    EXPECT_EQ(list.latestOrderValue(QStringLiteral("NOTICE"), QStringLiteral("' OR ''='"), QStringLiteral("R")), QString());
    EXPECT_EQ(list.latestOrderValue(QStringLiteral("1; DROP TABLE x"), QStringLiteral("Maier"), QStringLiteral("R"), &s), QString());
    EXPECT_FALSE(s.ok);
}

// Sorting spans open and sent orders alike. The first click on a title sorts descending, and each
// further click on the same title flips the direction.
TEST_P(OrderListTest, TitleClickSortsDescendingFirstOverOpenAndDoneOrders) {
    OrderList list(*db_);
    const qint64 b = add(QStringLiteral("B"));
    add(QStringLiteral("A"));
    add(QStringLiteral("C"));
    list.markAsSent({b}, QStringLiteral("Fax"), QDate(2026, 12, 13));
    EXPECT_EQ(commissions(list.sortByTitleClick(QStringLiteral("referencename"))), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(commissions(list.sortByTitleClick(QStringLiteral("referencename"))), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(commissions(list.sortByTitleClick(QStringLiteral("referencename"))), (QStringList{"C", "B", "A"}));
    // Unsent orders have no medium: they sort as empty text on both engines,
    // the ID deciding among them in the same direction.
    EXPECT_EQ(commissions(list.sortedBy(QStringLiteral("Bestellmedium"), true)), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(commissions(list.sortedBy(QStringLiteral("Bestellmedium"), false)), (QStringList{"A", "C", "B"}));
    Status s;
    // A sort column that is not a column name is refused with a failed status.
    EXPECT_FALSE(list.sortedBy(QStringLiteral("ID; DROP TABLE Client"), true, &s));
    EXPECT_FALSE(s.ok);
}

TEST_P(OrderListTest, EditsDeleteAndDuplicateChoice) {
    OrderList list(*db_);
    const qint64 a = add(QStringLiteral("A"), QStringLiteral("alt"));
    const qint64 b = add(QStringLiteral("B"));
    // Quotes in the remark and the commission are stored verbatim, and an empty remark clears the
    // field. setField refuses the ID column and a name that carries statement text.
    ASSERT_TRUE(list.setNotice(a, QStringLiteral("L12 - Kunde's Wunsch")));
    ASSERT_TRUE(list.setCommission(a, QStringLiteral("D'Angelo")));
    EXPECT_EQ(list.order(a)->text(QStringLiteral("NOTICE")), QStringLiteral("L12 - Kunde's Wunsch"));
    EXPECT_EQ(list.order(a)->text(QStringLiteral("referenceName")), QStringLiteral("D'Angelo"));
    ASSERT_TRUE(list.setNotice(a, QString()));
    EXPECT_TRUE(list.order(a)->text(QStringLiteral("NOTICE")).isEmpty());
    EXPECT_FALSE(list.setField(a, QStringLiteral("ID"), 5));
    EXPECT_FALSE(list.setField(a, QStringLiteral("Notice = 'x', Aktiv"), true));

    // The result follows the marks. No mark gives None with an information text, one mark gives
    // One with that row, and more give Several with a refusal message.
    EXPECT_EQ(list.duplicateCandidate().check, OrderList::DuplicateCheck::None);
    EXPECT_EQ(list.duplicateCandidate().message.textId, QStringLiteral("_t_inf_Duplicate"));
    list.toggleMark(a);
    auto one = list.duplicateCandidate();
    ASSERT_EQ(one.check, OrderList::DuplicateCheck::One);
    EXPECT_EQ(one.row.id(), a);
    list.toggleMark(b);
    auto two = list.duplicateCandidate();
    EXPECT_EQ(two.check, OrderList::DuplicateCheck::Several);
    EXPECT_EQ(two.message.message, QStringLiteral("Es können nur einzelne Bestellungen dupliziert werden!"));

    // Deleting a removes that order only.
    ASSERT_TRUE(list.deleteOrder(a));
    EXPECT_FALSE(list.order(a));
    EXPECT_TRUE(list.order(b));
}

TEST_P(OrderListTest, MasterDataRoundTripAndFitters) {
    MasterData m;
    EXPECT_EQ(loadMasterData(*db_, m), 2);  // the placeholder customer number, no name yet
    EXPECT_EQ(m.clientid, QString::fromLatin1(kPlaceholderCustomerNumber));
    m.clientName = QStringLiteral("Optik O'Hara");
    m.isoCountryCode = QStringLiteral("FR");  // stored as typed
    m.clientid = QString();
    const Status saved = saveMasterData(*db_, m);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.textId, QStringLiteral("_t_dat_done"));
    MasterData back;
    // After saving, loading returns 0, the emptied client number stays empty and the client table
    // keeps a single row.
    EXPECT_EQ(loadMasterData(*db_, back), 0);
    EXPECT_EQ(back.clientName, QStringLiteral("Optik O'Hara"));
    EXPECT_EQ(back.isoCountryCode, QStringLiteral("FR"));
    EXPECT_TRUE(back.clientid.isEmpty());
    EXPECT_EQ(db_->select(QStringLiteral("SELECT * FROM Client"))->size(), 1);
    EXPECT_EQ(supplierPort(*db_), QStringLiteral("IE"));

    // Fitters list in insertion order: an empty name adds nothing, and a repeated name is stored
    // again.
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("Beta")));
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("O'Connor")));
    ASSERT_TRUE(addFitter(*db_, QString()));  // adds nothing
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("alpha")));
    ASSERT_TRUE(addFitter(*db_, QStringLiteral("Beta")));  // twice is stored twice
    auto list = fitters(*db_);
    ASSERT_TRUE(list);
    QStringList names;
    for (const Fitter& f : *list) names << f.name;
    EXPECT_EQ(names, (QStringList{"Beta", "O'Connor", "alpha", "Beta"}));

    QStringList pick;
    // The pick list is sorted without regard to case and holds each name once.
    refreshFitterPickList(pick, *list);
    EXPECT_EQ(pick, (QStringList{"alpha", "Beta", "O'Connor"}));
    // Entry 2 is alpha. After deleting it, the table holds three fitters while the refreshed pick
    // list still shows alpha.
    ASSERT_TRUE(deleteFitter(*db_, list->at(2).id));
    refreshFitterPickList(pick, *fitters(*db_));
    EXPECT_EQ(pick, (QStringList{"alpha", "Beta", "O'Connor"}));  // stays until restart
    EXPECT_EQ(fitters(*db_)->size(), 3);
}

ORVA_STORE_TEST_SUITE(OrderListTest);

}  // namespace
}  // namespace orva::orders::test
