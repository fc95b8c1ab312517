// The options of the spectacle refraction dialog: prism, the multifocal
// designs PolyRA and dayVIA, and DUVEX, with the rules that keep them apart.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "localisation/translator.h"
#include "ui/dialog_widgets.h"
#include "ui/tbref_form.h"

namespace orva::ui {

using localisation::tid;
using namespace dialog;

// Hides the prism value and prism type selectors with their labels; the prism checkbox itself
// keeps its tick and its visibility.
void TBRefForm::hidePrismControls() { showAll({prsBox_, prsLabel_, prsTypBox_, prsTypLabel_}, false); }

// Refills the prism type list with 0 as the index to select, so the first type is chosen after
// each refill.
void TBRefForm::setPrismTypes(const QStringList& items) { setItems(prsTypBox_, items, 0); }
void TBRefForm::setPrismValues(const QStringList& items, int selected) { setItems(prsBox_, items, selected); }

// Resets every option for a newly chosen lens type. Prism is offered only for non-toric types and
// starts unticked. The value list is "1,2" for PEMTRO types or diameters under 9.39, else "1,4":
// origDg_ 9.2 gives "1,2" and 9.5 gives "1,4".
void TBRefForm::optionReset(const QString& typeName) {
    prsCheck_->setVisible(!type_.toric);
    prsCheck_->setChecked(false);
    hidePrismControls();
    const bool pemtro = type_.cltyp.contains(QLatin1String("PEMTRO"));
    setPrismValues({pemtro || origDg_ < 9.39 ? QStringLiteral("1,2") : QStringLiteral("1,4")});
    prsTypBox_->setCurrentIndex(prsTypBox_->count() ? 0 : -1);
    // Applies the prism rules for the now unticked box, which also rebuilds the type and value
    // lists from origDg_ unless the type is PEMTRO. This runs before the multifocal boxes are
    // unticked below, so it still sees their previous ticks.
    PRSCheckBoxClick();
    if (typeName == QLatin1String("VP")) prsCheck_->hide();
    plyCheck_->hide();
    myCheck_->hide();
    plyCheck_->setChecked(false);
    myCheck_->setChecked(false);
    showAll({fzdLabel_, fzdBox_, addLabel_, addBox_, profLabel_, profBox_}, false);
    // Index -1 clears the multifocal selections, so none of them can carry over to the new type.
    for (auto* box : {fzdBox_, addBox_, profBox_}) box->setCurrentIndex(-1);
    // "PEM" also matches PEMTRO types, so all of those are excluded as well.
    const bool excluded = type_.cltyp.contains(QLatin1String("PEM")) || type_.cltyp.contains(QLatin1String("PRO")) ||
                          type_.cltyp.contains(QLatin1String("KC30"));
    // PolyRA and DUVEX are offered only for non-reverse types other than BTX, outside the excluded
    // families, and only when no oblong marker is set. Nothing in this method hides duvCheck_, so
    // it keeps whatever visibility it had.
    if (!type_.reverse && typeName != QLatin1String("BTX") && !excluded && env_.oblongMarker.isEmpty()) {
        plyCheck_->show();
        duvCheck_->show();
    }
    const QString lang = env_.windowsLanguage;
    // dayVIA is offered only for KOVA types, and only when the window language is one of these
    // three codes.
    if (type_.cltyp.startsWith(QLatin1String("KOVA")) &&
        (lang == QLatin1String("DEU") || lang == QLatin1String("DES") || lang == QLatin1String("DEA")))
        myCheck_->show();
}

// Shows the prism value box when prism is ticked or the design type is VP; the type box also needs
// a non-PEMTRO type. It then rebuilds the lists: with origDg_ 9.0 and PolyRA unticked, only the
// classic type with "1,2" is offered. With origDg_ 9.0 and PolyRA ticked, the prism controls are
// hidden and the value list is emptied.
void TBRefForm::PRSCheckBoxClick() {
    const bool vp = engine::designTypeName(brefdaten_.typbest) == "VP";
    const bool ticked = prsCheck_->isChecked();
    const bool pemtro = type_.cltyp.contains(QLatin1String("PEMTRO"));
    showAll({prsBox_, prsLabel_}, ticked || vp);
    showAll({prsTypBox_, prsTypLabel_}, (ticked || vp) && !pemtro);
    // Ticking prism unticks DUVEX, because the two exclude each other.
    if (ticked) duvCheck_->setChecked(false);
    const QString t = ltyp_->text();
    // For these four type texts, prism excludes PolyRA. Only PolyRA's selections are hidden here;
    // dayVIA's are left as they are.
    if (ticked && (t == QLatin1String("BTX") || t == QLatin1String("BT") || t == QLatin1String("BTC") ||
                   t == QLatin1String("RT"))) {
        plyCheck_->setChecked(false);
        showAll({fzdLabel_, fzdBox_, addLabel_, addBox_, profLabel_, profBox_}, false);
    }
    // A multifocal design with prism needs VP-Lenti rather than classic. findText gives -1 if
    // VP-Lenti is not listed, which clears the selection. The list rebuilds below run after this
    // switch and replace its values whenever they apply.
    if ((plyCheck_->isChecked() || myCheck_->isChecked()) && prsCheck_->isChecked() &&
        prsTypBox_->currentText() == classic()) {
        prsTypBox_->setCurrentIndex(prsTypBox_->findText(QStringLiteral("VP-Lenti")));
        PRSTypBoxSelect();
    }
    if (!plyCheck_->isChecked() && !pemtro) {
        if (origDg_ < 9.4) {
            setPrismTypes({classic()});
            setPrismValues({QStringLiteral("1,2")});
        } else {
            setPrismTypes({QStringLiteral("VP-Lenti"), classic()});
            setPrismValues({QStringLiteral("1,4"), QStringLiteral("1,2")});
        }
    }
    if (plyCheck_->isChecked()) {
        if (origDg_ < 9.4) {
            hidePrismControls();
            setPrismValues({});
        } else {
            setPrismTypes({QStringLiteral("VP-Lenti")});
            setPrismValues({QStringLiteral("1,4")});
        }
    }
}

// Presets the value list to "0,0" and the type's prism, with index 1 selecting the prism. A
// classic choice unticks dayVIA and hides its profile when a visible multifocal box is ticked.
// plyCheck_ keeps its tick.
void TBRefForm::PRSTypBoxSelect() {
    if (prsTypBox_->currentText() == QLatin1String("VP-Lenti")) {
        setPrismValues({QStringLiteral("0,0"), QStringLiteral("1,4")}, 1);
    } else if (prsTypBox_->currentText() == classic()) {
        setPrismValues({QStringLiteral("0,0"), QStringLiteral("1,2")}, 1);
        if ((visible(plyCheck_) && plyCheck_->isChecked()) || (visible(myCheck_) && myCheck_->isChecked())) {
            myCheck_->setChecked(false);
            showAll({myProfilLabel_, myProfiBox_}, false);
        }
    }
}

// PolyRA shows six selection widgets when ticked; ticking it unticks dayVIA.
void TBRefForm::PLYCheckBoxClick() { multifocalClick(plyCheck_, myCheck_, {fzdLabel_, fzdBox_, addLabel_, addBox_, profLabel_, profBox_}); }

// dayVIA shows only its profile label and box; ticking it unticks PolyRA.
void TBRefForm::MyCheckBoxClick() { multifocalClick(myCheck_, plyCheck_, {myProfilLabel_, myProfiBox_}); }

// Shared by PolyRA and dayVIA. Ticking one clears DUVEX and the other design. It also ticks prism
// when the lens is not toric and origDg_ is at least 9.4. Note that env_.toricLens is tested here,
// while type_.toric is tested below.
void TBRefForm::multifocalClick(QCheckBox* box, QCheckBox* other, const QList<QWidget*>& selections) {
    const bool ticked = box->isChecked();
    if (ticked) {
        duvCheck_->setChecked(false);
        other->setChecked(false);
        if (!env_.toricLens && origDg_ >= 9.4) prsCheck_->setChecked(true);
    }
    for (auto* w : selections) w->setVisible(box->isChecked());
    // With prism ticked, a toric type drops prism, and so does a diameter up to 9.39, which also
    // disables the prism checkbox. Larger diameters keep prism but restrict it to VP-Lenti, preset
    // to "1,4".
    if (box->isChecked() && visible(prsCheck_) && prsCheck_->isChecked()) {
        if (type_.toric) {
            prsCheck_->setChecked(false);
            hidePrismControls();
            duvCheck_->setChecked(false);
        } else if (origDg_ <= 9.39) {
            prsCheck_->setChecked(false);
            prsCheck_->setEnabled(false);
            hidePrismControls();
        } else {
            setPrismTypes({QStringLiteral("VP-Lenti")});
            PRSTypBoxSelect();
        }
    }
    // Unticking restores prism as an unticked, enabled choice. For diameters over 9.39 both types
    // are offered; otherwise none are. With origDg_ 9.5 the values become "1,4", and with 9.0 they
    // become "1,2".
    if (!box->isChecked()) {
        prsCheck_->setChecked(false);
        prsCheck_->setEnabled(true);
        prsTypLabel_->setText(text(tid("_Label_PrsTyp")));
        if (origDg_ > 9.39)
            setPrismTypes({QStringLiteral("VP-Lenti"), classic()});
        else
            setPrismTypes({});
        setPrismValues({origDg_ < 9.39 ? QStringLiteral("1,2") : QStringLiteral("1,4")});
    }
    // Also covers the case where prism was not ticked, in which the branch above did not disable
    // it.
    if (box->isChecked() && origDg_ < 9.39) prsCheck_->setEnabled(false);
}

// Unticking hides the DUVEX entries and the stack panel and leaves the rest unchanged. Ticking
// fills presets, snaps the axis in valueList_, and clears prism, PolyRA and dayVIA, which exclude
// DUVEX.
void TBRefForm::DUVCheckBoxClick() {
    if (!duvCheck_->isChecked()) {
        showAll({add_, trl_, prs_, addEditLabel_, trlLabel_, prsEditLabel_, stkPanel_}, false);
        return;
    }
    showAll({add_, trl_, prs_, addEditLabel_, trlLabel_, prsEditLabel_}, true);
    // The prism preset by the flat power; the bounds belong to the weaker prism.
    const double f = numberOf(dptfl_->text());
    // Worked values: a flat power of -2 gives "1,0", -3 gives "1,2", -5 gives "1,2", and -8 gives
    // "1,5".
    if (f > -3)
        prs_->setText(dec("1,0"));
    else if (f > -8)
        prs_->setText(dec("1,2"));
    else
        prs_->setText(dec("1,5"));
    // Sets the stack height by diameter: under 9.4 gives "0,3", from 9.4 up to under 10 gives
    // "0,4", and 10 or more gives "0,5". If the text is not listed, the selection is cleared.
    stkhBox_->setCurrentIndex(stkhBox_->findText(origDg_ < 9.4 ? dec("0,3") : origDg_ < 10 ? dec("0,4") : dec("0,5")));

    double a = getListValue(valueList_, QStringLiteral("AXISHH"));
    // Rewrites only the first AXISHH line, matched ignoring case and spaces. With no such line,
    // valueList_ stays unchanged.
    const auto replaceAxis = [&](const char* value) {
        for (QString& line : valueList_) {
            QString l = line.toUpper();
            l.remove(QLatin1Char(' '));
            if (l.startsWith(QLatin1String("AXISHH="))) {
                line = QStringLiteral("AXISHH=") + QLatin1String(value);
                break;
            }
        }
    };
    // Axes below 25 or above 155 snap to 0, and 65 to 115 snap to 90. For example, 160 becomes 0
    // and 100 becomes 90, while 40 stays 40. For a toric lens, that 40 then raises the message
    // below.
    if (a > 155 || a < 25) {
        replaceAxis("0");
        a = 0;
    }
    if (a >= 65 && a <= 115) {
        replaceAxis("90");
        a = 90;
    }
    if (a != 0 && a != 90 && env_.toricLens)
        tell({"_ERR_DUVEXNotDoAble", text(tid("_ERR_DUVEXNotDoAble")).toStdString(), fitting::MessageIcon::information});
    // The beep sounds on every tick, whether or not the message was raised.
    QApplication::beep();
    hidePrismControls();
    plyCheck_->setChecked(false);
    prsCheck_->setChecked(false);
    myCheck_->setChecked(false);
    add_->setFocus();
    stkPanel_->show();
}

}  // namespace orva::ui
