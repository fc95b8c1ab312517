/*
 * Window tests for the keratoconus and PEMTRO pages: each step clicks a real widget and then
 * checks that the widgets match session.display(), the display state the session computes.
 * expectRowsShown, from the base fixture, compares rows, and expectLabelsShown compares labels,
 * while onPage finds other controls by object name. enter delivers a synthetic enter event to a
 * group before one of its items is clicked, the way a pointer arrives there first.
 */
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/lens_kind_page.h"
#include "ui/top_area.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using fitting::DisplayState;
using testing::Window;

void enter(QWidget* w) {
    // Local and scene position (2,2), with the global position mapped from the widget.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    // sendEvent delivers synchronously, so the widget has handled the enter when this returns.
    QApplication::sendEvent(w, &event);
}

// The keratoconus and PEMTRO pages show the labels, panels, check boxes and
// tables of the display state beside its rows.
class KcPemtroWindow : public Window {
protected:
    template <class T>
    T* onPage(const char* name) const {
        // findChild searches the current family page recursively and returns nullptr when nothing
        // matches; familyShown() must not be null here.
        return familyShown()->findChild<T*>(QString::fromLatin1(name));
    }
    void expectLabelsShown(const DisplayState& d) const {
        for (const auto& l : d.labels) {
            auto* label = familyShown()->label(l.name);
            if (!label) continue;  // a label of the other sub-page
            // Visibility is compared for every label on this page, text only for visible ones.
            EXPECT_EQ(label->text->isVisibleTo(&form), l.visible) << l.name;
            if (l.visible) {
                EXPECT_EQ(label->text->text().toStdString(), l.text) << l.name;
            }
        }
    }
};

TEST_F(KcPemtroWindow, KeratoconusPageStepsAndShowsTheIndividualZones) {
    // The prompter answers yes to the one question this start asks.
    prompter.answers = {fitting::Answer::yes};  // "KC-Anpassung betätigen"
    start("keratoconus-right");
    form.lensKindPage()->rigidButton->click();
    ASSERT_EQ(pageShown(), fitting::FamilyPage::keratoconus);
    auto* kera = form.topArea()->group(QStringLiteral("KERARadioGroup"));
    ASSERT_NE(kera, nullptr);
    // The group's checked item must match the session's geometryType.
    EXPECT_EQ(kera->checkedItem(), session.state().geometryType);
    expectRowsShown(session.display());
    enter(kera);
    kera->itemButton(0)->click();
    ASSERT_EQ(familyShown()->currentSubPage(), 0);
    expectRowsShown(session.display());

    auto* r0 = familyShown()->row("r0");
    const QString before = r0->edit->text();
    // One step down and one step up must bring the text back to the same value.
    r0->down->click();
    EXPECT_NE(r0->edit->text(), before);
    EXPECT_EQ(r0->edit->text().toStdString(), session.display().row("r0")->text);
    r0->up->click();
    EXPECT_EQ(r0->edit->text(), before);

    auto* types = onPage<ChoiceGroupBox>("RadGrZRKC");
    ASSERT_NE(types, nullptr);
    auto* panel = familyShown()->panel(QStringLiteral("PanelKCIndividual"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisibleTo(&form));
    // Item 4 sets subType 4 and reveals PanelKCIndividual, which was hidden before.
    types->itemButton(4)->click();  // "ZR KC I"
    EXPECT_EQ(session.state().subType, 4);
    EXPECT_TRUE(panel->isVisibleTo(&form));
    expectRowsShown(session.display());
    auto* d1 = familyShown()->row("d1");
    // The d1 row of the individual zones is only steppable once the panel is shown.
    ASSERT_TRUE(d1->spin->isVisibleTo(&form));
    d1->down->click();
    EXPECT_EQ(d1->edit->text().toStdString(), session.display().row("d1")->text);

    types->itemButton(0)->click();  // "KC 20": its AS range and the adjustment button
    auto* as = familyShown()->row("asw");
    as->up->click();
    // After the AS step the adjustment button appears.
    EXPECT_TRUE(onPage<QPushButton>("BitBtnr0kc")->isVisibleTo(&form));
    expectLabelsShown(session.display());
    EXPECT_EQ(familyShown()->label("LabelASRange")->text->text(), QStringLiteral("6 - 9"));
    onPage<QPushButton>("BitBtnr0kc")->click();
    // Pressing it hides the button again and clears hintFlag1.
    EXPECT_FALSE(onPage<QPushButton>("BitBtnr0kc")->isVisibleTo(&form));
    EXPECT_FALSE(session.state().hintFlag1);
}

TEST_F(KcPemtroWindow, PemtroPageShowsColouredAnglesBoxesAndTheSagittaTable) {
    start("toric-left");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnPEMTRO")->click();
    ASSERT_EQ(pageShown(), fitting::FamilyPage::pemtro);
    const DisplayState& d = session.display();
    expectRowsShown(d);
    expectLabelsShown(d);
    auto* nasal = familyShown()->label("LabelAngle1");
    ASSERT_NE(nasal, nullptr);
    // The colour the display state gives the label must appear in the label's style sheet.
    EXPECT_TRUE(nasal->text->styleSheet().contains(QString::fromStdString(d.label("LabelAngle1")->colour)));

    // A step of the second AS value changes only that row.
    auto* as2 = familyShown()->row("asw2");
    auto* as1 = familyShown()->row("asw1");
    const QString first = as1->edit->text();
    const QString before = as2->edit->text();
    as2->up->click();
    EXPECT_NE(as2->edit->text(), before);
    // Stepping the second AS value leaves the first row's text untouched.
    EXPECT_EQ(as1->edit->text(), first);
    expectRowsShown(session.display());

    auto* reverse = onPage<QCheckBox>("CheckBoxReverse");
    ASSERT_NE(reverse, nullptr);
    reverse->click();
    // The check box sets hintFlag3 on the session.
    EXPECT_TRUE(session.state().hintFlag3);
    EXPECT_TRUE(reverse->isChecked());

    // Geometry "ZR 4" through its group: the rings and the sagitta table.
    auto* geometry = onPage<ChoiceGroupBox>("PemtroGeometryGroup");
    ASSERT_NE(geometry, nullptr);
    enter(geometry);
    geometry->itemButton(1)->click();
    // Item 1 sets subType 1, shows PanelRings and hides PanelAS.
    EXPECT_EQ(session.state().subType, 1);
    EXPECT_TRUE(familyShown()->panel(QStringLiteral("PanelRings"))->isVisibleTo(&form));
    EXPECT_FALSE(familyShown()->panel(QStringLiteral("PanelAS"))->isVisibleTo(&form));
    expectRowsShown(session.display());
    ASSERT_NE(session.display().table("SagittaTable"), nullptr);
    // A copy is taken before the ring step, so the last check compares against the old cells.
    const fitting::ValueTable sagitta = *session.display().table("SagittaTable");
    auto* table = familyShown()->table("SagittaTable");
    ASSERT_NE(table, nullptr);
    // Only the first 4x4 cells are compared.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(table->cell(r, c)->text().toStdString(), sagitta.cell(r, c)) << r << "/" << c;
    auto* ring = familyShown()->row("zr4r12");
    const QString ringBefore = ring->edit->text();
    ring->up->click();
    EXPECT_NE(ring->edit->text(), ringBefore);
    // A changed cell(1,1) shows that the ring step recomputed the sagitta table.
    EXPECT_NE(table->cell(1, 1)->text().toStdString(), sagitta.cell(1, 1));
}

}  // namespace
}  // namespace orva::ui
