#pragma once
// An installation with its order database for the order dialog and the
// order pages: the shipped ORVA.INI and schema in a fresh program folder, the
// window's OrderStore opened on it, and a Prompter that records messages.

#include <QDir>
#include <QFile>
#include <QStringList>

#include "orders/master_data.h"
#include "platform/ini_file.h"
#include "ui/order_store.h"
#include "window_fixture.h"

namespace orva::ui::testing {

inline void copyInstallation(const std::filesystem::path& target) {
    const QDir source(QStringLiteral(ORVA_SOURCE_DIR "/data"));
    for (const QString& name : source.entryList({QStringLiteral("*.sql"), QStringLiteral("ORVA.INI")}, QDir::Files))
        QFile::copy(source.filePath(name), QDir(QString::fromStdString(target.string())).filePath(name));
}

class OrderStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        copyInstallation(program.path);
        auto ini = platform::IniFile::load(program.path / "ORVA.INI");
        ASSERT_TRUE(ini);
        adjustIni(*ini);
        ASSERT_TRUE(ini->save(program.path / "ORVA.INI"));
        const orders::Status s = store.open(program.path);
        ASSERT_TRUE(s.ok) << s.message.toStdString();
        store.setContext(QStringLiteral("tester"), QStringLiteral("DEU"), ',');
    }

    // Settings a test needs in the installation's ORVA.INI.
    virtual void adjustIni(platform::IniFile&) {}

    QList<orders::TableRow> orderRows() {
        auto rows = store.database().select(QStringLiteral("SELECT * FROM OrderItems ORDER BY ID"));
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(QList<orders::TableRow>{});
    }

    void setCustomerNumber(const QString& number) {
        orders::MasterData m;
        m.clientName = QStringLiteral("Optik Huber");
        m.clientid = number;
        m.responsemail = QStringLiteral("info@huber.example");
        ASSERT_TRUE(orders::saveMasterData(store.database(), m).ok);
    }

    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& m : prompter.shown) ids.push_back(m.id);
        return ids;
    }

    QApplication& app = application();
    Folder program;
    OrderStore store;
    fitting::ScriptedPrompter prompter;
};

}  // namespace orva::ui::testing
