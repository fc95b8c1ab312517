#pragma once
// The order page on a fresh order store with a practice, and a driver for
// the modal dialogs the page opens: each step waits for its kind of dialog
// and acts on it as the fitter would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

#include "../transmission/transmission_fixture.h"
#include "platform/ini_file.h"
#include "ui/order_page.h"
#include "ui/order_table_model.h"

namespace orva::ui::order_page_test {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "order_page_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals may be gone before it at exit.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class ModalDriver {
public:
    ModalDriver() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    ~ModalDriver() {
        for (const auto& s : steps_) ADD_FAILURE() << "the dialog for this step never opened: " << s.what;
    }

    // The next modal dialog of type D gets `act`.
    template <class D>
    void then(const char* what, std::function<void(D*)> act) {
        steps_.push_back({what, [act](QWidget* w) {
                              auto* d = dynamic_cast<D*>(w);
                              if (d) act(d);
                              return d != nullptr;
                          }});
        deadline_ = QDeadlineTimer(10000);
        timer_.start();
    }
    bool done() const { return steps_.empty(); }

private:
    struct Step {
        const char* what;
        std::function<bool(QWidget*)> act;
    };
    void tick() {
        if (steps_.empty()) {
            timer_.stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && steps_.front().act(modal)) {
            steps_.pop_front();
            deadline_ = QDeadlineTimer(10000);
            return;
        }
        if (deadline_.hasExpired()) {
            ADD_FAILURE() << "no dialog for: " << steps_.front().what;
            steps_.pop_front();
            // Whatever is open stays open otherwise, and the test hangs.
            if (modal) modal->close();
        }
    }
    QTimer timer_;
    std::deque<Step> steps_;
    QDeadlineTimer deadline_;
};

class OrderPageTest : public transmission::test::TransmissionTest {
protected:
    void SetUp() override {
        application();  // before the transmission fixture would make a plain GUI application
        TransmissionTest::SetUp();
        if (IsSkipped()) return;
        ini = platform::IniFile::load(std::filesystem::path(store_->dataDir().toStdString()) / "ORVA.INI").value_or(platform::IniFile{});
        page = std::make_unique<OrderPage>(prompter);
        page->resize(1000, 600);
        page->setEnvironment(environment());
        page->show();
    }
    void TearDown() override {
        page.reset();
        TransmissionTest::TearDown();
    }

    virtual OrderPageEnvironment environment() {
        OrderPageEnvironment env;
        env.db = db_.get();
        env.ini = &ini;
        env.programDir = store_->dataDir().toStdString();
        env.onlineAvailable = true;
        env.versionText = QStringLiteral("1.0.0.0");
        env.userName = QStringLiteral("tester");
        return env;
    }

    // A done order as the send or print left it.
    void markDone(qint64 id, const QString& medium, const QString& date) {
        ASSERT_TRUE(db_->exec(QStringLiteral("UPDATE OrderItems SET orderItemStatus = ?, Aktiv = ?, Bestellmedium = ?, generationDate = ? "
                                             "WHERE ID = ?"),
                              {true, false, medium, date, id})
                        .ok);
    }

    OrderTableModel& model() const { return *page->model(); }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r) out << model().index(r, c).data().toString();
        return out;
    }
    int rowOf(qint64 id) const {
        for (int r = 0; r < model().rowCount(); ++r)
            if (model().id(r) == id) return r;
        return -1;
    }
    void makeCurrent(qint64 id) {
        const int r = rowOf(id);
        ASSERT_GE(r, 0);
        page->grid()->setCurrentIndex(model().index(r, OrderTableModel::Kommission));
    }
    std::vector<std::string> messageIds() const {
        std::vector<std::string> out;
        for (const auto& m : prompter.shown) out.push_back(m.id);
        return out;
    }

    platform::IniFile ini;
    fitting::ScriptedPrompter prompter;
    std::unique_ptr<OrderPage> page;
    ModalDriver modal;
};

}  // namespace orva::ui::order_page_test
