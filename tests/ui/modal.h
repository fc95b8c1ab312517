#pragma once
// Driving a modal dialog from a test: `act` runs on the dialog named `name`
// as soon as its event loop shows it; a dialog that never shows fails the
// test instead of hanging it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace orva::ui::testing {

inline void whenShown(const QString& name, std::function<void(QDialog*)> act, int triesLeft = 200) {
    QTimer::singleShot(10, [name, act = std::move(act), triesLeft]() mutable {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog->objectName() == name && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        if (triesLeft > 0) {
            whenShown(name, std::move(act), triesLeft - 1);
            return;
        }
        ADD_FAILURE() << name.toStdString() << " was never shown";
        if (auto* modal = QApplication::activeModalWidget()) modal->close();
    });
}

}  // namespace orva::ui::testing
