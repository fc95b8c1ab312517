/*
 * Orders the lens on the current family page without a window, and works out what the order dialog
 * offers and shows. orderLensInFront takes the list from orderParameterList and lets the soft or
 * rigid refraction helper write the refraction dialog's values into it. It then gathers the
 * dialog's choices, turns them into the dialog's input and hands that to placeOrder. A helper
 * refuses with a Status holding a text id and a German message when a typed value is not a number,
 * a required value is missing or a power is out of range, and that stops the order before any row
 * is written. shownOrderValues prepares the list as the order does and reads CLTYPES for the
 * name=value rows.
 */
#include "ordering/order_entry.h"

#include "engine/numbers.h"
#include "engine/refraction.h"
#include "engine/refraction_record.h"
#include "engine/soft_power.h"
#include "orders/data_field.h"
#include "orders/master_data.h"
#include "orders/order_parameters.h"
#include "orders/order_preparation.h"
#include "ordering/lens_order_list.h"
#include "ordering/list_order.h"
#include "ordering/refraction_orders.h"
#include "ordering/rigid_power.h"
#include "localisation/text_catalogue.h"
#include "localisation/translator.h"
#include "platform/ini_file.h"

namespace orva::ordering {

namespace {

// Uses a 0.25 step with the caller's decimal separator; the Solvane cylinder calls formatStepped
// itself with a 0.05 step instead.
QString stepped(double v, char separator) {
    return QString::fromStdString(engine::formatStepped(v, 2, 1, 0.25, false, separator));
}

// Blanks around the text are ignored; a parse error gives nullopt, so callers refuse the order
// instead of ordering a zero.
std::optional<double> typed(const QString& text) {
    const auto n = engine::numberFromText(text.trimmed().toStdString());
    if (n.error) return std::nullopt;
    return n.value;
}

orders::Status refused(const QString& id, const QString& text) { return orders::Status::failure(id, text); }

// What the spectacle refraction dialog writes for a rigid lens, from the
// same calculation the dialog runs.
orders::Status rigidRefraction(QStringList& list, const OrderRequest& r) {
    const auto sph = typed(r.refraction.sph), cyl = typed(r.refraction.cyl), axis = typed(r.refraction.axis),
               hsa = typed(r.refraction.hsa);
    if (!sph || !cyl || !axis || !hsa)
        return refused(QStringLiteral("_TEXT_Input"), QStringLiteral("Bitte sph, cyl, Achse und HSA als Zahlen angeben."));
    engine::TBrefdaten b;
    if (!rigidRefractionInputs(list, b))
        return refused(QStringLiteral("_ERR_NoValueSet"), QStringLiteral("Datenwert (r0) fehlt !..."));
    const auto outcome = calculateRigidPower(list, b, *sph, *cyl, *axis, *hsa, r.trialLens);
    if (!outcome.ok) {
        // A failure without messages falls back to a default Message, so the refusal carries that
        // message's id and text.
        const auto& m = outcome.messages.empty() ? engine::Message{} : outcome.messages.front();
        return refused(QString::fromStdString(std::string(m.id)), QString::fromStdString(m.german));
    }
    // readLensType may append "REV=Reverse" to the list, so the list already changes here, before
    // applyRigidOrder.
    LensTypeReading type = readLensType(list);
    RigidOrderInput in;
    in.acl = r.trialLens;
    in.cltyp = type.cltyp;
    in.variante = type.variante;
    in.isMac = rigidLensIsMac(list);
    // The shown lens type and flat and steep powers are what the dialog would display; the
    // refraction strings below are copied as typed, not reformatted.
    const RigidPowerShown shown = rigidPowerShown(b, r.trialLens, in.isMac, type.cltyp, r.separator);
    in.lensType = shown.lensType;
    in.keepMac = r.keepMac;
    in.dptfl = shown.flatPower;
    in.dptst = shown.steepPower;
    in.sphe = b.sphe;
    in.fste = b.fste;
    in.sph = r.refraction.sph;
    in.cyl = r.refraction.cyl;
    in.hsa = r.refraction.hsa;
    in.axis = r.refraction.axis;
    applyRigidOrder(list, in, r.separator);
    return orders::Status::success();
}

// What the soft-lens refraction dialog writes.
orders::Status softRefraction(QStringList& list, const OrderRequest& r) {
    const auto sph = typed(r.refraction.sph), cyl = typed(r.refraction.cyl), axis = typed(r.refraction.axis),
               hsa = typed(r.refraction.hsa), visus = typed(r.refraction.visus);
    if (!sph || !cyl || !axis || !hsa || !visus)
        return refused(QStringLiteral("_TEXT_Input"), QStringLiteral("Bitte sph, cyl, Achse, HSA und Visus als Zahlen angeben."));
    // Upper case with blanks removed, so a TYP of "n Lumira" reads as "NLUMIRA" and matches the
    // family checks below.
    QString listType = orders::findEntry(list, QStringLiteral("TYP")).toUpper();
    listType.remove(QLatin1Char(' '));
    // The dialog asks for the type; without one the family's first.
    QString type = r.softType;
    if (type.isEmpty()) {
        // The first family found wins; when none matches, the list's TYP is taken as it stands, in
        // its original case.
        if (listType.contains(QLatin1String("T-WAVE"))) type = QStringLiteral("T-WAVE");
        else if (listType.contains(QLatin1String("NLUMIRA"))) type = QStringLiteral("nLUMIRA");
        else if (listType.contains(QLatin1String("FERIT"))) type = QStringLiteral("FERIT");
        else if (listType.contains(QLatin1String("TARLO"))) type = QStringLiteral("TARLO");
        else type = orders::findEntry(list, QStringLiteral("TYP"));
    }
    SoftOrderInput in;
    in.type = type;
    in.r0 = orders::findEntry(list, QStringLiteral("R0"));
    // The Ferit base curve is the page's category: "TypF" orders "F".
    if (listType.contains(QLatin1String("FERIT")) && in.r0.size() > 3) in.r0 = in.r0.mid(3);
    in.dg = orders::findEntry(list, QStringLiteral("DG"));
    // Only T-WAVE has an optic zone; the others order none.
    in.d0 = type.toUpper().contains(QLatin1String("T-WAVE")) ? orders::findEntry(list, QStringLiteral("D0")) : QStringLiteral("?");
    const QString sw1 = orders::findEntry(list, QStringLiteral("SW1"));
    // "?" marks an unset entry; csp then stays empty.
    if (sw1 != QLatin1String("?")) in.csp = sw1;
    // Solvane orders no material; every other type takes the requested one, which the check below
    // requires to be non-empty.
    in.material = type.toUpper().contains(QLatin1String("SOLVANE")) ? QString() : r.softMaterial;
    in.nwz = r.softNwz;
    in.add = r.softAdd;
    // Any type containing SALO needs both a near-work value and an addition; this is checked
    // before the material.
    if (type.toUpper().contains(QLatin1String("SALO")) && (in.nwz.isEmpty() || in.add.isEmpty()))
        return refused(QStringLiteral("_ERR_NoValueSet"), QStringLiteral("Datenwert (NWZ/Addition) fehlt !..."));
    if (!type.toUpper().contains(QLatin1String("SOLVANE")) && in.material.isEmpty())
        return refused(QStringLiteral("_ERR_NoValueSet"), QStringLiteral("Datenwert (Material) fehlt !..."));
    // Solvane has its own power calculation; a range violation refuses with that range's message.
    if (type.toUpper().contains(QLatin1String("SOLVANE"))) {
        const auto s = engine::solvanePowerCalc(*sph, *cyl, *axis, *hsa);
        if (s.range)
            return refused(QString::fromStdString(s.range->id), QString::fromStdString(engine::rangeMessageText(*s.range, r.separator)));
        in.power = stepped(s.F1, r.separator);
        in.cylinder = QString::fromStdString(engine::formatStepped(s.F2, 2, 1, 0.05, false, r.separator));
        // Adding 0.5 before the cast rounds the axis half up, e.g. 89.5 becomes 90.
        in.axis = QString::number(static_cast<int>(s.axis + 0.5));
        in.toric = true;  // the Solvane cylinder is a cylinder even when its field is hidden
    } else {
        engine::SoftPowerInput p;
        p.type = type.toUpper().toStdString();
        p.sph = *sph, p.cyl = *cyl, p.axis = *axis, p.visus = *visus, p.hsa = *hsa;
        const auto s = engine::softLensPowerCalc(p);
        // A calculation that disables the order without a range violation is reported as a CYL
        // value out of range.
        if (s.range || !s.orderEnabled)
            return refused(QStringLiteral("_ERR_OutOfRange"),
                           s.range ? QString::fromStdString(engine::rangeMessageText(*s.range, r.separator))
                                   : QStringLiteral("Datenfeld (CYL) ausserhalb des zulässigen Bereichs"));
        // TARLO orders the P and Z results; every other type orders F1 and F2.
        const bool tarlo = type.toUpper().contains(QLatin1String("TARLO"));
        in.power = stepped(tarlo ? s.P : s.F1, r.separator);
        in.cylinder = stepped(tarlo ? s.Z : s.F2, r.separator);
        in.axis = QString::number(static_cast<int>(s.axis + 0.5));
        in.toric = s.toric;
    }
    applySoftOrder(list, in);
    return orders::Status::success();
}

}  // namespace

// The eye is trimmed and upper-cased, so " od " counts as right; anything other than OD/R/OS/L
// gives the unknown-eye text. Without a translator the entry's German text is used. The patient is
// appended, trimmed, only when not blank.
QString eyeAndPatientText(const QString& eye, const QString& patient, const localisation::Translator* translator) {
    const QString e = eye.trimmed().toUpper();
    const auto say = [translator](const localisation::TextEntry& entry) {
        return QString::fromStdString(translator ? translator->text(entry) : std::string(entry.german));
    };
    QString text = e == QLatin1String("OD") || e == QLatin1String("R")   ? say(localisation::tid("_TEXT_EyeRight"))
                   : e == QLatin1String("OS") || e == QLatin1String("L") ? say(localisation::tid("_TEXT_EyeLeft"))
                                                                         : say(localisation::tid("_TEXT_EyeUnknown"));
    if (!patient.trimmed().isEmpty()) text += QStringLiteral(" · Patient: ") + patient.trimmed();
    return text;
}

// Later checks override earlier ones. For example, SOLVANE first gets withoutReturn true and then
// hides the with-return option. LUMANOX, which does not contain LUMIRA, first gets true, and the
// exact-name check then sets it back to false.
OrderDialogOffers orderDialogOffers(const orders::OrderType& type, bool showLensCalculate, const QString& windowsLanguage) {
    OrderDialogOffers o;
    const QString& t = type.type;
    o.withoutReturn =
        !(t.contains(QLatin1String("T-WAVE")) || t.contains(QLatin1String("LUMIRA")) || t.contains(QLatin1String("FERIT")));
    // The fitting-lens box follows the installation's showLensCalculate setting, except for TARLO,
    // which hides it below.
    o.fittingLensShown = showLensCalculate;
    if (t.contains(QLatin1String("SOLVANE"))) {
        o.solvane = true;
        o.withReturnShown = false;
        o.withoutReturn = true;
    }
    if (t == QLatin1String("LUMANOX") || t == QLatin1String("LUMANOX-T")) {
        o.fittingLensEnabled = false;
        o.withoutReturn = false;
        o.materialShown = true;
        // The ordering-programme box is offered only when the Windows language is DEU, DES or DEA.
        o.orderingProgrammeShown = windowsLanguage == QLatin1String("DEU") || windowsLanguage == QLatin1String("DES") ||
                                   windowsLanguage == QLatin1String("DEA");
    }
    if (t.contains(QLatin1String("TARLO"))) {
        o.fittingLensShown = false;
        o.withReturnShown = false;
    }
    return o;
}

QString deliveryTypeOf(const fitting::FittingState& state) {
    const int t = state.subType;
    // INDIV only on the zr page with subtype 2, 4, 6 or 8; every other page or subtype, including
    // 0, is BASIS.
    if (state.currentPage == fitting::FamilyPage::zr && (t == 2 || t == 4 || t == 6 || t == 8)) return QStringLiteral("INDIV");
    return QStringLiteral("BASIS");
}

ShownOrderValues shownOrderValues(const QStringList& given, const orders::OrderDialogChoices& choices, const platform::IniFile& ini,
                                  const QString& language, char decimalSeparator) {
    ShownOrderValues out;
    // The values the order will carry, after the same preparation, so that
    // what the fitter reads is what the maker gets.
    const QStringList list = orders::orderedValues(given, choices);
    const orders::OrderType type = orders::readOrderType(list);
    const std::string key = type.key().toStdString();
    const QString entry = key.empty() ? QString() : QString::fromStdString(ini.readString("CLTYPES", key));
    // An empty type key or a blank CLTYPES entry leaves configured false and the rows empty.
    if (entry.trimmed().isEmpty()) return out;
    out.configured = true;
    QStringList names = entry.split(QLatin1Char(','));
    // "SPH,CYL,A," splits into four pieces and the trailing empty one is dropped; "SPH,CYL" loses
    // "CYL". The entry is non-blank here, so the split never yields an empty list.
    names.removeLast();  // a name after the last comma is not taken
    for (QString name : names) {
        name = name.trimmed();
        const auto field = orders::dataField(ini, language, name);
        // Names without a DATAFIELDS field, or whose list name is absent from the list, are
        // skipped.
        if (!field || orders::entryIndex(list, field->listName) < 0) continue;
        const QString value = orders::findEntry(list, field->listName);
        // Unset and empty values are not ordered, so not shown.
        if (value == QLatin1String("?") || value.isEmpty()) continue;
        QString shown;
        // TYP and UTYP show the parsed type and subtype, not the raw entry; category values are
        // shown as they stand, and every other value is formatted.
        if (field->listName.compare(QLatin1String("TYP"), Qt::CaseInsensitive) == 0) shown = type.type;
        else if (field->listName.compare(QLatin1String("UTYP"), Qt::CaseInsensitive) == 0) shown = type.subtype;
        else if (orders::isCategoryValue(type.type, name)) shown = value;
        else shown = orders::formatOrderValue(name, value, field, false, decimalSeparator);
        // A subtype that is the type itself has nothing of its own to show.
        if (shown.isEmpty()) continue;
        // Rows keep the order in which CLTYPES names them.
        out.rows.push_back({name, field->caption, shown});
    }
    return out;
}

// Rigid means not in soft mode and on a page from orbex to pemtro in enum order. lumaNox takes no
// refraction and only appends a flat power, and every other page is refused.
OrderOutcome orderLensInFront(const fitting::FittingState& state, const std::filesystem::path& programDir,
                              orders::OrderDatabase& db, const platform::IniFile& ini, orders::TOrvaDM1* store,
                              const orders::OrderContext& context, const OrderRequest& request) {
    OrderOutcome out;
    QStringList list = orderParameterList(state, programDir);
    const bool rigid = !state.softMode && state.currentPage >= fitting::FamilyPage::orbex &&
                       state.currentPage <= fitting::FamilyPage::pemtro;
    if (state.softMode) {
        out.status = softRefraction(list, request);
    } else if (state.currentPage == fitting::FamilyPage::lumanox) {
        list << QStringLiteral("dptfl1=0,75");
    } else if (rigid) {
        out.status = rigidRefraction(list, request);
    } else {
        out.status = refused(QStringLiteral("_ERR_NoLens"), QStringLiteral("Keine Linse zum Bestellen ausgewählt."));
    }
    // The list is stored before the status check, so a refused order still reports the list as far
    // as it was written.
    out.list = list;
    if (!out.status) return out;

    DialogChoices choices;
    // The request's commission wins; otherwise the fitting state's commission is used.
    choices.commission = request.commission.value_or(QString::fromStdString(state.commission));
    choices.fitter = request.fitter;
    choices.withoutReturn = request.withoutReturn;
    choices.fittingLens = request.fittingLens;
    choices.material = request.material;
    choices.orderingProgramme = request.orderingProgramme;
    choices.toricLens = state.toricLens;
    choices.typeNameSuffix = QString::fromStdString(state.typeNameSuffix);
    choices.deliveryType = deliveryTypeOf(state);
    choices.showLensCalculate = state.showLensCalculate;
    choices.windowsLanguage = request.windowsLanguage;
    // dialogInput drops what the dialog does not offer for the list's lens type.
    const orders::PlaceOrderInput in = dialogInput(list, choices, db);

    // The rows are built from in.choices, the choices after dialogInput, so they match the row
    // placeOrder writes.
    for (const ShownOrderValue& v : shownOrderValues(list, in.choices, ini, context.language, context.decimalSeparator).rows)
        out.shownValues << v.name + QLatin1Char('=') + v.value;
    const orders::PlacedOrder placed = orders::placeOrder(db, ini, store, in, context);
    out.storeStatus = placed.storeStatus;
    out.status = placed.status;
    // The id is -1 whenever placing failed; a store failure comes back separately in storeStatus
    // and does not undo the order.
    out.id = placed.status ? placed.id : -1;
    return out;
}

}  // namespace orva::ordering
