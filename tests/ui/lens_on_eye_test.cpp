// The fluorescein picture and the clearance profile on the rigid family
// pages, driven through the window's own buttons on a real session.
#include <fstream>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../support/cornea_file_text.h"
#include "fitting/orthok_entry.h"
#include "ui/lens_kind_page.h"
#include "ui/lens_on_eye.h"
#include "ui/top_area.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using testing::Window;

// Where a point of the cornea (mm, 0 degrees to the right, 90 up) lies in the picture.
QPoint pixelOf(const engine::TearLayer& t, int side, double x, double y) {
    const double mmPerPixel = 2 * fluoFieldRadius(t) / side;
    return {static_cast<int>(side / 2.0 + x / mmPerPixel), static_cast<int>(side / 2.0 - y / mmPerPixel)};
}

bool isMark(QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 80; }
bool isDark(QRgb c) { return qGreen(c) < 40 && qRed(c) < 40; }
bool isGreen(QRgb c) { return qGreen(c) > 150 && qGreen(c) > qBlue(c) + 60; }

class LensOnEye : public Window {
protected:
    LensOnEyePanel* panel() const {
        auto* page = familyShown();
        return page ? page->lensOnEye() : nullptr;
    }
    QRgb centrePixel() const {
        const QImage& image = panel()->picture()->image();
        return image.pixel(image.width() / 2, image.height() / 2);
    }
    void step(const char* value, bool up, int times) {
        for (int i = 0; i < times; ++i) {
            auto* row = familyShown()->row(value);
            ASSERT_NE(row, nullptr) << value;
            (up ? row->up : row->down)->click();
        }
    }
};

// Every rigid family page carries the picture of its lens, painted from the
// tear layer the session hands over; the soft page has none.
TEST_F(LensOnEye, EveryRigidPageShowsThePictureOfItsLens) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    for (const char* button : {"BtnORBEX", "BtnKOVA", "BtnZR", "BtnKERATOKONUS", "BtnPEMTRO"}) {
        SCOPED_TRACE(button);
        find<QToolButton>(button)->click();
        ASSERT_NE(panel(), nullptr);
        const auto& layer = session.display().tearLayer;
        ASSERT_TRUE(layer.has_value()) << session.display().tearLayerNote;
        EXPECT_TRUE(panel()->isVisibleTo(&form));
        EXPECT_TRUE(panel()->picture()->isVisibleTo(&form));
        EXPECT_TRUE(panel()->profile()->isVisibleTo(&form));
        // The centre of the picture has the colour of the centre's layer.
        EXPECT_EQ(centrePixel(), fluoColour(thicknessAt(*layer, 0.02, 0.02)));
    }
    find<QToolButton>("BtnWeich")->click();
    EXPECT_FALSE(session.display().tearLayer.has_value());
    EXPECT_EQ(familyShown()->lensOnEye(), nullptr);
}

// A flat lens rests on the centre (dark there), a steep one vaults it (a
// green pool); the picture follows each click, and a refresh that leaves the
// lens alone paints nothing anew.
TEST_F(LensOnEye, PictureFollowsTheFitFromFlatToSteep) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    ASSERT_EQ(session.display().subPage, 0);

    step("r0", true, 6);  // 0.3 mm flatter than proposed
    ASSERT_TRUE(session.display().tearLayer.has_value());
    EXPECT_LT(session.display().tearLayer->centre[0], 1.0);
    EXPECT_TRUE(isDark(centrePixel())) << std::hex << centrePixel();
    const QImage flatProfile = panel()->profile()->image();

    step("r0", false, 12);  // 0.3 mm steeper than proposed
    EXPECT_GT(session.display().tearLayer->centre[0], 20.0);
    EXPECT_TRUE(isGreen(centrePixel())) << std::hex << centrePixel();
    EXPECT_NE(panel()->profile()->image(), flatProfile);

    const int renders = panel()->picture()->renders();
    form.render(session.display());
    QApplication::processEvents();
    EXPECT_EQ(panel()->picture()->renders(), renders);
}

// The mark of the flat meridian lies on the cornea's flat axis, outside the lens edge.
TEST_F(LensOnEye, FlatMeridianMarkFollowsTheAxis) {
    for (const int axis : {0, 90}) {
        SCOPED_TRACE(axis);
        // A window of its own for each hand-over.
        fitting::ScriptedPrompter answers;
        fitting::FittingSession fitting{answers, ','};
        FormLT window{fitting, answers};
        std::ofstream(work.path / "KERARAD.DAT", std::ios::binary | std::ios::trunc)
            << "7.90\r\n7.60\r\n8.00\r\n7.70\r\n8.02\r\n7.70\r\nDEU\r\n11.8\r\n0\r\n-\r\n-1\r\n0\r\n0\r\n0\r\n"
            << axis << "\r\n";
        window.start(system, fitting::StartOptions{true, "", 0});
        window.lensKindPage()->rigidButton->click();
        window.findChild<QToolButton*>(QStringLiteral("BtnORBEX"))->click();
        const auto& layer = fitting.display().tearLayer;
        ASSERT_TRUE(layer.has_value()) << fitting.display().tearLayerNote;
        EXPECT_EQ(layer->flatHorizontal, axis == 0);
        const QImage& image = window.familyPage(fitting::FamilyPage::orbex)->lensOnEye()->picture()->image();
        const double out = tearLayerRadius(*layer) + 0.5;
        const auto marked = [&](double x, double y) { return isMark(image.pixel(pixelOf(*layer, image.width(), x, y))); };
        EXPECT_EQ(marked(out, 0) && marked(-out, 0), axis == 0);
        EXPECT_EQ(marked(0, out) && marked(0, -out), axis == 90);
        EXPECT_FALSE(marked(out, 0) && marked(0, out));
    }
}

// Without cornea files the whole layer rests on the eye model and the note
// says so; a cornea file measured to 4 mm leaves the model the rim beyond;
// one measured past the lens edge leaves no note.
TEST_F(LensOnEye, ModelNoteTellsWhereTheModelStandsIn) {
    struct Case {
        int points;  // per segment of the cornea file, 0.1 mm apart; 0: no file
        const char* note;
    };
    for (const Case& c : {Case{0, "Tränenfilm auf dem Augenmodell berechnet: keine gemessenen Hornhauthöhen"},
                          Case{41, "Ab 4,0 mm vom Zentrum (gepunkteter Kreis) steht das Augenmodell für gemessene Höhen"},
                          Case{61, ""}}) {
        SCOPED_TRACE(c.points);
        fitting::ScriptedPrompter answers;
        fitting::FittingSession fitting{answers, ','};
        FormLT window{fitting, answers};
        std::filesystem::copy_file(std::filesystem::path(ORVA_TEST_DATA) / "handover" / "normal-right" / "KERARAD.DAT",
                                   work.path / "KERARAD.DAT", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(work.path / "Cornea_F.Dat");
        if (c.points > 0) {
            orva::testing::CorneaFileShape shape;
            shape.flatRadius = 7.8;
            shape.steepRadius = 7.7;
            shape.pointsPerSegment = c.points;
            std::ofstream(work.path / "Cornea_F.Dat", std::ios::binary) << orva::testing::corneaFileText(shape);
        }
        window.start(system, fitting::StartOptions{true, "", 0});
        window.lensKindPage()->rigidButton->click();
        window.findChild<QToolButton*>(QStringLiteral("BtnORBEX"))->click();
        ASSERT_TRUE(fitting.display().tearLayer.has_value());
        const auto* eye = window.familyPage(fitting::FamilyPage::orbex)->lensOnEye();
        EXPECT_EQ(eye->modelNoteLabel()->text().toStdString(), c.note);
        EXPECT_EQ(eye->modelNoteLabel()->isVisibleTo(&window), *c.note != 0);
    }
}

// lumaNox: the reverse geometry rests on the centre and pools a reservoir
// around it, and the page writes both out beside the picture.
TEST_F(LensOnEye, LumanoxShowsCentralTouchAndReservoir) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnlumaNox")->click();
    form.run([](fitting::FittingSession& s) {
        s.EditLumanoxKorrektionswertChange(fitting::kSphereField, "-2,00");
        s.EditLumanoxKorrektionswertChange(fitting::kVertexField, "12");
        return s.FieldExit();
    });
    const auto& layer = session.display().tearLayer;
    ASSERT_TRUE(layer.has_value()) << session.display().tearLayerNote;
    const ReverseGeometry g = reverseGeometry(*layer);
    // A thin layer over the middle of the treatment zone (d0 6.7 mm on this cornea).
    EXPECT_GT(g.touchDiameter, 0.5);
    EXPECT_LT(g.touchDiameter, 6.7);
    EXPECT_GT(g.reservoir, 20.0);
    EXPECT_LT(g.centre, kDarkMicrons);
    // Between the central touch and the edge the reservoir glows; the centre is dark.
    const QImage& image = panel()->picture()->image();
    int brightest = 0;
    for (double x = g.touchDiameter / 2; x < tearLayerRadius(*layer); x += 0.05)
        brightest = std::max(brightest, qGreen(image.pixel(pixelOf(*layer, image.width(), x, 0))));
    EXPECT_GT(brightest, 200);
    EXPECT_LT(qGreen(centrePixel()), brightest / 2) << std::hex << centrePixel();
    auto* note = panel()->reverseNoteLabel();
    EXPECT_TRUE(note->isVisibleTo(&form));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Zentrale Auflage Ø "))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("Tränenreservoir bis "))) << note->text().toStdString();
}

// "Demo Fluobild" is offered without example photos and shows the computed
// picture of the current lens; a photo the installation ships shows beside it.
TEST_F(LensOnEye, DemoPictureShowsTheCurrentLensAndThePhotoWhereOneShips) {
    std::filesystem::create_directories(program.path / "Templates");
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(QString::fromStdString((program.path / "Templates" / "ORBEX_1.jpg").string())));
    std::ofstream(program.path / "Templates" / "ORBEX_0.jpg", std::ios::binary) << "no picture";
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    find<QToolButton>("BtnORBEX")->click();
    auto* demo = form.topArea()->group(QStringLiteral("ORBEXDemoGroup"));
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->isVisibleTo(&form));

    demo->itemButton(2)->click();  // no photo for "zu steil"
    EXPECT_TRUE(prompter.shown.empty());
    auto* window = form.findChild<QDialog*>(QStringLiteral("DemoForm"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("zu steil"));
    auto* computed = static_cast<LensOnEyePanel*>(window->findChild<QFrame*>(QStringLiteral("LensOnEyeDemo")));
    ASSERT_NE(computed, nullptr);
    EXPECT_TRUE(computed->picture()->isVisibleTo(window));
    EXPECT_EQ(computed->picture()->image(), panel()->picture()->image());
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("DemoImage"))->isVisibleTo(window));

    demo->itemButton(1)->click();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OK"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("DemoImage"))->isVisibleTo(window));
    EXPECT_TRUE(prompter.shown.empty());

    // A photo that cannot be read is reported; the computed picture stays.
    demo->itemButton(0)->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().icon, fitting::MessageIcon::error);
    EXPECT_NE(prompter.shown.front().text.find("ORBEX_0.jpg"), std::string::npos);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("DemoImage"))->isVisibleTo(window));

    // The open window follows the lens.
    step("r0", false, 4);
    EXPECT_EQ(computed->picture()->image(), panel()->picture()->image());
    EXPECT_EQ(session.display().page, fitting::FamilyPage::orbex);
}

}  // namespace
}  // namespace orva::ui
