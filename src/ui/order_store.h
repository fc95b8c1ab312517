#pragma once
// What the order dialog, the master data page and the file transfer page work
// on: the window's order database and ORVA.INI, the fitting record store,
// and who orders in which language. The window attaches its database; a
// caller without a window (a test, a tool) can open one of its own.

#include <QString>

#include <filesystem>
#include <memory>

#include "orders/order_database.h"
#include "orders/order_placement.h"
#include "orders/record_store.h"
#include "orders/status.h"
#include "platform/ini_file.h"

namespace orva::ui {

class OrderStore {
public:
    OrderStore();
    ~OrderStore();
    OrderStore(const OrderStore&) = delete;
    OrderStore& operator=(const OrderStore&) = delete;

    // The window's database (nullptr when it could not be opened) and
    // configuration; the record store is pointed at its file below the
    // program folder.
    void attach(orders::OrderDatabase* database, const platform::IniFile& ini, const std::filesystem::path& programDir);
    // Reads ORVA.INI and opens a database of its own, as the window does.
    orders::Status open(const std::filesystem::path& programDir);

    bool isOpen() const { return database_ && database_->isOpen(); }
    // Never null: a closed database when none is attached, whose statements fail.
    orders::OrderDatabase& database() { return database_ ? *database_ : closed_; }
    const platform::IniFile& ini() const { return ini_ ? *ini_ : ownIni_; }
    const std::filesystem::path& programDir() const { return programDir_; }
    // The fitting record store; nullptr when it is not usable.
    orders::TOrvaDM1* recordStore() { return recordStore_.status() == 0 ? &recordStore_ : nullptr; }

    // Who orders and in which language; `now` is filled at each order.
    void setContext(const QString& user, const QString& printLanguage, char decimalSeparator);
    orders::OrderContext context() const;

private:
    orders::OrderDatabase* database_ = nullptr;
    const platform::IniFile* ini_ = nullptr;
    std::unique_ptr<orders::OrderDatabase> own_;
    platform::IniFile ownIni_;
    orders::OrderDatabase closed_;
    orders::TOrvaDM1 recordStore_;
    std::filesystem::path programDir_;
    orders::OrderContext context_;
};

}  // namespace orva::ui
