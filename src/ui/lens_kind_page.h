#pragma once
// The lens-kind page: shown when the host hands over no stored lens; the
// fitter chooses a soft or a rigid lens before anything is proposed.

#include <QWidget>

class QLabel;
class QPushButton;

namespace orva::ui {

class LensKindPage : public QWidget {
public:
    explicit LensKindPage(QWidget* parent = nullptr);
    QPushButton* softButton;
    QPushButton* rigidButton;
    QLabel* picture;
    QLabel* dayviaHint;
};

}  // namespace orva::ui
