/*
 * Tests the lumaNox orthokeratology page and the soft lens page through the window's own widgets.
 * The lumaNox page stays covered until a refraction is typed into its masked fields and confirmed
 * with RefractionLumanoxBtn; then the correction value can be stepped, and editing a refraction
 * field covers the page again. Other tests pick geometry types through radio groups, reached with
 * item, and check which rows and extra controls each type shows. Widget texts are compared with
 * the session's state and display, so the window and the fitting session must agree.
 */
#include <memory>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "fitting/orthok_entry.h"
#include "ui/lens_kind_page.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

// Only the group's direct radio buttons, in child order; an index past the end gives null, so the
// caller's use fails instead of reading out of range.
QRadioButton* item(QWidget* group, int i) {
    const auto buttons = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    return i < buttons.size() ? buttons[i] : nullptr;
}

// Closing the program while the fitter is still in a refraction field: the
// field loses its focus as the window goes, and that is no exit to report.
TEST_F(Window, TakingTheWindowDownInARefractionFieldReportsNothing) {
    std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover" / "normal-right" / "KERARAD.DAT",
                               work.path / "KERARAD.DAT");
    // A window of its own instead of the fixture's form, so it can be destroyed while the sphere
    // field still has focus.
    auto window = std::make_unique<FormLT>(session, prompter);
    window->start(system, fitting::StartOptions{true, "", 0});
    window->show();
    // The window must be active for setFocus to give the field real focus, which the assertion on
    // focusWidget checks.
    QApplication::setActiveWindow(window.get());
    window->lensKindPage()->rigidButton->click();
    window->findChild<QToolButton*>(QStringLiteral("BtnlumaNox"))->click();
    auto* sphere = window->findChild<QLineEdit*>(QString::fromLatin1(fitting::kSphereField));
    ASSERT_NE(sphere, nullptr);
    sphere->setFocus();
    // Masked fields start filled with blanks; with the cursor at 0 the typed characters fill the
    // mask from the left.
    sphere->setCursorPosition(0);
    QTest::keyClicks(sphere, "-2");
    ASSERT_EQ(QApplication::focusWidget(), sphere);
    // Captured after typing, so the check below shows that destroying the window changes nothing.
    const auto entered = session.state().orthoKRefraction.sphere;
    // Destruction takes the focus from the field; this must neither prompt nor rewrite the entered
    // sphere.
    window.reset();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(session.state().orthoKRefraction.sphere, entered);
}

TEST_F(Window, LumanoxPageTakesTheRefractionThroughItsMaskedFields) {
    start("normal-right");
    form.show();
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnlumaNox")->click();
    ASSERT_EQ(pageShown(), fitting::FamilyPage::lumanox);
    auto* cover = find<QFrame>("LumanoxPanel");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isVisibleTo(&form));
    // The correction field stays hidden while the cover is up.
    EXPECT_FALSE(find<QLineEdit>("Editokldpt")->isVisibleTo(&form));

    // The fitter types; Enter walks the fields in their order.
    auto* sphere = find<QLineEdit>(fitting::kSphereField);
    // An empty sphere mask: blanks around the decimal comma.
    EXPECT_EQ(sphere->displayText(), "  ,  ");
    sphere->setFocus();
    sphere->setCursorPosition(0);
    // "-200" fills the mask as -2,00, and the session takes that text as it is typed, before any
    // Enter.
    QTest::keyClicks(sphere, "-200");
    EXPECT_EQ(session.state().orthoKRefraction.sphere, "-2,00");
    QTest::keyClick(sphere, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), find<QLineEdit>(fitting::kCylinderField));
    // Leaving a field tidies it; the rendering's own focus moves do not count.
    auto* axis = find<QLineEdit>(fitting::kAxisField);
    axis->setFocus();
    axis->selectAll();
    QTest::keyClicks(axis, "9");
    // While typing, the digit stands left in the mask.
    EXPECT_EQ(axis->displayText(), "9  ");
    QTest::keyClick(axis, Qt::Key_Return);
    // Enter leaves the field, which tidies it to right-aligned "  9".
    EXPECT_EQ(axis->displayText(), "  9");
    auto* vertex = find<QLineEdit>(fitting::kVertexField);
    EXPECT_EQ(form.focusWidget(), vertex);
    vertex->setCursorPosition(0);
    QTest::keyClicks(vertex, "12");
    QTest::keyClick(vertex, Qt::Key_Return);
    // After the last field, Enter moves to the confirm button.
    EXPECT_EQ(form.focusWidget(), find<QPushButton>("RefractionLumanoxBtn"));

    find<QPushButton>("RefractionLumanoxBtn")->click();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(cover->isVisibleTo(&form));
    auto* correction = find<QLineEdit>("Editokldpt");
    EXPECT_TRUE(correction->isVisibleTo(&form));
    EXPECT_EQ(correction->text(), "-2,00");
    expectRowsShown(session.display());
    // LabelSag11 shows cell (1, 1) of the LumanoxSagittas table.
    EXPECT_EQ(find<QLabel>("LabelSag11")->text().toStdString(),
              session.display().table("LumanoxSagittas")->cell(1, 1));

    const QString r0 = familyShown()->row("r0")->edit->text();
    // One step up makes the correction stronger by 0.25, from -2,00 to -2,25, and recomputes r0.
    find<QToolButton>("SpinButtonLumanoxKorrektionsWertUp")->click();  // stronger
    EXPECT_EQ(correction->text(), "-2,25");
    EXPECT_NE(familyShown()->row("r0")->edit->text(), r0);
    // Marks that the correction now differs from the entered refraction.
    EXPECT_TRUE(find<QLabel>("LabelKorrektionswertGeaendert")->isVisibleTo(&form));
    expectRowsShown(session.display());

    // A changed field covers the page again.
    auto* cylinder = find<QLineEdit>(fitting::kCylinderField);
    cylinder->setFocus();
    cylinder->setCursorPosition(0);
    // A single character typed into the cylinder field is enough to cover the page again.
    QTest::keyClicks(cylinder, "-");
    EXPECT_TRUE(cover->isVisibleTo(&form));
    EXPECT_FALSE(correction->isVisibleTo(&form));
}

TEST_F(Window, LumanoxToricTypeShowsTheSteepRowsAndTheOpticZoneList) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnlumaNox")->click();
    // Drives the session directly: enters sphere and vertex and leaves the field, instead of
    // typing into the masked fields.
    form.run([](fitting::FittingSession& s) {
        for (const auto& [field, text] : {std::pair<std::string, std::string>{fitting::kSphereField, "-2,00"},
                                          {fitting::kVertexField, "12"}})
            s.EditLumanoxKorrektionswertChange(field, text);
        return s.FieldExit();
    });
    auto* types = find<QWidget>("LumanoxRadioGroup");
    // The group is reported as entered before the click, as a real pointer move would report it.
    session.mouseEntered("LumanoxRadioGroup");
    item(types, 1)->click();
    // Item 1 selects geometry type 1, which shows the steep row r1st and the optic zone list.
    EXPECT_EQ(session.state().geometryType, 1);
    expectRowsShown(session.display());
    EXPECT_TRUE(familyShown()->row("r1st")->edit->isVisibleTo(&form));
    auto* zone = find<QComboBox>("ComboBox1");
    EXPECT_TRUE(zone->isVisibleTo(&form));
    // The list's selection mirrors the session's opticZoneIndex.
    EXPECT_EQ(zone->currentIndex(), session.state().opticZoneIndex);
    EXPECT_FALSE(find<QWidget>("RadGrOklper")->isVisibleTo(&form));
}

TEST_F(Window, SoftPageStepsTheTextsOfTheChosenType) {
    // Started with English texts.
    start("normal-right", "ENG");
    form.lensKindPage()->softButton->click();
    ASSERT_EQ(pageShown(), fitting::FamilyPage::soft);
    auto* types = find<QWidget>("RadioGroupWeich");
    ASSERT_NE(types, nullptr);
    // The first type is checked on entry; it shows the d0 spin and the profile group.
    EXPECT_TRUE(item(types, 0)->isChecked());
    expectRowsShown(session.display());
    EXPECT_TRUE(familyShown()->row("d0")->spin->isVisibleTo(&form));
    EXPECT_TRUE(find<QWidget>("RadioGroupCSProfil")->isVisibleTo(&form));
    EXPECT_TRUE(find<QLabel>("LabelCSPInfo")->isVisibleTo(&form));

    // Type 2 hides d0 and the profile group and shows flattening instead.
    item(types, 2)->click();  // TARLO
    expectRowsShown(session.display());
    EXPECT_FALSE(familyShown()->row("d0")->spin->isVisibleTo(&form));
    EXPECT_TRUE(familyShown()->row("flattening")->spin->isVisibleTo(&form));
    EXPECT_FALSE(find<QWidget>("RadioGroupCSProfil")->isVisibleTo(&form));

    auto* dg = familyShown()->row("dg");
    const QString before = dg->edit->text();
    dg->down->click();
    EXPECT_NE(dg->edit->text(), before);
    // The edit shows the same string the session holds for dg after the step.
    EXPECT_EQ(dg->edit->text().toStdString(), session.state().softPage.dg);
    auto* flattening = familyShown()->row("flattening");
    flattening->up->click();
    EXPECT_EQ(flattening->edit->text().toStdString(), session.state().softPage.flattening);
    // The type group click replaces the stepped values with the proposal.
    item(types, 2)->click();
    EXPECT_EQ(dg->edit->text(), before);
}

}  // namespace
}  // namespace orva::ui
