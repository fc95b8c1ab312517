#pragma once
// The lens-kind page: shown when the host hands over no stored lens; the
// fitter chooses a soft or a rigid lens before anything is proposed.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace orva::ui {

class LensKindPage : public QWidget {
public:
    explicit LensKindPage(QWidget* parent = nullptr);
    // The maker's background picture behind the choice; a null pixmap: none.
    void setBackground(const QPixmap& picture);
    const QPixmap& background() const { return background_; }
    QPushButton* softButton;
    QPushButton* rigidButton;
    QLabel* picture;
    QLabel* dayviaHint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
};

}  // namespace orva::ui
