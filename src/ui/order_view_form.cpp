/*
 * Shows the order values a fitter is about to place and lets them choose the return mode, fitting
 * lens, material, commission and fitter before putting the order on the list. orderViewSetup
 * gathers the fitting state and the store into one setup, and openOrderView builds the dialog,
 * calls prepare, runs it modally and reports the placed id and fitter. prepare translates the
 * captions and builds one caption/value label pair per field of the print language's DATAFIELDS
 * section. activate then chooses which controls are offered and fills in the values through
 * showParameters. ListBtnClick places the order and accepts, and done deletes the built labels so
 * that the next prepare builds them afresh.
 */
#include "ui/order_view_form.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "fitting/fitting_state.h"
#include "fitting/prompter.h"
#include "localisation/qt/fill_props.h"
#include "orders/data_field.h"
#include "orders/master_data.h"
#include "orders/order_parameters.h"
#include "orders/print_language.h"
#include "ordering/order_entry.h"
#include "ordering/list_order.h"
#include "platform/ini_file.h"
#include "transmission/messages.h"
#include "ui/order_store.h"
#include "ui/ui_texts.h"

namespace orva::ui {

namespace {

using localisation::tid;

// The ini section holding the field layout of one print language, for example DATAFIELDS-DEU.
QString dataFieldSection(const QString& language) { return QStringLiteral("DATAFIELDS-") + language; }

}  // namespace

// True when the list's ACL entry reads ACL in any letter case; an entry with any other value gives
// false.
bool listIsFittingLens(const QStringList& list) {
    return orders::findEntry(list, QStringLiteral("ACL")).compare(QLatin1String("ACL"), Qt::CaseInsensitive) == 0;
}

// Copies what the dialog needs from the fitting state; fittingLens keeps the setup's default, so a
// caller that wants fitting-lens mode sets it afterwards.
OrderViewSetup orderViewSetup(const fitting::FittingState& state, OrderStore& store, fitting::Prompter& prompter,
                              const localisation::Translator* translator) {
    OrderViewSetup s;
    s.store = &store;
    s.prompter = &prompter;
    s.translator = translator;
    s.windowsLanguage = QString::fromStdString(state.languageCode);
    s.showLensCalculate = state.showLensCalculate;
    s.toricLens = state.toricLens;
    s.commission = QString::fromStdString(state.commission);
    s.typeNameSuffix = QString::fromStdString(state.typeNameSuffix);
    s.deliveryType = ordering::deliveryTypeOf(state);
    return s;
}

// Builds the fixed parts: the header, the scrolling parameter panel, the return/ACL selection, the
// commission, fitter and material choices, and the buttons. The parameter labels are built later,
// in each prepare. A change of material or of any of the four toggles redraws the values only
// while the dialog is visible, so the setup steps in activate do not recompute them before it
// opens.
TOrderViewForm::TOrderViewForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrderViewForm"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    rfLabel_ = new QLabel(QStringLiteral("Bestellwerte :"), this);
    rfLabel_->setObjectName(QStringLiteral("RFLabel"));
    QFont bold = rfLabel_->font();
    bold.setBold(true);
    rfLabel_->setFont(bold);
    header->addWidget(rfLabel_);
    header->addStretch(1);
    eyePatient_ = new QLabel(this);
    eyePatient_->setObjectName(QStringLiteral("EyePatientLabel"));
    eyePatient_->setFont(bold);
    header->addWidget(eyePatient_);
    layout->addLayout(header);

    parameterPanel_ = new QWidget;
    parameterPanel_->setObjectName(QStringLiteral("ParameterPanel"));
    scroll_ = new QScrollArea(this);
    auto* scroll = scroll_;
    scroll->setObjectName(QStringLiteral("ParameterScroll"));
    scroll->setWidget(parameterPanel_);
    // Not resizable, so the panel keeps the size setConfiguration gives it and the area scrolls.
    scroll->setWidgetResizable(false);
    scroll->setMinimumSize(480, 320);
    layout->addWidget(scroll, 1);

    selection_ = new QWidget(this);
    selection_->setObjectName(QStringLiteral("SelectionPanel"));
    auto* sel = new QGridLayout(selection_);
    withBtn_ = new QRadioButton(QStringLiteral("Mit Rückgabe"), selection_);
    withBtn_->setObjectName(QStringLiteral("WithButton"));
    withoutBtn_ = new QRadioButton(QStringLiteral("Ohne Rückgabe"), selection_);
    withoutBtn_->setObjectName(QStringLiteral("WithOutButton"));
    aclBox_ = new QCheckBox(QStringLiteral("ACL"), selection_);
    aclBox_->setObjectName(QStringLiteral("ACLBox"));
    infoLabel_ = new QLabel(captionText(QStringLiteral("Bei Atelierlinsen nur\n\rohne Rückgabe möglich !")), selection_);
    infoLabel_->setObjectName(QStringLiteral("InfoLabel"));
    sel->addWidget(withBtn_, 0, 0);
    sel->addWidget(withoutBtn_, 1, 0);
    sel->addWidget(aclBox_, 0, 1);
    sel->addWidget(infoLabel_, 0, 2, 2, 1);
    layout->addWidget(selection_);

    auto* choices = new QGridLayout;
    auto* comLabel = new QLabel(QStringLiteral("Kommission/Referenz:"), this);
    comLabel->setObjectName(QStringLiteral("RGPComLabel"));
    commission_ = new QLineEdit(this);
    commission_->setObjectName(QStringLiteral("RGPComEdit"));
    comLabel->setBuddy(commission_);
    fitterLabel_ = new QLabel(QStringLiteral("Anpasser :"), this);
    fitterLabel_->setObjectName(QStringLiteral("FitterLabel"));
    fitter_ = new QComboBox(this);
    fitter_->setObjectName(QStringLiteral("FitterDBComboBox"));
    materialLabel_ = new QLabel(QStringLiteral("Material"), this);
    materialLabel_->setObjectName(QStringLiteral("MaterialLabel"));
    material_ = new QComboBox(this);
    material_->setObjectName(QStringLiteral("MaterialCombobox"));
    material_->addItems(ordering::dialogMaterials());
    colour_ = new QLabel(this);
    colour_->setObjectName(QStringLiteral("LabelFarbe"));
    dayVia_ = new QCheckBox(QStringLiteral("dayVIA"), this);
    dayVia_->setObjectName(QStringLiteral("dayViaCheckBox"));
    choices->addWidget(comLabel, 0, 0);
    choices->addWidget(commission_, 0, 1, 1, 2);
    choices->addWidget(fitterLabel_, 1, 0);
    choices->addWidget(fitter_, 1, 1, 1, 2);
    choices->addWidget(materialLabel_, 2, 0);
    choices->addWidget(material_, 2, 1);
    choices->addWidget(colour_, 2, 2);
    choices->addWidget(dayVia_, 3, 1);
    layout->addLayout(choices);

    auto* buttons = new QHBoxLayout;
    closeBtn_ = new QPushButton(QStringLiteral("Zurück"), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    listBtn_ = new QPushButton(this);
    listBtn_->setObjectName(QStringLiteral("ListBtn"));
    listBtn_->setMinimumHeight(44);
    buttons->addWidget(closeBtn_);
    buttons->addStretch(1);
    buttons->addWidget(listBtn_);
    layout->addLayout(buttons);

    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(listBtn_, &QPushButton::clicked, this, [this] { ListBtnClick(); });
    connect(aclBox_, &QCheckBox::clicked, this, [this](bool checked) { ACLBoxClick(checked); });
    connect(material_, &QComboBox::currentIndexChanged, this, [this] {
        setLensColour();
        if (isVisible()) showParameters();
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{withBtn_, withoutBtn_, aclBox_, dayVia_})
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (isVisible()) showParameters();
        });
    // Starts in list-order mode until prepare applies the setup's mode.
    setFittingLensMode(false);
}

QString TOrderViewForm::text(const localisation::TextEntry& entry) const { return uiText(setup_.translator, entry); }

// Parameters are keyed in lower case, so lookups ignore case; nullptr comes back for a name the
// configuration did not define.
QLabel* TOrderViewForm::parameterCaption(const QString& name) const {
    const auto it = parameters_.constFind(name.toLower());
    return it == parameters_.constEnd() ? nullptr : it->caption;
}

QLabel* TOrderViewForm::parameterValue(const QString& name) const {
    const auto it = parameters_.constFind(name.toLower());
    return it == parameters_.constEnd() ? nullptr : it->value;
}

void TOrderViewForm::prepare(const QStringList& list, const OrderViewSetup& setup) {
    setup_ = setup;
    // -1 means nothing has been placed yet; openOrderView reads success from it.
    placedId_ = -1;
    if (setup_.translator && setup_.translator->current()) localisation::FillProps({this}, *setup_.translator->current());
    withBtn_->setText(text(tid("_Btn_With")));
    withoutBtn_->setText(text(tid("_Btn_Without")));
    rfLabel_->setText(text(tid("_Label_OrderV")));
    infoLabel_->setText(captionText(text(tid("_Label_Atelier"))));
    closeBtn_->setText(text(tid("_Btn_Back")));
    materialLabel_->setText(text(tid("_Label_Material")));
    // The labels must exist before activate, whose showParameters looks them up by name.
    setConfiguration();
    setFittingLensMode(setup_.fittingLens);
    valueList_ = list;
    commission_->setText(setup_.commission);
    const QString patient = orders::findEntry(list, QStringLiteral("Kunde"));
    eyePatient_->setText(ordering::eyeAndPatientText(orders::findEntry(list, QStringLiteral("Auge")),
                                                     patient.isEmpty() ? setup_.commission : patient, setup_.translator));
    activate();
}

// Builds one caption label and one value label per key of the print language's DATAFIELDS section,
// with the caption at the field's left/top and the value the field's gap further right. The
// panel's size follows the furthest value label. For example, a label whose right edge is 600 and
// bottom edge is 300 gives a 616×316 panel and a 640×320 minimum for the scroll area.
void TOrderViewForm::setConfiguration() {
    if (!setup_.store) return;
    const QString language = setup_.store->context().language;
    int right = 0, bottom = 0;
    for (const auto& [key, value] : setup_.store->ini().sectionValues(dataFieldSection(language).toStdString())) {
        const QString name = QString::fromStdString(key).trimmed();
        // A blank key, or one already present in any letter case, is skipped, so the first
        // definition wins.
        if (name.isEmpty() || parameters_.contains(name.toLower())) continue;
        const orders::DataField f = orders::parseDataField(QString::fromStdString(value));
        auto* caption = new QLabel(f.caption, parameterPanel_);
        caption->setObjectName(QStringLiteral("_Label") + name);
        caption->move(f.left, f.top);
        caption->hide();
        auto* shown = new QLabel(QStringLiteral("-"), parameterPanel_);
        shown->setObjectName(QStringLiteral("_Field") + name);
        QFont bold = shown->font();
        bold.setBold(true);
        shown->setFont(bold);
        const QString upper = name.toUpper();
        // TYP, MAT, MAT1 and REV get 130 pixels, left aligned; every other value gets 80 pixels,
        // right aligned.
        const bool leftAligned = upper == QLatin1String("TYP") || upper == QLatin1String("MAT") ||
                                 upper == QLatin1String("MAT1") || upper == QLatin1String("REV");
        shown->setAlignment((leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        shown->setGeometry(f.left + f.gap, f.top, leftAligned ? 130 : 80, caption->sizeHint().height());
        parameters_.insert(name.toLower(), {caption, shown});
        right = std::max(right, shown->geometry().right());
        bottom = std::max(bottom, shown->geometry().bottom());
    }
    parameterPanel_->setMinimumSize(right + 16, bottom + 16);
    parameterPanel_->resize(parameterPanel_->minimumSize());
    // The whole width without scrolling; the height as far as the screen allows.
    scroll_->setMinimumSize(std::min(right + 40, 760), std::min(bottom + 20, 440));
}

void TOrderViewForm::setFittingLensMode(bool on) {
    if (on) {
        // Height 0 collapses the return/ACL strip without hiding its buttons, whose checked state
        // choices() still reads.
        selection_->setFixedHeight(0);
        listBtn_->setText(captionText(text(tid("_Btn_AddToList"))));
        setWindowTitle(text(tid("_AppValueCaption")));
    } else {
        selection_->setFixedHeight(80);
        listBtn_->setText(captionText(text(tid("_Btn_AddToList1"))));
        setWindowTitle(text(tid("_AppValue1Caption")));
    }
}

// Resets the controls to what orderDialogOffers allows for the list's order type: the return mode,
// the ACL box, the material and dayVIA. The fitter list is filled only when showParameters finds
// the values configured; otherwise the fitter box stays empty.
void TOrderViewForm::activate() {
    deliveryType_ = setup_.deliveryType;
    withBtn_->show();
    withoutBtn_->show();
    withBtn_->setChecked(true);
    type_ = orders::readOrderType(valueList_);
    const ordering::OrderDialogOffers offers =
        ordering::orderDialogOffers(type_, setup_.showLensCalculate, setup_.windowsLanguage);
    (offers.withoutReturn ? withoutBtn_ : withBtn_)->setChecked(true);
    withBtn_->setVisible(offers.withReturnShown);
    colour_->clear();
    dayVia_->setChecked(false);
    aclBox_->setVisible(offers.fittingLensShown);
    aclBox_->setEnabled(offers.fittingLensEnabled);
    aclBox_->setText(offers.solvane ? text(tid("_Btn_Acl2")) : text(tid("_Btn_Acl1")));
    materialLabel_->setVisible(offers.materialShown);
    material_->setVisible(offers.materialShown);
    dayVia_->setVisible(offers.orderingProgrammeShown);
    if (offers.materialShown) {
        // Selects the first dialog material; setLensColour then sets the colour text for the eye.
        material_->setCurrentIndex(0);
        setLensColour();
    }
    aclBox_->setChecked(false);

    fitter_->clear();
    // An unconfigured language leaves the dialog with no values and no fitters, so a placed order
    // would carry an empty fitter.
    if (!showParameters()) return;
    if (const auto list = orders::fitters(setup_.store->database())) {
        for (const orders::Fitter& f : *list) fitter_->addItem(f.name);
    }
    if (fitter_->count() > 0) fitter_->setCurrentIndex(0);
    fitterLabel_->setText(text(tid("_Label_Fitter")));
}

// Gathers the current controls into the choices that shownOrderValues and placeOrder both use. A
// hidden material box or dayVIA box counts as not chosen, while the return buttons count by their
// checked state even when the selection strip is collapsed.
orders::OrderDialogChoices TOrderViewForm::choices() const {
    orders::OrderDialogChoices c;
    c.fittingLens = aclBox_->isChecked();
    c.withoutReturn = withoutBtn_->isChecked();
    c.materialShown = !material_->isHidden();
    c.material = material_->currentText();
    c.orderingProgramme = !dayVia_->isHidden() && dayVia_->isChecked();
    c.toricLens = setup_.toricLens;
    c.labelBlister = text(tid("_LABEL_ACLSolvane"));
    c.labelAcl = text(tid("_LABEL_ACL"));
    c.labelWithoutReturn = text(tid("_LABEL_OhneR"));
    c.labelWithReturn = text(tid("_LABEL_MitR"));
    return c;
}

// Hides every label pair, then shows only those that the prepared values name and the
// configuration defines; values with no label pair are dropped silently. Returns whether the
// language's fields were configured.
bool TOrderViewForm::showParameters() {
    for (const ParameterLabels& p : std::as_const(parameters_)) {
        p.caption->hide();
        p.value->hide();
    }
    if (!setup_.store) return false;
    // The values the order will carry, after the same preparation, so that
    // what the fitter reads here is what the maker gets.
    const ordering::ShownOrderValues shown = ordering::shownOrderValues(
        valueList_, choices(), setup_.store->ini(), setup_.store->context().language, setup_.store->context().decimalSeparator);
    for (const ordering::ShownOrderValue& p : shown.rows) {
        const auto it = parameters_.constFind(p.name.toLower());
        if (it == parameters_.constEnd()) continue;
        it->caption->show();
        it->value->setText(p.value);
        it->value->show();
    }
    return shown.configured;
}

// Only OD and OS set a colour text; any other eye leaves the text unchanged.
void TOrderViewForm::setLensColour() {
    if (material_->isHidden()) return;
    const QString eye = orders::findEntry(valueList_, QStringLiteral("AUGE")).toUpper();
    if (eye == QLatin1String("OD")) colour_->setText(text(tid("_LABEL_LumanoxMaterialR")));
    else if (eye == QLatin1String("OS")) colour_->setText(text(tid("_LABEL_LumanoxMaterialL")));
}

// Checking ACL hides both return buttons; unchecking shows "without" again, and "with" only for a
// type that is not SOLVANE. For other types, each check also tells the fitter through an
// information box.
void TOrderViewForm::ACLBoxClick(bool checked) {
    const bool solvane = type_.type.contains(QLatin1String("SOLVANE"));
    withoutBtn_->setVisible(!checked);
    withBtn_->setVisible(!checked && !solvane);
    if (checked && !solvane && setup_.prompter) {
        const auto e = tid("_CONFIRM_AclSoftLenses");
        setup_.prompter->ask({std::string(e.id), text(e).toStdString(), fitting::MessageIcon::information,
                              fitting::MessageButtons::ok});
    }
}

// Without a prompter, failures go unshown.
void TOrderViewForm::report(const orders::Status& status) {
    if (!setup_.prompter) return;
    setup_.prompter->ask(transmission::statusMessage(status));
}

// Places the list order from the current controls, refusing a closed store before anything is
// written. Success needs both an ok status and an id of 0 or more. An ok status without an id is
// reported as an insert failure, and the dialog stays open after any failure.
void TOrderViewForm::ListBtnClick() {
    if (!setup_.store || !setup_.store->isOpen()) {
        report(orders::Status::failure(QStringLiteral("_ERR_DBClosed"), QStringLiteral("Fehler bei der Datenbankconnection")));
        return;
    }
    orders::PlaceOrderInput in;
    in.list = valueList_;
    in.choices = choices();
    in.commission = commission_->text();
    in.fitter = fitter_->currentText();
    in.typeNameSuffix = setup_.typeNameSuffix;
    in.deliveryType = deliveryType_;
    const orders::PlacedOrder placed =
        orders::placeOrder(setup_.store->database(), setup_.store->ini(), setup_.store->recordStore(), in, setup_.store->context());
    // A record store that refuses is said, but the order is still made.
    if (!placed.storeStatus) report(placed.storeStatus);
    if (!placed.status || placed.id < 0) {
        report(placed.status.ok ? orders::Status::failure(QStringLiteral("_ERR_OrderInsert"), QStringLiteral("Neue Bestellung ohne ID"))
                                : placed.status);
        return;
    }
    // Kept for openOrderView, which reads them after exec returns.
    placedId_ = placed.id;
    placedFitter_ = in.fitter;
    accept();
}

// Runs on accept and reject alike: it re-enables the ACL box, shows the with-return button again
// and deletes the parameter labels from setConfiguration, so the next prepare rebuilds them for
// its language.
void TOrderViewForm::done(int result) {
    aclBox_->setEnabled(true);
    withBtn_->show();
    for (const ParameterLabels& p : std::as_const(parameters_)) {
        delete p.caption;
        delete p.value;
    }
    parameters_.clear();
    fitter_->clear();
    QDialog::done(result);
}

// Runs the dialog modally on `list` and returns whether an order was placed; `fitter`, when given,
// is set even when nothing was placed.
bool openOrderView(QWidget* parent, QStringList& list, const OrderViewSetup& setup, QString* fitter) {
    TOrderViewForm form(parent);
    form.prepare(list, setup);
    form.exec();
    if (fitter) *fitter = form.placedFitter();
    return form.placedOrderId() >= 0;
}

}  // namespace orva::ui
