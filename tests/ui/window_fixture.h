#pragma once
// The window on a real session: a program folder with the shipped ORVA.INI,
// a working folder with a sample hand-over, and a Prompter that answers as
// the test says. Qt runs offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <filesystem>
#include <random>
#include <string>

#include "fitting/fitting_session.h"
#include "platform/fixed_system.h"
#include "ui/family_page.h"
#include "ui/form_lt.h"

namespace orva::ui::testing {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone, and
    // tearing the application down after them crashes the process.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Acts on the first modal dialog that opens while this object lives, from
// inside that dialog's exec(); acted() tells that one came.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            timer_.stop();
            acted_ = true;
            act_(modal);
        });
        timer_.start();
    }
    bool acted() const { return acted_; }

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    bool acted_ = false;
};

class Folder {
public:
    Folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("orva-ui-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;
};

class Window : public ::testing::Test {
protected:
    Window() {
        // The installation's schema files: the window opens its order database at start.
        for (const char* name : {"ORVA.INI", "orders-schema.sql", "orders-seed.sql", "orders-views.sql"})
            std::filesystem::copy_file(std::filesystem::path(ORVA_SOURCE_DIR) / "data" / name, program.path / name);
        system.program = program.path;
        system.working = work.path;
    }

    void start(const std::string& sample, const std::string& language = "DEU",
               std::vector<std::string> parameters = {}) {
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover" / sample / "KERARAD.DAT",
                                   work.path / "KERARAD.DAT");
        system.language = language;
        system.commandParameters = std::move(parameters);
        form.start(system, fitting::StartOptions{true, "", 0});
    }

    template <class T>
    T* find(const char* name) const {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    int pageShown() const { return form.pageControl()->currentIndex(); }
    FamilyPageWidget* familyShown() const { return form.familyPage(pageShown()); }

    // Every row of the display state as the page in front shows it.
    void expectRowsShown(const fitting::DisplayState& d) const {
        auto* page = familyShown();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentSubPage(), d.subPage);
        for (const auto& r : d.rows) {
            auto* row = page->row(r.name);
            ASSERT_NE(row, nullptr) << r.name;
            EXPECT_EQ(row->edit->text().toStdString(), r.text) << r.name;
            EXPECT_EQ(row->spin->isVisibleTo(&form), r.visible) << r.name;
        }
    }

    QApplication& app = application();  // before any widget
    Folder program;
    Folder work;
    platform::FixedSystem system;
    fitting::ScriptedPrompter prompter;
    fitting::FittingSession session{prompter, ','};
    FormLT form{session, prompter};
};

}  // namespace orva::ui::testing
