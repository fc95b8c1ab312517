// The calculate button of the window: the order parameter list of the lens
// shown goes to the spectacle refraction dialog (rigid families) or to the
// final lens calculation (soft and lumaNox).
#include <QDir>

#include "ui/final_lens_calculation.h"
#include "ui/form_lt.h"
#include "ui/lens_order_list.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"

namespace orva::ui {

void FormLT::LensCalculateBTNClick() {
    const auto& s = session_.state();
    RefractionEnvironment env = refraction_;
    env.prompter = &prompter_;
    if (!env.translator) env.translator = translator_;
    env.windowsLanguage = QString::fromStdString(s.languageCode.empty() ? std::string("DEU") : s.languageCode);
    env.toricLens = s.toricLens;
    env.oblongMarker = QString::fromStdString(s.typeNameSuffix);
    env.templatesFolder = QString::fromStdString(s.templatesFolder);
    const QString iniName = QString::fromStdString((programFolder_ / "ORVA.INI").string());
    QStringList list = orderParameterList(s, programFolder_);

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
        // Only a Polish desk orders the final lens straight from the refraction.
        refForm_->open(list, iniName, env.windowsLanguage != QLatin1String("PLK"));
    }
    render(session_.refresh());
}

}  // namespace orva::ui
