#pragma once
// The soft-lens refraction dialog: the spectacle refraction (for TARLO in
// two steps, the second an over-refraction through a worn TARLO-TS) becomes
// the power, cylinder, axis and axis tolerance of the final soft lens, which
// goes to the order hook. Handler names are the events they stand for.

#include <QDialog>
#include <QStringList>

#include "engine/refraction_record.h"
#include "ui/refraction_support.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orva::ui {

class TBRefWLSphForm : public QDialog {
public:
    explicit TBRefWLSphForm(RefractionEnvironment env, QWidget* parent = nullptr);

    // The list of the soft lens, the configuration file and the TARLO flag
    // (two-step procedure); then activation. open() also shows it modally.
    void prepare(const QStringList& list, const QString& iniName, bool tarlo);
    int open(const QStringList& list, const QString& iniName, bool tarlo);

    RefractionEnvironment& environment() { return env_; }
    void SetIniName(const QString& name);
    const QStringList& valueList() const { return valueList_; }
    const QString& cltyp() const { return cltyp_; }
    bool lastOrderPlaced() const { return lastOrderPlaced_; }

    void FormActivate();
    void FieldExit(QObject* sender);
    void TYPBoxSelect();
    void INKLSpinBtnUpClick();
    void INKLSpinBtnDownClick();
    void ShowBtnClick();
    void TarloBRCheckClick();
    void TarloCurrentCheckClick();
    void OrderBtnClick();
    void CloseBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit(const char* name, int tag, bool readOnly = false);
    void calculate();
    void SPHEditChange(QLineEdit* sender);
    void showMeasuringLens(bool on);
    void setPicture(QLabel* label, const QString& file);
    void tell(const fitting::UserMessage& m);
    QString text(const localisation::TextEntry& e) const { return translated(env_.translator, e); }
    bool visible(const QWidget* w) const { return !w->isHidden(); }
    void ShowDataFields();

    RefractionEnvironment env_;
    QString iniName_;
    bool tarlo_ = false;
    QStringList valueList_;
    QList<DataFieldLayout> fieldList_;
    engine::TBrefdaten brefdaten_{};
    QString cltyp_, clutyp_;
    int seite_ = 1;
    double origDg_ = 0;
    bool firstCalc_ = true;
    double refractionAxis_ = 0;  // the minus-cylinder axis of the last calculation
    bool exiting_ = false;
    bool lastOrderPlaced_ = false;

    QWidget* dataPanel_;
    QWidget *overPanel_, *refractionPanel_, *mlRow_, *orderPanel_, *inklSpin_;
    QLabel *refractionTitle_, *saloImage_, *tarloTImage_, *tarloTSImage_, *matLabel_, *addLabel_, *nwzLabel_;
    QCheckBox *tarloBR_, *tarloCurrent_;
    QLineEdit *sph_, *cyl_, *a_, *hsa_, *visus_, *mlsph_, *mlinkl_;
    QLineEdit *sph0_, *cyl0_, *hsa0_;
    QLineEdit *fv_, *icyl_, *ia_, *inkl_, *toleranz_, *r0_, *dg_, *d0_, *csp_, *epss_;
    QComboBox *typBox_, *matBox_, *addBox_, *nwzBox_;
    QPushButton *orderBtn_, *closeBtn_, *showBtn_;
};

}  // namespace orva::ui
