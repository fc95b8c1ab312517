/*
 * Runs the "orders", "master" and "fitters" command groups against the configured order store.
 * runOrderCommand opens the database into an Installation, fills its context with the login user,
 * the current time and the user's language, and passes the remaining words to one handler per
 * group. Each handler returns 0 for done, 1 for failed or 2 for wrong usage, and only
 * runOrderCommand prints the usage text, once, for a 2. Commands that change or show orders by ID
 * first check that every ID names an order. The list, search and show output adds any transmission
 * that the send journal holds as unconfirmed.
 */
#include "orders_commands.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QMap>

#include "orders_json.h"
#include "usage.h"
#include "orders/display_date.h"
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
#include "ordering/list_order.h"

namespace orva::tools {

namespace {

using namespace orva::orders;

// These columns are printed in this order, both as the header and as the cells of every row.
const QStringList kListColumns{"ID", "Aktiv", "ReferenceName", "EYESIDE", "CLTYPE", "CLGEOM", "Bestellmedium", "generationDate",
                               "FITTER", "NOTICE"};

// The last column: an order that was transmitted without a confirmation.
void printRows(const QList<TableRow>& rows, QTextStream& out, const QMap<qint64, QString>& transmission = {}) {
    // The header has one more column than kListColumns, and it is filled from the transmission
    // map.
    out << kListColumns.join(QLatin1Char('\t')) << "\tÜbertragung\n";
    for (const TableRow& r : rows) {
        QStringList cells;
        for (const QString& c : kListColumns) {
            // Boolean columns print as "x" or an empty cell, date columns go through displayDate,
            // and every other column prints its stored text.
            QString v = OrderDatabase::isBooleanColumn(c) ? (r.flag(c) ? QStringLiteral("x") : QString())
                        : isDateColumn(c)                ? displayDate(r.text(c))
                                                         : r.text(c);
            // Tabs and line breaks inside a value would split a row or shift its cells, so they
            // become spaces and each row keeps the header's cell count.
            v.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << v;
        }
        // An order with no unconfirmed transmission gets an empty last cell, because QMap::value
        // returns an empty QString for a missing key.
        cells << transmission.value(r.id());
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

// If the journal cannot be read, the result is simply empty, so the command still lists its
// orders, just without transmission states. If one order has several entries, the later one
// replaces the earlier.
tools::Journal unconfirmedOrders(OrderDatabase& db) {
    tools::Journal out;
    const auto entries = SendJournal(db).unconfirmed();
    if (entries)
        for (const JournalEntry& e : *entries) out.insert(e.orderId, e);
    return out;
}

QMap<qint64, QString> unconfirmedTexts(const tools::Journal& journal) {
    QMap<qint64, QString> out;
    for (auto it = journal.begin(); it != journal.end(); ++it) out.insert(it.key(), unconfirmedText(*it));
    return out;
}

void printJson(const QJsonValue& value, QTextStream& out) {
    // An array prints as an array, and any other value is printed as an object.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

int fail(CommandIo io, const Status& s) {
    io.err << "orva: " << s.message << "\n";
    return 1;
}

// Appends IDs until it reaches a word that is not an integer, then reports that word and returns
// false. An empty word list also gives false, so every caller gets at least one ID.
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
        // Found orders are skipped; the first missing or unreadable one ends the check with exit
        // code 1.
        if (list.order(id, &s)) continue;
        // A missing order gets its own message; any other failure prints the store's message.
        if (s.textId == QLatin1String("_t_err_noDataFound")) io.err << "orva: keine Bestellung mit der ID " << id << "\n";
        else io.err << "orva: Bestellung " << id << ": " << s.message << "\n";
        return 1;
    }
    return 0;
}

// openConfiguredDatabase fills ini and db, and runOrderCommand fills ctx before any handler runs.
struct Installation {
    platform::IniFile ini;
    OrderDatabase db;
    OrderContext ctx;
};

// "orders add --json FILE|-": the list goes the order dialog's way; the
// new order's ID is the answer. Nothing is stored when anything is wrong.
int addCommand(Installation& in, const QStringList& a, CommandIo io) {
    // Exactly "--json" and one source is accepted; anything else is a usage error.
    if (a.size() != 2 || a[0] != QLatin1String("--json")) return 2;
    QFile file;
    const bool stdinput = a[1] == QLatin1String("-");
    // "-" reads standard input. Otherwise the comma expression sets the file name before opening
    // it.
    const bool opened = stdinput ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(a[1]), file.open(QIODevice::ReadOnly));
    if (!opened) {
        io.err << "orva: orders add: " << a[1] << ": " << file.errorString() << "\n";
        return 1;
    }
    const QByteArray json = file.readAll();
    // This name is used in every later error message of this command.
    const QString source = stdinput ? QStringLiteral("standard input") : a[1];
    QString error;
    const QString windowsLanguage = QString::fromStdString(platform::userLanguageAbbreviation());
    const auto order = tools::readOrderJson(json, in.ini, in.db, windowsLanguage, &error);
    if (!order) {
        io.err << "orva: orders add: " << source << ": " << error << "\n";
        return 1;
    }
    // Builds the same placement input that the order dialog would build from this list and these
    // choices.
    const orders::PlaceOrderInput input = ordering::dialogInput(order->list, order->choices, in.db);
    // A script's order is not a fitting of this desk: the fitting record
    // store, which recognises the desk's patients, is left alone.
    const PlacedOrder placed = placeOrder(in.db, in.ini, nullptr, input, in.ctx);
    // A placement that reports success but no ID is still treated as a failure.
    if (!placed.status || placed.id < 0) {
        io.err << "orva: orders add: " << source << ": "
               << (placed.status ? QStringLiteral("Neue Bestellung ohne ID") : placed.status.message) << "\n";
        return 1;
    }
    // Only the new ID goes to standard output, so a script can capture it.
    io.out << placed.id << "\n";
    return 0;
}

int ordersCommand(Installation& in, const QStringList& a, CommandIo io) {
    OrderList list(in.db);
    const QString sub = a.value(0);
    Status s;
    if (sub == QLatin1String("list")) {
        bool json = false;
        QString which;
        for (const QString& w : a.mid(1)) {
            // Each option may be given only once, and --done and --all exclude each other. For
            // example, "list --done --all" stops at "--all" with exit code 2.
            if (w == QLatin1String("--json") && !json) json = true;
            else if ((w == QLatin1String("--done") || w == QLatin1String("--all")) && which.isEmpty()) which = w;
            else {
                io.err << "orva: unexpected argument " << w << "\n";
                return 2;
            }
        }
        OrderRows rows;
        // No option shows the open orders, --done the done ones, and --all every OrderItems row in
        // ID order.
        if (which.isEmpty()) rows = list.showList(false, &s);
        else if (which == QLatin1String("--done")) rows = list.showList(true, &s);
        else rows = in.db.select(QStringLiteral("SELECT * FROM OrderItems ORDER BY ID"), {}, &s);
        if (!rows) return fail(io, s);
        const tools::Journal journal = unconfirmedOrders(in.db);
        if (json) {
            QJsonArray out;
            for (const TableRow& r : *rows) out.append(tools::orderListJson(r, journal));
            printJson(out, io.out);
        } else {
            printRows(*rows, io.out, unconfirmedTexts(journal));
        }
        return 0;
    }
    if (sub == QLatin1String("add")) return addCommand(in, a.mid(1), io);
    if (sub == QLatin1String("search") && a.size() == 2) {
        // Takes exactly one search term.
        OrderRows rows = list.searchCommissionThenRemark(a[1], &s);
        if (!rows) return fail(io, s);
        // A search that succeeds but finds nothing prints the status message and fails with 1.
        if (rows->isEmpty()) {
            io.err << s.message << "\n";
            return 1;
        }
        printRows(*rows, io.out, unconfirmedTexts(unconfirmedOrders(in.db)));
        return 0;
    }
    QList<qint64> ids;
    // Accepted forms are "show ID" and "show ID --json". Only the second word is read as an ID.
    const bool showJson = sub == QLatin1String("show") && a.size() == 3 && a[2] == QLatin1String("--json");
    if (sub == QLatin1String("show") && (a.size() == 2 || showJson) && readIds(a.mid(1, 1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        const auto row = list.order(ids[0], &s);
        if (!row) return fail(io, s);
        // The details are formatted with the context's language and decimal separator.
        const OrderDetails d = orderDetails(in.db, *row, in.ini, in.ctx.language, in.ctx.decimalSeparator);
        const tools::Journal journal = unconfirmedOrders(in.db);
        if (showJson) {
            printJson(tools::orderDetailsJson(*row, d, journal), io.out);
            // A detail message is only a warning on standard error; the exit code stays 0.
            if (!d.message.ok) io.err << d.message.message << "\n";
            return 0;
        }
        io.out << "Kommission: " << d.commission << "\nAuge: " << d.eye << "\nLiefertermin: " << d.deliveryDate
               << "\nAnpasser: " << d.fitter << "\nRückgabe: " << d.exchange << "\nBemerkung: " << d.remark << "\n";
        if (!d.status.isEmpty()) io.out << d.status << "\n";
        if (journal.contains(ids[0])) io.out << unconfirmedText(journal.value(ids[0])) << "\n";
        if (!d.message.ok) io.err << d.message.message << "\n";
        for (const QString& l : d.lines) io.out << l << "\n";
        io.out << d.options << "\n";
        return 0;
    }
    // "mark --sent MEDIUM ID..." needs at least one ID, and the medium must be exactly Fax or
    // EMail. The orders are marked as sent with today's date.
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
    // Plain "mark ID..." toggles each order's mark, so an ID given twice ends up unchanged.
    if (sub == QLatin1String("mark") && readIds(a.mid(1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        // The toggles run inside one database transaction. The first failing toggle stops the
        // loop, and its status becomes the result.
        s = in.db.inTransaction([&]() -> Status {
            for (qint64 id : ids) {
                const Status t = list.toggleMark(id);
                if (!t) return t;
            }
            return Status::success();
        });
        return s ? 0 : fail(io, s);
    }
    // "duplicate ID" with an optional "--fitter NAME". Without the option a.value(3) is empty, and
    // that empty fitter is passed to placeDuplicate.
    if (sub == QLatin1String("duplicate") && (a.size() == 2 || (a.size() == 4 && a[2] == QLatin1String("--fitter"))) &&
        readIds(a.mid(1, 1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        const auto row = list.order(ids[0], &s);
        if (!row) return fail(io, s);
        // The copy takes its delivery type from the original's DELIVERYTYPE column. The new ID is
        // printed.
        const PlacedOrder p = placeDuplicate(in.db, in.ini, duplicateDraft(*row, in.ini), a.value(3),
                                             row->text(QStringLiteral("DELIVERYTYPE")), in.ctx);
        if (!p.status) return fail(io, p.status);
        io.out << p.id << "\n";
        return 0;
    }
    // Deletes exactly one order, and only after its ID has been checked.
    if (sub == QLatin1String("delete") && a.size() == 2 && readIds(a.mid(1), ids, io)) {
        if (checkOrdersExist(list, ids, io)) return 1;
        s = list.deleteOrder(ids[0]);
        return s ? 0 : fail(io, s);
    }
    // Every unrecognised form falls through to 2, and the caller then prints the usage text.
    return 2;
}

int masterCommand(Installation& in, const QStringList& a, CommandIo io) {
    MasterData m;
    Status s;
    // The master data is loaded before the usage is checked, so a load failure gives 1 even for a
    // wrong subcommand.
    if (loadMasterData(in.db, m, &s) < 0) return fail(io, s);
    if (a.value(0) == QLatin1String("show") && a.size() == 1) {
        // Prints every master data column as NAME=value.
        for (const QString& c : masterDataColumns()) io.out << c << "=" << *masterDataField(m, c) << "\n";
        return 0;
    }
    if (a.value(0) == QLatin1String("set") && a.size() >= 2) {
        for (const QString& kv : a.mid(1)) {
            const qsizetype eq = kv.indexOf(QLatin1Char('='));
            // A word with no '=' gives eq = -1, and one starting with '=' gives 0. Both count as
            // an unknown column, and left(-1) reports the whole word.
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
        // An empty fitter name is a usage error.
        if (a[1].isEmpty()) return 2;
        s = addFitter(in.db, a[1]);
        return s ? 0 : fail(io, s);
    }
    QList<qint64> ids;
    if (a.value(0) == QLatin1String("delete") && a.size() == 2 && readIds(a.mid(1), ids, io)) {
        // Unlike the order commands, the ID is passed straight to deleteFitter without an
        // existence check.
        s = deleteFitter(in.db, ids[0]);
        return s ? 0 : fail(io, s);
    }
    return 2;
}

}  // namespace

int runOrderCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io) {
    const QString group = args.value(0);
    // An unknown group is rejected before the database is opened.
    if (group != QLatin1String("orders") && group != QLatin1String("master") && group != QLatin1String("fitters")) {
        io.err << kUsageLine << kCommands;
        return 2;
    }
    Installation in{{}, {}, {}};
    // Fills both the database connection and the ini file of the installation.
    const Status opened = openConfiguredDatabase(in.db, programDir, in.ini);
    if (!opened) {
        io.err << "orva: " << opened.message << "\n";
        return 1;
    }
    in.ctx.user = QString::fromStdString(platform::loginUserName());
    in.ctx.now = QDateTime::currentDateTime();
    // The order language comes from the user's language abbreviation, passed through
    // CCTransformer.
    in.ctx.language = QString::fromStdString(CCTransformer(platform::userLanguageAbbreviation()));
    int rc = 2;
    const QStringList rest = args.mid(1);
    if (group == QLatin1String("orders")) rc = ordersCommand(in, rest, io);
    else if (group == QLatin1String("master")) rc = masterCommand(in, rest, io);
    else rc = fittersCommand(in, rest, io);
    // A handler's 2 is turned into the usage text here, so handlers print only their specific
    // messages.
    if (rc == 2) io.err << kUsageLine << kCommands;
    return rc;
}

}  // namespace orva::tools
