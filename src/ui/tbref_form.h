#pragma once
// The spectacle refraction dialog of a rigid lens: the fitter types the
// spectacle refraction, the dialog shows the trial (or final) lens type and
// power, offers prism, PolyRA, dayVIA and DUVEX options, and on "order"
// writes everything into its lens list and hands a copy to the order hook.
// Handler names are the events they stand for.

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

class TBRefForm : public QDialog {
public:
    explicit TBRefForm(RefractionEnvironment env, QWidget* parent = nullptr);

    // The opening sequence of the window: the list of the current lens, the
    // configuration file, the mode; then activation. open() also shows the
    // dialog modally.
    void prepare(const QStringList& list, const QString& iniName, bool acl);
    int open(const QStringList& list, const QString& iniName, bool acl);

    RefractionEnvironment& environment() { return env_; }
    void SetIniName(const QString& name);
    void SetAcl(bool acl);
    bool Acl() const { return acl_; }

    void ResetInputFields();
    QString GetDataFieldValue(const QString& key) const;
    const QStringList& valueList() const { return valueList_; }
    const engine::TBrefdaten& brefdaten() const { return brefdaten_; }
    bool isChanged() const { return isChanged_; }
    bool lastOrderPlaced() const { return lastOrderPlaced_; }

    // Handlers; FieldExit with the dialog as sender only runs the calculation.
    void FormActivate();
    void FieldExit(QObject* sender);
    void ShowBtnClick();
    void OrderBtnClick();
    // Empties the calculated lens and hides the order controls.
    void clearResult();
    void ClearBtnClick();
    void PRSCheckBoxClick();
    void PRSTypBoxSelect();
    void PLYCheckBoxClick();
    void MyCheckBoxClick();
    void DUVCheckBoxClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit(const char* name, int tag, bool readOnly = false);
    void ReadLensList();
    void ShowDataFields();
    void calculate();
    void optionReset(const QString& typeName);
    void SPHEditChange(QLineEdit* sender);
    void multifocalClick(QCheckBox* box, QCheckBox* other, const QList<QWidget*>& selections);
    void setPrismTypes(const QStringList& items);
    void setPrismValues(const QStringList& items, int selected = 0);
    void hidePrismControls();
    void tell(const fitting::UserMessage& m);
    QString text(const localisation::TextEntry& e) const { return translated(env_.translator, e); }
    QString classic() const;
    QString dec(const char* commaText) const;  // a fixed number text with the user's separator
    void clearDataFieldLabels();
    bool visible(const QWidget* w) const;

    RefractionEnvironment env_;
    QString iniName_;
    bool acl_ = true;
    QStringList valueList_;
    QList<DataFieldLayout> fieldList_;
    engine::TBrefdaten brefdaten_{};
    LensTypeReading type_;
    QString clutyp_;  // never filled
    int seite_ = 0;
    bool showPrs_ = false;
    bool isMac_ = false;
    bool isChanged_ = false;
    double origDg_ = 0;
    bool exiting_ = false;
    bool lastOrderPlaced_ = false;

    QWidget* dataPanel_;
    QLabel* sideImage_;
    QLineEdit *sph_, *cyl_, *axis_, *hsa_, *add_, *trl_, *prs_;
    QLineEdit *sph0_, *cyl0_, *hsa0_, *ltyp_, *dptfl_, *dptst_, *ag_;
    QLabel *ltypLabel_, *matLabel_, *prsLabel_, *prsTypLabel_, *fzdLabel_, *addLabel_, *profLabel_, *myProfilLabel_;
    QLabel *addEditLabel_, *trlLabel_, *prsEditLabel_;
    QCheckBox *prsCheck_, *plyCheck_, *myCheck_, *duvCheck_;
    QComboBox *prsBox_, *prsTypBox_, *fzdBox_, *addBox_, *profBox_, *myProfiBox_, *stktBox_, *stkhBox_, *matBox_;
    QWidget *stkPanel_, *orderPanel_;
    QPushButton *orderBtn_, *closeBtn_, *clearBtn_, *showBtn_;
};

}  // namespace orva::ui
