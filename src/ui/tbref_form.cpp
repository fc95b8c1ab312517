/*
 * Builds and runs the rigid-lens spectacle refraction dialog: it reads a lens list, shows the lens
 * data, calculates the lens from the typed refraction and places the order. prepare() stores the
 * list and builds the data-panel labels from the configuration file through SetIniName. It then
 * sets the mode and calls FormActivate, which loads the list into the inputs and runs a first
 * calculation. Edits to the four refraction inputs hide the result at once, and leaving a tagged
 * field runs FieldExit and then calculate(). OrderBtnClick collects the visible controls into the
 * lens list and hands a copy to the order hook. done() removes the data labels, so the next
 * prepare() recreates them.
 */
#include "ui/tbref_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/numbers.h"
#include "engine/refraction.h"
#include "localisation/qt/fill_props.h"
#include "localisation/translator.h"
#include "about/message_box_prompter.h"
#include "orders/print_language.h"
#include "ordering/rigid_power.h"
#include "platform/ini_file.h"
#include "ui/dialog_widgets.h"
#include "ui/screen_fit.h"

namespace orva::ui {

using localisation::tid;
using ordering::calculateRigidPower;
using ordering::rigidPowerShown;
using ordering::RigidPowerShown;
using ordering::rigidRefractionInputs;

using namespace dialog;

// Builds the widget tree top to bottom, wires the handlers, and ends in ACL mode with the order
// panel, the vertex-converted fields and the option inputs hidden until a calculation or a check
// box shows them.
TBRefForm::TBRefForm(RefractionEnvironment env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
    setObjectName(QStringLiteral("BRefForm"));
    setModal(true);
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    sideImage_ = label(QString(), this, "SideImages");
    top->addWidget(label(text(tid("_LABEL_SoftRFData")), this, "RFDataLabel"));
    top->addStretch(1);
    top->addWidget(sideImage_);
    main->addLayout(top);
    dataPanel_ = new QWidget(this);
    dataPanel_->setObjectName(QStringLiteral("DataPanel"));
    dataPanel_->setMinimumSize(460, 200);
    main->addWidget(dataPanel_);

    auto* refraction = new QGroupBox(text(tid("_Label_BRef")), this);
    refraction->setObjectName(QStringLiteral("BRefGroup"));
    auto* rg = new QGridLayout(refraction);
    // The second argument becomes the field's tag, which FieldExit passes to normaliseEntry. Tag 0
    // gets no focus-out filter, so read-only result and converted fields are never normalised or
    // range-checked.
    sph_ = edit("SPHEdit", 3);
    cyl_ = edit("CYLEdit", 3);
    axis_ = edit("AXISEdit", 1);
    hsa_ = edit("HSAEdit", 4);
    // Cylinder and axis start at 0 because calculate() needs all four inputs filled, so typing
    // only sphere and vertex distance is enough for a result.
    cyl_->setText(QStringLiteral("0"));
    axis_->setText(QStringLiteral("0"));
    sph0_ = edit("SPH0Edit", 0, true);
    cyl0_ = edit("CYL0Edit", 0, true);
    hsa0_ = edit("HSA0Edit", 0, true);
    const QList<std::pair<QString, QLineEdit*>> inputs = {{text(tid("_Label_SPH")), sph_},
                                                          {text(tid("_Label_CYL")), cyl_},
                                                          {text(tid("_Label_AXIS")), axis_},
                                                          {text(tid("_Label_HSA")), hsa_}};
    // Captions go in row 0 and inputs in row 1, one column each. The buddy link lets a caption's
    // mnemonic move focus to its input.
    for (int i = 0; i < inputs.size(); ++i) {
        auto* l = label(inputs[i].first, refraction);
        l->setBuddy(inputs[i].second);
        rg->addWidget(l, 0, i);
        rg->addWidget(inputs[i].second, 1, i);
    }
    // The converted values sit under SPH, CYL and HSA; the axis column has none. ShowBtnClick
    // fills and shows them.
    rg->addWidget(sph0_, 2, 0);
    rg->addWidget(cyl0_, 2, 1);
    rg->addWidget(hsa0_, 2, 3);
    showBtn_ = new QPushButton(text(tid("_Label_ShowHSA")), refraction);
    showBtn_->setObjectName(QStringLiteral("ShowBtn"));
    rg->addWidget(showBtn_, 3, 0, 1, 2);
    main->addWidget(refraction);

    auto* results = new QGridLayout;
    ltypLabel_ = label(QStringLiteral("ACL-Typ"), this, "LTypLabel");
    ltyp_ = edit("LTypEdit", 0, true);
    dptfl_ = edit("DPTFLEdit", 0);
    dptst_ = edit("DPTSTEdit", 0);
    ag_ = edit("AGEdit", 0);
    results->addWidget(ltypLabel_, 0, 0);
    results->addWidget(ltyp_, 1, 0);
    results->addWidget(captionOf(dptfl_, label(text(tid("_Label_dptfl")), this, "DPTFLLabel")), 0, 1);
    results->addWidget(dptfl_, 1, 1);
    results->addWidget(captionOf(dptst_, label(text(tid("_Label_dptst")), this, "DPTSTLabel")), 0, 2);
    results->addWidget(dptst_, 1, 2);
    results->addWidget(captionOf(ag_, label(text(tid("_Label_ag")), this, "AGLabel")), 0, 3);
    results->addWidget(ag_, 1, 3);
    main->addLayout(results);

    orderPanel_ = new QGroupBox(text(tid("_Label_Order")), this);
    orderPanel_->setObjectName(QStringLiteral("OrderPanel"));
    auto* og = new QGridLayout(orderPanel_);
    prsCheck_ = new QCheckBox(text(tid("_Label_PRSSelect")), orderPanel_);
    prsCheck_->setObjectName(QStringLiteral("PRSCheckBox"));
    prsLabel_ = label(text(tid("_Label_PRS")), orderPanel_, "PRSLabel");
    // Placeholder list: ReadLensList replaces the second entry with 1,2 or 1,4 once the lens list
    // gives DG.
    prsBox_ = combo("PRSBox", {QStringLiteral("0,0"), QStringLiteral("1,2")}, orderPanel_);
    prsTypLabel_ = label(text(tid("_Label_PrsTyp")), orderPanel_, "PRSTyp");
    prsTypBox_ = combo("PRSTypBox", {QStringLiteral("VP-Lenti"), classic()}, orderPanel_);
    og->addWidget(prsCheck_, 0, 0, 1, 2);
    og->addWidget(prsLabel_, 1, 0);
    og->addWidget(prsBox_, 1, 1);
    og->addWidget(prsTypLabel_, 1, 2);
    og->addWidget(prsTypBox_, 1, 3);

    og->addWidget(label(text(tid("_Label_Multifocal")), orderPanel_, "MultifocalLabel"), 2, 0, 1, 4);
    plyCheck_ = new QCheckBox(text(tid("_Label_PLYSelect")), orderPanel_);
    plyCheck_->setObjectName(QStringLiteral("PLYCheckBox"));
    fzdLabel_ = label(text(tid("_Label_FZD")), orderPanel_, "FZDLabel");
    fzdBox_ = combo("FZDBox", {"XL", "L", "M", "S", "XS"}, orderPanel_);
    addLabel_ = label(text(tid("_Label_ADD")), orderPanel_, "ADDLabel");
    addBox_ = combo("ADDBox", {"A", "B"}, orderPanel_);
    profLabel_ = label(text(tid("_Label_Profile")), orderPanel_, "PROFLabel");
    profBox_ = combo("PROFBox", {"Normal", "PC-Profil"}, orderPanel_);
    og->addWidget(plyCheck_, 3, 0);
    og->addWidget(fzdLabel_, 3, 1);
    og->addWidget(fzdBox_, 3, 2);
    og->addWidget(addLabel_, 4, 1);
    og->addWidget(addBox_, 4, 2);
    og->addWidget(profLabel_, 5, 1);
    og->addWidget(profBox_, 5, 2);
    myCheck_ = new QCheckBox(text(tid("_Label_DayVia")), orderPanel_);
    myCheck_->setObjectName(QStringLiteral("MyCheckBox"));
    myProfilLabel_ = label(text(tid("_Label_MyProfilLabel")), orderPanel_, "MyProfilLabel");
    myProfiBox_ = combo("MyProfiComboBox", {"P1", "P2"}, orderPanel_);
    og->addWidget(myCheck_, 6, 0);
    og->addWidget(myProfilLabel_, 6, 1);
    og->addWidget(myProfiBox_, 6, 2);

    duvCheck_ = new QCheckBox(text(tid("_Label_DUVSelect")), orderPanel_);
    duvCheck_->setObjectName(QStringLiteral("DUVCheckBox"));
    add_ = edit("ADD", 5);
    trl_ = edit("TRL", 4);
    prs_ = edit("PRS", 4);
    addEditLabel_ = label(text(tid("_Label_ADD")), orderPanel_, "ADDEditLabel");
    trlLabel_ = label(text(tid("_Label_TRL")), orderPanel_, "TRLLabel");
    prsEditLabel_ = label(text(tid("_Label_PRS")), orderPanel_, "PRSEditLabel");
    addEditLabel_->setBuddy(add_);
    trlLabel_->setBuddy(trl_);
    prsEditLabel_->setBuddy(prs_);
    og->addWidget(duvCheck_, 7, 0);
    og->addWidget(addEditLabel_, 7, 1);
    og->addWidget(add_, 7, 2);
    og->addWidget(trlLabel_, 8, 1);
    og->addWidget(trl_, 8, 2);
    og->addWidget(prsEditLabel_, 9, 1);
    og->addWidget(prs_, 9, 2);
    stkPanel_ = new QWidget(orderPanel_);
    stkPanel_->setObjectName(QStringLiteral("STKPanel"));
    auto* sl = new QHBoxLayout(stkPanel_);
    // With a '.' separator, dec turns "0,2" into "0.2", so the heights read in the user's own
    // format.
    stktBox_ = combo("STKTBox", {QStringLiteral("A "), QStringLiteral("B")}, stkPanel_);
    QStringList heights;
    for (const char* h : {"0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1,0"}) heights << dec(h);
    stkhBox_ = combo("STKHBox", heights, stkPanel_);
    sl->addWidget(label(text(tid("_Label_STK")), stkPanel_, "STKLabel"));
    sl->addWidget(stktBox_);
    sl->addWidget(label(text(tid("_Label_STKH")), stkPanel_, "STKHLabel"));
    sl->addWidget(stkhBox_);
    og->addWidget(stkPanel_, 10, 0, 1, 4);

    matLabel_ = label(text(tid("_Label_Material")), orderPanel_, "MATLabel");
    // Starts empty; SetIniName fills it from the keys of the MATERIALS section.
    matBox_ = combo("MATBox", {}, orderPanel_);
    og->addWidget(matLabel_, 11, 0);
    og->addWidget(matBox_, 11, 1, 1, 2);
    orderBtn_ = new QPushButton(orderPanel_);
    orderBtn_->setObjectName(QStringLiteral("OrderBtn"));
    og->addWidget(orderBtn_, 12, 0, 1, 4);
    main->addWidget(orderPanel_);

    auto* buttons = new QHBoxLayout;
    clearBtn_ = new QPushButton(about::messageBoxText(text(tid("_Btn_Clear")).toStdString()), this);
    clearBtn_->setObjectName(QStringLiteral("ClearBtn"));
    closeBtn_ = new QPushButton(text(tid("_Btn_Back")), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addWidget(clearBtn_);
    buttons->addStretch(1);
    buttons->addWidget(closeBtn_);
    main->addLayout(buttons);
    keepRoomWhenHidden(orderPanel_);
    scrollDialogBody(this, 1);
    // The entry field with the keyboard focus is marked, and only that one.
    setStyleSheet(QStringLiteral("QLineEdit:focus:!read-only { background: blue; color: white; font-weight: bold; }"));

    // textChanged also fires on setText and clear, so loading the list, normalising an entry and
    // resetting the inputs all hide the result and mark it changed, just as typing does.
    for (QLineEdit* e : {sph_, cyl_, axis_, hsa_})
        connect(e, &QLineEdit::textChanged, this, [this, e] { SPHEditChange(e); });
    connect(showBtn_, &QPushButton::clicked, this, [this] { ShowBtnClick(); });
    connect(orderBtn_, &QPushButton::clicked, this, [this] { OrderBtnClick(); });
    connect(clearBtn_, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    connect(closeBtn_, &QPushButton::clicked, this, [this] { reject(); });
    // Like the check boxes of the desktop toolkit the handlers also run when
    // the program ticks or unticks a box.
    connect(prsCheck_, &QCheckBox::toggled, this, [this] { PRSCheckBoxClick(); });
    connect(plyCheck_, &QCheckBox::toggled, this, [this] { PLYCheckBoxClick(); });
    connect(myCheck_, &QCheckBox::toggled, this, [this] { MyCheckBoxClick(); });
    connect(duvCheck_, &QCheckBox::toggled, this, [this] { DUVCheckBoxClick(); });
    // activated is emitted only on a user's choice, not when the program changes the current
    // index.
    connect(prsTypBox_, &QComboBox::activated, this, [this] { PRSTypBoxSelect(); });

    // ACL is the default mode until prepare() sets the real one; this also gives the title and
    // order button their text.
    SetAcl(true);
    orderPanel_->hide();
    orderBtn_->setEnabled(false);
    showAll({sph0_, cyl0_, hsa0_, stkPanel_, add_, trl_, prs_, addEditLabel_, trlLabel_, prsEditLabel_}, false);
}

// Creates a line edit on the dialog and stores the tag as a dynamic property, where FieldExit
// reads it back. Only tagged fields get the dialog as event filter.
QLineEdit* TBRefForm::edit(const char* name, int tag, bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setProperty("tag", tag);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(90);
    if (tag != 0) e->installEventFilter(this);
    return e;
}

QString TBRefForm::classic() const { return text(tid("_Label_classic")); }

// Only commas are replaced; with separator '.', "1,0" becomes "1.0".
QString TBRefForm::dec(const char* commaText) const {
    QString t = QLatin1String(commaText);
    t.replace(QLatin1Char(','), QLatin1Char(env_.separator));
    return t;
}

// Tests the widget's own hidden flag rather than on-screen visibility. A control inside a hidden
// panel still counts, while one hidden by setVisible(false), such as the material box in ACL mode,
// does not.
bool TBRefForm::visible(const QWidget* w) const { return !w->isHidden(); }

// With no prompter the message is dropped and the caller carries on.
void TBRefForm::tell(const fitting::UserMessage& m) {
    if (env_.prompter) env_.prompter->ask(m);
}

// A focus loss runs FieldExit unless exiting_ is set, which is the case while a range message or a
// calculation runs. This keeps focus moves caused by FieldExit itself from re-entering it. The
// event is always passed on, never consumed.
bool TBRefForm::eventFilter(QObject* watched, QEvent* event) {
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut && !exiting_) FieldExit(e);
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters. The list must be stored before SetIniName and FormActivate, because
// FormActivate reads it through ReadLensList, ShowDataFields and GetDataFieldValue.
void TBRefForm::prepare(const QStringList& list, const QString& iniName, bool acl) {
    if (env_.translator && env_.translator->current()) localisation::FillProps({this}, *env_.translator->current());
    valueList_ = list;
    SetIniName(iniName);
    SetAcl(acl);
    FormActivate();
}

// Returns the exec() result, i.e. Accepted after a placed order and Rejected after Back or Close.
int TBRefForm::open(const QStringList& list, const QString& iniName, bool acl) {
    prepare(list, iniName, acl);
    return exec();
}

// If the file is missing or fails to load, the material list, field layouts and iniName_ all keep
// their previous values. Each layout key gets a caption label "_Label<key>" and a value label
// "_Field<key>", placed at absolute positions on dataPanel_. They are created only when absent, so
// repeated calls add no duplicates.
void TBRefForm::SetIniName(const QString& name) {
    if (!QFileInfo::exists(name)) return;
    const auto ini = platform::IniFile::load(name.toStdString());
    if (!ini) return;
    const QStringList materials = [&] {
        QStringList keys;
        for (const auto& k : ini->keys("MATERIALS")) keys << QString::fromStdString(k);
        return keys;
    }();
    setItems(matBox_, materials, -1);
    // The layouts are chosen for the language derived from the Windows language setting.
    const QString language = QString::fromStdString(orders::CCTransformer(env_.windowsLanguage.toStdString()));
    fieldList_ = dataFieldLayouts(*ini, language);
    iniName_ = name;
    QFont regular = font();
    QFont bold = font();
    bold.setBold(true);
    for (const auto& fieldLayout : fieldList_) {
        const QString labelName = QStringLiteral("_Label") + fieldLayout.key;
        const QString fieldName = QStringLiteral("_Field") + fieldLayout.key;
        // New labels start hidden; ShowDataFields decides which pairs appear.
        if (!dataPanel_->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly)) {
            auto* l = label(fieldLayout.field.caption, dataPanel_);
            l->setObjectName(labelName);
            l->setFont(regular);
            l->move(fieldLayout.field.left, fieldLayout.field.top);
            l->hide();
        }
        if (!dataPanel_->findChild<QLabel*>(fieldName, Qt::FindDirectChildrenOnly)) {
            auto* f = label(QStringLiteral("-"), dataPanel_);
            f->setObjectName(fieldName);
            f->setFont(bold);
            f->setFixedWidth(90);
            // The value sits gap pixels right of the caption's left edge, on the same top line.
            f->move(fieldLayout.field.left + fieldLayout.field.gap, fieldLayout.field.top);
            // Compared in upper case, so "_FieldTyp" also matches. Type, material and revision
            // texts align left; every other value aligns right as a number.
            const QString upper = fieldName.toUpper();
            const bool left = upper == QLatin1String("_FIELDTYP") || upper == QLatin1String("_FIELDMAT") ||
                              upper == QLatin1String("_FIELDMAT1") || upper == QLatin1String("_FIELDREV");
            f->setAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
    }
}

// ACL and final-lens mode differ in title and order-button text. The material choice is offered
// only outside ACL mode.
void TBRefForm::SetAcl(bool acl) {
    acl_ = acl;
    if (acl) {
        setWindowTitle(text(tid("_AppRefracCaption")));
        orderBtn_->setText(about::messageBoxText(text(tid("_Btn_Order")).toStdString()));
    } else {
        setWindowTitle(text(tid("_AppRefracCaption1")));
        orderBtn_->setText(about::messageBoxText(text(tid("_Btn_Order1")).toStdString()));
    }
    matLabel_->setVisible(!acl);
    matBox_->setVisible(!acl);
}

// Setting isChanged_ makes the next ACL calculation run the trial lens again instead of reusing
// the old one.
void TBRefForm::clearResult() {
    for (QLineEdit* e : {dptfl_, dptst_, ag_, ltyp_}) e->clear();
    orderPanel_->hide();
    orderBtn_->setEnabled(false);
    isChanged_ = true;
}

// Cylinder and axis return to 0 rather than empty, as in the constructor, so sphere and vertex
// distance alone can again give a result. Clearing the refraction inputs fires SPHEditChange,
// which hides the order panel.
void TBRefForm::ResetInputFields() {
    for (QLineEdit* e : {sph_, hsa_, sph0_, cyl0_, add_, trl_, prs_, dptfl_, dptst_, ag_, ltyp_}) e->clear();
    prsBox_->setCurrentIndex(-1);
    cyl_->setText(QStringLiteral("0"));
    axis_->setText(QStringLiteral("0"));
    duvCheck_->setChecked(false);
    duvCheck_->hide();
}

void TBRefForm::ClearBtnClick() { ResetInputFields(); }

// Deletes every direct label child of the data panel, caption and value alike. SetIniName's
// existence checks then recreate them.
void TBRefForm::clearDataFieldLabels() {
    for (auto* l : dataPanel_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete l;
}

// Runs for accept, reject and window close alike, so each closing leaves empty inputs and no data
// labels for the next prepare().
void TBRefForm::done(int result) {
    ResetInputFields();
    clearDataFieldLabels();
    QDialog::done(result);
}

// ReadLensList must run before ShowDataFields, which needs type_. FieldExit(this) has no edit as
// sender, so it only calculates. Loading the list can mark the result changed through
// SPHEditChange, so the first calculation also runs the ACL trial lens. isChanged_ is cleared
// afterwards, so only later edits recalculate it.
void TBRefForm::FormActivate() {
    showAll({sph0_, cyl0_, hsa0_}, false);
    hidePrismControls();
    showAll({prsCheck_, plyCheck_, myCheck_, duvCheck_, fzdLabel_, fzdBox_, addLabel_, addBox_, profLabel_, profBox_,
                myProfilLabel_, myProfiBox_, add_, trl_, prs_, addEditLabel_, trlLabel_, prsEditLabel_, stkPanel_},
               false);
    orderPanel_->hide();
    orderBtn_->setEnabled(false);
    matBox_->setCurrentIndex(-1);
    ReadLensList();
    ShowDataFields();
    const bool rt = clutyp_ == QLatin1String("RT");
    ag_->setVisible(!rt);
    dptst_->setVisible(!rt);
    FieldExit(this);
    showPrs_ = false;
    isChanged_ = false;
    sph_->setFocus();
}

// Each line is upper-cased with spaces removed before matching, so "Auge = od" reads as AUGE=OD.
// The value is everything after the first '='. AUGE gives seite_ 0 for OD, -1 for OS and 1
// otherwise, and the side image stays empty for 1. The BR_ values are reformatted before display,
// with a step of 0.25 for sphere and cylinder and 1 for vertex distance and axis.
void TBRefForm::ReadLensList() {
    type_ = LensTypeReading{};
    for (const QString& line : QStringList(valueList_)) {
        QString l = line.toUpper();
        l.remove(QLatin1Char(' '));
        const QString value = l.mid(l.indexOf(QLatin1Char('=')) + 1);
        if (l.startsWith(QLatin1String("AUGE="))) {
            seite_ = value == QLatin1String("OD") ? 0 : value == QLatin1String("OS") ? -1 : 1;
            sideImage_->setText(seite_ == 0 ? QStringLiteral("OD") : seite_ == -1 ? QStringLiteral("OS") : QString());
        } else if (l.startsWith(QLatin1String("DG="))) {
            origDg_ = numberOf(value);
            // A DG below 9.39 offers the prism values 0,0 and 1,2, otherwise 0,0 and 1,4. The
            // current selection index is kept.
            setItems(prsBox_, {QStringLiteral("0,0"), origDg_ < 9.39 ? QStringLiteral("1,2") : QStringLiteral("1,4")},
                     prsBox_->currentIndex());
        } else if (l.startsWith(QLatin1String("BR_SPH="))) {
            sph_->setText(QString::fromStdString(engine::formatStepped(value.toStdString(), 2, 1, 0.25, false, env_.separator)));
        } else if (l.startsWith(QLatin1String("BR_CYL="))) {
            cyl_->setText(QString::fromStdString(engine::formatStepped(value.toStdString(), 2, 1, 0.25, false, env_.separator)));
        } else if (l.startsWith(QLatin1String("BR_HSA="))) {
            hsa_->setText(QString::fromStdString(engine::formatStepped(value.toStdString(), 0, 1, 1, false, env_.separator)));
        } else if (l.startsWith(QLatin1String("BR_ACHSE="))) {
            axis_->setText(QString::fromStdString(engine::formatStepped(value.toStdString(), 0, 1, 1, false, env_.separator)));
        }
    }
    // The reading built at the start is replaced by the one read from the whole list.
    type_ = readLensType(valueList_);
}

// Hides every data label, then shows only the caption/value pairs that shownDataFields picks for
// the lens type plus variant. A missing or unreadable file counts as an empty one. Keys without
// both labels are skipped.
void TBRefForm::ShowDataFields() {
    // A MAC lens is one whose sub-type says so, for the dialog as for the
    // headless order: the sub-type field itself shows nothing here.
    isMac_ = ordering::rigidLensIsMac(valueList_);
    for (auto* l : dataPanel_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) l->hide();
    const auto ini = platform::IniFile::load(iniName_.toStdString()).value_or(platform::IniFile{});
    for (const QString& key : shownDataFields(ini, type_.cltyp + type_.variante, fieldList_, valueList_)) {
        auto* l = dataPanel_->findChild<QLabel*>(QStringLiteral("_Label") + key, Qt::FindDirectChildrenOnly);
        auto* f = dataPanel_->findChild<QLabel*>(QStringLiteral("_Field") + key, Qt::FindDirectChildrenOnly);
        if (!l || !f) continue;
        l->show();
        f->show();
        f->setText(GetDataFieldValue(key));
    }
}

// An exact key match wins, and with duplicates the last one does. Otherwise the first
// case-insensitive match is used, so "TYP" finds a layout keyed "typ". With no match a null layout
// is passed on.
QString TBRefForm::GetDataFieldValue(const QString& key) const {
    const DataFieldLayout* fieldLayout = nullptr;
    for (const auto& s : fieldList_)
        if (s.key == key) fieldLayout = &s;
    if (!fieldLayout)
        for (const auto& s : fieldList_)
            if (s.key.compare(key, Qt::CaseInsensitive) == 0 && !fieldLayout) fieldLayout = &s;
    return dataFieldValue(fieldLayout, valueList_, type_.cltyp, clutyp_, env_.separator);
}


// For an edit sender, an empty text or tag 0 ends here without calculating. A normaliseEntry
// result of "ERROR" beeps, clears the field and refocuses it, also without calculating. A
// normalised value outside the field's configured range shows the range message and refocuses the
// field. Only a valid or unranged entry leads to calculate().
void TBRefForm::FieldExit(QObject* sender) {
    if (auto* e = qobject_cast<QLineEdit*>(sender)) {
        const int tag = e->property("tag").toInt();
        if (e->text().isEmpty() || tag == 0) return;
        const QString normal = normaliseEntry(tag, e->text(), env_.separator);
        if (normal == QLatin1String("ERROR")) {
            QApplication::beep();
            e->clear();
            e->setFocus();
            return;
        }
        if (normal != e->text()) e->setText(normal);
        if (const FieldRange* r = fieldRange(e->objectName()); r && isNumber(normal)) {
            const double v = numberOf(normal);
            if (v < r->min || v > r->max) {
                exiting_ = true;
                tell(composedMessage(outOfRangeText(env_.translator, text(r->label), r->min, r->max, env_.separator)));
                exiting_ = false;
                e->setFocus();
                // An out-of-range refraction gives no lens to order, and the
                // result of the previous refraction is no longer its result.
                clearResult();
                return;
            }
        }
    }
    exiting_ = true;
    calculate();
    exiting_ = false;
}

// Returns quietly when any of the four inputs is empty or not a number, clearing isChanged_. When
// rigidRefractionInputs rejects the lens list it returns without touching isChanged_. The order
// panel appears only after a successful run.
void TBRefForm::calculate() {
    if (sph_->text().isEmpty() || cyl_->text().isEmpty() || axis_->text().isEmpty() || hsa_->text().isEmpty()) {
        isChanged_ = false;
        return;
    }
    for (QLineEdit* e : {sph_, cyl_, axis_, hsa_})
        if (!isNumber(e->text())) {
            isChanged_ = false;
            return;
        }
    auto& b = brefdaten_;
    if (!rigidRefractionInputs(valueList_, b)) return;
    // The same calculation the headless order runs; the dialog adds what it
    // tells the fitter on the way.
    const auto run = [&](bool trialLens) {
        const auto outcome = calculateRigidPower(valueList_, b, numberOf(sph_->text()), numberOf(cyl_->text()),
                                                 numberOf(axis_->text()), numberOf(hsa_->text()), trialLens);
        // The residual astigmatism is shown as information, formatted with 2 decimals into the
        // first "%f" of the text. The same message coming back among the outcome messages is
        // skipped, so it is not shown twice. All other messages are shown as errors.
        if (outcome.residual.shown) {
            QString t = text(tid("_CONFIRM_RestAstig"));
            const qsizetype at = t.indexOf(QStringLiteral("%f"));
            if (at >= 0)
                t.replace(at, 2, QString::fromStdString(engine::formatFixed(outcome.residual.value, 15, 2, env_.separator)));
            tell(composedMessage(t, fitting::MessageIcon::information));
        }
        for (const auto& m : outcome.messages)
            if (m.id != engine::kResidualAstigId) tell({m.id, m.german, fitting::MessageIcon::error});
        return outcome.ok;
    };
    if (acl_) {
        dptst_->hide();
        ltypLabel_->setText(QStringLiteral("ACL-Typ"));
        // The trial lens is calculated again only after a change; the
        // previous result stays otherwise.
        if (isChanged_ && !run(true)) return;
        const RigidPowerShown shown = rigidPowerShown(b, true, isMac_, GetDataFieldValue(QStringLiteral("typ")), env_.separator);
        optionReset(QString::fromStdString(std::string(engine::designTypeName(b.typbest))));
        dptfl_->setText(shown.flatPower);
        // A flat power above 14 disables the DUVEX box. Nothing here enables it again.
        if (numberOf(dptfl_->text()) > 14) duvCheck_->setEnabled(false);
        ltyp_->setText(shown.lensType);
        if (shown.steepPower) {
            dptst_->setText(*shown.steepPower);
            dptst_->show();
        }
    } else {
        ltypLabel_->setText(QStringLiteral("Linsen-Typ"));
        if (!run(false)) return;
        const RigidPowerShown shown = rigidPowerShown(b, false, isMac_, GetDataFieldValue(QStringLiteral("typ")), env_.separator);
        dptfl_->setText(shown.flatPower);
        ltyp_->setText(shown.lensType);
        dptst_->setText(shown.steepPower.value_or(QString()));
    }
    orderPanel_->show();
    orderBtn_->setEnabled(true);
    isChanged_ = false;
}

// The converted fields derive from sphere, cylinder and vertex distance only, so an axis change
// keeps them showing. Any of the four changes hides the order panel and marks the result changed.
void TBRefForm::SPHEditChange(QLineEdit* sender) {
    if (sender != axis_) showAll({sph0_, cyl0_, hsa0_}, false);
    orderPanel_->hide();
    orderBtn_->setEnabled(false);
    isChanged_ = true;
}

// Acts as a toggle: when the converted values are showing it only hides them. Otherwise it first
// runs FieldExit on sphere, cylinder and vertex distance, so each is normalised and may trigger a
// calculation. An empty cylinder counts as 0, and the cylinder result is shown only when a
// cylinder was typed.
void TBRefForm::ShowBtnClick() {
    if (visible(sph0_)) {
        showAll({sph0_, cyl0_, hsa0_}, false);
        return;
    }
    FieldExit(sph_);
    FieldExit(cyl_);
    FieldExit(hsa_);
    if (sph_->text().isEmpty() || hsa_->text().isEmpty()) {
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
    // The converted values refer to a vertex distance of zero, so this field always shows 0.
    hsa0_->setText(QStringLiteral("0"));
    sph0_->show();
    hsa0_->show();
    cyl0_->setVisible(!cyl_->text().isEmpty());
}

// lastOrderPlaced_ is reset first, so every early return reports no order. The client-name check
// runs only when that hook is set. Missing values are checked in order: prism, addition and TRL
// inputs, then the FZD, addition, profile and material boxes. The first hidden-flag-free empty one
// is reported and focused, and the method stops there.
void TBRefForm::OrderBtnClick() {
    lastOrderPlaced_ = false;
    if (env_.clientName && env_.clientName().trimmed().isEmpty()) {
        tell({"_t_err_NoMasterData", text(tid("_t_err_NoMasterData")).toStdString(), fitting::MessageIcon::error});
        return;
    }
    const auto missing = [&](QWidget* focus, const localisation::TextEntry& label) {
        tell(composedMessage(missingValueText(env_.translator, text(label))));
        focus->setFocus();
    };
    const QList<std::pair<QLineEdit*, localisation::TextEntry>> edits = {
        {prs_, tid("_Label_PRS")}, {add_, tid("_Label_ADD")}, {trl_, tid("_Label_TRL")}};
    for (const auto& [e, l] : edits)
        if (visible(e) && e->text().isEmpty()) return missing(e, l);
    const QList<std::pair<QComboBox*, localisation::TextEntry>> boxes = {{fzdBox_, tid("_Label_FZD")},
                                                                         {addBox_, tid("_Label_ADD")},
                                                                         {profBox_, tid("_Label_Profile")},
                                                                         {matBox_, tid("_Label_Material")}};
    for (const auto& [box, l] : boxes)
        if (visible(box) && box->currentText().isEmpty()) return missing(box, l);

    RigidOrderInput in;
    in.acl = acl_;
    in.cltyp = type_.cltyp;
    in.variante = type_.variante;
    in.lensType = ltyp_->text();
    in.isMac = isMac_;
    // Without a prompter the MAC question counts as answered no, so keepMac stays false.
    if (macQuestionDue(in)) {
        const auto answer = env_.prompter
                                ? env_.prompter->ask({"_t_inf_MacRTChange", text(tid("_t_inf_MacRTChange")).toStdString(),
                                                      fitting::MessageIcon::confirmation, fitting::MessageButtons::yesNo})
                                : fitting::Answer::no;
        in.keepMac = answer == fitting::Answer::yes;
    }
    in.ply = plyCheck_->isChecked();
    in.dayVia = myCheck_->isChecked();
    in.duvex = duvCheck_->isChecked();
    // Option values are taken only from controls not hidden themselves, so a hidden option never
    // reaches the order. The prism value and the multifocal and dayVIA choices are always copied.
    if (visible(prs_)) in.prs = prs_->text();
    if (visible(add_)) in.add = add_->text();
    if (visible(trl_)) in.trl = trl_->text();
    if (visible(stkPanel_)) {
        in.stkh = stkhBox_->currentText();
        in.stkt = stktBox_->currentText();
    }
    if (visible(dptfl_)) in.dptfl = dptfl_->text();
    // An empty steep power has nothing to order.
    if (visible(dptst_) && !dptst_->text().trimmed().isEmpty()) in.dptst = dptst_->text();
    if (visible(ag_)) in.ag = ag_->text();
    in.sphe = brefdaten_.sphe;
    in.fste = brefdaten_.fste;
    if (visible(prsBox_) && !prsBox_->currentText().isEmpty()) in.prs1 = prsBox_->currentText();
    if (visible(matBox_) && !matBox_->currentText().isEmpty()) in.material = matBox_->currentText();
    in.prismTicked = visible(prsCheck_) && prsCheck_->isChecked();
    in.prismValue = prsBox_->currentText();
    in.prismTypeLenti = visible(prsTypBox_) && prsTypBox_->currentText() != classic();
    in.sph = sph_->text();
    in.cyl = cyl_->text();
    in.hsa = hsa_->text();
    if (visible(axis_)) in.axis = axis_->text();
    in.fzd = fzdBox_->currentText();
    in.multifocalAdd = addBox_->currentText();
    in.profile = profBox_->currentText();
    in.dayViaProfile = myProfiBox_->currentText();
    // Writes the order into valueList_ itself. The hook gets a separate copy, so changes it makes
    // to that list do not reach the dialog. With no hook, no order counts as placed.
    applyRigidOrder(valueList_, in, env_.separator);

    QStringList copy = valueList_;
    lastOrderPlaced_ = env_.order ? env_.order(copy) : false;
    // The lens is on the order list: the dialog closes with the order
    // dialog, so the same lens cannot be ordered twice by a second click.
    if (lastOrderPlaced_) {
        accept();
        return;
    }
    // After a refused order the dialog stays open with focus on the sphere input for another try.
    if (visible(sph_)) sph_->setFocus();
}

}  // namespace orva::ui
