#pragma once
// The lens information window of "Endgültige Berechnung": the order data of
// the lens in front, one name=value text a line, shown modally.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace orva::ui {

class UeberLinse : public QDialog {
public:
    explicit UeberLinse(QWidget* parent = nullptr);
    // Shows the lines and returns when the fitter closes the window.
    void showLines(const QStringList& lines);
    QStringList lines() const;

    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }

private:
    QListWidget* list_;
    QPushButton* ok_;
};

}  // namespace orva::ui
