// The order page at practice scale: 100 000 orders, 10 000 of them open, on
// SQLite and, when a server is configured (ORVA_TEST_PG_*; ./run bench
// starts one), on PostgreSQL. Each step the fitter takes is reported beside
// its floor: a plain indexed SELECT of the same rows on the same engine,
// without the page, the model or the order layer. Further: the table's size
// around ten list switches on PostgreSQL, and a send run of 100 orders to
// the local order service of the tests.
//
// Targets: first screen under 50 ms on SQLite and 100 ms on PostgreSQL,
// search under 100 ms, the table size unchanged by list switches, the send
// run of 100 orders under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "../../tests/transmission/test_order_service.h"
#include "fitting/prompter.h"
#include "orders/master_data.h"
#include "orders/order_configuration.h"
#include "orders/order_list.h"
#include "orders/order_view.h"
#include "platform/ini_file.h"
#include "transmission/lot_question.h"
#include "transmission/order_service.h"
#include "transmission/send_run.h"
#include "transmission/service_settings.h"
#include "ui/order_page.h"
#include "ui/order_table_model.h"

namespace {

using namespace orva;

// fill() passes openFrom = kOrders - kOpen = 90000, so rows 0..89999 are written done and rows
// 90000..99999 open.
constexpr int kOrders = 100000;
constexpr int kOpen = 10000;
// Rows inserted, ticked, by each iteration of the send run benchmark.
constexpr int kSendRun = 100;

// Commissions as a practice has them; one order in a thousand is Ölmann's.
const char* const kNames[] = {"Müller",   "Schmidt",  "Schneider", "Fischer",     "Weber",  "Meyer",  "Wagner",
                              "Becker",   "Schulz",   "Hoffmann",  "Łukasiewicz", "Núñez",  "García", "Kowalski",
                              "Özdemir",  "Jäger",    "Groß",      "Wójcik",      "Peña",   "Krüger", "Zieliński"};

// One database engine with its own temporary copy of the program's data, an OrderItems table of
// kOrders rows and a shown OrderPage on it. open() must return true before registerStore hands the
// store to the benchmarks.
class Store {
public:
    Store(orders::DbEngine engine, QString name) : engine_(engine), name_(std::move(name)) {}
    ~Store() {
        // The page was given &db in its environment, so it is destroyed before the connection
        // closes.
        page.reset();
        db.close();
        // pgDatabase_ is set only on the PostgreSQL path; WITH (FORCE) ends any session still
        // connected so the drop goes through.
        if (!pgDatabase_.isEmpty()) admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
    }

    // Each step returns false at its first failure, with the reason printed on stderr;
    // registerStore runs only after a true result.
    bool open() {
        const QDir source(QStringLiteral(ORVA_SOURCE_DIR "/data"));
        for (const QString& f : source.entryList(QDir::Files)) QFile::copy(source.filePath(f), dir_.filePath(f));
        // A missing or unreadable ORVA.INI gives an empty IniFile rather than failing.
        ini = platform::IniFile::load(std::filesystem::path(dir_.filePath(QStringLiteral("ORVA.INI")).toStdString()))
                  .value_or(platform::IniFile{});
        orders::DatabaseSettings s;
        s.engine = engine_;
        if (engine_ == orders::DbEngine::Sqlite) {
            s.sqlitePath = dir_.filePath(QStringLiteral("DB/OrvA.db"));
        } else {
            // The process id keeps the databases of two concurrent runs on one server apart.
            pgDatabase_ = QStringLiteral("orva_bench_%1").arg(QCoreApplication::applicationPid());
            s.host = qEnvironmentVariable("ORVA_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
            s.port = qEnvironmentVariableIntValue("ORVA_TEST_PG_PORT");
            s.user = qEnvironmentVariable("ORVA_TEST_PG_USER", QStringLiteral("postgres"));
            s.databaseName = pgDatabase_;
            pgSettings_ = s;
            // The database must exist before db.open can connect to it, so it is created over the
            // separate admin connection.
            if (!admin(QStringLiteral("CREATE DATABASE %1").arg(pgDatabase_))) return false;
        }
        const orders::Status opened = db.open(s, dir_.path(), orders::templateColumns(ini));
        if (!opened) return fail("open", opened);
        orders::MasterData m;
        m.clientName = QStringLiteral("Optik Huber");
        m.clientid = QStringLiteral("4711");
        m.city = QStringLiteral("München");
        m.responsemail = QStringLiteral("info@huber.example");
        if (const orders::Status saved = orders::saveMasterData(db, m); !saved) return fail("master data", saved);
        if (!fill()) return false;
        // Planner statistics are refreshed after the bulk insert so the timed queries are planned
        // for the full table; PostgreSQL also gets a VACUUM.
        if (engine_ == orders::DbEngine::Postgres) db.execDirect(QStringLiteral("VACUUM ANALYZE OrderItems"));
        else db.execDirect(QStringLiteral("ANALYZE"));

        ui::OrderPageEnvironment env;
        env.db = &db;
        env.ini = &ini;
        env.programDir = dir_.path().toStdString();
        env.onlineAvailable = true;
        // show, enterPage and processEvents run before any benchmark, so the page's first load is
        // not part of the first timed step.
        page = std::make_unique<ui::OrderPage>(prompter);
        page->resize(1000, 700);
        page->setEnvironment(env);
        page->show();
        page->enterPage();
        QApplication::processEvents();
        return true;
    }

    const QString& name() const { return name_; }
    orders::DbEngine engine() const { return engine_; }
    QString exportFile() const { return dir_.filePath(QStringLiteral("B-bench.XML")); }

    // Inserts `count` orders in statements of 500 rows; open ones are ticked
    // when `ticked`; all of them for `commission` when one is given.
    bool insert(int first, int count, int openFrom, bool ticked, QList<qint64>* ids = nullptr, const QString& commission = {}) {
        // Fourteen columns; each row below appends its values in exactly this order.
        const QStringList columns{"ImUser", "ImDate", "ReferenceName", "EYESIDE", "CLTYPE", "CLGEOM", "FITTER", "NOTICE", "R0", "DG",
                                  "Bestellmedium", "generationDate", "orderItemStatus", "Aktiv"};
        // The first failing batch's status is returned out of the lambda, which ends the loop.
        const orders::Status s = db.inTransaction([&]() -> orders::Status {
            // Batches of 500 rows: a count of 100000 from 0 gives 200 statements of 7000 bound
            // values each; 100 rows from 101000 give one statement.
            for (int from = first; from < first + count; from += 500) {
                const int n = std::min(500, first + count - from);
                QStringList rows;
                QVariantList values;
                // One "(?,...,?)" group with one mark per column, repeated once per row.
                const QString marks = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
                for (int i = from; i < from + n; ++i) {
                    // With openFrom 0, as the send run passes, every inserted row is open.
                    const bool done = i < openFrom;
                    // Without a commission, row i with i % 1000 == 500 is Ölmann (i = 500, 1500,
                    // ..., 99500: 100 rows, 10 of them at 90000 or above and so open); all other
                    // rows cycle through kNames with ", Kd. i" appended.
                    const QString name = !commission.isEmpty() ? commission
                                         : i % 1000 == 500 ? QStringLiteral("Ölmann")
                                                         : QString::fromUtf8(kNames[i % std::size(kNames)]) + QStringLiteral(", Kd. %1").arg(i);
                    // Three years of orders, about 90 a day.
                    const QDate day = QDate(2024, 1, 1).addDays(i / 90);
                    rows << marks;
                    // Minute is i % 60, zero padded: row 7 gives "09:07:00".
                    values << QStringLiteral("fitter") << day.toString(Qt::ISODate) + QStringLiteral(" 09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))
                           << name << (i % 2 ? QStringLiteral("R") : QStringLiteral("L"))
                           << (i % 3 ? QStringLiteral("ORBEX") : QStringLiteral("KOVA")) << QStringLiteral("BASIS")
                           << QStringLiteral("Anpasser %1").arg(i % 4) << (i % 7 ? QString() : QStringLiteral("Liefertermin beachten"))
                           << QStringLiteral("7.80") << QStringLiteral("9.60") << (done ? QStringLiteral("EMail") : QString())
                           << (done ? QVariant(day.addDays(1).toString(Qt::ISODate)) : QVariant()) << done << (!done && ticked);
                }
                // The column list and all row groups are joined into one multi-row INSERT.
                const orders::Status e = db.exec(QStringLiteral("INSERT INTO OrderItems (%1) VALUES %2")
                                                     .arg(columns.join(QLatin1Char(',')), rows.join(QLatin1Char(','))),
                                                 values);
                if (!e) return e;
            }
            return orders::Status::success();
        });
        if (!s) return fail("insert", s);
        // The SELECT returns every row with Aktiv TRUE, not only the rows just inserted.
        if (ids) {
            const auto rows = db.select(QStringLiteral("SELECT ID FROM OrderItems WHERE Aktiv = TRUE ORDER BY ID"));
            // A failed SELECT leaves ids as it was, without an error.
            if (rows)
                for (const orders::TableRow& r : *rows) *ids << r.id();
        }
        return true;
    }

    // A plain SELECT through Qt SQL alone, every value read.
    int plainSelect(const QString& sql, const QVariantList& values) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
            return -1;
        }
        int rows = 0;
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        return rows;
    }

    // pg_total_relation_size includes the table's indexes and TOAST data; -1 when no row comes
    // back. The function exists only on PostgreSQL, and only that store calls this.
    qint64 tableBytes() {
        const auto rows = db.select(QStringLiteral("SELECT pg_total_relation_size('orderitems') AS b"));
        return rows && !rows->isEmpty() ? rows->front().values.value(0).toLongLong() : -1;
    }

    // The search field as the fitter uses it: a click into it, then typing.
    void typeSearch(const QString& text) {
        QLineEdit* edit = page->searchEdit();
        if (page->rememberedSearch().isEmpty()) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        }
        edit->setText(text);
    }

    // Public so the registered benchmarks can reach the database, page and prompter directly.
    orders::OrderDatabase db;
    platform::IniFile ini;
    fitting::ScriptedPrompter prompter;
    std::unique_ptr<ui::OrderPage> page;

private:
    // 90000 done and 10000 open rows, none ticked.
    bool fill() {
        std::fprintf(stderr, "%s: writing %d orders (%d open) ...\n", qPrintable(name_), kOrders, kOpen);
        return insert(0, kOrders, kOrders - kOpen, false);
    }
    bool fail(const char* what, const orders::Status& s) {
        std::fprintf(stderr, "%s: %s failed: %s\n", qPrintable(name_), what, qPrintable(s.message));
        return false;
    }
    // A separate named connection to ORVA_TEST_PG_DB (default postgres), because a database cannot
    // create or drop itself over its own connection.
    bool admin(const QString& sql) {
        const QString connection = QStringLiteral("orva-bench-admin");
        bool ok = false;
        {
            // Kept inside the block so this handle is gone before removeDatabase; Qt warns when
            // the connection is still in use at removal.
            QSqlDatabase a = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            a.setHostName(qEnvironmentVariable("ORVA_TEST_PG_HOST", QStringLiteral("127.0.0.1")));
            a.setPort(qEnvironmentVariableIntValue("ORVA_TEST_PG_PORT"));
            a.setUserName(qEnvironmentVariable("ORVA_TEST_PG_USER", QStringLiteral("postgres")));
            a.setDatabaseName(qEnvironmentVariable("ORVA_TEST_PG_DB", QStringLiteral("postgres")));
            if (a.open()) {
                QSqlQuery q(a);
                ok = q.exec(sql);
                if (!ok) std::fprintf(stderr, "PostgreSQL: %s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
            } else {
                std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(a.lastError().text()));
            }
        }
        QSqlDatabase::removeDatabase(connection);
        return ok;
    }

    orders::DbEngine engine_;
    QString name_;
    QTemporaryDir dir_;
    QString pgDatabase_;
    orders::DatabaseSettings pgSettings_;
};

// Mirrors the page's first page: COALESCE turns NULL dates into '' so they sort after real ones in
// DESC order, and ID breaks ties. Binds the status and the row limit.
const QString kFirstPage = QStringLiteral(
    "SELECT * FROM OrderItems WHERE orderItemStatus = ? "
    "ORDER BY COALESCE(generationDate, '') DESC, COALESCE(ImDate, '') DESC, ID DESC LIMIT ?");

// An empty list becomes "-1" so the IN clause never has an empty list.
QString idList(const QList<qint64>& ids) {
    QStringList out;
    for (qint64 id : ids) out << QString::number(id);
    return out.isEmpty() ? QStringLiteral("-1") : out.join(QLatin1Char(','));
}

// Registers every benchmark for one store under "<engine>/<name>", e.g.
// "SQLite/first_screen/model". The lambdas keep a raw Store pointer, so the store must live until
// RunSpecifiedBenchmarks returns.
void registerStore(Store& store) {
    const std::string e = store.name().toStdString();
    const auto reg = [&](const std::string& name, std::function<void(benchmark::State&)> run) {
        return benchmark::RegisterBenchmark((e + "/" + name).c_str(), [run](benchmark::State& state) { run(state); })
            ->Unit(benchmark::kMillisecond);
    };
    Store* s = &store;
    const int pageRows = ui::OrderTableModel::kPageRows;

    // The first screen: the grid's model reads its first page of the open
    // orders (the journal's unconfirmed orders with it).
    reg("first_screen/model", [s](benchmark::State& state) {
        // One model and list for the whole run; each iteration times only setView.
        ui::OrderTableModel model;
        orders::OrderList list(s->db);
        model.setList(&list);
        for (auto _ : state) {
            const orders::Status st = model.setView(orders::OrderView::byStatus(false));
            // An error or an empty first page ends the run, since with 10000 open orders the page
            // should not be empty.
            if (!st || model.rowCount() == 0) {
                state.SkipWithError("no first page");
                break;
            }
        }
        state.counters["rows"] = model.rowCount();
    });
    // The same status and LIMIT as the model, so the two rows counters can be compared.
    reg("first_screen/floor", [s, pageRows](benchmark::State& state) {
        int rows = 0;
        for (auto _ : state) rows = s->plainSelect(kFirstPage, {false, pageRows});
        state.counters["rows"] = rows;
    });

    // A switch of the page between open and done orders: the tick reset,
    // the first page, the grid; each iteration one switch.
    reg("switch_open_done/page", [s](benchmark::State& state) {
        // Toggled before use, so the first iteration shows the done orders and each iteration is a
        // real switch.
        bool done = false;
        for (auto _ : state) {
            done = !done;
            if (done) s->page->showDoneOrders();
            else s->page->showOpenOrders();
        }
        state.counters["rows"] = s->page->model()->rowCount();
    });
    reg("switch_open_done/floor", [s, pageRows](benchmark::State& state) {
        bool done = false;
        for (auto _ : state) {
            done = !done;
            s->plainSelect(kFirstPage, {done, pageRows});
        }
    });

    // The search field: commission first, then remark, as the page does.
    // With hits (Ölmann, typed in changing case) and without.
    for (const bool hits : {true, false}) {
        const std::string what = hits ? "search_with_hits" : "search_without_hits";
        // Each pair differs only in case, so every setText changes the text; hits checks that
        // matching ignores case for ö.
        const QStringList typed = hits ? QStringList{QStringLiteral("ölmann"), QStringLiteral("ÖLMANN")}
                                       : QStringList{QStringLiteral("zzyzx"), QStringLiteral("ZZYZX")};
        reg(what + "/page", [s, typed, hits](benchmark::State& state) {
            int i = 0;
            for (auto _ : state) s->typeSearch(typed[i++ % 2]);
            // Checked once after the loop; showOpenOrders then clears the search for the
            // benchmarks that follow.
            if ((s->page->model()->rowCount() > 0) != hits) state.SkipWithError("unexpected search result");
            state.counters["rows"] = s->page->model()->rowCount();
            s->page->showOpenOrders();
        });
        // The same rows by their IDs (for no hit: none).
        reg(what + "/floor", [s, typed, hits, pageRows](benchmark::State& state) {
            QList<qint64> ids;
            if (hits) {
                // The hit IDs come from the order layer's own containing view on ReferenceName, up
                // to one page; without hits the list stays empty and idList gives "-1".
                const auto view = orders::OrderView::containing(s->db, QStringLiteral("ReferenceName"), typed[0]);
                const auto rows = view->read(s->db, {}, pageRows);
                for (const orders::TableRow& r : rows.value_or(QList<orders::TableRow>{})) ids << r.id();
            }
            const QString sql = QStringLiteral("SELECT * FROM OrderItems WHERE ID IN (%1) ORDER BY ID").arg(idList(ids));
            int rows = 0;
            for (auto _ : state) rows = s->plainSelect(sql, {});
            state.counters["rows"] = rows;
        });
        // The engine's own LOWER over both columns, for the price of ours
        // (SQLite's folds ASCII only, so it finds no Ölmann typed in lower case).
        reg(what + "/engine_lower_scan", [s, typed, pageRows](benchmark::State& state) {
            // Both columns are scanned per iteration, the same two the page searches.
            const QString pattern = QLatin1Char('%') + typed[0].toLower() + QLatin1Char('%');
            for (auto _ : state) {
                for (const char* column : {"ReferenceName", "NOTICE"})
                    s->plainSelect(QStringLiteral("SELECT * FROM OrderItems WHERE LOWER(%1) LIKE ? ORDER BY ID LIMIT ?").arg(QLatin1String(column)),
                                   {pattern, pageRows});
            }
        });
    }

    // The tick reset of a list switch with ten ticked orders.
    reg("tick_reset_10/order_list", [s](benchmark::State& state) {
        // The ten newest open orders, read once before the loop.
        orders::OrderList list(s->db);
        const auto first = orders::OrderView::byStatus(false).read(s->db, {}, 10);
        QList<qint64> ids;
        for (const orders::TableRow& r : first.value_or(QList<orders::TableRow>{})) ids << r.id();
        for (auto _ : state) {
            // Ticking is untimed; only clearMarks, the reset a list switch does, is measured.
            state.PauseTiming();
            for (qint64 id : ids) list.toggleMark(id);
            state.ResumeTiming();
            if (!list.clearMarks()) {
                state.SkipWithError("tick reset failed");
                break;
            }
        }
        state.counters["rows"] = ids.size();
    });
    // The same ten rows selected by ID, without the reset.
    reg("tick_reset_10/floor", [s](benchmark::State& state) {
        const auto first = orders::OrderView::byStatus(false).read(s->db, {}, 10);
        QList<qint64> ids;
        for (const orders::TableRow& r : first.value_or(QList<orders::TableRow>{})) ids << r.id();
        const QString sql = QStringLiteral("SELECT * FROM OrderItems WHERE ID IN (%1)").arg(idList(ids));
        for (auto _ : state) s->plainSelect(sql, {});
    });

    // The table's size around ten switches of the page, without ticks and
    // with three ticked orders before each switch.
    if (s->engine() == orders::DbEngine::Postgres) {
        // Iterations(1): each variant does one pass of ten switches and measures the size before
        // and after. With ticks 3 the model's first three rows are ticked before each switch; the
        // bound against rowCount covers a shorter list.
        for (const int ticks : {0, 3}) {
            reg("table_size_10_switches/ticks_" + std::to_string(ticks), [s, ticks](benchmark::State& state) {
                orders::OrderList list(s->db);
                qint64 before = 0, after = 0;
                for (auto _ : state) {
                    state.PauseTiming();
                    s->page->showOpenOrders();
                    before = s->tableBytes();
                    state.ResumeTiming();
                    for (int i = 0; i < 10; ++i) {
                        for (int t = 0; t < ticks && t < s->page->model()->rowCount(); ++t) list.toggleMark(s->page->model()->id(t));
                        // i = 0 shows done orders first, so the ten switches alternate done and
                        // open.
                        if (i % 2) s->page->showOpenOrders();
                        else s->page->showDoneOrders();
                    }
                    state.PauseTiming();
                    after = s->tableBytes();
                    state.ResumeTiming();
                }
                state.counters["before_kB"] = static_cast<double>(before) / 1024.0;
                state.counters["after_kB"] = static_cast<double>(after) / 1024.0;
                // Growth is after minus before from the single pass, in kB.
                state.counters["growth_kB"] = static_cast<double>(after - before) / 1024.0;
            })->Iterations(1);
        }
    }

    // 100 ticked orders sent to the local order service: the order file,
    // the SOAP upload, the marking.
    reg("send_run_100/local_service", [s](benchmark::State& state) {
        // A fresh local service per run; its host goes into the [ORDERSERVICE] INI text read by
        // serviceSettings.
        transmission::test::TestOrderService server;
        const std::string ini = "[ORDERSERVICE]\nHOST=" + server.host().toStdString() + "\nTIMEOUT=30\n";
        const transmission::ServiceSettings settings = transmission::serviceSettings(platform::IniFile::fromText(ini));
        fitting::ScriptedPrompter prompter;
        transmission::ScriptedLotQuestion lots;
        // Row indexes continue past the fill, so the generated dates and minutes of new rows
        // follow on from it; 3 iterations add 300 rows.
        int first = kOrders + 1000;
        int sent = 0;
        for (auto _ : state) {
            // Insert, export file removal and the service setup are untimed; only sendMarkedOrders
            // is measured.
            state.PauseTiming();
            s->page->showOpenOrders();  // no other ticks
            QList<qint64> ids;
            // A name the maker's code page has: the send refuses one it lacks.
            s->insert(first, kSendRun, 0, true, &ids, QStringLiteral("Müller-Lüdenscheidt"));
            first += kSendRun;
            // Each run starts without an export file left by the one before.
            QFile::remove(s->exportFile());
            transmission::OrderService service(s->db, settings, prompter);
            transmission::TXMLOrder xml;
            // The upload goes through service.sendOrder on the file written at exportFile().
            transmission::SendRunContext c{s->db, prompter, lots, QStringLiteral("1.0.0.0"), s->exportFile(), QDate::currentDate(),
                                           [&service](const QString& f) { return service.sendOrder(f); }, {}};
            state.ResumeTiming();
            const transmission::SendResult r = transmission::sendMarkedOrders(xml, c);
            sent = static_cast<int>(r.ids.size());
            // Success needs outcome Sent and as many sent IDs as ticked rows; otherwise the counts
            // and the prompter's last shown text are printed.
            if (r.outcome != transmission::SendOutcome::Sent || r.ids.size() != ids.size()) {
                std::fprintf(stderr, "%s: %d of %d sent; %s\n", qPrintable(s->name()), sent, static_cast<int>(ids.size()),
                             prompter.shown.empty() ? "" : prompter.shown.back().text.c_str());
                state.SkipWithError("the send run did not send every order");
                break;
            }
        }
        state.counters["orders"] = sent;
    })->Iterations(3);
}

}  // namespace

// Benchmarks are registered at run time per available store, so the stores are opened between
// Initialize and RunSpecifiedBenchmarks.
int main(int argc, char** argv) {
    // Offscreen unless a platform is set, so the page's widgets need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only critical and fatal messages are printed, so Qt warnings do not fill the benchmark
    // output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // The QApplication must exist before the Store widgets and the database connections.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the benchmark flags; anything left over is an unknown argument and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<std::unique_ptr<Store>> stores;
    stores.push_back(std::make_unique<Store>(orders::DbEngine::Sqlite, QStringLiteral("SQLite")));
    // PostgreSQL is added only when a port is given; SQLite always is.
    if (qEnvironmentVariableIsEmpty("ORVA_TEST_PG_PORT"))
        std::fprintf(stderr, "PostgreSQL: skipped, no server configured (ORVA_TEST_PG_PORT; ./run bench starts one when PostgreSQL is installed)\n");
    else
        stores.push_back(std::make_unique<Store>(orders::DbEngine::Postgres, QStringLiteral("PostgreSQL")));
    for (auto& store : stores) {
        // A store that fails to open registers nothing, and its engine is left out of the run.
        if (store->open()) registerStore(*store);
        else std::fprintf(stderr, "%s: skipped, the store could not be set up (see above)\n", qPrintable(store->name()));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The stores go while QApplication still exists: the pages are widgets, and the destructors
    // drop the PostgreSQL database.
    stores.clear();
    return 0;
}
