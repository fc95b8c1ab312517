#pragma once
// What the about tests share: the application, a program folder with an
// ORVA.INI, and a way to act on a modal dialog while exec() runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/fixed_system.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

namespace orva::about::testing {

inline void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "about_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

struct ProgramFolder {
    ProgramFolder() {
        ensureApplication();
        system.program = dir.path().toStdString();
        system.version = "1.2.0.7";
        system.language = "DEU";
    }
    std::filesystem::path ini() const { return system.program / "ORVA.INI"; }
    void writeIni(const std::string& text) const { platform::writeFileAtomic(ini(), text); }
    platform::IniFile readIni() const { return platform::IniFile::load(ini()).value_or(platform::IniFile{}); }
    std::string iniText() const { return platform::readBinaryFile(ini()).value_or(""); }

    QTemporaryDir dir;
    platform::FixedSystem system;
};

// Acts on the first modal dialog that opens while this object lives, from
// inside that dialog's exec(). Declared before the call that opens the dialog;
// a dialog that should not open is closed by a guard whose act closes it, and
// acted() tells that it came.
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

}  // namespace orva::about::testing
