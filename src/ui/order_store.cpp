/*
 * Binds the store to an order database and its configuration, either lent by the window through
 * attach or owned after open, and keeps who orders in which language. open always ends in attach,
 * so both paths point the record store the same way; context() stamps the current time on each
 * copy it returns.
 */
#include "ui/order_store.h"

#include <QDateTime>

#include "orders/order_configuration.h"

namespace orva::ui {

OrderStore::OrderStore() = default;
OrderStore::~OrderStore() = default;

void OrderStore::attach(orders::OrderDatabase* database, const platform::IniFile& ini, const std::filesystem::path& programDir) {
    database_ = database;
    ini_ = &ini;
    programDir_ = programDir;
    // The record store's folder is the database folder, which opening the
    // database has created.
    if (const auto path = orders::recordStorePath(ini, programDir))
        recordStore_.SetDataBaseName(QString::fromStdString(path->string()));
}

orders::Status OrderStore::open(const std::filesystem::path& programDir) {
    own_ = std::make_unique<orders::OrderDatabase>();
    const orders::Status opened = orders::openConfiguredDatabase(*own_, programDir, ownIni_);
    // A failed open attaches no database, so isOpen() is false and database() hands out the closed
    // one.
    attach(opened ? own_.get() : nullptr, ownIni_, programDir);
    return opened;
}

void OrderStore::setContext(const QString& user, const QString& printLanguage, char decimalSeparator) {
    context_.user = user;
    context_.language = printLanguage;
    context_.decimalSeparator = decimalSeparator;
}

orders::OrderContext OrderStore::context() const {
    orders::OrderContext c = context_;
    c.now = QDateTime::currentDateTime();
    return c;
}

}  // namespace orva::ui
