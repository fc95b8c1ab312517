#include "orders_commands.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

#include "orders/master_data.h"
#include "orders/order_configuration.h"
#include "orders/order_details.h"
#include "orders/order_list.h"
#include "orders/order_placement.h"
#include "orders/print_language.h"
#include "orders/send_journal.h"
#include "platform/ini_file.h"
#include "platform/language_code.h"
#include "platform/user_name.h"

namespace orva::tools {

namespace {

using namespace orva::orders;

const char* const kUsage =
    "usage: orva [--program-dir DIR] COMMAND\n"
    "  orders list [--done|--all]       open (default), done or all orders\n"
    "  orders search TEXT               by commission, then by remark\n"
    "  orders show ID                   the details of one order\n"
    "  orders mark ID...                tick or untick orders for the next run\n"
    "  orders mark --sent MEDIUM ID...  mark orders as sent (Fax or EMail)\n"
    "  orders duplicate ID [--fitter NAME]\n"
    "  orders delete ID\n"
    "  master show | master set COLUMN=VALUE...\n"
    "  fitters list | fitters add NAME | fitters delete ID\n";

const QStringList kListColumns{"ID", "Aktiv", "ReferenceName", "EYESIDE", "CLTYPE", "CLGEOM", "Bestellmedium", "generationDate",
                               "FITTER", "NOTICE"};

// The last column: an order that was transmitted without a confirmation.
void printRows(const QList<TableRow>& rows, QTextStream& out, const QMap<qint64, QString>& transmission = {}) {
    out << kListColumns.join(QLatin1Char('\t')) << "\tÜbertragung\n";
    for (const TableRow& r : rows) {
        QStringList cells;
        for (const QString& c : kListColumns) {
            QString v = OrderDatabase::isBooleanColumn(c) ? (r.flag(c) ? QStringLiteral("x") : QString()) : r.text(c);
            v.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << v;
        }
        cells << transmission.value(r.id());
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

QMap<qint64, QString> unconfirmedOrders(OrderDatabase& db) {
    QMap<qint64, QString> out;
    const auto entries = SendJournal(db).unconfirmed();
    if (entries)
        for (const JournalEntry& e : *entries) out.insert(e.orderId, unconfirmedText(e));
    return out;
}

int fail(CommandIo io, const Status& s) {
    io.err << "orva: " << s.message << "\n";
    return 1;
}

bool readIds(const QStringList& words, QList<qint64>& ids, CommandIo io) {
    for (const QString& w : words) {
        bool ok = false;
        const qint64 id = w.toLongLong(&ok);
        if (!ok) {
            io.err << "orva: not an order ID: " << w << "\n";
            return false;
        }
        ids << id;
    }
    return !ids.isEmpty();
}

// Every ID must name an order before anything is changed, so a typing
// error in the last ID leaves the first ones as they were.
int checkOrdersExist(OrderList& list, const QList<qint64>& ids, CommandIo io) {
    for (qint64 id : ids) {
        Status s;
        if (list.order(id, &s)) continue;
        if (s.textId == QLatin1String("_t_err_noDataFound")) io.err << "orva: keine Bestellung mit der ID " << id << "\n";
        else io.err << "orva: Bestellung " << id << ": " << s.message << "\n";
        return 1;
    }
    return 0;
}

struct Installation {
    platform::IniFile ini;
    OrderDatabase db;
    OrderContext ctx;
};

int ordersCommand(Installation& in, const QStringList& a, CommandIo io) {
    OrderList list(in.db);
    const QString sub = a.value(0);
    Status s;
    if (sub == QLatin1String("list")) {
        OrderRows rows;
        if (a.size() == 1) rows = list.showList(false, &s);
        else if (a.value(1) == QLatin1String("--done")) rows = list.showList(true, &s);
        else if (a.value(1) == QLatin1String("--all")) rows = in.db.select(QStringLiteral("SELECT * FROM OrderItems ORDER BY ID"), {}, &s);
        else {
            io.err << "orva: unexpected argument " << a.value(1) << "\n";
            return 2;
        }
        if (!rows) return fail(io, s);
        printRows(*rows, io.out, unconfirmedOrders(in.db));
        return 0;
    }
    if (sub == QLatin1String("search") && a.size() == 2) {
        OrderRows rows = list.searchCommissionThenRemark(a[1], &s);
        if (!rows) return fail(io, s);
        if (rows->isEmpty()) {
            io.err << s.message << "\n";
            return 1;
        }
        printRows(*rows, io.out);
        return 0;
    }
    QList<qint64> ids;
    if (sub == QLatin1String("show") && a.size() == 2 && readIds(a.mid(1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        const auto row = list.order(ids[0], &s);
        if (!row) return fail(io, s);
        const OrderDetails d = orderDetails(in.db, *row, in.ini, in.ctx.language, in.ctx.decimalSeparator);
        io.out << "Kommission: " << d.commission << "\nAuge: " << d.eye << "\nLiefertermin: " << d.deliveryDate
               << "\nAnpasser: " << d.fitter << "\nRückgabe: " << d.exchange << "\nBemerkung: " << d.remark << "\n";
        if (!d.status.isEmpty()) io.out << d.status << "\n";
        const QString transmitted = unconfirmedOrders(in.db).value(ids[0]);
        if (!transmitted.isEmpty()) io.out << transmitted << "\n";
        if (!d.message.ok) io.err << d.message.message << "\n";
        for (const QString& l : d.lines) io.out << l << "\n";
        io.out << d.options << "\n";
        return 0;
    }
    if (sub == QLatin1String("mark") && a.value(1) == QLatin1String("--sent") && a.size() >= 4) {
        const QString medium = a[2];
        if (medium != QLatin1String("Fax") && medium != QLatin1String("EMail")) {
            io.err << "orva: unknown medium " << medium << " (Fax or EMail)\n";
            return 2;
        }
        if (!readIds(a.mid(3), ids, io)) return 2;
        if (checkOrdersExist(list, ids, io)) return 1;
        return list.markAsSent(ids, medium, QDate::currentDate(), &s) == 0 ? 0 : fail(io, s);
    }
    if (sub == QLatin1String("mark") && readIds(a.mid(1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        s = in.db.inTransaction([&]() -> Status {
            for (qint64 id : ids) {
                const Status t = list.toggleMark(id);
                if (!t) return t;
            }
            return Status::success();
        });
        return s ? 0 : fail(io, s);
    }
    if (sub == QLatin1String("duplicate") && (a.size() == 2 || (a.size() == 4 && a[2] == QLatin1String("--fitter"))) &&
        readIds(a.mid(1, 1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        const auto row = list.order(ids[0], &s);
        if (!row) return fail(io, s);
        const PlacedOrder p = placeDuplicate(in.db, in.ini, duplicateDraft(*row, in.ini), a.value(3),
                                             row->text(QStringLiteral("DELIVERYTYPE")), in.ctx);
        if (!p.status) return fail(io, p.status);
        io.out << p.id << "\n";
        return 0;
    }
    if (sub == QLatin1String("delete") && a.size() == 2 && readIds(a.mid(1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        s = list.deleteOrder(ids[0]);
        return s ? 0 : fail(io, s);
    }
    return 2;
}

int masterCommand(Installation& in, const QStringList& a, CommandIo io) {
    MasterData m;
    Status s;
    if (loadMasterData(in.db, m, &s) < 0) return fail(io, s);
    if (a.value(0) == QLatin1String("show") && a.size() == 1) {
        for (const QString& c : masterDataColumns()) io.out << c << "=" << *masterDataField(m, c) << "\n";
        return 0;
    }
    if (a.value(0) == QLatin1String("set") && a.size() >= 2) {
        for (const QString& kv : a.mid(1)) {
            const qsizetype eq = kv.indexOf(QLatin1Char('='));
            QString* field = eq > 0 ? masterDataField(m, kv.left(eq)) : nullptr;
            if (!field) {
                io.err << "orva: unknown master data column: " << kv.left(eq) << " (" << masterDataColumns().join(QStringLiteral(", "))
                       << ")\n";
                return 2;
            }
            *field = kv.mid(eq + 1);
        }
        s = saveMasterData(in.db, m);
        return s ? 0 : fail(io, s);
    }
    return 2;
}

int fittersCommand(Installation& in, const QStringList& a, CommandIo io) {
    Status s;
    if (a.value(0) == QLatin1String("list") && a.size() == 1) {
        const auto list = fitters(in.db, &s);
        if (!list) return fail(io, s);
        for (const Fitter& f : *list) io.out << f.id << "\t" << f.name << "\n";
        return 0;
    }
    if (a.value(0) == QLatin1String("add") && a.size() == 2) {
        if (a[1].isEmpty()) return 2;
        s = addFitter(in.db, a[1]);
        return s ? 0 : fail(io, s);
    }
    QList<qint64> ids;
    if (a.value(0) == QLatin1String("delete") && a.size() == 2 && readIds(a.mid(1), ids, io)) {
        s = deleteFitter(in.db, ids[0]);
        return s ? 0 : fail(io, s);
    }
    return 2;
}

}  // namespace

int runOrderCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io) {
    const QString group = args.value(0);
    if (group != QLatin1String("orders") && group != QLatin1String("master") && group != QLatin1String("fitters")) {
        io.err << kUsage;
        return 2;
    }
    Installation in{{}, {}, {}};
    const Status opened = openConfiguredDatabase(in.db, programDir, in.ini);
    if (!opened) {
        io.err << "orva: " << opened.message << "\n";
        return 1;
    }
    in.ctx.user = QString::fromStdString(platform::loginUserName());
    in.ctx.now = QDateTime::currentDateTime();
    in.ctx.language = QString::fromStdString(CCTransformer(platform::userLanguageAbbreviation()));
    int rc = 2;
    const QStringList rest = args.mid(1);
    if (group == QLatin1String("orders")) rc = ordersCommand(in, rest, io);
    else if (group == QLatin1String("master")) rc = masterCommand(in, rest, io);
    else rc = fittersCommand(in, rest, io);
    if (rc == 2) io.err << kUsage;
    return rc;
}

}  // namespace orva::tools
