// The calculate button of the window: the order parameter list of the lens
// shown goes to the spectacle refraction dialog (rigid families) or to the
// final lens calculation (soft and lumaNox).
#include <QDir>

#include <memory>
#include <optional>

#include "orders/master_data.h"
#include "orders/order_list.h"
#include "orders/record_store.h"

#include "ui/final_lens_calculation.h"
#include "ui/form_lt.h"
#include "ordering/lens_order_list.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"

namespace orva::ui {

void FormLT::LensCalculateBTNClick() {
    // The session refuses a lens outside its limits and says why.
    if (session_.LensCalculateBTNClick() == FittingSession::CalculationRoute::none) return;
    const auto& s = session_.state();
    RefractionEnvironment env = refraction_;
    env.prompter = &prompter_;
    // One number format on a desk: the dialogs write numbers as the window does.
    env.separator = session_.decimalSeparator();
    if (!env.translator) env.translator = translator_;
    env.windowsLanguage = QString::fromStdString(s.languageCode.empty() ? std::string("DEU") : s.languageCode);
    env.toricLens = s.toricLens;
    env.oblongMarker = QString::fromStdString(s.typeNameSuffix);
    env.templatesFolder = QString::fromStdString(s.templatesFolder);
    const QString iniName = QString::fromStdString((programFolder_ / "ORVA.INI").string());
    QStringList list = ordering::orderParameterList(s, programFolder_);

    // The order dialog; a rigid lens is a fitting lens when its list says
    // ACL=ACL, soft and lumaNox lenses are final lenses.
    const bool rigid = !s.softMode && s.currentPage >= fitting::FamilyPage::orbex && s.currentPage <= fitting::FamilyPage::pemtro;
    const std::optional<bool> fittingLens = rigid ? std::nullopt : std::optional<bool>(false);
    OrderHook inner = refraction_.order;
    if (!inner) inner = [this, fittingLens](QStringList& l) { return openOrderView(l, fittingLens); };
    auto placed = std::make_shared<bool>(false);
    env.order = [inner, placed](QStringList& l) {
        const bool ok = inner(l);
        *placed = *placed || ok;
        return ok;
    };
    if (orders_.isOpen()) {
        if (!env.clientName)
            env.clientName = [this] {
                orders::MasterData m;
                orders::loadMasterData(orders_.database(), m);
                return m.clientName;
            };
        if (!env.lastOrderedSphere)
            env.lastOrderedSphere = [this](const QString& commission, const QString& eye) {
                // The order rows carry the eye as R and L.
                const QString letter = eye == QLatin1String("OD") ? QStringLiteral("R")
                                       : eye == QLatin1String("OS") ? QStringLiteral("L")
                                                                    : eye;
                return orders::OrderList(orders_.database()).latestOrderValue(QStringLiteral("SPH"), commission, letter);
            };
    }

    if (s.softMode) {
        if (!softForm_) softForm_ = new TBRefWLSphForm(env, this);
        softForm_->environment() = env;
        const int type = s.softPage.softType;
        softForm_->open(softDialogList(list, type, QString::fromStdString(s.softPage.r0)), iniName, type == kSoftTypeTarlo);
    } else if (s.currentPage == fitting::FamilyPage::lumanox) {
        lumanoxFinalLens(list, env.order);
    } else if (s.currentPage >= fitting::FamilyPage::orbex && s.currentPage <= fitting::FamilyPage::pemtro) {
        if (!refForm_) refForm_ = new TBRefForm(env, this);
        refForm_->environment() = env;
        // A lens the record store knows starts from empty entry fields.
        if (auto* store = orders_.recordStore(); store && !store->Search(list).isEmpty()) refForm_->ResetInputFields();
        // Only a Polish desk orders the final lens straight from the refraction.
        refForm_->open(list, iniName, env.windowsLanguage != QLatin1String("PLK"));
    }
    // After an order the window shows the order list; otherwise the family
    // page again.
    if (!*placed) render(session_.refresh());
}

}  // namespace orva::ui
