/*
 * Builds the contour table window as a top-level widget holding a one-column table, and hands the
 * contour cancellation for a program folder on to fitting::konturabbr, passing its error text
 * through.
 */
#include "ui/contour_window.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "fitting/contour_status.h"

namespace orva::ui {

TKonturd::TKonturd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Konturd"));
    setWindowTitle(QStringLiteral("Tabelle Kontur"));
    // One column under one fixed row: the header.
    grid_ = new QTableWidget(0, 1, this);
    grid_->setObjectName(QStringLiteral("KGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

bool TKonturd::konturabbr(const std::filesystem::path& programFolder, std::string* error) const {
    return fitting::konturabbr(programFolder, error);
}

}  // namespace orva::ui
