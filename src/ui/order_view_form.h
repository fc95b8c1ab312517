#pragma once
// The order dialog: shows the values of the lens the refraction dialog hands
// over, lets the fitter choose return condition, fitting-lens order,
// material, ordering programme, fitter and commission, and puts the lens on
// the order list. The work itself is the order layer's placeOrder; the dialog
// only collects the choices and reports the outcome.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

#include "localisation/text_catalogue.h"
#include "orders/order_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace orva::fitting {
class Prompter;
struct FittingState;
}  // namespace orva::fitting
namespace orva::localisation {
class Translator;
}
namespace orva::platform {
class IniFile;
}

namespace orva::ui {

class OrderStore;

// What the dialog needs from the window besides the list.
struct OrderViewSetup {
    OrderStore* store = nullptr;
    fitting::Prompter* prompter = nullptr;
    const localisation::Translator* translator = nullptr;
    QString windowsLanguage = QStringLiteral("DEU");  // DEU, DES and DEA offer the dayVIA programme
    bool fittingLens = false;                          // opened for a fitting (trial) lens
    bool showLensCalculate = true;                     // the fitting-lens box may be offered
    bool toricLens = false;
    QString commission;
    QString typeNameSuffix;  // " OBLONG" or empty
    QString deliveryType = QStringLiteral("BASIS");
};

// The fitting state's part of the set-up: commission, toric flag, oblong
// suffix, whether the fitting-lens box is offered, the language, and the
// delivery type (INDIV for the individual ZR types 2, 4, 6 and 8).
OrderViewSetup orderViewSetup(const fitting::FittingState& state, OrderStore& store, fitting::Prompter& prompter,
                              const localisation::Translator* translator);

// A refraction dialog's list marks a trial lens with ACL=ACL.
bool listIsFittingLens(const QStringList& list);

class TOrderViewForm : public QDialog {
public:
    explicit TOrderViewForm(QWidget* parent = nullptr);

    // Configuration, fitting-lens mode, the list, then what the dialog does
    // when it opens.
    void prepare(const QStringList& list, const OrderViewSetup& setup);

    // The new row of OrderItems after a successful ListBtn, else -1.
    qint64 placedOrderId() const { return placedId_; }
    // The fitter chosen for that order, as the selector showed it.
    const QString& placedFitter() const { return placedFitter_; }
    const QString& deliveryType() const { return deliveryType_; }

    // The run-time pair of a configured parameter (any case), nullptr when none.
    QLabel* parameterCaption(const QString& name) const;
    QLabel* parameterValue(const QString& name) const;

    QPushButton* closeButton() const { return closeBtn_; }
    QPushButton* listButton() const { return listBtn_; }
    QRadioButton* withButton() const { return withBtn_; }
    QRadioButton* withoutButton() const { return withoutBtn_; }
    QCheckBox* aclBox() const { return aclBox_; }
    QCheckBox* dayViaBox() const { return dayVia_; }
    QLineEdit* commissionEdit() const { return commission_; }
    QComboBox* fitterBox() const { return fitter_; }
    QComboBox* materialBox() const { return material_; }
    QLabel* colourLabel() const { return colour_; }
    QWidget* selectionPanel() const { return selection_; }
    QLabel* eyePatientLabel() const { return eyePatient_; }

    void done(int result) override;

private:
    struct ParameterLabels {
        QLabel* caption;
        QLabel* value;
    };
    QString text(const localisation::TextEntry& entry) const;
    void setConfiguration();
    void setFittingLensMode(bool on);
    void activate();
    void setLensColour();
    orders::OrderDialogChoices choices() const;
    // Shows the order values for the current choices; false when the lens
    // type has no CLTYPES entry.
    bool showParameters();
    void ACLBoxClick(bool checked);
    void ListBtnClick();
    void report(const orders::Status& status);

    OrderViewSetup setup_;
    QStringList valueList_;
    orders::OrderType type_;
    QString deliveryType_ = QStringLiteral("BASIS");
    qint64 placedId_ = -1;
    QString placedFitter_;
    QHash<QString, ParameterLabels> parameters_;  // by lower-cased name

    QPushButton* closeBtn_;
    QPushButton* listBtn_;
    QWidget* selection_;
    QRadioButton* withBtn_;
    QRadioButton* withoutBtn_;
    QCheckBox* aclBox_;
    QLabel* rfLabel_;
    QLabel* eyePatient_;
    QLabel* infoLabel_;
    QWidget* parameterPanel_;
    QScrollArea* scroll_;
    QLineEdit* commission_;
    QLabel* fitterLabel_;
    QComboBox* fitter_;
    QLabel* materialLabel_;
    QComboBox* material_;
    QLabel* colour_;
    QCheckBox* dayVia_;
};

// Shows the order dialog modally for the list; true when the lens was put on
// the order list, with the chosen fitter in `fitter`. The list itself is not
// changed: the dialog works on a copy.
bool openOrderView(QWidget* parent, QStringList& list, const OrderViewSetup& setup, QString* fitter = nullptr);

}  // namespace orva::ui
