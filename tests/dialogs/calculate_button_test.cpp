/*
 * Drives the window's calculate button from the fitting through the refraction dialog to the
 * order. The fixture installs an order hook that copies each list into `ordered` and answers true.
 * It reaches the modal dialog through a zero-delay timer, because the button click blocks until
 * that dialog closes. Each test therefore schedules its dialog script with whenOpen or
 * whenSoftOpen before clicking. The script fills the fields, orders and then rejects the dialog.
 * Afterwards the tests check the recorded lists, the stored order rows and which family page the
 * window shows.
 */
#include <QTimer>

#include "dialog_fixture.h"
#include "../ui/modal.h"
#include "engine/lens_description.h"
#include "orders/master_data.h"
#include "platform/ini_file.h"
#include "ui/lens_kind_page.h"
#include "engine/numbers.h"
#include "fitting/lens_selections.h"
#include "ui/tbref_form.h"
#include "ui/tbref_wlsph_form.h"

namespace orva::ui {
namespace {

// Fixture whose order hook stands in for the window's own order step, so a test can count and
// inspect every list the dialog orders.
class CalculateButton : public testing::Window {
protected:
    CalculateButton() {
        // push_back copies the list, so later changes the dialog makes to it do not reach
        // `ordered`; the hook answers true for every list.
        form.refractionEnvironment().order = [this](QStringList& list) {
            ordered.push_back(list);
            return true;
        };
    }
    void startRigid() {
        start("normal-right");
        // The refraction dialog orders only for a practice with master data.
        orders::MasterData practice;
        practice.clientName = QStringLiteral("Optik Muster");
        practice.clientid = QStringLiteral("4711");
        ASSERT_TRUE(orders::saveMasterData(form.orderStore().database(), practice).ok);
        // Choosing the rigid family is what makes the calculate button open a TBRefForm, the type
        // whenOpen casts to.
        form.lensKindPage()->rigidButton->click();
    }
    // Runs `drive` on the modal dialog once it is open, then closes it.
    void whenOpen(std::function<void(TBRefForm&)> drive) {
        // A zero timeout fires only once an event loop runs, which here is the modal loop of the
        // dialog the next button click opens; `drive` is captured by value because whenOpen
        // returns before the lambda runs.
        QTimer::singleShot(0, [this, drive] {
            // A failed ASSERT inside the lambda returns from the lambda only, so the tests check
            // `opened` after the click to see that the script actually ran.
            auto* dialog = dynamic_cast<TBRefForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = true;
            drive(*dialog);
            // Rejecting ends the modal loop, which lets the blocked button click return to the
            // test.
            dialog->reject();
        });
    }
    static QString value(const QStringList& list, const QString& name) {
        return testing::listValue(list, name);
    }
    std::vector<QStringList> ordered;
    bool opened = false;
};

// The value of a lens data row as the order list carries it.
QString lensValue(const engine::LensDataList& l, std::string_view name) {
    return QString::fromStdString(l.getByName(name).value);
}

TEST_F(CalculateButton, RigidLensGoesFromTheFitThroughTheRefractionToTheOrder) {
    startRigid();
    // The page is recorded before ordering so the test can check that the window returns to it;
    // the assertions keep it within 0 to 2.
    const int page = session.state().currentPage;
    ASSERT_GE(page, 0);
    ASSERT_LE(page, 2);
    auto* button = find<QPushButton>("LensCalculateBTN");
    ASSERT_TRUE(button->isEnabled());
    // Taken before the dialog opens, so the comparisons below show that ordering passes the lens
    // lines through unchanged.
    const auto description = fitting::describeCurrentLens(session.state());

    whenOpen([](TBRefForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Berechnung einer Anpasscontactlinse über die Brillenrefraktion"));
        // Each field is left through FieldExit, the step that normalises and range-checks it, so
        // the result is calculated as if the values were typed.
        for (const auto& [name, text] : {std::pair{"SPHEdit", "-3"}, {"CYLEdit", "0"}, {"AXISEdit", "0"}, {"HSAEdit", "12"}}) {
            auto* e = dialog.findChild<QLineEdit*>(QLatin1String(name));
            e->setText(QLatin1String(text));
            dialog.FieldExit(e);
        }
        dialog.findChild<QPushButton*>(QStringLiteral("OrderBtn"))->click();
    });
    button->click();
    ASSERT_TRUE(opened);
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    // The patient lines and the lens description pass unchanged.
    EXPECT_EQ(value(l, "Auge"), QString::fromStdString(session.state().eyeSide));
    for (const char* name : {"r0", "r0st", "eps", "dg", "d0", "r1fl", "abf"})
        EXPECT_EQ(value(l, name), lensValue(description, name)) << name;
    // TYP is the description's typ upper-cased with its blanks removed, e.g. a typ of "orbex rt"
    // would be ordered as "ORBEXRT".
    EXPECT_EQ(value(l, "TYP"), QString::fromStdString(description.getByName("typ").value).toUpper().remove(QLatin1Char(' ')));
    EXPECT_EQ(value(l, "ACL"), QStringLiteral("ACL"));
    EXPECT_EQ(value(l, "BR_SPH"), QStringLiteral("-3.000"));
    EXPECT_NE(value(l, "DPTFL"), QStringLiteral("<none>"));
    // The window shows its family page again.
    EXPECT_EQ(pageShown(), page);
}

TEST_F(CalculateButton, RigidLensFromTheFitBecomesAnOrderRow) {
    form.refractionEnvironment().order = nullptr;  // the window's own order dialog
    startRigid();
    const auto description = fitting::describeCurrentLens(session.state());
    whenOpen([](TBRefForm& dialog) {
        for (const auto& [name, text] : {std::pair{"SPHEdit", "-3"}, {"CYLEdit", "0"}, {"AXISEdit", "0"}, {"HSAEdit", "12"}}) {
            auto* e = dialog.findChild<QLineEdit*>(QLatin1String(name));
            e->setText(QLatin1String(text));
            dialog.FieldExit(e);
        }
        // Registered before OrderBtn is clicked because the order view opens modally inside that
        // click; its ListBtn is the choice after which one OrderItems row is expected.
        testing::whenShown(QStringLiteral("OrderViewForm"),
                           [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ListBtn"))->click(); });
        dialog.findChild<QPushButton*>(QStringLiteral("OrderBtn"))->click();
        EXPECT_TRUE(dialog.lastOrderPlaced());
    });
    find<QPushButton>("LensCalculateBTN")->click();
    ASSERT_TRUE(opened);
    // With the hook cleared there is no recorded list, so the order is read back from the order
    // store's database.
    const auto rows = form.orderStore().database().select(QStringLiteral("SELECT * FROM OrderItems"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const auto& row = rows->front();
    EXPECT_EQ(row.text(QStringLiteral("ReferenceName")), QString::fromStdString(session.state().commission));
    EXPECT_EQ(row.text(QStringLiteral("_USAGE")), QStringLiteral("ACL"));
    EXPECT_EQ(row.text(QStringLiteral("EYESIDE")), QStringLiteral("R"));
    // The back surface as the description gives it, formatted by DATAFIELDS.
    EXPECT_EQ(row.text(QStringLiteral("R0")),
              QString::fromStdString(engine::formatFixed(std::stod(description.getByName("r0").value), 15, 2, ',')));
    EXPECT_FALSE(row.text(QStringLiteral("DPTFL")).isEmpty());
    // The window shows the open orders afterwards.
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
}

TEST_F(CalculateButton, PolishDeskOrdersTheFinalLens) {
    // Not the first start: no usage agreement to confirm.
    auto ini = platform::IniFile::load(program.path / "ORVA.INI").value();
    ini.writeBool("PARAMETER", "FIRSTSTART", false);
    ASSERT_TRUE(ini.save(program.path / "ORVA.INI"));
    // Started with "PLK", the rigid dialog must open with Acl() false, unlike the default start
    // used by startRigid.
    start("normal-right", "PLK");
    form.lensKindPage()->rigidButton->click();
    whenOpen([](TBRefForm& dialog) { EXPECT_FALSE(dialog.Acl()); });
    find<QPushButton>("LensCalculateBTN")->click();
    EXPECT_TRUE(opened);
}

TEST_F(CalculateButton, LumanoxGoesStraightToTheOrderWithItsFixedPower) {
    startRigid();
    // On the lumanox page the button orders without opening a dialog, which is why no whenOpen is
    // scheduled and one list is still expected.
    form.run([](FittingSession& s) { return s.PageContChange(true, fitting::FamilyPage::lumanox); });
    ASSERT_EQ(session.state().currentPage, fitting::FamilyPage::lumanox);
    find<QPushButton>("LensCalculateBTN")->click();
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    // The fixed power is appended as the last line and written with a comma, unlike the dotted
    // values of the other order lines.
    EXPECT_EQ(l.back(), QStringLiteral("dptfl1=0,75"));
    EXPECT_NE(value(l, "DPTFL"), QStringLiteral("<none>"));
    EXPECT_NE(value(l, "typ"), QStringLiteral("<none>"));
    EXPECT_EQ(pageShown(), fitting::FamilyPage::lumanox);
}

class SoftCalculateButton : public CalculateButton {
protected:
    // Writes softType and r0 straight into the soft page state after ButtonhartClick(true) has
    // switched the session to soft mode; the button click reads them from there.
    void startSoft(int softType, const std::string& baseCurve) {
        start("normal-right");
        form.run([](FittingSession& s) { return s.ButtonhartClick(true); });
        ASSERT_TRUE(session.state().softMode);
        session.state().softPage.softType = softType;
        session.state().softPage.r0 = baseCurve;
    }
    // Same timer scheme as whenOpen, but for the soft dialog TBRefWLSphForm.
    void whenSoftOpen(std::function<void(TBRefWLSphForm&)> drive) {
        QTimer::singleShot(0, [this, drive] {
            auto* dialog = dynamic_cast<TBRefWLSphForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = true;
            drive(*dialog);
            dialog->reject();
        });
    }
};

TEST_F(SoftCalculateButton, TarloOpensTheTwoStepProcedure) {
    startSoft(2, "8,60");
    whenSoftOpen([](TBRefWLSphForm& dialog) {
        // With softType 2 the over-refraction panel is visible and the value list holds no RTEXT
        // line.
        EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("OverPanel"))->isHidden());
        EXPECT_EQ(dialog.cltyp(), QStringLiteral("TARLO"));
        EXPECT_EQ(testing::listValue(dialog.valueList(), QStringLiteral("RTEXT")), QStringLiteral("<none>"));
    });
    find<QPushButton>("LensCalculateBTN")->click();
    EXPECT_TRUE(opened);
}

TEST_F(SoftCalculateButton, FeritCarriesItsBaseCurveCategory) {
    startSoft(3, "TypN");
    whenSoftOpen([](TBRefWLSphForm& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("OverPanel"))->isHidden());
        // softType 3 with base curve "TypN" appends RTEXT=TypN as the last line, while R0Edit
        // shows only "N".
        EXPECT_EQ(dialog.valueList().back(), QStringLiteral("RTEXT=TypN"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("R0Edit"))->text(), QStringLiteral("N"));
    });
    find<QPushButton>("LensCalculateBTN")->click();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace orva::ui
