/*
 * Tests the soft refraction dialog TBRefWLSphForm and the free soft lens rules it uses. The
 * fixture opens the dialog on a list like the window's soft page. Its lastOrderedSphere hook
 * records each commission/eye lookup and answers -3.75. A type is chosen in TYPBox and
 * TYPBoxSelect is then called explicitly. Values are entered through FieldExit, including
 * VISUSEdit, and the tests read named widgets and the list given to the order hook. The TARLO case
 * runs in two steps: spectacle refraction first, then over-refraction through the lens looked up
 * as ordered last.
 */
#include <memory>

#include "dialog_fixture.h"
#include "ui/soft_refraction_support.h"
#include "ui/tbref_wlsph_form.h"

namespace orva::ui {
namespace {

// A soft lens as the window assembles it for the soft page.
QStringList softList(const QString& type, const QString& dg = QStringLiteral("14.2")) {
    // sw1 carries a leading blank, which the SALO test expects back as CSP " B".
    return {QStringLiteral("Kommission=Muster"), QStringLiteral("Auge=OD"), QStringLiteral("r0flHH=7.8"),
            QStringLiteral("r0stHH=7.7"),        QStringLiteral("typ=") + type, QStringLiteral("r0=8.60"),
            QStringLiteral("dg=") + dg,          QStringLiteral("d0=8.0"),  QStringLiteral("sw1= B"),
            QStringLiteral("epss=N")};
}

class SoftRefraction : public testing::DialogTest {
protected:
    void open(const QStringList& list, bool tarlo = false) {
        auto env = environment();
        // Each lookup is recorded as commission/eye, so a test can check which lens was asked for
        // and how often.
        env.lastOrderedSphere = [this](const QString& commission, const QString& eye) {
            lookups.push_back(commission + QLatin1Char('/') + eye);
            return QStringLiteral("-3.75");
        };
        form = std::make_unique<TBRefWLSphForm>(env);
        // The third argument opens the over-refraction panel used by the TARLO test.
        form->prepare(list, testing::shippedIni(), tarlo);
    }
    template <class T>
    T* find(const char* name) const {
        return form->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    void type(const char* name, const QString& text) {
        edit(name)->setText(text);
        form->FieldExit(edit(name));
    }
    void choose(const QString& type) {
        auto* box = find<QComboBox>("TYPBox");
        box->setCurrentIndex(box->findText(type));
        ASSERT_GE(box->currentIndex(), 0) << type.toStdString();
        // TYPBoxSelect is called after the index is set; a name missing from the box leaves index
        // -1 and fails the assertion above.
        form->TYPBoxSelect();
    }
    bool shown(const char* name) const { return !find<QWidget>(name)->isHidden(); }

    std::unique_ptr<TBRefWLSphForm> form;
    QStringList lookups;
};

TEST_F(SoftRefraction, ToricTWaveFollowsTheRotationAndOrdersTheCorrectedAxis) {
    open(softList(QStringLiteral("T-WAVE DT")));
    auto* types = find<QComboBox>("TYPBox");
    // For T-WAVE DT, five types are offered and none is preselected.
    EXPECT_EQ(types->count(), 5);
    EXPECT_EQ(types->currentIndex(), -1);
    choose(QStringLiteral("T-WAVE-DT"));
    EXPECT_TRUE(shown("ICYLEdit"));
    EXPECT_TRUE(shown("INKLSpinBtn"));
    EXPECT_TRUE(shown("D0Edit"));
    EXPECT_FALSE(shown("ADD"));

    type("SPHEdit", QStringLiteral("-2"));
    type("CYLEdit", QStringLiteral("-1.5"));
    EXPECT_TRUE(shown("AEdit"));
    type("AEdit", QStringLiteral("170"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    ASSERT_TRUE(shown("OrderPanel"));
    // F1 -1.953 plus the addition 0.254; cylinder -3.359 + 0.225 + 0.0625 - F1.
    EXPECT_EQ(edit("FVEdit")->text(), QStringLiteral("-1,75"));
    EXPECT_EQ(edit("ICYLEdit")->text(), QStringLiteral("-1,25"));
    EXPECT_EQ(edit("IAEdit")->text(), QStringLiteral("170"));
    EXPECT_EQ(edit("TOLERANZEdit")->text(), QStringLiteral("±10°"));

    // Each click moves the rotation by one and the ordered axis the opposite way: rotation 1 gives
    // 169 from 170, and two steps down wrap 1 through 0 to 179, giving 171.
    form->INKLSpinBtnUpClick();
    EXPECT_EQ(edit("INKLEdit")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("IAEdit")->text(), QStringLiteral("169"));
    form->INKLSpinBtnDownClick();
    form->INKLSpinBtnDownClick();
    EXPECT_EQ(edit("INKLEdit")->text(), QStringLiteral("179"));
    EXPECT_EQ(edit("IAEdit")->text(), QStringLiteral("171"));

    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    EXPECT_EQ(value(l, "TYP"), QStringLiteral("T-WAVE-DT"));
    EXPECT_EQ(value(l, "ACL"), QStringLiteral("ECL"));
    EXPECT_EQ(value(l, "SPH"), QStringLiteral("-1.750"));
    EXPECT_EQ(value(l, "CYL"), QStringLiteral("-1.250"));
    // The ordered axis follows the last rotation, 171.
    EXPECT_EQ(value(l, "A"), QStringLiteral("171.000"));
    EXPECT_EQ(value(l, "R0"), QStringLiteral("8.600"));
    EXPECT_EQ(value(l, "DG"), QStringLiteral("14.200"));
    // MAT is filled although the test picks no material.
    EXPECT_EQ(value(l, "MAT"), QStringLiteral("Benz-G3X-UV"));
    EXPECT_EQ(value(l, "typ"), QStringLiteral("<none>"));
}

TEST_F(SoftRefraction, SphericalRefractionKeepsTheAxisHiddenAndOrdersNoCylinder) {
    open(softList(QStringLiteral("T-WAVE sph.")));
    choose(QStringLiteral("T-WAVE"));
    type("SPHEdit", QStringLiteral("-4"));
    type("CYLEdit", QStringLiteral("0"));
    // A zero cylinder keeps the axis field hidden.
    EXPECT_FALSE(shown("AEdit"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    // -3.817 at the cornea plus 0.295 e^(0.077 F1) = 0.220: -3.597 -> -3.50.
    EXPECT_EQ(edit("FVEdit")->text(), QStringLiteral("-3,50"));
    EXPECT_FALSE(shown("ICYLEdit"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    // A spherical lens orders neither cylinder nor axis: the hidden result
    // field holds the second meridian's power, not a cylinder.
    EXPECT_EQ(value(ordered.front(), "A"), QStringLiteral("?"));
    EXPECT_EQ(value(ordered.front(), "CYL"), QStringLiteral("?"));
    EXPECT_EQ(value(ordered.front(), "SPH"), QStringLiteral("-3.500"));
}

TEST_F(SoftRefraction, DualThinCylinderBeyondTheRangeIsRefused) {
    open(softList(QStringLiteral("T-WAVE DT"), QStringLiteral("13.0")));
    choose(QStringLiteral("T-WAVE-DT"));
    // The dual-thin design needs 13.5 mm.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown.front().text.find("Berechneter Gesamtdurchmesser"), std::string::npos);
    // The diameter field is raised from 13.0 to 13,5.
    EXPECT_EQ(edit("DGEdit")->text(), QStringLiteral("13,5"));
    prompter.shown.clear();

    type("SPHEdit", QStringLiteral("0"));
    // -10 lies outside -0,50 to -8,00, so the order button stays disabled.
    type("CYLEdit", QStringLiteral("-10"));
    type("AEdit", QStringLiteral("90"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text,
              "Datenfeld (CYL) ausserhalb des zulässigen Bereichs !...\n\r(von -0,50 bis -8,00)");
    EXPECT_FALSE(find<QPushButton>("OrderBtn")->isEnabled());
}

TEST_F(SoftRefraction, OrderNeedsATypeAndTheSaloChoices) {
    open(softList(QStringLiteral("nLumira Salo")));
    type("SPHEdit", QStringLiteral("-2"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    // Without a chosen type the order stops with the CL-Typ message.
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().text, "Datenwert (CL-Typ) fehlt !...");

    choose(QStringLiteral("nLUMIRA-SALO"));
    EXPECT_TRUE(shown("ADD"));
    EXPECT_TRUE(shown("NWZ"));
    find<QPushButton>("OrderBtn")->click();
    // With the type chosen, NWZ is the next missing value.
    EXPECT_EQ(prompter.shown.back().text, "Datenwert (NWZ.) fehlt !...");
    find<QComboBox>("NWZ")->setCurrentText(QStringLiteral("M"));
    find<QComboBox>("ADD")->setCurrentText(QStringLiteral("B"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(value(ordered.front(), "NWZ"), QStringLiteral("M"));
    EXPECT_EQ(value(ordered.front(), "ADD"), QStringLiteral("B"));
    EXPECT_EQ(value(ordered.front(), "CSP"), QStringLiteral(" B"));  // the profile code keeps its blank
}

TEST_F(SoftRefraction, TarloTwoStepsFromSpectacleRefractionToOverRefraction) {
    open(softList(QStringLiteral("TARLO")), true);
    EXPECT_TRUE(shown("OverPanel"));
    EXPECT_FALSE(shown("BRPanel"));

    // Step 1: the spectacle refraction.
    find<QCheckBox>("TarloBRCheck")->setChecked(true);
    EXPECT_TRUE(shown("BRPanel"));
    EXPECT_EQ(find<QLabel>("BRefLabel")->text(), QStringLiteral("Brillenrefraktion"));
    choose(QStringLiteral("TARLO"));
    type("SPHEdit", QStringLiteral("-4"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    // -4.00 at 12 mm is -3.817 at the cornea: -3.75; no cylinder leaves
    // only the spherical TARLO types.
    EXPECT_EQ(edit("FVEdit")->text(), QStringLiteral("-3,75"));
    auto* types = find<QComboBox>("TYPBox");
    QStringList offered;
    for (int i = 0; i < types->count(); ++i) offered << types->itemText(i);
    EXPECT_EQ(offered, (QStringList{"TARLO", "TARLO-SALO"}));
    EXPECT_EQ(types->currentText(), QStringLiteral("TARLO"));

    // Step 2: the over-refraction through the TARLO-TS ordered last.
    find<QCheckBox>("TarloCurrentCheck")->setChecked(true);
    EXPECT_FALSE(find<QCheckBox>("TarloBRCheck")->isChecked());
    EXPECT_EQ(find<QLabel>("BRefLabel")->text(), QStringLiteral("Überrefraktion"));
    ASSERT_TRUE(shown("MLPanel"));
    EXPECT_EQ(lookups, QStringList{QStringLiteral("Muster/OD")});
    EXPECT_EQ(edit("MLSPHEdit")->text(), QStringLiteral("-3,75"));
    type("SPHEdit", QStringLiteral("0.25"));
    EXPECT_FALSE(shown("OrderPanel"));  // the rotation of the measuring lens is missing
    // The rotation of 10 entered for the measuring lens is carried into INKLEdit.
    type("MLINKLEdit", QStringLiteral("10"));
    ASSERT_TRUE(shown("OrderPanel"));
    // 0.25 at the cornea 0.251, through the -3.75 lens: -3.499 -> -3.50.
    EXPECT_EQ(edit("FVEdit")->text(), QStringLiteral("-3,50"));
    EXPECT_EQ(edit("INKLEdit")->text(), QStringLiteral("10"));

    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(value(ordered.front(), "TYP"), QStringLiteral("TARLO"));
    EXPECT_EQ(value(ordered.front(), "SPH"), QStringLiteral("-3.500"));
    EXPECT_EQ(value(ordered.front(), "MAT"), QStringLiteral("GM-49A-UV"));
}

TEST_F(SoftRefraction, SolvaneOrdersWithoutMaterial) {
    open(softList(QStringLiteral("Solvane 54")));
    choose(QStringLiteral("SOLVANE54"));
    EXPECT_FALSE(shown("MATBox"));
    type("SPHEdit", QStringLiteral("-7"));
    type("HSAEdit", QStringLiteral("12"));
    type("VISUSEdit", QStringLiteral("1"));
    // -7 at 12 mm is -6.471: beyond 6 dpt on the half-dioptre grid.
    EXPECT_EQ(edit("FVEdit")->text(), QStringLiteral("-6,50"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    // MAT is a single blank, not an absent line.
    EXPECT_EQ(value(ordered.front(), "MAT"), QStringLiteral(" "));
    EXPECT_EQ(value(ordered.front(), "TYP"), QStringLiteral("SOLVANE54"));
}

TEST(SoftRefractionRules, AxisToOrderForALensRotation) {
    struct Case {
        double axis, rotation;
        int ordered;
    };
    // axisToOrder subtracts the rotation from the axis modulo 180: 10-20 gives 170, 170-179 gives
    // 171, 0-91 gives 89 and 90-90 gives 0.
    const Case cases[] = {{170, 0, 170}, {10, 20, 170}, {90, 90, 0}, {170, 179, 171}, {10, 100, 90}, {0, 91, 89}};
    for (const auto& c : cases) EXPECT_EQ(axisToOrder(c.axis, c.rotation), c.ordered) << c.axis << " " << c.rotation;
    // rotationStep wraps at both ends of 0 to 179: up from 179 gives 0, down from 0 gives 179.
    EXPECT_EQ(rotationStep(179, true), 0);
    EXPECT_EQ(rotationStep(0, false), 179);
}

TEST(SoftRefractionRules, TypesAndMaterialsOfASoftType) {
    EXPECT_EQ(softTypeChoice(QStringLiteral("Solvane 54")).types, QStringList{QStringLiteral("SOLVANE54")});
    EXPECT_TRUE(softTypeChoice(QStringLiteral("Solvane 54")).materials.isEmpty());
    EXPECT_EQ(softTypeChoice(QStringLiteral("TARLO Salo INDIV")).cltyp, QStringLiteral("TARLOSALO"));
    EXPECT_EQ(softMaterialsFor(QStringLiteral("FERIT-DT"))->size(), 4);
    for (const char* t : {"T-WAVE-DT", "nLUMIRA-PT", "TARLO-T", "TARLO-T-SALO"}) EXPECT_TRUE(softTypeIsToric(QLatin1String(t))) << t;
    for (const char* t : {"T-WAVE", "TARLO-TS", "TARLO-TS-SALO", "FERIT"}) EXPECT_FALSE(softTypeIsToric(QLatin1String(t))) << t;
    // With a cylinder of -1.25, the TARLO choice adds the toric T types after the TS types,
    // whereas no cylinder in the two-step test left only TARLO and TARLO-SALO.
    EXPECT_EQ(tarloTypesFor({"TARLO"}, -1.25),
              (QStringList{"TARLO-TS", "TARLO-TS-SALO", "TARLO-T", "TARLO-T-SALO"}));
}

}  // namespace
}  // namespace orva::ui
