#pragma once
// "ORVA Info...": the version, the build date and this machine's memory, for
// the fitter who calls the service centre. A new box each time; OK closes it.

#include <QDialog>
#include <QLocale>
#include <QString>
#include <optional>

#include "about/memory_status.h"
#include "platform/version.h"

class QLabel;

namespace orva::about {

// "16.303.364 KB" in German; empty without figures.
QString totalMemoryText(const std::optional<MemoryStatus>& memory, const QLocale& locale = QLocale());
// "42 %"; empty without figures.
QString memoryLoadText(const std::optional<MemoryStatus>& memory);

class ProgramInfoDialog : public QDialog {
public:
    ProgramInfoDialog(const QString& versionText, const platform::CalendarDate& buildDate,
                      const std::optional<MemoryStatus>& memory, QWidget* parent = nullptr);

    QLabel* versionValue() const { return version_; }
    QLabel* buildValue() const { return build_; }
    QLabel* memoryValue() const { return memory_; }
    QLabel* loadValue() const { return load_; }

private:
    QLabel* version_;
    QLabel* build_;
    QLabel* memory_;
    QLabel* load_;
};

}  // namespace orva::about
