/*
 * A modal dialog that turns a refraction into a soft contact lens order. prepare loads the
 * key=value list, reads the field layout and multifocal choices from the INI file, and fills the
 * order fields in FormActivate. Tagged entry fields report focus loss through eventFilter to
 * FieldExit. FieldExit normalises and range-checks the entry, then calculate fills the ordered
 * power, cylinder, axis and tolerance, and reveals the order panel once sphere, vertex distance
 * and visus are numbers. In TARLO mode, two mutually exclusive step checkboxes decide whether a
 * spectacle refraction or an over-refraction with the measuring lens is entered. OrderBtnClick
 * writes the order into valueList_ and passes a copy to env_.order.
 */
#include "ui/tbref_wlsph_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "about/message_box_prompter.h"
#include "engine/numbers.h"
#include "engine/refraction.h"
#include "engine/soft_power.h"
#include "localisation/qt/fill_props.h"
#include "localisation/translator.h"
#include "orders/print_language.h"
#include "platform/ini_file.h"
#include "ui/dialog_widgets.h"
#include "ui/screen_fit.h"
#include "ui/soft_refraction_support.h"

namespace orva::ui {

using localisation::tid;

using namespace dialog;

namespace {

QComboBox* combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Reads the key from the MULTIFOCAL section. The lambda in SetIniName drops the last
// comma-separated element, so "1,2,3," yields three items, and an empty value yields none.
QString commaList(const platform::IniFile& ini, const char* key) {
    return QString::fromStdString(ini.readString("MULTIFOCAL", key));
}

}  // namespace

TBRefWLSphForm::TBRefWLSphForm(RefractionEnvironment env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
    setObjectName(QStringLiteral("BRefWLSphForm"));
    setModal(true);
    setWindowTitle(text(tid("_AppWLForm")));
    auto* main = new QVBoxLayout(this);

    main->addWidget(label(text(tid("_LABEL_SoftRFData")), this, "RFDataLabel"));
    dataPanel_ = new QWidget(this);
    dataPanel_->setObjectName(QStringLiteral("DataPanel"));
    // The data panel has no layout; its captions are placed by move() in SetIniName, so this
    // minimum size is what gives them room.
    dataPanel_->setMinimumSize(460, 120);
    main->addWidget(dataPanel_);

    overPanel_ = new QGroupBox(this);
    overPanel_->setObjectName(QStringLiteral("OverPanel"));
    auto* ol = new QGridLayout(overPanel_);
    tarloBR_ = new QCheckBox(text(tid("_Label_Step1")), overPanel_);
    tarloBR_->setObjectName(QStringLiteral("TarloBRCheck"));
    tarloCurrent_ = new QCheckBox(text(tid("_Label_Step2")), overPanel_);
    tarloCurrent_->setObjectName(QStringLiteral("TarloCurrentCheck"));
    ol->addWidget(tarloBR_, 0, 0);
    ol->addWidget(label(text(tid("_Label_Step1Text")), overPanel_, "TarloBRLabel"), 0, 1);
    ol->addWidget(tarloCurrent_, 1, 0);
    ol->addWidget(label(text(tid("_Label_Step2Text")), overPanel_, "TarloCurrentLabel"), 1, 1);
    ol->addWidget(label(about::messageBoxText(text(tid("_Label_TarloNote")).toStdString()), overPanel_, "TarloNote"), 2, 0,
                  1, 2);
    main->addWidget(overPanel_);

    refractionPanel_ = new QWidget(this);
    refractionPanel_->setObjectName(QStringLiteral("BRPanel"));
    auto* rl = new QGridLayout(refractionPanel_);
    refractionTitle_ = label(text(tid("_Label_BRef")), refractionPanel_, "BRefLabel");
    rl->addWidget(refractionTitle_, 0, 0, 1, 5);
    // The number is the field's tag. A non-zero tag installs the focus-out handling and selects
    // the normalisation in normaliseEntry. Read-only result fields use 0.
    sph_ = edit("SPHEdit", 3);
    cyl_ = edit("CYLEdit", 3);
    a_ = edit("AEdit", 1);
    hsa_ = edit("HSAEdit", 1);
    visus_ = edit("VISUSEdit", 4);
    // Cylinder and axis start at "0", and CloseBtnClick restores the same values.
    cyl_->setText(QStringLiteral("0"));
    a_->setText(QStringLiteral("0"));
    const QList<std::pair<localisation::TextEntry, QLineEdit*>> inputs = {{tid("_Label_SPH"), sph_},
                                                                         {tid("_Label_Cyl"), cyl_},
                                                                         {tid("_Label_AXIS"), a_},
                                                                         {tid("_Label_HSA"), hsa_},
                                                                         {tid("_Label_VISUS"), visus_}};
    for (int i = 0; i < inputs.size(); ++i) {
        auto* l = label(text(inputs[i].first), refractionPanel_);
        l->setBuddy(inputs[i].second);
        rl->addWidget(l, 1, i);
        rl->addWidget(inputs[i].second, 2, i);
    }
    // The measuring lens row stays hidden until the TARLO current-lens step is ticked. calculate
    // then also requires its two entries.
    mlRow_ = new QWidget(refractionPanel_);
    mlRow_->setObjectName(QStringLiteral("MLPanel"));
    auto* ml = new QHBoxLayout(mlRow_);
    mlsph_ = edit("MLSPHEdit", 3);
    mlsph_->setToolTip(text(tid("_Hint_MLSPH")));
    mlinkl_ = edit("MLINKLEdit", 1);
    ml->addWidget(label(QStringLiteral("TARLO-TS"), mlRow_, "MLLabel"));
    ml->addWidget(mlsph_);
    ml->addWidget(label(text(tid("_Label_Inklination")), mlRow_, "MLINKLLabel"));
    ml->addWidget(mlinkl_);
    rl->addWidget(mlRow_, 3, 0, 1, 5);
    // Vertex-converted results filled by ShowBtnClick. The axis column in row 4 stays empty
    // because the conversion leaves the axis alone.
    sph0_ = edit("SPH0Edit", 0, true);
    cyl0_ = edit("CYL0Edit", 0, true);
    hsa0_ = edit("HSA0Edit", 0, true);
    rl->addWidget(sph0_, 4, 0);
    rl->addWidget(cyl0_, 4, 1);
    rl->addWidget(hsa0_, 4, 3);
    showBtn_ = new QPushButton(text(tid("_Label_ShowHSA")), refractionPanel_);
    showBtn_->setObjectName(QStringLiteral("ShowBtn"));
    rl->addWidget(showBtn_, 5, 0, 1, 2);
    main->addWidget(refractionPanel_);

    orderPanel_ = new QGroupBox(text(tid("_Label_Order")), this);
    orderPanel_->setObjectName(QStringLiteral("OrderPanel"));
    auto* og = new QGridLayout(orderPanel_);
    typBox_ = combo("TYPBox", orderPanel_);
    typBox_->setPlaceholderText(text(tid("_TYPBox_Text")));
    matLabel_ = label(text(tid("_Label_Material")), orderPanel_, "MATLabel");
    matBox_ = combo("MATBox", orderPanel_);
    og->addWidget(label(text(tid("_Label_Typ")), orderPanel_, "TYPLabel"), 0, 0);
    og->addWidget(typBox_, 0, 1, 1, 2);
    og->addWidget(matLabel_, 0, 3);
    og->addWidget(matBox_, 0, 4);
    fv_ = edit("FVEdit", 0, true);
    icyl_ = edit("ICYLEdit", 0, true);
    ia_ = edit("IAEdit", 0, true);
    inkl_ = edit("INKLEdit", 0, true);
    toleranz_ = edit("TOLERANZEdit", 0, true);
    // A pair of arrow buttons acting as a spin control for the inclination. Each click steps
    // through rotationStep.
    inklSpin_ = new QWidget(orderPanel_);
    inklSpin_->setObjectName(QStringLiteral("INKLSpinBtn"));
    auto* sl = new QVBoxLayout(inklSpin_);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* up = new QToolButton(inklSpin_);
    up->setObjectName(QStringLiteral("INKLSpinBtnUp"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(inklSpin_);
    down->setObjectName(QStringLiteral("INKLSpinBtnDown"));
    down->setArrowType(Qt::DownArrow);
    sl->addWidget(up);
    sl->addWidget(down);
    og->addWidget(captionOf(fv_, label(text(tid("_Label_SPH")), orderPanel_)), 1, 0);
    og->addWidget(fv_, 2, 0);
    og->addWidget(captionOf(icyl_, label(text(tid("_Label_Cyl")), orderPanel_)), 1, 1);
    og->addWidget(icyl_, 2, 1);
    og->addWidget(captionOf(ia_, label(text(tid("_Label_AXIS")), orderPanel_)), 1, 2);
    og->addWidget(ia_, 2, 2);
    og->addWidget(captionOf(inkl_, label(text(tid("_Label_Inklination")), orderPanel_)), 1, 3);
    og->addWidget(inkl_, 2, 3);
    og->addWidget(inklSpin_, 2, 4);
    og->addWidget(captionOf(toleranz_, label(text(tid("_Label_Toleranz")), orderPanel_)), 1, 5);
    og->addWidget(toleranz_, 2, 5);
    r0_ = edit("R0Edit", 0, true);
    dg_ = edit("DGEdit", 0, true);
    d0_ = edit("D0Edit", 0, true);
    csp_ = edit("CSPEdit", 0, true);
    epss_ = edit("EPSSEdit", 0, true);
    og->addWidget(captionOf(r0_, label(QStringLiteral("R0"), orderPanel_)), 3, 0);
    og->addWidget(r0_, 4, 0);
    og->addWidget(captionOf(dg_, label(text(tid("_Label_dg")), orderPanel_)), 3, 1);
    og->addWidget(dg_, 4, 1);
    og->addWidget(captionOf(d0_, label(QStringLiteral("d0"), orderPanel_)), 3, 2);
    og->addWidget(d0_, 4, 2);
    og->addWidget(captionOf(csp_, label(text(tid("_Label_CSP")), orderPanel_, "CSPLabel")), 3, 3);
    og->addWidget(csp_, 4, 3);
    // The TARLO flattening under a caption of its own, never under the CS profile's.
    og->addWidget(captionOf(epss_, label(QStringLiteral("Abflachung"), orderPanel_, "EPSSLabel")), 3, 4);
    og->addWidget(epss_, 4, 4);
    addLabel_ = label(text(tid("_Label_add")), orderPanel_, "ADDLabel");
    addBox_ = combo("ADD", orderPanel_);
    nwzLabel_ = label(text(tid("_Label_nwz")), orderPanel_, "NWZLabel");
    nwzBox_ = combo("NWZ", orderPanel_);
    og->addWidget(addLabel_, 5, 0);
    og->addWidget(addBox_, 5, 1);
    og->addWidget(nwzLabel_, 5, 2);
    og->addWidget(nwzBox_, 5, 3);
    saloImage_ = label(QString(), orderPanel_, "SALOImage");
    tarloTImage_ = label(QString(), orderPanel_, "TarloTImage");
    tarloTSImage_ = label(QString(), orderPanel_, "TarloTSImage");
    og->addWidget(saloImage_, 6, 0, 1, 2);
    og->addWidget(tarloTImage_, 6, 2, 1, 2);
    og->addWidget(tarloTSImage_, 6, 4, 1, 2);
    orderBtn_ = new QPushButton(about::messageBoxText(text(tid("_Btn_Order1")).toStdString()), orderPanel_);
    orderBtn_->setObjectName(QStringLiteral("OrderBtn"));
    og->addWidget(orderBtn_, 7, 0, 1, 6);
    main->addWidget(orderPanel_);

    closeBtn_ = new QPushButton(text(tid("_Btn_Back")), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    main->addWidget(closeBtn_, 0, Qt::AlignRight);
    keepRoomWhenHidden(orderPanel_);
    scrollDialogBody(this, 1);
    // The entry field with the keyboard focus is marked, and only that one.
    setStyleSheet(QStringLiteral("QLineEdit:focus:!read-only { background: blue; color: white; font-weight: bold; }"));

    // Each of these fields passes itself, so SPHEditChange can tell an axis edit from the others.
    for (QLineEdit* e : {sph_, cyl_, a_, hsa_, visus_})
        connect(e, &QLineEdit::textChanged, this, [this, e] { SPHEditChange(e); });
    connect(typBox_, &QComboBox::activated, this, [this] { TYPBoxSelect(); });
    connect(up, &QToolButton::clicked, this, [this] { INKLSpinBtnUpClick(); });
    connect(down, &QToolButton::clicked, this, [this] { INKLSpinBtnDownClick(); });
    connect(showBtn_, &QPushButton::clicked, this, [this] { ShowBtnClick(); });
    // toggled also fires on setChecked, so when one TARLO step handler unticks the other step, the
    // other step's handler runs its unticked branch as well.
    connect(tarloBR_, &QCheckBox::toggled, this, [this] { TarloBRCheckClick(); });
    connect(tarloCurrent_, &QCheckBox::toggled, this, [this] { TarloCurrentCheckClick(); });
    connect(orderBtn_, &QPushButton::clicked, this, [this] { OrderBtnClick(); });
    connect(closeBtn_, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    mlRow_->hide();
}

QLineEdit* TBRefWLSphForm::edit(const char* name, int tag, bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setProperty("tag", tag);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(90);
    // Only tagged fields are watched, so only they trigger FieldExit on focus loss.
    if (tag != 0) e->installEventFilter(this);
    return e;
}

// Without a prompter, messages are silently dropped.
void TBRefWLSphForm::tell(const fitting::UserMessage& m) {
    if (env_.prompter) env_.prompter->ask(m);
}

// exiting_ blocks the focus-out events caused by FieldExit's own setFocus calls, which would
// otherwise re-enter it. The event is never consumed.
bool TBRefWLSphForm::eventFilter(QObject* watched, QEvent* event) {
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut && !exiting_) FieldExit(e);
    }
    return QDialog::eventFilter(watched, event);
}

// Order matters here. The translation is applied first. tarlo_ and fieldList_ must be set before
// FormActivate, which shows the data fields and chooses the TARLO or refraction panel.
void TBRefWLSphForm::prepare(const QStringList& list, const QString& iniName, bool tarlo) {
    if (env_.translator && env_.translator->current()) localisation::FillProps({this}, *env_.translator->current());
    valueList_ = list;
    tarlo_ = tarlo;
    SetIniName(iniName);
    FormActivate();
}

// Blocks until the dialog closes and returns its result, which is accepted only after a placed
// order.
int TBRefWLSphForm::open(const QStringList& list, const QString& iniName, bool tarlo) {
    prepare(list, iniName, tarlo);
    return exec();
}

// A missing or unreadable file leaves the previous INI name, field layouts and multifocal lists in
// place.
void TBRefWLSphForm::SetIniName(const QString& name) {
    if (!QFileInfo::exists(name)) return;
    const auto ini = platform::IniFile::load(name.toStdString());
    if (!ini) return;
    iniName_ = name;
    const QString language = QString::fromStdString(orders::CCTransformer(env_.windowsLanguage.toStdString()));
    fieldList_ = dataFieldLayouts(*ini, language);
    // The near zone and addition of the SALO types are the multifocal
    // choices of the installation.
    const auto items = [](const QString& v) {
        QStringList l = v.split(QLatin1Char(','));
        l.removeLast();
        return l;
    };
    setItems(addBox_, items(commaList(*ini, "ADD")), -1);
    setItems(nwzBox_, items(commaList(*ini, "FZD")), -1);
    QFont bold = font();
    bold.setBold(true);
    for (const auto& fieldLayout : fieldList_) {
        const QString labelName = QStringLiteral("_Label") + fieldLayout.key;
        const QString fieldName = QStringLiteral("_Field") + fieldLayout.key;
        // Captions and value labels are created once per key and found by name afterwards. A
        // second call never duplicates them, but it also keeps their first caption and position.
        if (!dataPanel_->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly)) {
            auto* l = label(fieldLayout.field.caption, dataPanel_);
            l->setObjectName(labelName);
            l->move(fieldLayout.field.left, fieldLayout.field.top);
            l->hide();
        }
        if (!dataPanel_->findChild<QLabel*>(fieldName, Qt::FindDirectChildrenOnly)) {
            auto* f = label(QStringLiteral("-"), dataPanel_);
            f->setObjectName(fieldName);
            f->setFont(bold);
            f->setFixedWidth(110);
            f->move(fieldLayout.field.left + fieldLayout.field.gap, fieldLayout.field.top);
            f->hide();
        }
    }
}

// Hides every caption and value label, then shows only the keys shownDataFields returns. A failed
// INI load falls back to an empty IniFile.
void TBRefWLSphForm::ShowDataFields() {
    for (auto* l : dataPanel_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) l->hide();
    const auto ini = platform::IniFile::load(iniName_.toStdString()).value_or(platform::IniFile{});
    for (const QString& key : shownDataFields(ini, cltyp_, fieldList_, valueList_)) {
        auto* l = dataPanel_->findChild<QLabel*>(QStringLiteral("_Label") + key, Qt::FindDirectChildrenOnly);
        auto* f = dataPanel_->findChild<QLabel*>(QStringLiteral("_Field") + key, Qt::FindDirectChildrenOnly);
        if (!l || !f) continue;
        const DataFieldLayout* fieldLayout = nullptr;
        for (const auto& s : fieldList_)
            if (s.key == key) fieldLayout = &s;
        l->show();
        f->show();
        f->setText(dataFieldValue(fieldLayout, valueList_, cltyp_, clutyp_, env_.separator));
    }
}

// Resets the order state and reads the value list. Each line is upper-cased with its spaces
// removed. Lines without '=' or with unknown keys are skipped, and a repeated key overwrites the
// earlier one.
void TBRefWLSphForm::FormActivate() {
    firstCalc_ = true;
    orderPanel_->hide();
    orderPanel_->setEnabled(false);
    orderBtn_->setEnabled(false);
    showAll({sph0_, cyl0_, hsa0_}, false);
    matBox_->setEnabled(true);
    matBox_->setCurrentIndex(matBox_->count() ? 0 : -1);
    lastOrderPlaced_ = false;

    QString typ;
    for (const QString& line : valueList_) {
        QString l = line.toUpper();
        l.remove(QLatin1Char(' '));
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = l.left(eq);
        const QString value = l.mid(eq + 1);
        if (key == QLatin1String("DG")) {
            // A "?" leaves the diameter field as it was, but origDg_ is still set from the text.
            if (value != QLatin1String("?")) dg_->setText(value);
            origDg_ = numberOf(value);
        } else if (key == QLatin1String("R0")) {
            if (value != QLatin1String("?")) r0_->setText(value);
        } else if (key == QLatin1String("D0")) {
            if (value != QLatin1String("?")) d0_->setText(value);
        } else if (key == QLatin1String("RTEXT")) {
            // RTEXT fills R0 from its fourth character on. Whichever of R0 and RTEXT comes later
            // in the list wins.
            if (value.size() > 3) r0_->setText(value.mid(3));
        } else if (key == QLatin1String("SW1")) {
            // SW1 and TYP take the raw text after the first '=', keeping case and spaces, unlike
            // the other keys.
            csp_->setText(line.mid(line.indexOf(QLatin1Char('=')) + 1));
        } else if (key == QLatin1String("EPSS")) {
            epss_->setText(value);
        } else if (key == QLatin1String("AUGE")) {
            // OD maps to 0 and OS to -1; any other value, including a missing eye, maps to 1.
            seite_ = value == QLatin1String("OD") ? 0 : value == QLatin1String("OS") ? -1 : 1;
        } else if (key == QLatin1String("TYP")) {
            typ = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        } else if (key == QLatin1String("UTYP")) {
            clutyp_ = value;
        }
    }
    inkl_->setText(QStringLiteral("0"));
    // All order fields start hidden; TYPBoxSelect shows those the chosen type needs.
    showAll({inkl_, toleranz_, inklSpin_, a_, icyl_, ia_, d0_, addBox_, nwzBox_, addLabel_, nwzLabel_, csp_, epss_, r0_, dg_,
             fv_, matBox_, matLabel_, saloImage_},
            false);
    const SoftTypeChoice choice = softTypeChoice(typ);
    cltyp_ = choice.cltyp;
    // No type is preselected, so the user must choose one; OrderBtnClick refuses an order while
    // the index is -1.
    setItems(typBox_, choice.types, -1);
    setItems(matBox_, choice.materials, choice.materials.isEmpty() ? -1 : 0);
    ShowDataFields();
    overPanel_->setVisible(tarlo_);
    refractionPanel_->setVisible(!tarlo_);
    if (tarlo_) {
        tarloBR_->setChecked(false);
        tarloCurrent_->setChecked(false);
        showMeasuringLens(false);
    }
    // The TARLO steps stand where the refraction fields do when those are hidden.
    if (tarlo_) tarloBR_->setFocus();
    else sph_->setFocus();
}

// Shows the fields the chosen type needs. Optic zone appears for T-WAVE; CS profile for T-WAVE or
// NLUMIRA; flattening for TARLO; the rotation fields for toric types; the picture and multifocal
// boxes for SALO.
void TBRefWLSphForm::TYPBoxSelect() {
    const QString t = typBox_->currentText();
    showAll({matBox_, matLabel_, r0_, dg_, fv_}, true);
    if (const auto m = softMaterialsFor(t)) setItems(matBox_, *m, 0);
    matBox_->setCurrentIndex(matBox_->count() ? 0 : -1);
    const QString upper = t.toUpper();
    d0_->setVisible(upper.contains(QLatin1String("T-WAVE")));
    csp_->setVisible(upper.contains(QLatin1String("T-WAVE")) || upper.contains(QLatin1String("NLUMIRA")));
    epss_->setVisible(upper.contains(QLatin1String("TARLO")));
    const bool toric = softTypeIsToric(t);
    showAll({icyl_, ia_, inkl_, inklSpin_, toleranz_}, toric);
    const bool salo = upper.contains(QLatin1String("SALO"));
    setPicture(saloImage_, salo ? QStringLiteral("SALO.jpg") : QString());
    showAll({addBox_, nwzBox_, addLabel_, nwzLabel_}, salo);
    double dg = origDg_;
    // Types containing "DT" (case-sensitive) need at least 13.5. For example, origDg_ 12.0
    // displays 13.5 with a message, while 14.2 passes unchanged. origDg_ itself is not altered.
    if (t.contains(QLatin1String("DT")) && origDg_ < 13.5) {
        dg = 13.5;
        tell(composedMessage(text(tid("_TEXT_Diameter_1")) + QStringLiteral("\n\r") + text(tid("_TEXT_Diameter_2")),
                             fitting::MessageIcon::information));
    }
    dg_->setText(QString::fromStdString(engine::formatStepped(dg, 1, 1, 0.1, false, env_.separator)));
    if (upper.contains(QLatin1String("SOLVANE"))) showAll({matBox_, matLabel_}, false);
    // The dialog is not a QLineEdit, so FieldExit skips normalisation and only recalculates with
    // the new type.
    FieldExit(this);
}

// An empty file name clears and hides the label. A file that cannot be loaded still shows the
// label, with an empty pixmap.
void TBRefWLSphForm::setPicture(QLabel* label, const QString& file) {
    if (file.isEmpty()) {
        label->clear();
        label->hide();
        return;
    }
    // The pictures lie in the templates folder of the installation.
    const QPixmap picture(QDir(env_.templatesFolder).filePath(file));
    label->setPixmap(picture);
    label->show();
}


// Normalises and range-checks the field that lost focus, then recalculates. A rejected entry keeps
// focus and skips the calculation. Empty or untagged fields go straight to the calculation.
void TBRefWLSphForm::FieldExit(QObject* sender) {
    exiting_ = true;
    // The field is normalised before the calculation reads it: a text the
    // normalisation changes would otherwise take the fresh result away again.
    if (auto* e = qobject_cast<QLineEdit*>(sender)) {
        const int tag = e->property("tag").toInt();
        if (!e->text().isEmpty() && tag != 0) {
            const QString normal = normaliseEntry(tag, e->text(), env_.separator);
            if (normal == QLatin1String("ERROR")) {
                QApplication::beep();
                e->clear();
                e->setFocus();
                exiting_ = false;
                return;
            }
            if (normal != e->text()) e->setText(normal);
            if (const FieldRange* r = fieldRange(e->objectName()); r && isNumber(normal)) {
                const double v = numberOf(normal);
                // An out-of-range entry keeps its normalised text and only regains focus, so the
                // order panel keeps its previous state.
                if (v < r->min || v > r->max) {
                    tell(composedMessage(outOfRangeText(env_.translator, text(r->label), r->min, r->max, env_.separator)));
                    e->setFocus();
                    exiting_ = false;
                    return;
                }
            }
        }
        // The axis is needed only for a real cylinder. For example, "-0,75" shows it and moves
        // focus there, while "0,00" (with a comma separator) or an empty text hides it.
        if (e == cyl_) {
            const QString c = cyl_->text();
            const bool cylinder = !c.isEmpty() && c != QStringLiteral("0") + QLatin1Char(env_.separator) + QStringLiteral("00");
            a_->setVisible(cylinder);
            if (cylinder) a_->setFocus();
        }
    }
    calculate();
    exiting_ = false;
}

// Runs only once sphere, vertex distance and visus are numbers. A visible cylinder must also be
// filled, and a shown measuring lens row needs both of its entries. Otherwise the order panel and
// button are hidden and disabled.
void TBRefWLSphForm::calculate() {
    const bool mlShown = visible(mlRow_);
    const bool complete = !sph_->text().isEmpty() && !hsa_->text().isEmpty() && !visus_->text().isEmpty() &&
                          (!cyl_->text().isEmpty() || !visible(cyl_)) &&
                          (!mlShown || (!mlsph_->text().isEmpty() && !mlinkl_->text().isEmpty()));
    if (!complete || !isNumber(sph_->text()) || !isNumber(hsa_->text()) || !isNumber(visus_->text())) {
        orderPanel_->setEnabled(false);
        orderPanel_->hide();
        orderBtn_->setEnabled(false);
        orderBtn_->hide();
        return;
    }
    orderPanel_->show();
    orderPanel_->setEnabled(true);
    orderBtn_->show();
    orderBtn_->setEnabled(true);

    const QString type = typBox_->currentText();
    const bool aShown = visible(a_);
    const double sph = numberOf(sph_->text());
    const double cyl = visible(cyl_) ? numberOf(cyl_->text()) : 0;
    const double axis = aShown ? numberOf(a_->text()) : 0;
    const double hsa = numberOf(hsa_->text());
    const auto stepped = [&](double v, double step) {
        return QString::fromStdString(engine::formatStepped(v, 2, 1, step, false, env_.separator));
    };
    int tolerance = 0;
    std::optional<engine::RangeMessage> range;
    // Only the exact name SOLVANE54 uses its own calculation, with a 0.05 cylinder step. Its order
    // button stays enabled, whereas other types follow r.orderEnabled.
    if (type == QLatin1String("SOLVANE54")) {
        const auto r = engine::solvanePowerCalc(sph, cyl, axis, hsa);
        fv_->setText(stepped(r.F1, 0.25));
        icyl_->setText(stepped(r.F2, 0.05));
        refractionAxis_ = r.axis;
        range = r.range;
        tolerance = engine::axisTolerance(r.F2, numberOf(visus_->text()));
    } else {
        engine::SoftPowerInput in;
        in.type = type.toStdString();
        in.sph = sph;
        in.cyl = cyl;
        in.axis = axis;
        in.visus = numberOf(visus_->text());
        in.hsa = hsa;
        in.cylVisible = visible(cyl_);
        if (mlShown) in.measuringLens = numberOf(mlsph_->text());
        const auto r = engine::softLensPowerCalc(in);
        // TARLO types order P and Z; all other types order F1 and F2. Both are shown in 0.25
        // steps.
        if (type.toUpper().contains(QLatin1String("TARLO"))) {
            fv_->setText(stepped(r.P, 0.25));
            icyl_->setText(stepped(r.Z, 0.25));
        } else {
            fv_->setText(stepped(r.F1, 0.25));
            icyl_->setText(stepped(r.F2, 0.25));
        }
        refractionAxis_ = r.axis;
        range = r.range;
        tolerance = r.tolerance;
        orderBtn_->setEnabled(r.orderEnabled);
    }
    if (range) {
        tell(composedMessage(outOfRangeText(env_.translator, QString::fromStdString(range->field), range->from, range->to,
                                            env_.separator)));
    }
    // Every calculation resets the inclination to the measuring lens value or 0, discarding
    // earlier spin clicks.
    inkl_->setText(mlShown ? mlinkl_->text() : QStringLiteral("0"));

    // In TARLO mode, the offered types are filtered by the vertex-converted cylinder. The previous
    // choice is kept if it is still listed; otherwise the selection is cleared. With a cylinder of
    // -0.25 both pictures are hidden, and with -0.50 they are shown.
    if (visible(overPanel_)) {
        auto& b = brefdaten_;
        b.sphue = sph;
        b.cylue = cyl;
        b.hsaue = hsa;
        engine::vertexConvert(b);
        setPicture(tarloTImage_, QStringLiteral("TARLO-T.jpg"));
        setPicture(tarloTSImage_, QStringLiteral("TARLO-TS.jpg"));
        QStringList offered;
        for (int i = 0; i < typBox_->count(); ++i) offered << typBox_->itemText(i);
        const QString chosen = typBox_->currentText();
        const QStringList types = tarloTypesFor(offered, b.cyl0);
        if (types != offered) {
            const int keep = types.indexOf(chosen);
            setItems(typBox_, types, keep);
        }
        if (std::abs(b.cyl0) <= 0.49) {
            setPicture(tarloTImage_, QString());
            setPicture(tarloTSImage_, QString());
        }
    }
    // The ordered axis is derived only on the first complete calculation after activation. Later
    // changes come from the spin buttons.
    if (firstCalc_) {
        const double i = inkl_->text().isEmpty() ? 0 : numberOf(inkl_->text());
        ia_->setText(QString::number(axisToOrder(refractionAxis_, i)));
    }
    toleranz_->setText(QStringLiteral("±") + QString::number(tolerance) + QStringLiteral("°"));
    firstCalc_ = false;
}

// Any edit invalidates the shown order until the next calculation. The conversion results stay
// visible only for an axis edit, because the conversion does not use the axis.
void TBRefWLSphForm::SPHEditChange(QLineEdit* sender) {
    if (sender != a_) showAll({sph0_, cyl0_, hsa0_}, false);
    orderPanel_->hide();
    orderBtn_->setEnabled(false);
}

// Steps the inclination from its truncated current value and recomputes the ordered axis from the
// stored refraction axis.
void TBRefWLSphForm::INKLSpinBtnUpClick() {
    const int i = rotationStep(engine::pTruncTo<int>(numberOf(inkl_->text())), true);
    inkl_->setText(QString::number(i));
    ia_->setText(QString::number(axisToOrder(refractionAxis_, i)));
}

void TBRefWLSphForm::INKLSpinBtnDownClick() {
    const int i = rotationStep(engine::pTruncTo<int>(numberOf(inkl_->text())), false);
    inkl_->setText(QString::number(i));
    ia_->setText(QString::number(axisToOrder(refractionAxis_, i)));
}

// Toggles the vertex conversion display: a second click hides the results. Missing sphere, vertex
// distance or visible cylinder entries raise an input message instead.
void TBRefWLSphForm::ShowBtnClick() {
    if (visible(sph0_)) {
        showAll({sph0_, cyl0_, hsa0_}, false);
        return;
    }
    if (sph_->text().isEmpty() || hsa_->text().isEmpty() || (visible(cyl_) && cyl_->text().isEmpty())) {
        tell({"_TEXT_Input", text(tid("_TEXT_Input")).toStdString(), fitting::MessageIcon::information});
        return;
    }
    auto& b = brefdaten_;
    b.sphue = numberOf(sph_->text());
    b.cylue = cyl_->text().isEmpty() ? 0 : numberOf(cyl_->text());
    b.hsaue = numberOf(hsa_->text());
    engine::vertexConvert(b);
    sph0_->setText(QString::fromStdString(engine::formatStepped(b.sph0, 2, 1, 0.25, false, env_.separator)));
    cyl0_->setText(QString::fromStdString(engine::formatStepped(b.cyl0, 2, 1, 0.25, false, env_.separator)));
    // The results are shown at a vertex distance of 0. The cylinder result appears only when a
    // cylinder was entered.
    hsa0_->setText(QStringLiteral("0"));
    showAll({sph0_, hsa0_}, true);
    cyl0_->setVisible(!cyl_->text().isEmpty());
}

void TBRefWLSphForm::showMeasuringLens(bool on) { mlRow_->setVisible(on); }

// Ticking step 1 shows the refraction panel and unticks step 2. Through toggled, that also hides
// the measuring lens row. Unticking step 1 retitles the panel but leaves it visible.
void TBRefWLSphForm::TarloBRCheckClick() {
    if (tarloBR_->isChecked()) {
        refractionTitle_->setText(text(tid("_Label_BRef")));
        refractionPanel_->show();
        tarloCurrent_->setChecked(false);
    } else {
        refractionTitle_->setText(text(tid("_Label_OverRefraction")));
        orderPanel_->hide();
    }
}

// Ticking step 2 shows the measuring lens row. Its sphere is prefilled from the last ordered
// sphere for this commission and eye, with the last matching line of each key winning. Unticking
// step 1 through toggled hides the order panel and sets the same title.
void TBRefWLSphForm::TarloCurrentCheckClick() {
    if (tarloCurrent_->isChecked()) {
        refractionTitle_->setText(text(tid("_Label_OverRefraction")));
        showMeasuringLens(true);
        if (env_.lastOrderedSphere) {
            QString eye;
            for (const QString& line : valueList_)
                if (line.trimmed().toUpper().startsWith(QLatin1String("AUGE="))) eye = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            QString commission;
            for (const QString& line : valueList_)
                if (line.trimmed().toUpper().startsWith(QLatin1String("KOMMISSION=")))
                    commission = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            const QString last = env_.lastOrderedSphere(commission, eye);
            if (!last.isEmpty()) mlsph_->setText(normaliseEntry(3, last, env_.separator));
        }
        refractionPanel_->show();
        tarloBR_->setChecked(false);
    } else {
        refractionTitle_->setText(text(tid("_Label_BRef")));
        showMeasuringLens(false);
    }
}

// Validates in a fixed order: type, near zone, addition, material. Only the first missing value is
// reported and focused.
void TBRefWLSphForm::OrderBtnClick() {
    lastOrderPlaced_ = false;
    const auto missing = [&](QWidget* focus, const localisation::TextEntry& label) {
        tell(composedMessage(missingValueText(env_.translator, text(label))));
        focus->setFocus();
    };
    // Without a chosen type there is nothing the maker could make.
    if (typBox_->currentIndex() < 0) return missing(typBox_, tid("_Label_Typ"));
    if (visible(nwzBox_) && nwzBox_->currentText().isEmpty()) return missing(nwzBox_, tid("_Label_nwz"));
    if (visible(addBox_) && addBox_->currentText().isEmpty()) return missing(addBox_, tid("_Label_add"));
    if (visible(matBox_) && matBox_->currentText().isEmpty()) return missing(matBox_, tid("_Label_Material"));

    SoftOrderInput in;
    in.type = typBox_->currentText();
    in.csp = csp_->text();
    in.power = fv_->text();
    in.cylinder = icyl_->text();
    in.r0 = r0_->text();
    in.dg = dg_->text();
    // A type without an optic zone orders none (not an empty value).
    in.d0 = visible(d0_) ? d0_->text() : QStringLiteral("?");
    in.axis = ia_->text();
    in.material = matBox_->currentText();
    in.nwz = nwzBox_->currentText();
    in.add = addBox_->currentText();
    in.toric = visible(icyl_) || in.type.toUpper().contains(QLatin1String("SOLVANE"));
    // valueList_ keeps the applied order values even when the order fails. env_.order receives a
    // copy, so it cannot change valueList_. Without an order callback, nothing is placed.
    applySoftOrder(valueList_, in);
    QStringList copy = valueList_;
    lastOrderPlaced_ = env_.order ? env_.order(copy) : false;
    // Ordered: the dialog closes with the order dialog.
    if (lastOrderPlaced_) accept();
}

// Clears the entries and restores cylinder and axis to "0". These changes emit textChanged, so
// SPHEditChange hides the order panel before the dialog is rejected.
void TBRefWLSphForm::CloseBtnClick() {
    for (QLineEdit* e : {mlsph_, mlinkl_, sph_, hsa_, visus_, sph0_, cyl0_, hsa0_}) e->clear();
    addBox_->setCurrentIndex(-1);
    nwzBox_->setCurrentIndex(-1);
    cyl_->setText(QStringLiteral("0"));
    a_->setText(QStringLiteral("0"));
    reject();
}

}  // namespace orva::ui
