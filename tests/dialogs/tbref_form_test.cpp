/*
 * Tests the rigid refraction dialog TBRefForm on its own, built from a DialogTest environment
 * whose order hook records lists and whose prompter records messages. Each test calls prepare()
 * with a list like the one the window assembles, the shipped ORVA.INI and the acl flag. True gives
 * the trial lens mode and false the final lens mode. Values are entered through FieldExit, and
 * results are read from named child widgets and from the list given to the hook. Displayed numbers
 * use a comma, while the ordered list uses a dot and three decimals.
 */
#include <memory>

#include "dialog_fixture.h"
#include "localisation/translator.h"
#include "ui/tbref_form.h"

namespace orva::ui {
namespace {

// A rigid lens as the window assembles it: cornea 7.80 / 7.80, ORBEX with
// the same back radius (no tear lens), total diameter `dg`.
QStringList orbexList(const QString& dg = QStringLiteral("9.600")) {
    // r0st and r0fl are "?" here, which the data field test expects to hide; dg is the only value
    // the tests vary.
    return {QStringLiteral("Kommission=Muster"), QStringLiteral("Auge=OD"),    QStringLiteral("r0flHH=7.8"),
            QStringLiteral("r0stHH=7.8"),        QStringLiteral("AxisHH=170"), QStringLiteral("zf=3"),
            QStringLiteral("typ=ORBEX"),         QStringLiteral("uTyp=AS 5"),  QStringLiteral("eps=0.500"),
            QStringLiteral("r0=7.800"),          QStringLiteral("r0st=?"),     QStringLiteral("r0fl=?"),
            QStringLiteral("dg=") + dg};
}

// A back-toric ORBEX on a toric cornea (7.80 / 7.60).
QStringList toricList() {
    // Unlike orbexList, r0 is "?" while r0st and r0fl carry the radii, typ has a trailing blank,
    // and there is no Kommission line.
    return {QStringLiteral("Auge=OS"),      QStringLiteral("r0flHH=7.8"),   QStringLiteral("r0stHH=7.6"),
            QStringLiteral("AxisHH=5"),     QStringLiteral("zf=1"),         QStringLiteral("typ=ORBEX-RT "),
            QStringLiteral("uTyp=AS-tori"), QStringLiteral("r0=?"),         QStringLiteral("r0st=7.600"),
            QStringLiteral("r0fl=7.800"),   QStringLiteral("dg=9.600")};
}

class SpectacleRefraction : public testing::DialogTest {
protected:
    void open(const QStringList& list, bool acl = true) {
        // Each open() builds a new form from a fresh environment, replacing any earlier one; the
        // hook still appends to this fixture's `ordered`.
        form = std::make_unique<TBRefForm>(environment());
        form->prepare(list, testing::shippedIni(), acl);
    }
    template <class T>
    T* find(const char* name) const {
        return form->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    // Types into a field and leaves it.
    void type(const char* name, const QString& text) {
        edit(name)->setText(text);
        // setText alone only marks the field changed (see StoredRefractionIsCalculatedOnOpening);
        // FieldExit runs the normalising, the range check and the calculation.
        form->FieldExit(edit(name));
    }
    // The result appears only once all four fields hold values, so the calculation runs after the
    // last FieldExit here.
    void enterRefraction(const QString& sph, const QString& cyl, const QString& axis, const QString& hsa) {
        type("SPHEdit", sph);
        type("CYLEdit", cyl);
        type("AXISEdit", axis);
        type("HSAEdit", hsa);
    }
    // isHidden rather than isVisible, because the dialog is never shown on screen and isVisible
    // would be false for every child.
    bool shown(const char* name) const { return !find<QWidget>(name)->isHidden(); }

    std::unique_ptr<TBRefForm> form;
};

TEST_F(SpectacleRefraction, TrialLensGoesToTheOrderHookWithItsPowerTypeAndRefraction) {
    open(orbexList());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Berechnung einer Anpasscontactlinse über die Brillenrefraktion"));
    EXPECT_FALSE(shown("OrderPanel"));
    // -3.00 at 12 mm is -2.8958 at the cornea, rounded -3.00; with no tear
    // lens the trial lens steps up by a quarter.
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    ASSERT_TRUE(shown("OrderPanel"));
    // The same power is ordered below as DPTFL -2.750; only the display uses the comma format.
    EXPECT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-2,75"));
    EXPECT_EQ(edit("LTypEdit")->text(), QStringLiteral("Rot.-symm."));
    EXPECT_EQ(find<QLabel>("LTypLabel")->text(), QStringLiteral("ACL-Typ"));
    EXPECT_FALSE(shown("DPTSTEdit"));
    EXPECT_FALSE(shown("MATBox"));
    // A complete, in-range refraction raises no message.
    EXPECT_TRUE(prompter.shown.empty());

    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    EXPECT_EQ(value(l, "DPTFL"), QStringLiteral("-2.750"));
    EXPECT_EQ(value(l, "ACL"), QStringLiteral("ACL"));
    EXPECT_EQ(value(l, "MAT"), QStringLiteral("ACL-Material"));
    EXPECT_EQ(value(l, "nML"), QStringLiteral("1.443"));
    EXPECT_EQ(value(l, "TYP"), QStringLiteral("ORBEX"));
    EXPECT_EQ(value(l, "UTYP"), QString());
    EXPECT_EQ(value(l, "typ"), QStringLiteral("<none>"));  // replaced by TYP
    EXPECT_EQ(value(l, "BR_SPH"), QStringLiteral("-3.000"));
    EXPECT_EQ(value(l, "BR_CYL"), QStringLiteral("0.000"));
    EXPECT_EQ(value(l, "BR_HSA"), QStringLiteral("12.000"));
    EXPECT_EQ(value(l, "BR_ACHSE"), QStringLiteral("0.000"));
    EXPECT_EQ(value(l, "r0"), QStringLiteral("7.800"));  // the lens lines pass unchanged
    // No prism was chosen, so no PRS line is written.
    EXPECT_EQ(value(l, "PRS"), QStringLiteral("<none>"));
    // The dialog keeps what it wrote.
    EXPECT_EQ(form->valueList(), l);
}

// A refraction out of range leaves no lens to order, not the last one; a
// lens put on the order list closes the dialog, so it is not ordered twice.
TEST_F(SpectacleRefraction, RangeErrorClearsTheResultAndAnOrderClosesTheDialog) {
    open(orbexList());
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    ASSERT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-2,75"));
    // 30 lies outside the sph range of -25 to 25, so one error message appears and the earlier
    // -2,75 result is cleared.
    type("SPHEdit", QStringLiteral("30"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    for (const char* result : {"DPTFLEdit", "DPTSTEdit", "LTypEdit"}) EXPECT_TRUE(edit(result)->text().isEmpty()) << result;
    EXPECT_FALSE(shown("OrderPanel"));
    EXPECT_FALSE(find<QPushButton>("OrderBtn")->isEnabled());

    type("SPHEdit", QStringLiteral("-3"));
    ASSERT_TRUE(shown("OrderPanel"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    // Ordering accepted the dialog.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Opened again, nothing of the ordered lens is left.
    form->prepare(orbexList(), testing::shippedIni(), true);
    EXPECT_TRUE(edit("LTypEdit")->text().isEmpty());
}

TEST_F(SpectacleRefraction, StoredRefractionIsCalculatedOnOpening) {
    QStringList list = orbexList();
    // Stored BR_ lines from an earlier order fill the fields on opening and are formatted for
    // display, e.g. -3.000 shows as -3,00.
    list << QStringLiteral("BR_SPH=-3.000") << QStringLiteral("BR_CYL=0") << QStringLiteral("BR_HSA=12")
         << QStringLiteral("BR_ACHSE=0");
    open(list);
    EXPECT_EQ(edit("SPHEdit")->text(), QStringLiteral("-3,00"));
    EXPECT_EQ(edit("HSAEdit")->text(), QStringLiteral("12"));
    EXPECT_TRUE(shown("OrderPanel"));
    EXPECT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-2,75"));
    // Changing a refraction field takes the result away until it is complete again.
    edit("SPHEdit")->setText(QStringLiteral("-4"));
    EXPECT_FALSE(shown("OrderPanel"));
    EXPECT_FALSE(find<QPushButton>("OrderBtn")->isEnabled());
    EXPECT_TRUE(form->isChanged());
}

TEST_F(SpectacleRefraction, DataFieldsShowTheLensValuesOfTheType) {
    open(orbexList());
    // Data field labels are named "_Field" followed by the list name.
    auto* r0 = find<QLabel>("_Fieldr0");
    ASSERT_NE(r0, nullptr);
    EXPECT_FALSE(r0->isHidden());
    // 7.800 displays as 7,80 but dg 9.600 as 9,6, so each data field keeps its own number of
    // decimals.
    EXPECT_EQ(r0->text(), QStringLiteral("7,80"));
    EXPECT_EQ(find<QLabel>("_FieldTYP")->text(), QStringLiteral("ORBEX"));
    EXPECT_EQ(find<QLabel>("_Fielddg")->text(), QStringLiteral("9,6"));
    // r0st is "?" in the list: not shown although the type lists it.
    EXPECT_TRUE(find<QLabel>("_Fieldr0st")->isHidden());
    // An unknown field name yields "-" instead of failing.
    EXPECT_EQ(form->GetDataFieldValue(QStringLiteral("nosuchfield")), QStringLiteral("-"));
}

TEST_F(SpectacleRefraction, WithoutLensRadiusThereIsNoResult) {
    QStringList list = orbexList();
    // Without r0 the calculation has no lens radius to work from.
    list.removeAll(QStringLiteral("r0=7.800"));
    open(list);
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    EXPECT_FALSE(shown("OrderPanel"));
    EXPECT_TRUE(edit("DPTFLEdit")->text().isEmpty());
}

// One typed entry, with the text the field must show after FieldExit and the message the prompter
// must record.
struct EntryCase {
    const char* field;
    const char* typed;
    const char* shown;
    const char* message;  // empty: none
};

TEST_F(SpectacleRefraction, EntriesAreNormalisedAndRangeChecked) {
    // Sphere goes to the nearest quarter: -2.6 is 0.10 from -2.50 and 0.15 from -2.75, and 1.125
    // lies midway and goes up to 1.25; an out-of-range entry stays in the field but raises one
    // error message.
    const EntryCase cases[] = {
        {"SPHEdit", "-2.6", "-2,50", ""},
        {"SPHEdit", "-2,63", "-2,75", ""},
        {"SPHEdit", "1.125", "1,25", ""},
        {"SPHEdit", "abc", "", ""},
        {"SPHEdit", "-26", "-26,00",
         "Datenfeld (sph) ausserhalb des zulässigen Bereichs !...\n\r(von -25,00 bis 25,00)"},
        {"CYLEdit", "+1", "1,00", "Datenfeld (cyl) ausserhalb des zulässigen Bereichs !...\n\r(von -14,00 bis 0,00)"},
        {"CYLEdit", "-14", "-14,00", ""},
        {"AXISEdit", "90.4", "90", ""},
        {"AXISEdit", "181", "181", "Datenfeld (Achse) ausserhalb des zulässigen Bereichs !...\n\r(von 0,00 bis 180,00)"},
        {"HSAEdit", "12", "12,0", ""},
        {"HSAEdit", "0.5", "0,5", "Datenfeld (HSA) ausserhalb des zulässigen Bereichs !...\n\r(von 1,00 bis 20,00)"},
        {"ADD", "1.5", "+1,50", ""},
        {"ADD", "0.5", "+0,50", "Datenfeld (Addition) ausserhalb des zulässigen Bereichs !...\n\r(von 0,75 bis 4,00)"},
        {"TRL", "-3", "-3,0", "Datenfeld (TRL) ausserhalb des zulässigen Bereichs !...\n\r(von -2,50 bis 1,50)"},
        {"PRS", "0.6", "0,6", "Datenfeld (Prisma) ausserhalb des zulässigen Bereichs !...\n\r(von 0,70 bis 2,50)"},
    };
    open(orbexList());
    for (const auto& c : cases) {
        // One field at a time: no calculation runs between the cases.
        for (const char* f : {"SPHEdit", "CYLEdit", "AXISEdit", "HSAEdit"}) edit(f)->clear();
        // Messages are cleared so each case sees only its own.
        prompter.shown.clear();
        type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit(c.field)->text(), QString::fromUtf8(c.shown)) << c.field << " " << c.typed;
        if (*c.message) {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.field << " " << c.typed;
            EXPECT_EQ(prompter.shown.front().text, c.message);
            EXPECT_EQ(prompter.shown.front().icon, fitting::MessageIcon::error);
        } else {
            // gtest evaluates the streamed text only when the expectation fails, so front() is
            // reached only when a message exists.
            EXPECT_TRUE(prompter.shown.empty()) << c.field << " " << c.typed << ": " << prompter.shown.front().text;
        }
    }
}

TEST_F(SpectacleRefraction, RangeMessageComesInTheLanguageOfTheFitter) {
    localisation::Translator translator;
    translator.setCurrent(localisation::LanguageFile::load(ORVA_SOURCE_DIR "/data/English.HLD"));
    auto env = environment();
    // The English language file changes the text; the line break comes out as \r\n here and \n\r
    // in German, while the numbers keep their comma.
    env.translator = &translator;
    form = std::make_unique<TBRefForm>(env);
    form->prepare(orbexList(), testing::shippedIni(), true);
    type("SPHEdit", QStringLiteral("30"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().text, "Data field (sph) outside the permitted range !...\r\n(from -25,00 to 25,00)");
}

TEST_F(SpectacleRefraction, FinalLensModeComputesTheFinalPowerAndAsksForTheMaterial) {
    open(orbexList(), false);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Berechnung einer  endgültigen Contactlinse über die Brillenrefraktion"));
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    // The cornea is the trial lens: no quarter step, the corneal-plane sphere.
    EXPECT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-3,00"));
    EXPECT_EQ(find<QLabel>("LTypLabel")->text(), QStringLiteral("Linsen-Typ"));
    ASSERT_TRUE(shown("MATBox"));

    find<QPushButton>("OrderBtn")->click();
    // Without a material the order stops before the hook is called and asks for it instead.
    EXPECT_TRUE(ordered.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().text, "Datenwert (Material) fehlt !...");

    auto* mat = find<QComboBox>("MATBox");
    mat->setCurrentIndex(mat->findText(QStringLiteral("Bo-XO2")));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    // Final lens mode orders ECL instead of ACL and writes no nML line.
    EXPECT_EQ(value(ordered.front(), "ACL"), QStringLiteral("ECL"));
    EXPECT_EQ(value(ordered.front(), "MAT"), QStringLiteral("Bo-XO2"));
    EXPECT_EQ(value(ordered.front(), "DPTFL"), QStringLiteral("-3.000"));
    EXPECT_EQ(value(ordered.front(), "nML"), QStringLiteral("<none>"));
}

TEST_F(SpectacleRefraction, BackToricTrialLensOrdersBothPowersAndMovesSteepWithAnEditedFlatPower) {
    open(toricList());
    // Corneal plane -3.00 / -1.00 at 180; |cyl0| below the corneal
    // astigmatism of 1.14 dpt: BTC, steep power sphe + (c - d) = -3.88.
    enterRefraction(QStringLiteral("-3"), QStringLiteral("-1"), QStringLiteral("180"), QStringLiteral("12"));
    EXPECT_EQ(edit("LTypEdit")->text(), QStringLiteral("BTC"));
    EXPECT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-2,75"));
    ASSERT_TRUE(shown("DPTSTEdit"));
    EXPECT_EQ(edit("DPTSTEdit")->text(), QStringLiteral("-4,00"));
    // A toric lens offers no prism.
    EXPECT_FALSE(shown("PRSCheckBox"));

    // The flat power is edited without FieldExit; the steep power keeps its distance of -1.25 to
    // it, so -2.50 gives -3.750, as -2,75 gave -4,00.
    edit("DPTFLEdit")->setText(QStringLiteral("-2,50"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(value(ordered.front(), "DPTFL"), QStringLiteral("-2.500"));
    EXPECT_EQ(value(ordered.front(), "DPTST"), QStringLiteral("-3.750"));
    EXPECT_EQ(value(ordered.front(), "TYP"), QStringLiteral("ORBEX"));
    // typ "ORBEX-RT " is ordered as TYP ORBEX, with the calculated lens type moving into UTYP as
    // -BTC.
    EXPECT_EQ(value(ordered.front(), "UTYP"), QStringLiteral("-BTC"));
}

// A MAC lens is known by its sub-type, as in the headless order: the BTC
// trial lens keeps the MAC type name and orders no steep power.
TEST_F(SpectacleRefraction, MacTrialLensKeepsItsTypeWhereTheCalculationSaysBtc) {
    QStringList list = toricList();
    list.replaceInStrings(QStringLiteral("typ=ORBEX-RT "), QStringLiteral("typ=ORBEX-MAC"));
    list.replaceInStrings(QStringLiteral("uTyp=AS-tori"), QStringLiteral("uTyp=AS-MAC"));
    open(list);
    enterRefraction(QStringLiteral("-3"), QStringLiteral("-1"), QStringLiteral("180"), QStringLiteral("12"));
    EXPECT_EQ(edit("LTypEdit")->text(), QStringLiteral("ORBEX-MAC"));
    EXPECT_EQ(edit("DPTFLEdit")->text(), QStringLiteral("-2,75"));
    // A MAC lens shows no steep power field.
    EXPECT_FALSE(shown("DPTSTEdit"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(value(ordered.front(), "UTYP"), QStringLiteral("-MAC"));
    EXPECT_EQ(value(ordered.front(), "DPTST"), QStringLiteral("<none>"));
}

TEST_F(SpectacleRefraction, DuvexNeedsItsAdditionAndOrdersTheBifocalValues) {
    open(orbexList());
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    ASSERT_TRUE(shown("DUVCheckBox"));
    find<QCheckBox>("DUVCheckBox")->setChecked(true);
    EXPECT_TRUE(shown("ADD"));
    EXPECT_TRUE(shown("STKPanel"));
    EXPECT_EQ(edit("PRS")->text(), QStringLiteral("1,0"));  // flat power -2.75 is above -3
    EXPECT_EQ(find<QComboBox>("STKHBox")->currentText(), QStringLiteral("0,4"));  // 9.6 mm
    // The corneal axis 170 counts as horizontal.
    EXPECT_TRUE(form->valueList().contains(QStringLiteral("AXISHH=0")));

    find<QPushButton>("OrderBtn")->click();
    // Once DUV is checked, the addition is required before anything is ordered.
    EXPECT_TRUE(ordered.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().text, "Datenwert (Addition) fehlt !...");

    type("ADD", QStringLiteral("2"));
    type("TRL", QStringLiteral("0.5"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    // The bifocal order prefixes DUVEX- to the lens type.
    EXPECT_EQ(value(l, "TYP"), QStringLiteral("DUVEX-ORBEX"));
    EXPECT_EQ(value(l, "ADD"), QStringLiteral("2.000"));
    EXPECT_EQ(value(l, "TRL"), QStringLiteral("0.500"));
    EXPECT_EQ(value(l, "PRS"), QStringLiteral("1.000"));
    EXPECT_EQ(value(l, "STKH"), QStringLiteral("0.400"));
    // STKT keeps its trailing blank.
    EXPECT_EQ(value(l, "STKT"), QStringLiteral("A "));
}

TEST_F(SpectacleRefraction, PolyRaOnALargeLensOrdersALentiPrismAndItsSelections) {
    open(orbexList(QStringLiteral("9.600")));
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    find<QCheckBox>("PLYCheckBox")->setChecked(true);
    // Checking PLY on a 9.6 mm lens checks PRS, unchecks DUV and leaves a single prism type to
    // choose.
    EXPECT_TRUE(find<QCheckBox>("PRSCheckBox")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("DUVCheckBox")->isChecked());
    EXPECT_EQ(find<QComboBox>("PRSTypBox")->count(), 1);
    EXPECT_EQ(find<QComboBox>("PRSBox")->currentText(), QStringLiteral("1,4"));

    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    // FZD is the next missing selection and blocks the order.
    EXPECT_EQ(prompter.shown.front().text, "Datenwert (FZD) fehlt !...");
    find<QComboBox>("FZDBox")->setCurrentText(QStringLiteral("M"));
    find<QComboBox>("ADDBox")->setCurrentText(QStringLiteral("A"));
    find<QComboBox>("PROFBox")->setCurrentText(QStringLiteral("PC-Profil"));
    find<QPushButton>("OrderBtn")->click();
    ASSERT_EQ(ordered.size(), 1u);
    const QStringList& l = ordered.front();
    EXPECT_EQ(value(l, "TYP"), QStringLiteral("PLY-ORBEX"));
    EXPECT_EQ(value(l, "UTYP"), QStringLiteral("-VP-Lenti"));
    EXPECT_EQ(value(l, "PRS1"), QStringLiteral("1.400"));
    // ADD joins the ADDBox code and the profile: "A" with "PC-Profil" gives A-PC.
    EXPECT_EQ(value(l, "ADD"), QStringLiteral("A-PC"));
    // The FZDBox choice is ordered under the name NWZ.
    EXPECT_EQ(value(l, "NWZ"), QStringLiteral("M"));
}

TEST_F(SpectacleRefraction, PolyRaOnASmallLensDisablesThePrism) {
    open(orbexList(QStringLiteral("9.200")));
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    find<QCheckBox>("PLYCheckBox")->setChecked(true);
    // At 9.2 mm, PLY leaves the prism unchecked and disabled; unchecking PLY enables it again.
    EXPECT_FALSE(find<QCheckBox>("PRSCheckBox")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("PRSCheckBox")->isEnabled());
    EXPECT_FALSE(shown("PRSBox"));
    find<QCheckBox>("PLYCheckBox")->setChecked(false);
    EXPECT_TRUE(find<QCheckBox>("PRSCheckBox")->isEnabled());
}

TEST_F(SpectacleRefraction, MissingMasterDataStopsTheOrderBeforeTheListIsTouched) {
    auto env = environment();
    // An empty client name is treated as missing master data.
    env.clientName = [] { return QString(); };
    form = std::make_unique<TBRefForm>(env);
    form->prepare(orbexList(), testing::shippedIni(), true);
    enterRefraction(QStringLiteral("-3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"));
    const QStringList before = form->valueList();
    find<QPushButton>("OrderBtn")->click();
    EXPECT_TRUE(ordered.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.front().id, "_t_err_NoMasterData");
    // The value list is unchanged, so the master data check runs before anything is written to it.
    EXPECT_EQ(form->valueList(), before);
}

TEST_F(SpectacleRefraction, CornealPlaneValuesAreShownOnRequest) {
    open(orbexList());
    type("SPHEdit", QStringLiteral("-5"));
    type("CYLEdit", QStringLiteral("-1.5"));
    type("HSAEdit", QStringLiteral("12"));
    // ShowBtn toggles the corneal plane fields; AXISEdit stays empty, and that is enough for this
    // display.
    find<QPushButton>("ShowBtn")->click();
    // -5 / 1.06 = -4.717 -> -4.75; second meridian -6.5 / 1.078 = -6.030;
    // cylinder -1.313 -> -1.25.
    EXPECT_EQ(edit("SPH0Edit")->text(), QStringLiteral("-4,75"));
    EXPECT_EQ(edit("CYL0Edit")->text(), QStringLiteral("-1,25"));
    // Corneal plane values carry an HSA of 0.
    EXPECT_EQ(edit("HSA0Edit")->text(), QStringLiteral("0"));
    EXPECT_TRUE(shown("SPH0Edit"));
    find<QPushButton>("ShowBtn")->click();
    EXPECT_FALSE(shown("SPH0Edit"));

    // Without HSA the display fails with an input message and the fields stay hidden.
    edit("HSAEdit")->clear();
    find<QPushButton>("ShowBtn")->click();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, "_TEXT_Input");
    EXPECT_FALSE(shown("SPH0Edit"));
}

}  // namespace
}  // namespace orva::ui
