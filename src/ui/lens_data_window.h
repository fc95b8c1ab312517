#pragma once
// "Datensatz": the 46 values of the lens data list as the lens description
// left them, for the maker's service staff (Ctrl+Alt+right click on the top
// panel). "Schließen" only hides the window; it lives as long as the main
// window.

#include <QWidget>

#include "engine/lens_data_list.h"

class QPushButton;
class QTableWidget;

namespace orva::ui {

class Tdform1 : public QWidget {
public:
    explicit Tdform1(QWidget* parent = nullptr);
    // Fills the grid with the list and brings the window to the front.
    void showList(const engine::LensDataList& list);

    QTableWidget* grid() const { return grid_; }
    QPushButton* closeButton() const { return close_; }

private:
    QTableWidget* grid_;
    QPushButton* close_;
};

}  // namespace orva::ui
