/*
 * Checks that the main window mirrors the fitting session: which page and top area it shows, what
 * the navigation bar allows before and after the lens-kind choice, how step, arrow-key, adjustment
 * and type-group input reach the session's handlers and come back as a new display state, and how
 * language, screen width and start parameters reshape the controls. Most tests start the fixture's
 * window on the normal-right sample, click rigidButton to leave the lens-kind page, then pick a
 * family with its navigation button. Expectations compare widgets with session.display() through
 * expectRowsShown, so rendering is judged against the state the session computed rather than
 * against fixed texts. Tests that vary the language build a separate session and window for each
 * case.
 */
#include <fstream>

#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "orders/display_date.h"
#include "localisation/translator.h"
#include "ui/lens_kind_page.h"
#include "ui/screen_fit.h"
#include "ui/navigation_bar.h"
#include "ui/top_area.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using fitting::DisplayState;
using fitting::FamilyPage::lensKind;
using testing::Window;

// Sends an enter event to w as if the pointer had moved onto it: local and scene positions are
// (2,2), the global one is mapped from the widget.
void enter(QWidget* w) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &event);
}

TEST_F(Window, BeforeTheLensKindChoiceNoNavigationButtonActs) {
    start("normal-right");
    EXPECT_EQ(pageShown(), lensKind);
    // The forbidden cursor on the bar goes with its buttons doing nothing before the lens-kind
    // choice.
    EXPECT_EQ(form.navigationBar()->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(find<QPushButton>("FluoSimulationBTN")->isVisibleTo(&form));
    EXPECT_FALSE(find<QPushButton>("TalenOfferBTN")->isVisibleTo(&form));
    EXPECT_EQ(form.topArea()->currentIndex(), TopArea::kNeutralPage);

    // Neither click may change the page, the session's current page or the checked family button.
    find<QToolButton>("BtnKOVA")->click();
    find<QToolButton>("BtnOpenOrders")->click();
    EXPECT_EQ(pageShown(), lensKind);
    EXPECT_EQ(session.state().currentPage, lensKind);
    EXPECT_FALSE(form.navigationBar()->familyButton(1)->isChecked());
}

TEST_F(Window, TheRigidChoiceShowsTheProposalTheSessionMade) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    // The state the session proposed after the rigid choice; pages 0 to 2 are the family pages
    // reached through BtnORBEX, BtnKOVA and BtnZR in the step test.
    const DisplayState& d = session.display();
    ASSERT_GE(d.page, 0);
    ASSERT_LE(d.page, 2);
    EXPECT_EQ(pageShown(), d.page);
    EXPECT_EQ(form.topArea()->currentIndex(), d.topPage);
    EXPECT_EQ(form.navigationBar()->cursor().shape(), Qt::PointingHandCursor);
    // pressedButton is the index of the family button the session wants checked.
    EXPECT_TRUE(form.navigationBar()->familyButton(d.pressedButton)->isChecked());
    EXPECT_EQ(find<QLabel>("InfoPanel")->text().toStdString(), d.infoPanel);
    EXPECT_TRUE(find<QPushButton>("FluoSimulationBTN")->isVisibleTo(&form));
    expectRowsShown(d);
}

// A step button runs its session handler; the page shows the new display state.
TEST_F(Window, StepButtonsOfEachRigidFamilyChangeTheValueTheyShow) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    struct Case {
        const char* button;
        int page;
        const char* value;
    };
    // BtnZR comes twice to step both r0 and dg on page 2; BtnORBEX comes again last, so returning
    // to page 0 after the other families is checked too.
    for (const Case& c : {Case{"BtnORBEX", 0, "r0"}, Case{"BtnKOVA", 1, "r0"}, Case{"BtnZR", 2, "r0"},
                          Case{"BtnZR", 2, "dg"}, Case{"BtnORBEX", 0, "asw"}}) {
        SCOPED_TRACE(c.button + std::string(" ") + c.value);
        find<QToolButton>(c.button)->click();
        ASSERT_EQ(pageShown(), c.page);
        ASSERT_EQ(session.display().subPage, 0);  // the sample cornea is nearly spherical
        expectRowsShown(session.display());
        auto* row = familyShown()->row(c.value);
        ASSERT_NE(row, nullptr);
        // Up then down must give back exactly the starting text, and after each click the field
        // must match the session's text.
        const QString before = row->edit->text();
        row->up->click();
        EXPECT_NE(row->edit->text(), before);
        // The field shows what the session now holds, not a value the widget worked out itself.
        EXPECT_EQ(row->edit->text().toStdString(), session.display().row(c.value)->text);
        row->down->click();
        EXPECT_EQ(row->edit->text(), before);
        expectRowsShown(session.display());
    }
}

TEST_F(Window, ArrowKeysOnAFocusedRowStepIt) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnKOVA")->click();
    auto* row = familyShown()->row("dg");
    // Up on the focused dg field raises the session's dg by 0.1 and down takes it back; the 1e-9
    // tolerance absorbs floating-point rounding.
    const double before = session.state().lens.dg;
    QTest::keyClick(row->edit, Qt::Key_Up);
    EXPECT_NEAR(session.state().lens.dg, before + 0.1, 1e-9);
    EXPECT_EQ(row->edit->text().toStdString(), session.display().row("dg")->text);
    QTest::keyClick(row->edit, Qt::Key_Down);
    EXPECT_NEAR(session.state().lens.dg, before, 1e-9);
}

TEST_F(Window, AdjustmentButtonsAppearWithTheirHintAndRunTheirHandler) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    // BitBtnr0anp stays hidden until the session raises the asToR0 hint.
    auto* asToR0 = find<QPushButton>("BitBtnr0anp");
    EXPECT_FALSE(asToR0->isVisibleTo(&form));
    familyShown()->row("r0")->up->click();  // offers "AS-Wert an r0 anpassen?"
    ASSERT_TRUE(session.display().hasHint(fitting::hint::asToR0));
    EXPECT_TRUE(asToR0->isVisibleTo(&form));
    // After the handler hintFlag2 is false and the button is hidden again; the rows then show the
    // new state.
    asToR0->click();
    EXPECT_FALSE(session.state().hintFlag2);
    EXPECT_FALSE(asToR0->isVisibleTo(&form));
    expectRowsShown(session.display());
}

// Every click on a type group is the fitter's choice: the first one, and a
// second one without the pointer leaving the group in between.
TEST_F(Window, EveryTypeGroupClickChangesTheGeometry) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    auto* group = form.topArea()->group(QStringLiteral("ORBEXRadioGroup"));
    ASSERT_NE(group, nullptr);

    // Item 2 must set geometryType 2 and switch the family page to sub-page 2, the one with the
    // rfl, rst, dg and asw1 rows.
    group->itemButton(2)->click();
    EXPECT_EQ(session.state().geometryType, 2);
    EXPECT_EQ(familyShown()->currentSubPage(), 2);
    EXPECT_EQ(group->checkedItem(), 2);
    expectRowsShown(session.display());
    for (const char* value : {"rfl", "rst", "dg", "asw1"}) EXPECT_NE(familyShown()->row(value), nullptr);

    // Back to item 0 must bring sub-page 0 back as well.
    group->itemButton(0)->click();
    EXPECT_EQ(session.state().geometryType, 0);
    EXPECT_EQ(familyShown()->currentSubPage(), 0);
    EXPECT_EQ(group->checkedItem(), 0);
}

// Rendering sets groups and rows but never runs a handler.
TEST_F(Window, RenderingADisplayStateComputesNothing) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    // Lens and geometry are kept so that any handler run by render would show as a change.
    const auto lensBefore = session.state().lens;
    const int geometryBefore = session.state().geometryType;

    // A copied state with item 2 and the text 9,99, which the session never produced, so what
    // appears can only have come from render.
    DisplayState shown = session.display();
    for (auto& g : shown.groups)
        if (g.name == "ORBEXRadioGroup") g.itemIndex = 2;
    shown.rows.front().text = "9,99";
    // With the pointer over the group, setting its item through render must still not count as the
    // fitter's choice.
    enter(form.topArea()->group(QStringLiteral("ORBEXRadioGroup")));
    form.render(shown);

    EXPECT_EQ(form.topArea()->group(QStringLiteral("ORBEXRadioGroup"))->checkedItem(), 2);
    EXPECT_EQ(familyShown()->row(shown.rows.front().name)->edit->text(), QStringLiteral("9,99"));
    // The session is untouched: same geometry and exactly the same r0 and dg, since nothing was
    // computed.
    EXPECT_EQ(session.state().geometryType, geometryBefore);
    EXPECT_EQ(session.state().lens.r0, lensBefore.r0);
    EXPECT_EQ(session.state().lens.dg, lensBefore.dg);
}

TEST_F(Window, ZrPageShowsItsTypeAndOnlyTheZonesOfThatType) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnZR")->click();
    const DisplayState& d = session.display();
    // The display's RadiogroupZR entry names the type the box must show checked.
    const auto* types = d.group("RadiogroupZR");
    ASSERT_NE(types, nullptr);
    auto* box = form.findChild<ChoiceGroupBox*>(QStringLiteral("RadiogroupZR"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->checkedItem(), types->itemIndex);
    expectRowsShown(d);
    // "ZR 3 Basis" edits no zone: the zone rows are hidden entirely.
    ASSERT_EQ(types->itemIndex, 3);
    EXPECT_FALSE(familyShown()->row("r1")->edit->isVisibleTo(&form));
    EXPECT_FALSE(familyShown()->row("d0")->edit->isVisibleTo(&form));

    box->itemButton(4)->click();  // "ZR 3 Indiv." edits r1, r2, d0, d1
    EXPECT_EQ(session.state().subType, 4);
    EXPECT_TRUE(familyShown()->row("r1")->edit->isVisibleTo(&form));
    EXPECT_TRUE(familyShown()->row("d1")->edit->isVisibleTo(&form));
    // r3 stays hidden: the visible zone rows follow the chosen type.
    EXPECT_FALSE(familyShown()->row("r3")->edit->isVisibleTo(&form));
    expectRowsShown(session.display());
}

TEST_F(Window, OrderListModeKeepsFamilyButtonsInactiveButTheOthersWork) {
    // /ORDERLIST starts straight on the orders page with an arrow cursor and bar page 1 in front.
    start("normal-right", "DEU", {"/ORDERLIST"});
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    EXPECT_EQ(form.navigationBar()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.navigationBar()->currentIndex(), 1);
    EXPECT_FALSE(find<QWidget>("BottomPanel")->isVisibleTo(&form));

    // A family button does not leave the orders page in this mode, while BtnStammdaten still
    // switches to master data.
    find<QToolButton>("BtnORBEX")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::orders);
    find<QToolButton>("BtnStammdaten")->click();
    EXPECT_EQ(pageShown(), fitting::FamilyPage::masterData);
}

TEST_F(Window, LanguageAdjustmentsRemoveControls) {
    // orbexButton is family button 0 being visible, transferPage needs both BtnTransfer and its
    // page in the bar; for example PLK keeps button 0 but has no transfer page and no lens-kind
    // picture.
    struct Case {
        const char* language;
        bool orbexButton;
        bool transferPage;
        bool lensKindPicture;
        bool openOrdersEnabled;
    };
    for (const Case& c : {Case{"DEU", true, true, true, true}, Case{"ESN", false, false, true, true},
                          Case{"PLK", true, false, false, true}, Case{"ENG", true, false, true, false}}) {
        SCOPED_TRACE(c.language);
        // A fresh working folder per language with the fixture's program folder shared; each case
        // has its own session and window.
        testing::Folder work;
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover/normal-right/KERARAD.DAT",
                                   work.path / "KERARAD.DAT");
        platform::FixedSystem sys;
        sys.program = program.path;
        sys.working = work.path;
        sys.language = c.language;
        fitting::ScriptedPrompter answers;
        fitting::FittingSession s{answers, ','};
        FormLT w{s, answers};
        // The Polish first start asks for the usage agreement in its dialog.
        testing::WhenModal accept([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        w.start(sys, fitting::StartOptions{true, "", 0});
        // Only the PLK start must bring up a modal dialog, and after it is accepted the session
        // must still be open.
        EXPECT_EQ(accept.acted(), std::string(c.language) == "PLK");
        EXPECT_FALSE(s.closed());
        auto* bar = w.navigationBar();
        EXPECT_EQ(bar->familyButton(0)->isVisibleTo(&w), c.orbexButton);
        EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("BtnTransfer")) != nullptr &&
                      bar->indexOf(bar->findChild<QWidget*>(QStringLiteral("PageDatenuebertragung"))) >= 0,
                  c.transferPage);
        EXPECT_EQ(w.lensKindPage()->picture->isVisibleTo(&w), c.lensKindPicture);
        EXPECT_EQ(bar->button(QStringLiteral("BtnOpenOrders"))->isEnabled(), c.openOrdersEnabled);
        // The dayviaHint text is filled only on the DEU desk.
        EXPECT_EQ(w.lensKindPage()->dayviaHint->text().isEmpty(), std::string(c.language) != "DEU");
    }
}

// The language's limits show where the fitter looks: the soft types a desk
// does not sell are not offered, and a Polish lumaNox optic-zone list reads
// as the (translated) ZR optic-zone group does.
TEST_F(Window, LanguageLimitsWhatTheSoftAndLumanoxPagesOffer) {
    struct Case {
        const char* language;
        std::vector<bool> softTypes;  // T-WAVE, nLumira, TARLO, Ferit, Solvane
        QString lumanoxZone1;
    };
    const Case cases[] = {{"DEU", {true, true, true, true, true}, QStringLiteral("oval 0,5")},
                          {"PLK", {true, true, true, false, true}, QStringLiteral("owal 0,5")},
                          {"ESN", {true, true, false, false, true}, QStringLiteral("oval 0,5")}};
    // A one-entry Polish language file in a temporary folder; binary mode keeps the CRLF line ends
    // as written.
    testing::Folder languages;
    std::ofstream(languages.path / "Polish.HLD", std::ios::binary)
        << "[FormLT]\r\nFormLT.RadioGroupOZ.Items[1]=owal 0,5\r\n";
    localisation::Translator polish;
    polish.setLanguageFolder(languages.path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        testing::Folder work;
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover/normal-right/KERARAD.DAT",
                                   work.path / "KERARAD.DAT");
        platform::FixedSystem sys;
        sys.program = program.path;
        sys.working = work.path;
        sys.language = c.language;
        fitting::ScriptedPrompter answers;
        fitting::FittingSession s{answers, ','};
        FormLT w{s, answers};
        // The file is applied before start and only for PLK; the other desks keep the text oval
        // 0,5.
        if (std::string(c.language) == "PLK") w.applyLanguageFile(*polish.FileLoad("Polish"));
        testing::WhenModal accept([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        w.start(sys, fitting::StartOptions{true, "", 0});
        w.lensKindPage()->softButton->click();
        auto* soft = w.findChild<QWidget*>(QStringLiteral("RadioGroupWeich"));
        ASSERT_NE(soft, nullptr);
        std::vector<bool> offered;
        // Visibility is collected in the order findChildren returns the radio buttons, which the
        // softTypes list follows.
        for (auto* b : soft->findChildren<QRadioButton*>()) offered.push_back(b->isVisibleTo(&w));
        EXPECT_EQ(offered, c.softTypes);
        auto* zones = w.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        ASSERT_NE(zones, nullptr);
        // Item 1 of ComboBox1 must carry the text the Polish file gave to item 1 of RadioGroupOZ.
        EXPECT_EQ(zones->itemText(1), c.lumanoxZone1);
    }
}

TEST_F(Window, PressFamilyButtonFindsOnlyTheTagsOfTheBar) {
    // No start: the bar is checked as it is right after the window is built.
    auto* bar = form.navigationBar();
    bar->pressFamilyButton(1);
    ASSERT_TRUE(bar->familyButton(1)->isChecked());
    bar->pressFamilyButton(4);  // PEMTRO carries tag 5: no button has 4
    EXPECT_TRUE(bar->familyButton(1)->isChecked());
    // The caption lookup takes a tag: tag 5 finds its button's caption, while tag 4, which no
    // button carries, returns the given default x.
    EXPECT_EQ(bar->familyButtonCaption(5, QStringLiteral("x")), QStringLiteral("PEMTRO"));
    EXPECT_EQ(bar->familyButtonCaption(4, QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(Window, StatusBarShowsHostAndVersion) {
    start("normal-right");
    EXPECT_EQ(form.statusPanel(0)->text(), QStringLiteral("Anpasser :"));
    // Panel 2 must carry exactly the session's statusParentApp text.
    EXPECT_EQ(form.statusPanel(2)->text().toStdString(), session.display().statusParentApp);
    EXPECT_TRUE(form.statusPanel(2)->text().startsWith(QStringLiteral("ParentApp: ")));
    // The program file's date as every date of the window: the fitter's
    // short format with the year in full.
    EXPECT_EQ(form.statusPanel(3)->text(),
              QStringLiteral("Version: 1.0.0.0  ") + orders::shortDateText(QDate(2024, 1, 15)) + QStringLiteral("     "));
    EXPECT_TRUE(form.statusPanel(3)->text().contains(QLatin1String("2024")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TALEN-ANPASSUNG"));
    EXPECT_EQ(form.objectName(), QStringLiteral("FormLT"));
}

}  // namespace
}  // namespace orva::ui

namespace orva::ui {
namespace {

// The "Demo Fluobild" groups are offered whether or not the installation
// ships example photos: the computed picture needs none.
TEST_F(Window, DemoGroupsAreOfferedWithoutExamplePhotos) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    for (const char* family : {"BtnORBEX", "BtnKOVA"}) {
        find<QToolButton>(family)->click();
        // Compared as std::string, since comparing two char pointers would compare addresses.
        const char* group = family == std::string("BtnORBEX") ? "ORBEXDemoGroup" : "KOVADemoGroup";
        ASSERT_TRUE(session.display().group(group)->visible);
        EXPECT_TRUE(form.topArea()->group(QString::fromLatin1(group))->isVisibleTo(&form));
    }
}

}  // namespace
}  // namespace orva::ui

namespace orva::ui {
namespace {

TEST_F(Window, NarrowScreensGetSmallerFamilyPages) {
    start("normal-right");
    // Width of the screen the form is on, which decides the font rule below.
    const int width = form.screen()->geometry().width();
    auto* pages = form.pageControl();
    auto* lensKindPage = pages->widget(lensKind);
    for (int p = fitting::FamilyPage::orbex; p <= fitting::FamilyPage::soft; ++p) {
        SCOPED_TRACE(p);
        // Family pages from orbex to soft get pixel size 12 exactly when the screen is narrower
        // than 1000.
        EXPECT_EQ(pages->widget(p)->font().pixelSize() == 12, width < 1000);
    }
    // The lens-kind page keeps its font on any width.
    EXPECT_NE(lensKindPage->font().pixelSize(), 12);

    // The same rule on other widths, on fresh page controls.
    for (const auto& [screenWidth, small] : {std::pair{999, true}, std::pair{1000, false}, std::pair{1280, false}}) {
        QStackedWidget other;
        // Ten plain pages stand in the fresh control, so the kova and lensKind indexes exist in
        // it.
        for (int p = 0; p < 10; ++p) other.addWidget(new QWidget);
        fitFamilyPages(&other, screenWidth);
        EXPECT_EQ(other.widget(fitting::FamilyPage::kova)->font().pixelSize() == 12, small) << screenWidth;
        EXPECT_NE(other.widget(lensKind)->font().pixelSize(), 12) << screenWidth;
    }
}

}  // namespace
}  // namespace orva::ui
