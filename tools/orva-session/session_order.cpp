// The "order" request: the lens in front through the same path as the
// window (list, refraction values, order dialog choices, order row).
#include <QDateTime>

#include "orders/order_configuration.h"
#include "orders/order_database.h"
#include "orders/order_placement.h"
#include "orders/print_language.h"
#include "orders/record_store.h"
#include "ordering/order_entry.h"
#include "platform/ini_file.h"
#include "platform/user_name.h"
#include "session_driver.h"

namespace orva::sessiondriver {

// Answers the driver's "order" request for the session's lens in front. installation() opens the
// configuration, the order database and the record store on first use and keeps them in
// Driver::orders until closeOrders drops them. orderRequest turns the JSON arguments into an
// ordering::OrderRequest through text and flag, and hands it with an OrderContext to
// ordering::orderLensInFront. The answer reports whether an order was placed and its id, any order
// or store error, the list and the shown values, and for a placed order the stored OrderItems row
// with its non-null columns as text.
struct OrderInstallation {
    platform::IniFile ini;
    orders::OrderDatabase db;
    orders::TOrvaDM1 store;
};

Driver::Driver() = default;
Driver::~Driver() = default;

// Dropping the installation makes the next request open the configuration, database and record
// store again through installation().
void closeOrders(Driver& d) { d.orders.reset(); }

namespace {

// Reads an argument as text. A missing key gives fallback and a string is taken as is. A number is
// written out by json's dump, so 12 becomes "12" and -0.5 becomes "-0.5". Booleans, arrays,
// objects and null all throw DriverError.
QString text(const json& req, const char* name, const QString& fallback = {}) {
    if (!req.contains(name)) return fallback;
    const auto& v = req[name];
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number()) return QString::fromStdString(v.dump());
    throw DriverError(std::string("argument '") + name + "' must be a text or a number");
}

// A missing key gives nullopt, so the caller chooses its own default or keeps the absence. Any
// non-boolean value, 0 and 1 included, throws.
std::optional<bool> flag(const json& req, const char* name) {
    if (!req.contains(name)) return std::nullopt;
    if (!req[name].is_boolean()) throw DriverError(std::string("argument '") + name + "' must be true or false");
    return req[name].get<bool>();
}

// The installation is built once and stored in d.orders only after the database opened. A failed
// open therefore throws and leaves nothing behind, and the next request tries again.
OrderInstallation& installation(Driver& d) {
    if (d.orders) return *d.orders;
    auto in = std::make_unique<OrderInstallation>();
    // The same opening as the window and the orva program: a missing or
    // incomplete ORVA.INI is the same clear message everywhere.
    const orders::Status opened = orders::openConfiguredDatabase(in->db, d.system.program, in->ini);
    if (!opened) throw DriverError(opened.message.toStdString());
    // Without a record store path the store gets no database name; orderRequest passes the store
    // on only when its status() is 0.
    if (const auto path = orders::recordStorePath(in->ini, d.system.program))
        in->store.SetDataBaseName(QString::fromStdString(path->string()));
    d.orders = std::move(in);
    return *d.orders;
}

// Error objects in the answer carry the status text id and its message.
json statusJson(const orders::Status& s) { return {{"id", s.textId.toStdString()}, {"text", s.message.toStdString()}}; }

}  // namespace

json orderRequest(Driver& d, const json& req) {
    OrderInstallation& in = installation(d);
    ordering::OrderRequest r;
    // refraction is optional but must be an object when given. sph and hsa fall back to empty
    // text, while cyl, axis and visus keep the values OrderRequest already holds when their keys
    // are missing.
    if (req.contains("refraction")) {
        const json& f = req["refraction"];
        if (!f.is_object()) throw DriverError("argument 'refraction' must be an object");
        r.refraction.sph = text(f, "sph");
        r.refraction.cyl = text(f, "cyl", r.refraction.cyl);
        r.refraction.axis = text(f, "axis", r.refraction.axis);
        r.refraction.hsa = text(f, "hsa");
        r.refraction.visus = text(f, "visus", r.refraction.visus);
    }
    // trialLens defaults to true, and fittingLens and dayVia default to false. keepMac and
    // withoutReturn stay unset when missing, so the ordering code can tell absence from false.
    r.trialLens = flag(req, "trialLens").value_or(true);
    r.keepMac = flag(req, "keepMac");
    r.softType = text(req, "softType");
    r.softMaterial = text(req, "softMaterial");
    r.softNwz = text(req, "nwz");
    r.softAdd = text(req, "add");
    // commission is left untouched when the key is absent, rather than being set to empty text.
    if (req.contains("commission")) r.commission = text(req, "commission");
    r.fitter = text(req, "fitter");
    r.withoutReturn = flag(req, "withoutReturn");
    r.fittingLens = flag(req, "fittingLens").value_or(false);
    r.material = text(req, "material");
    r.orderingProgramme = flag(req, "dayVia").value_or(false);
    r.windowsLanguage = QString::fromStdString(d.system.language);

    orders::OrderContext ctx;
    ctx.user = QString::fromStdString(platform::loginUserName());
    ctx.now = QDateTime::currentDateTime();
    ctx.language = QString::fromStdString(orders::CCTransformer(d.system.language));
    ctx.decimalSeparator = ',';
    // A store whose status() is not 0 is passed on as nullptr.
    orders::TOrvaDM1* store = in.store.status() == 0 ? &in.store : nullptr;
    const ordering::OrderOutcome out =
        ordering::orderLensInFront(d.session->state(), d.system.program, in.db, in.ini, store, ctx, r);
    // placed needs both a good status and a non-negative id; id is reported as is, negative values
    // included.
    json answer = {{"placed", static_cast<bool>(out.status) && out.id >= 0}, {"id", out.id}};
    if (!out.status) answer["error"] = statusJson(out.status);
    if (!out.storeStatus) answer["storeError"] = statusJson(out.storeStatus);
    json list = json::array();
    for (const QString& l : out.list) list.push_back(l.toStdString());
    answer["list"] = list;
    json shown = json::object();
    // Each shown value is split at its first '=', so "sph=-2,00" gives key "sph" and value
    // "-2,00". A value without '=' maps to empty text, and a later duplicate key overwrites the
    // earlier one.
    for (const QString& v : out.shownValues) shown[v.section(QLatin1Char('='), 0, 0).toStdString()] = v.section(QLatin1Char('='), 1).toStdString();
    answer["shown"] = shown;
    // A failed or empty select still leaves an empty "row" object in the answer.
    if (out.id >= 0) {
        orders::Status s;
        const auto rows = in.db.select(QStringLiteral("SELECT * FROM OrderItems WHERE ID = ?"), {out.id}, &s);
        json row = json::object();
        if (rows && !rows->isEmpty()) {
            const orders::TableRow& t = rows->front();
            // Columns whose value is null are left out; the others are sent as their text form.
            for (int i = 0; i < t.columns.size(); ++i)
                if (!t.values[i].isNull()) row[t.columns[i].toStdString()] = t.values[i].toString().toStdString();
        }
        answer["row"] = row;
    }
    return answer;
}

}  // namespace orva::sessiondriver
