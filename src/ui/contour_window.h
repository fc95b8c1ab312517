#pragma once
// "Tabelle Kontur": the window that owns the contour hand-back's cancellation.
// It is created with the main window and never shown.

#include <QWidget>
#include <filesystem>
#include <string>

class QTableWidget;

namespace orva::ui {

class TKonturd : public QWidget {
public:
    explicit TKonturd(QWidget* parent = nullptr);
    // "CANCEL" into LINSKONT.OK of the program folder, replacing the file.
    bool konturabbr(const std::filesystem::path& programFolder, std::string* error = nullptr) const;

    QTableWidget* grid() const { return grid_; }

private:
    QTableWidget* grid_;
};

}  // namespace orva::ui
