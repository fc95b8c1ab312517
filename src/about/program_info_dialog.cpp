/*
 * Builds the information box as a grid of caption and value rows above a centred OK button. The
 * memory texts come from an optional MemoryStatus and are empty without it.
 */
#include "about/program_info_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "about/version_display.h"

namespace orva::about {

QString totalMemoryText(const std::optional<MemoryStatus>& memory, const QLocale& locale) {
    if (!memory) return {};
    QLocale grouped = locale;
    // Clears OmitGroupSeparator, so the separators appear even when the given locale omits them.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(static_cast<qlonglong>(memory->totalKb)) + QStringLiteral(" KB");
}

QString memoryLoadText(const std::optional<MemoryStatus>& memory) {
    if (!memory) return {};
    return QString::number(memory->loadPercent()) + QStringLiteral(" %");
}

namespace {

// Returns the value label so the dialog can keep it; the object names let the labels be found by
// name.
QLabel* addRow(QGridLayout* grid, int row, const QString& objectName, const QString& caption, const QString& value) {
    // The labels have no parent until the grid is installed on the dialog, which then takes them
    // over.
    auto* label = new QLabel(caption);
    label->setObjectName(objectName + QStringLiteral("Label"));
    auto* shown = new QLabel(value);
    shown->setObjectName(objectName);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, 0);
    grid->addWidget(shown, row, 1);
    return shown;
}

}  // namespace

ProgramInfoDialog::ProgramInfoDialog(const QString& versionText, const platform::CalendarDate& buildDate,
                                     const std::optional<MemoryStatus>& memory, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("reabout"));
    setWindowTitle(QStringLiteral("ORVA Info..."));
    // Tool window flag, so the box has the small tool title bar.
    setWindowFlag(Qt::Tool);

    auto* grid = new QGridLayout;
    version_ = addRow(grid, 0, QStringLiteral("Version"), QStringLiteral("Version"), versionText);
    build_ = addRow(grid, 1, QStringLiteral("Build"), QStringLiteral("Build"), shortDateText(buildDate));
    memory_ = addRow(grid, 2, QStringLiteral("PhysMem"), QStringLiteral("Physical Memory Available :"),
                     totalMemoryText(memory));
    load_ = addRow(grid, 3, QStringLiteral("MemLoad"), QStringLiteral("Memory in Use:"), memoryLoadText(memory));

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    // OK accepts the dialog, which ends exec in showProgramInfo.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Creating the layout with this installs it on the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace orva::about
