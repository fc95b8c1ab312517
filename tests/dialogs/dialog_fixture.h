#pragma once
// A refraction dialog on the shipped ORVA.INI with a Prompter that records
// every message and an order hook that records every list it is given.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fitting/prompter.h"
#include "ui/refraction_support.h"
#include "../ui/window_fixture.h"

namespace orva::ui::testing {

// One application for the dialog and the window tests.
inline QApplication& dialogApplication() { return application(); }

inline QString shippedIni() { return QStringLiteral(ORVA_SOURCE_DIR "/data/ORVA.INI"); }

// The value of the last line name=... exactly as the list carries it.
inline QString listValue(const QStringList& list, const QString& name) {
    QString v = QStringLiteral("<none>");
    for (const QString& line : list)
        if (line.startsWith(name + QLatin1Char('='))) v = line.mid(name.size() + 1);
    return v;
}

class DialogTest : public ::testing::Test {
protected:
    RefractionEnvironment environment() {
        RefractionEnvironment env;
        env.prompter = &prompter;
        env.separator = ',';
        env.order = [this](QStringList& list) {
            ordered.push_back(list);
            return orderAnswer;
        };
        return env;
    }
    static QString value(const QStringList& list, const QString& name) { return listValue(list, name); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> t;
        for (const auto& m : prompter.shown) t.push_back(m.text);
        return t;
    }

    QApplication& app = dialogApplication();
    fitting::ScriptedPrompter prompter;
    std::vector<QStringList> ordered;
    bool orderAnswer = true;
};

}  // namespace orva::ui::testing
