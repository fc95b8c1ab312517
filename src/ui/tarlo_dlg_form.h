#pragma once
// The lot dialog for TARLO soft lenses: which TARLO is ordered (start, test
// or a follow-up lens) and the lot number of the lens worn before. The send
// and print runs ask it through TarloLotQuestion.

#include <QDialog>
#include <QString>

#include "transmission/lot_question.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orva::ui {

// A plain modal text viewer for the information button.
class TDescriptionForm : public QDialog {
public:
    explicit TDescriptionForm(QWidget* parent = nullptr);
    void showText(const QString& text);
    QPlainTextEdit* memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};

class TTARLODlgForm : public QDialog {
public:
    explicit TTARLODlgForm(QWidget* parent = nullptr);

    enum Item { Start = 0, Test = 1, Follow = 2 };

    // Shows the dialog for one order; the cancel state starts cleared.
    int ask(const QString& caption);
    bool cancelled() const { return cancelled_; }
    QString suffix() const { return suffix_; }
    QString lot() const;
    void clearLot();

    void choose(Item item);
    QRadioButton* item(Item i) const { return items_[i]; }
    QLineEdit* lotEdit() const { return lotEdit_; }
    QLabel* lotLabel() const { return lotLabel_; }
    QLabel* commissionLabel() const { return commission_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* infoButton() const { return info_; }
    TDescriptionForm* descriptionForm() const { return description_; }

private:
    Item chosen() const;
    void confirm();

    QGroupBox* group_;
    QButtonGroup* buttons_;
    QRadioButton* items_[3];
    QLabel* commission_;
    QLabel* lotLabel_;
    QLineEdit* lotEdit_;
    QPushButton* confirm_;
    QPushButton* cancel_;
    QPushButton* info_;
    TDescriptionForm* description_;
    bool cancelled_ = false;
    QString suffix_;
};

// The lot question answered by the dialog.
class TarloLotQuestion : public transmission::LotQuestion {
public:
    explicit TarloLotQuestion(TTARLODlgForm& form) : form_(form) {}
    transmission::LotAnswer ask(const QString& caption) override;

private:
    TTARLODlgForm& form_;
};

}  // namespace orva::ui
