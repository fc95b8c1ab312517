// The order dialog shows the lens the fitter sees: fitted on a family page,
// the window's calculate button leads through the refraction dialog to the
// order dialog, and each of its fields reads what the page's control for
// that value reads.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>

#include "modal.h"
#include "orders/master_data.h"
#include "ui/lens_kind_page.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

struct PageCase {
    const char* name;
    const char* sample;
    bool soft;
    const char* familyButton;                          // navigation bar; nullptr: the soft page
    std::function<fitting::DisplayState(fitting::FittingSession&)> fit;  // type chosen, a value stepped
    const char* refractionDialog;                      // nullptr: the order dialog opens at once
    std::vector<std::pair<const char*, const char*>> fields;  // order dialog field -> page row
};

// Types the refraction into a dialog field and leaves it, as the fitter does.
template <class Dialog>
void enter(Dialog* d, const char* field, const char* text) {
    auto* e = d->template findChild<QLineEdit*>(QLatin1String(field));
    ASSERT_NE(e, nullptr) << field;
    e->setText(QString::fromLatin1(text));
    d->FieldExit(e);
}

void fillRigid(QDialog* dialog) {
    auto* d = dynamic_cast<TBRefForm*>(dialog);
    ASSERT_NE(d, nullptr);
    for (const auto& [field, text] : {std::pair{"SPHEdit", "-2"}, {"CYLEdit", "0"}, {"AXISEdit", "0"}, {"HSAEdit", "12"}})
        enter(d, field, text);
}

void fillTarlo(QDialog* dialog) {
    auto* d = dynamic_cast<TBRefWLSphForm*>(dialog);
    ASSERT_NE(d, nullptr);
    d->findChild<QCheckBox*>(QStringLiteral("TarloBRCheck"))->setChecked(true);
    auto* types = d->findChild<QComboBox*>(QStringLiteral("TYPBox"));
    types->setCurrentIndex(types->findText(QStringLiteral("TARLO")));
    d->TYPBoxSelect();
    for (const auto& [field, text] : {std::pair{"SPHEdit", "-3"}, {"HSAEdit", "12"}, {"VISUSEdit", "1"}}) enter(d, field, text);
}

class OrderDialogOnThePage : public Window, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OrderDialogOnThePage, ShowsWhatThePageShows) {
    const PageCase& c = GetParam();
    start(c.sample);
    orders::MasterData master;
    orders::loadMasterData(form.orderStore().database(), master);
    master.clientName = QStringLiteral("Optik Huber");  // the refraction dialog orders only with master data
    ASSERT_TRUE(orders::saveMasterData(form.orderStore().database(), master).ok);
    prompter.answers = {fitting::Answer::no, fitting::Answer::no, fitting::Answer::no};
    if (c.soft) {
        form.lensKindPage()->softButton->click();
    } else {
        form.lensKindPage()->rigidButton->click();
        find<QToolButton>(c.familyButton)->click();
    }
    form.run(c.fit);
    prompter.shown.clear();

    // The values on the page's controls, as the fitter reads them.
    std::map<std::string, QString> page;
    for (const auto& [field, rowName] : c.fields) {
        auto* row = familyShown()->row(rowName);
        ASSERT_NE(row, nullptr) << rowName;
        ASSERT_TRUE(row->edit->isVisibleTo(&form)) << rowName;
        page[field] = row->edit->text();
    }

    std::map<std::string, QString> dialogFields;
    bool orderDialogShown = false;
    testing::whenShown(QStringLiteral("OrderViewForm"), [&](QDialog* d) {
        orderDialogShown = true;
        for (auto* value : d->findChildren<QLabel*>()) {
            if (!value->objectName().startsWith(QLatin1String("_Field")) || value->isHidden()) continue;
            dialogFields[value->objectName().mid(6).toLower().toStdString()] = value->text();
        }
        d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
        // Back in the refraction dialog, which the fitter leaves without ordering.
        if (c.refractionDialog)
            testing::whenShown(QString::fromLatin1(c.refractionDialog), [](QDialog* r) { r->reject(); });
    });
    if (c.refractionDialog)
        testing::whenShown(QString::fromLatin1(c.refractionDialog), [&](QDialog* d) {
            c.soft ? fillTarlo(d) : fillRigid(d);
            d->findChild<QPushButton*>(QStringLiteral("OrderBtn"))->click();
        });
    find<QPushButton>("LensCalculateBTN")->click();

    ASSERT_TRUE(orderDialogShown) << (prompter.shown.empty() ? "" : prompter.shown.back().text);
    for (const auto& [field, rowName] : c.fields) {
        // The dialog's field objects carry the parameter names in either case (R0, r0).
        const std::string key = QString::fromLatin1(field).toLower().toStdString();
        ASSERT_TRUE(dialogFields.count(key)) << field << " is not shown in the order dialog";
        EXPECT_EQ(dialogFields[key], page[field]) << field << " against the page's " << rowName;
    }
    for (const auto& [field, text] : dialogFields) {
        EXPECT_NE(text, QStringLiteral("ERROR")) << field;
        EXPECT_FALSE(text.isEmpty()) << field;
    }
}

using S = fitting::FittingSession;

const PageCase kPages[] = {
    {"toric_ZR_KC_I",
     "keratoconus-right",
     false,
     "BtnKERATOKONUS",
     [](S& s) {
         s.RadGrTokcClick(4);
         return s.SpinButtr2kcUpClick(false);
     },
     "BRefForm",
     {{"r0", "rfl"}, {"r0st", "rst"}, {"dg", "dg"}, {"r1fl", "r1fl"}, {"r2fl", "r2fl"}, {"r3fl", "r3fl"}, {"d0", "d0"},
      {"d1", "d1"}, {"d2", "d2"}}},
    {"ZR_4_Indiv",
     "normal-right",
     false,
     "BtnZR",
     [](S& s) {
         s.RadiogroupZRClick(6);
         return s.SpinButtonr3UpClick();
     },
     "BRefForm",
     {{"r0", "r0"}, {"dg", "dg"}, {"r1fl", "r1"}, {"r2fl", "r2"}, {"r3fl", "r3"}, {"d0", "d0"}, {"d1", "d1"}, {"d2", "d2"}}},
    {"lumaNox_toric",
     "normal-right",
     false,
     "BtnlumaNox",
     [](S& s) {
         for (const auto& [field, text] : {std::pair<std::string, std::string>{"MaskEditlumanoxsph", "-2,00"},
                                           {"Cyledit", " 0,00"}, {"axisedit", "  0"}, {"HSAedit", "12"}})
             s.EditLumanoxKorrektionswertChange(field, text);
         s.FieldExit();
         s.selectLumanoxType(1, true);
         return s.SpinButtr1kcDownClick(false);
     },
     nullptr,
     {{"r0", "r0"}, {"dg", "dg"}, {"r1fl", "r1"}, {"r1st", "r1st"}, {"d0", "d0"}}},
    {"TARLO",
     "normal-right",
     true,
     nullptr,
     [](S& s) {
         s.RadioGroupWeichClick(2);
         return s.SpinButtonepsUpClick();
     },
     "BRefWLSphForm",
     {{"R0", "r0"}, {"DG", "dg"}, {"EPSS", "flattening"}}},
};

INSTANTIATE_TEST_SUITE_P(Families, OrderDialogOnThePage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva::ui
