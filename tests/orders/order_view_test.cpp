// The order list at practice scale on both engines: views read a page at a
// time, the indexes behind them (made in older stores too), the tick reset
// that rewrites only ticked rows, and the search that ignores case in every
// language.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "orders/order_list.h"
#include "orders/order_view.h"
#include "store_fixture.h"

namespace orva::orders::test {
namespace {

class OrderViewTest : public StoreTest {
protected:
    // Inserts one OrderItems row with the mark (Aktiv) always false and `done` written to
    // orderItemStatus, then returns the largest ID in the table. That is the new row's ID only
    // while each insert takes the highest ID. An absent generationDate is bound as a null QVariant
    // of type QString, so the parameter still carries a type.
    qint64 add(const QString& commission, const QString& notice, const QString& imDate, const QVariant& generationDate = {},
               bool done = false) {
        const Status s = db_->exec(QStringLiteral("INSERT INTO OrderItems (ReferenceName, NOTICE, ImDate, generationDate, "
                                                  "orderItemStatus, Aktiv) VALUES (?, ?, ?, ?, ?, ?)"),
                                   {commission, notice, imDate, generationDate.isValid() ? generationDate : QVariant(QMetaType::fromType<QString>()),
                                    done, false});
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void; a failed insert is reported and the test goes on.
        EXPECT_TRUE(s.ok) << s.message.toStdString();
        // Assumes the select succeeds and yields one row; front() on a failed or empty result is
        // not guarded here.
        return db_->select(QStringLiteral("SELECT MAX(ID) FROM OrderItems"))->front().values.value(0).toLongLong();
    }
    // A failed or empty result gives an empty list, so a failed read compares unequal to any
    // expected non-empty list rather than crashing.
    static QList<qint64> ids(const OrderRows& rows) {
        QList<qint64> out;
        if (rows)
            for (const TableRow& r : *rows) out << r.id();
        return out;
    }
    // Same shape as ids, collecting the ReferenceName text of each row in result order.
    static QStringList commissions(const OrderRows& rows) {
        QStringList out;
        if (rows)
            for (const TableRow& r : *rows) out << r.text(QStringLiteral("ReferenceName"));
        return out;
    }
    // The view read in pages of `pageRows`, each after the key of the page before.
    QList<qint64> paged(const OrderView& view, int pageRows) {
        QList<qint64> out;
        QVariantList after;
        for (int guard = 0; guard < 100; ++guard) {
            Status s;
            const OrderRows page = view.read(*db_, after, pageRows, &s);
            EXPECT_TRUE(page) << s.message.toStdString();
            if (!page || page->isEmpty()) break;
            out << ids(page);
            after = view.keyOf(page->back());
        }
        return out;
    }

    // How the engine means to run a view's statement. On PostgreSQL plain
    // and bitmap scans and sorting are priced out: on tables this small they
    // would win on cost alone, and the question is whether an index can
    // deliver the rows in the view's order at all.
    QString plan(const OrderView::Statement& st) {
        QStringList lines;
        if (GetParam() == Engine::Sqlite) {
            Status s;
            const auto rows = db_->select(QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, st.values, &s);
            EXPECT_TRUE(rows) << s.message.toStdString();
            if (rows)
                for (const TableRow& r : *rows) lines << r.text(QStringLiteral("detail"));
            return lines.join(QLatin1Char('\n'));
        }
        QString sql;
        int n = 0;
        // Every question mark is numbered in turn, as PostgreSQL's PREPARE expects: "a = ? AND b >
        // ?" becomes "a = $1 AND b > $2".
        for (QChar c : st.sql) sql += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
        QStringList literals;
        // Values become SQL literals for EXECUTE. Bools become TRUE or FALSE, and strings are
        // single-quoted with inner quotes doubled, so O'Neil becomes 'O''Neil'. Anything else goes
        // through toString.
        for (const QVariant& v : st.values) {
            if (v.typeId() == QMetaType::Bool) literals << (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            else if (v.typeId() == QMetaType::QString) literals << QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            else literals << v.toString();
        }
        // These planner switches hold for the whole session, so they are reset at the end;
        // otherwise later statements on the same connection would be planned without them.
        for (const char* plain : {"seqscan", "bitmapscan", "sort"})
            EXPECT_TRUE(db_->execDirect(QStringLiteral("SET enable_%1 = off").arg(QLatin1String(plain))).ok);
        const Status prepared = db_->execDirect(QStringLiteral("PREPARE planned AS ") + sql);
        EXPECT_TRUE(prepared.ok) << prepared.message.toStdString() << "\n" << sql.toStdString();
        // A plain QSqlQuery reads every line of the EXPLAIN output, one text value per row.
        QSqlQuery q(db_->connection());
        EXPECT_TRUE(q.exec(QStringLiteral("EXPLAIN EXECUTE planned(%1)").arg(literals.join(QStringLiteral(", ")))));
        while (q.next()) lines << q.value(0).toString();
        // The name is freed so the next call can PREPARE "planned" again; PREPARE fails on a name
        // already in use.
        db_->execDirect(QStringLiteral("DEALLOCATE planned"));
        for (const char* plain : {"seqscan", "bitmapscan", "sort"}) db_->execDirect(QStringLiteral("RESET enable_%1").arg(QLatin1String(plain)));
        return lines.join(QLatin1Char('\n'));
    }
    // The plan reads along `index` (any index when empty) and sorts nothing itself.
    void expectIndexOrder(const OrderView::Statement& st, const QString& index, const std::string& what) {
        const QString p = plan(st);
        if (GetParam() == Engine::Sqlite) {
            EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << what << "\n" << p.toStdString();
            if (!index.isEmpty()) {
                EXPECT_TRUE(p.contains(QStringLiteral("INDEX ") + index)) << what << "\n" << p.toStdString();
            }
        } else {
            EXPECT_FALSE(p.contains(QStringLiteral("Sort"))) << what << "\n" << p.toStdString();
            EXPECT_TRUE(p.contains(QStringLiteral("Index"))) << what << "\n" << p.toStdString();
            if (!index.isEmpty()) {
                EXPECT_TRUE(p.contains(index.toLower())) << what << "\n" << p.toStdString();
            }
        }
    }
};

// The whole list read in one call is the reference. Reading the same view in pages of 1, 2 and 3
// rows must give the same IDs in the same order.
TEST_P(OrderViewTest, EveryViewReadPageByPageIsTheWholeListInItsOrder) {
    // Equal order dates and moments, empty and missing dates: the keys a
    // page must continue after without losing or repeating a row.
    const QString day = QStringLiteral("2026-12-01 08:00:00");
    // In a fresh store these rows get IDs 1 to 8; the expectations below use those IDs.
    add(QStringLiteral("Berta"), QStringLiteral("eilig"), day);
    add(QStringLiteral("anna"), {}, day);
    // An empty string as generationDate, to be treated like the missing one on row 8.
    add({}, QStringLiteral("eilig"), day, QStringLiteral(""));
    add(QStringLiteral("Berta"), {}, QStringLiteral("2026-12-02 08:00:00"));
    // Rows 5 to 8 are done; rows 5, 6 and 7 share a generation date, and rows 5 and 6 also share
    // their order moment.
    add(QStringLiteral("Carl"), QStringLiteral("Eilig!"), day, QStringLiteral("2026-12-03"), true);
    add(QStringLiteral("Dora"), {}, day, QStringLiteral("2026-12-03"), true);
    add(QStringLiteral("Emil"), {}, QStringLiteral("2026-12-04 08:00:00"), QStringLiteral("2026-12-03"), true);
    add(QStringLiteral("anna"), {}, day, QString(), true);
    OrderList list(*db_);
    // Rows 2 and 5 are ticked, so the views also page over ticked rows.
    ASSERT_TRUE(list.toggleMark(2));
    ASSERT_TRUE(list.toggleMark(5));

    // The open and done lists, every grid column in both directions, and a notice search, each
    // with its own name for failure messages.
    std::vector<std::pair<std::string, OrderView>> views{{"open", OrderView::byStatus(false)}, {"done", OrderView::byStatus(true)}};
    for (const QString& column : orderGridColumns())
        for (bool descending : {false, true})
            views.emplace_back(column.toStdString() + (descending ? " descending" : ""), *OrderView::sortedBy(*db_, column, descending));
    views.emplace_back("search", *OrderView::containing(*db_, QStringLiteral("notice"), QStringLiteral("EILIG")));
    for (const auto& [name, view] : views) {
        // Each view must hold at least one row, or the paged comparison would prove nothing.
        const QList<qint64> whole = ids(view.read(*db_));
        ASSERT_FALSE(whole.isEmpty()) << name;
        for (int pageRows : {1, 2, 3}) EXPECT_EQ(paged(view, pageRows), whole) << name << " in pages of " << pageRows;
    }
    // The same order on both engines, an empty date as a missing one.
    EXPECT_EQ(commissions(OrderView::byStatus(true).read(*db_)), (QStringList{"Emil", "Dora", "Carl", "anna"}));
    // The column is named in lower case and still accepted. The missing commission sorts first,
    // and capitalised names come before lower-case ones, so "Berta" precedes "anna".
    EXPECT_EQ(commissions(OrderView::sortedBy(*db_, QStringLiteral("referencename"), false)->read(*db_)),
              (QStringList{"", "Berta", "Berta", "Carl", "Dora", "Emil", "anna", "anna"}));
    // The search ignores case and matches anywhere in the text: "eilig" finds rows 1 and 3
    // ("eilig") and row 5 ("Eilig!").
    EXPECT_EQ(ids(OrderView::containing(*db_, QStringLiteral("NOTICE"), QStringLiteral("eilig"))->read(*db_)), (QList<qint64>{1, 3, 5}));
}

TEST_P(OrderViewTest, TheListAndEverySortReadAlongAnIndexAlsoInAnOlderStore) {
    // A store from before the indexes: they are made when a desk opens it.
    QStringList ours{QStringLiteral("OrderItemsList"), QStringLiteral("SendJournalState")};
    for (const QString& column : orderGridColumns())
        if (column != QLatin1String("ID")) ours << QStringLiteral("OrderItemsBy") + *db_->orderColumn(column);
    for (const QString& index : ours) ASSERT_TRUE(db_->execDirect(QStringLiteral("DROP INDEX ") + index).ok) << index.toStdString();
    // The desk is reopened on the same store; opening must recreate each dropped index without
    // reporting a problem.
    db_ = store_->openDesk();
    EXPECT_TRUE(db_->indexProblem().isEmpty()) << db_->indexProblem().toStdString();
    // 30 rows whose commissions repeat every 7 (K0 to K6) and whose days repeat every 9, so each
    // sort key has duplicates that only the ID separates.
    for (int i = 0; i < 30; ++i) add(QStringLiteral("K%1").arg(i % 7), {}, QStringLiteral("2026-12-0%1 08:00:00").arg(i % 9 + 1));

    // A three-part continuation key ending in ID 20, used for a following page of the done list.
    const QVariantList openKey{QStringLiteral(""), QStringLiteral("2026-12-05 08:00:00"), 20};
    expectIndexOrder(OrderView::byStatus(false).statement({}, 64), QStringLiteral("OrderItemsList"), "open list");
    expectIndexOrder(OrderView::byStatus(true).statement(openKey, 64), QStringLiteral("OrderItemsList"), "done list, next page");
    for (const QString& column : orderGridColumns()) {
        for (bool descending : {false, true}) {
            const OrderView view = *OrderView::sortedBy(*db_, column, descending);
            const QString index = column == QLatin1String("ID") ? QString() : QStringLiteral("OrderItemsBy") + *db_->orderColumn(column);
            // The key of a following page matches the sort. Sorting by ID needs only the ID; the
            // Aktiv sort takes a flag and the ID; every other column takes a text value and the
            // ID.
            const QVariantList key = column == QLatin1String("ID")      ? QVariantList{20}
                                     : column == QLatin1String("Aktiv") ? QVariantList{false, 20}
                                                                        : QVariantList{QStringLiteral("K3"), 20};
            // Both the first page and a page after a key must read along the index without
            // sorting.
            expectIndexOrder(view.statement({}, 64), index, column.toStdString());
            expectIndexOrder(view.statement(key, 64), index, column.toStdString() + ", next page");
        }
    }
}

TEST_P(OrderViewTest, AListSwitchRewritesOnlyTheTickedRows) {
    // Six open rows, IDs 1 to 6 in a fresh store, of which only 2 and 5 are ticked.
    for (int i = 0; i < 6; ++i) add(QStringLiteral("K%1").arg(i), {}, QStringLiteral("2026-12-01 08:00:00"));
    OrderList list(*db_);
    ASSERT_TRUE(list.toggleMark(2));
    ASSERT_TRUE(list.toggleMark(5));
    // Which rows the switch writes: a trigger of this connection on SQLite,
    // the row version (xmin) on PostgreSQL, where each rewrite is a new row.
    QString before;
    if (GetParam() == Engine::Sqlite) {
        // TEMP objects exist only for this connection. The trigger logs the ID of every updated
        // row without touching the store's schema.
        ASSERT_TRUE(db_->execDirect(QStringLiteral("CREATE TEMP TABLE rewritten (ID INTEGER)")).ok);
        ASSERT_TRUE(db_->execDirect(QStringLiteral("CREATE TEMP TRIGGER count_rewrites AFTER UPDATE ON OrderItems "
                                                   "BEGIN INSERT INTO rewritten VALUES (NEW.ID); END"))
                        .ok);
    }
    // In PostgreSQL every update writes a new row version with a new xmin, even when no value
    // changes, so differing xmin values before and after mark rewritten rows.
    const auto versions = [&] {
        QMap<qint64, QString> out;
        const OrderRows rows = db_->select(QStringLiteral("SELECT ID, xmin::text AS v FROM OrderItems"));
        for (const TableRow& r : rows.value()) out.insert(r.id(), r.text("v"));
        return out;
    };
    QMap<qint64, QString> old;
    if (GetParam() == Engine::Postgres) old = versions();

    // Switching to the done list clears every tick, both as seen through the list and in the
    // OrderMarks table.
    ASSERT_TRUE(list.showList(true));
    EXPECT_TRUE(list.markedOrders()->isEmpty());
    EXPECT_TRUE(db_->select(QStringLiteral("SELECT * FROM OrderMarks"))->isEmpty());
    QList<qint64> rewritten;
    if (GetParam() == Engine::Sqlite) {
        rewritten = ids(db_->select(QStringLiteral("SELECT ID FROM rewritten ORDER BY ID")));
    } else {
        const auto now = versions();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (old.value(it.key()) != it.value()) rewritten << it.key();
    }
    // Only the ticked rows 2 and 5 were rewritten; rows without a tick were left untouched.
    EXPECT_EQ(rewritten, (QList<qint64>{2, 5}));
}

TEST_P(OrderViewTest, SearchIgnoresCaseInEveryLanguage) {
    add(QStringLiteral("Ölmann"), {}, QStringLiteral("2026-12-01 08:00:00"));
    add(QStringLiteral("Olmann"), {}, QStringLiteral("2026-12-01 08:00:00"));
    add(QStringLiteral("Łukasiewicz"), QStringLiteral("dringend für Frau Núñez"), QStringLiteral("2026-12-01 08:00:00"));
    // This row is done, so the search also reaches done orders.
    add(QStringLiteral("NÚÑEZ García"), {}, QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("2026-12-05"), true);
    add(QStringLiteral("STRAUSS"), QStringLiteral("Größe prüfen"), QStringLiteral("2026-12-01 08:00:00"));
    OrderList list(*db_);
    // Each case pairs the typed text with the commissions it must find, in result order. An empty
    // list means no hit.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"Ölmann", {"Ölmann"}},
        {"ölmann", {"Ölmann"}},
        {"ÖLMANN", {"Ölmann"}},
        {"olmann", {"Olmann"}},  // the umlaut is a letter of its own
        {"łukasiewicz", {"Łukasiewicz"}},
        {"ŁUKASIEWICZ", {"Łukasiewicz"}},
        {"núñez", {"NÚÑEZ García"}},  // a commission hit: the remarks are not searched
        {"Ñez", {"NÚÑEZ García"}},
        {"GARCÍA", {"NÚÑEZ García"}},
        {"GRÖßE", {"STRAUSS"}},  // no commission: the remark
        {"GRÖẞE", {"STRAUSS"}},
        {"GRÖSSE", {}},  // letters are lowered one by one: ß is no "ss"
        {"FÜR FRAU", {"Łukasiewicz"}},
    };
    // The status is ok exactly when something is found, so a search without a hit reports failure
    // rather than an empty success.
    for (const auto& c : cases) {
        Status s;
        EXPECT_EQ(commissions(list.searchCommissionThenRemark(QString::fromUtf8(c.typed), &s)), c.found) << c.typed;
        EXPECT_EQ(s.ok, !c.found.isEmpty()) << c.typed;
    }
}

ORVA_STORE_TEST_SUITE(OrderViewTest);

// A practice server whose database was made with the "C" locale: its own
// LOWER knows only ASCII, and the search still finds Ölmann.
TEST(OrderSearchOnPostgres, ADatabaseInTheCLocaleFindsEveryLanguage) {
    // Runs only against a configured PostgreSQL test server, and is skipped otherwise.
    if (!postgresConfigured()) GTEST_SKIP() << "no PostgreSQL test server configured (ORVA_TEST_PG_PORT); ./run test starts one";
    // The database is made from template0 with the C collation and character type; PostgreSQL
    // accepts a locale different from template1's only when copying template0.
    StoreHandle store(Engine::Postgres, QStringLiteral("TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"));
    auto db = store.openDesk();
    {
        QSqlQuery q(db->connection());
        // Precondition: here LOWER leaves 'Ö' unchanged. If it folded it, the test would prove
        // nothing.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT LOWER('Ö')")) && q.next());
        ASSERT_EQ(q.value(0).toString(), QStringLiteral("Ö")) << "the database is meant to fold ASCII only";
    }
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO OrderItems (ReferenceName, ImDate) VALUES (?, ?), (?, ?)"),
                         {QStringLiteral("Ölmann"), QStringLiteral("2026-12-01"), QStringLiteral("ŁUKASIEWICZ"), QStringLiteral("2026-12-01")}));
    OrderList list(*db);
    // Each typed name must find exactly one row, so the case folding of non-ASCII letters cannot
    // rest on this database's LOWER.
    for (const char* typed : {"ölmann", "ÖLMANN", "łukasiewicz"}) {
        const OrderRows rows = list.searchCommissionThenRemark(QString::fromUtf8(typed));
        ASSERT_TRUE(rows) << typed;
        EXPECT_EQ(rows->size(), 1) << typed;
    }
}

// A desk whose login does not own the tables cannot make indexes; it works
// without them and says why, instead of not opening the order list at all.
TEST(OrderSearchOnPostgres, ADeskThatMayNotMakeIndexesStillOpens) {
    if (!postgresConfigured()) GTEST_SKIP() << "no PostgreSQL test server configured (ORVA_TEST_PG_PORT); ./run test starts one";
    StoreHandle store(Engine::Postgres);
    // The process ID in the role name keeps concurrent test runs on one server from clashing.
    const QString role = QStringLiteral("orva_desk_%1").arg(QCoreApplication::applicationPid());
    auto owner = store.openDesk();
    // One index is dropped so that opening the desk has to create it again.
    ASSERT_TRUE(owner->execDirect(QStringLiteral("DROP INDEX OrderItemsByNOTICE")).ok);
    ASSERT_TRUE(owner->execDirect(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)).ok);
    // The role may read and write every table and sequence but owns none of them; PostgreSQL lets
    // only a table's owner create an index on it.
    ASSERT_TRUE(owner->execDirect(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role)).ok);
    ASSERT_TRUE(owner->execDirect(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role)).ok);
    {
        DatabaseSettings desk = store.settings();
        desk.user = role;
        // Opened directly with the store's settings and only the user changed, so the desk logs in
        // as the new role.
        OrderDatabase db;
        const Status s = db.open(desk, store.dataDir(), testTemplateColumns());
        EXPECT_TRUE(s.ok) << s.message.toStdString();
        // The open succeeds, and indexProblem names the index it could not create.
        EXPECT_TRUE(db.indexProblem().contains(QStringLiteral("OrderItemsByNOTICE"), Qt::CaseInsensitive))
            << db.indexProblem().toStdString();
        EXPECT_TRUE(OrderList(db).showList(false));
    }
    // The role's privileges must go first; PostgreSQL refuses to drop a role that still holds
    // privileges.
    owner->execDirect(QStringLiteral("DROP OWNED BY %1").arg(role));
    EXPECT_TRUE(owner->execDirect(QStringLiteral("DROP ROLE %1").arg(role)).ok);
}

}  // namespace
}  // namespace orva::orders::test
