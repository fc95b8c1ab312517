/*
 * Tests for the order dialog TOrderViewForm and the TARLO lot dialog. Each case hands prepare a
 * list of "name=value" strings and an OrderViewSetup pointing at the fixture's store and prompter;
 * prepare builds a caption and value label pair per parameter, and the list button writes one
 * OrderItems row and one record in the record store. The tests compare shown labels with stored
 * columns, using the ini's TEMPLATEID section to map a parameter to its column, and check which
 * choices each lens type offers. Modal runs go through whenShown, which has to be queued before
 * the dialog opens.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "modal.h"
#include "order_fixture.h"
#include "orders/record_store.h"
#include "ui/tarlo_dlg_form.h"
#include "ui/order_view_form.h"

namespace orva::ui {
namespace {

using testing::OrderStoreTest;

// A rigid ORBEX list with decimal points in its values, "?" for unset parameters and ACL=ECL for a
// final lens.
QStringList orbexList() {
    return {QStringLiteral("Kommission=Maier"), QStringLiteral("GebDat=01021970"), QStringLiteral("AnpDat=13122026"),
            QStringLiteral("AnpZeit=093000"),   QStringLiteral("Auge=OD"),          QStringLiteral("TYP=ORBEX"),
            QStringLiteral("UTYP=?"),           QStringLiteral("r0=7.800"),         QStringLiteral("r0st=?"),
            QStringLiteral("eps=0.300"),        QStringLiteral("dg=9.600"),         QStringLiteral("d0=8.000"),
            QStringLiteral("ovdi=0.000"),       QStringLiteral("dptfl=-2.250"),     QStringLiteral("ACL=ECL")};
}

class OrderDialog : public OrderStoreTest {
protected:
    // fittingLens chooses between the fitting-lens and final-lens modes; the commission preset is
    // what the commission edit starts with.
    OrderViewSetup setup(bool fittingLens = false) {
        OrderViewSetup s;
        s.store = &store;
        s.prompter = &prompter;
        s.fittingLens = fittingLens;
        s.commission = QStringLiteral("Maier");
        return s;
    }
    // Two fitters in this order, so the fitter box lists two and starts on the first.
    void addFitters() {
        for (const char* name : {"Alpha", "Beta"}) ASSERT_TRUE(orders::addFitter(store.database(), QString::fromLatin1(name)).ok);
    }
};

TEST_F(OrderDialog, ShowsTheConfiguredValuesAndOrdersWithTheChosenOptions) {
    addFitters();
    TOrderViewForm form;
    form.prepare(orbexList(), setup());

    struct Shown {
        const char* name;
        const char* value;  // nullptr: not shown
    };
    // Values come back with the comma set in SetUp and fixed decimals per parameter: 7.800 shows
    // "7,80", dg 9.600 shows "9,6", and ovdi 0.000 shows "-"; parameters set to "?" and those
    // absent from the list stay hidden.
    for (const Shown& s : {Shown{"TYP", "ORBEX"}, Shown{"r0", "7,80"}, Shown{"eps", "0,30"}, Shown{"dg", "9,6"},
                           Shown{"ovdi", "-"}, Shown{"dptfl", "-2,25"}, Shown{"r0st", nullptr}, Shown{"d1", nullptr},
                           Shown{"UTYP", nullptr}}) {
        SCOPED_TRACE(s.name);
        const QString name = QString::fromLatin1(s.name);
        // A value label must exist even for a hidden parameter.
        ASSERT_NE(form.parameterValue(name), nullptr);
        EXPECT_EQ(!form.parameterCaption(name)->isHidden(), s.value != nullptr);
        EXPECT_EQ(!form.parameterValue(name)->isHidden(), s.value != nullptr);
        if (s.value) {
            EXPECT_EQ(form.parameterValue(name)->text(), QString::fromUtf8(s.value));
        }
    }
    EXPECT_EQ(form.parameterCaption(QStringLiteral("dg"))->text(), QStringLiteral("TØ :"));
    EXPECT_EQ(form.commissionEdit()->text(), QStringLiteral("Maier"));
    ASSERT_EQ(form.fitterBox()->count(), 2);
    EXPECT_EQ(form.fitterBox()->currentText(), QStringLiteral("Alpha"));
    // Rigid lenses start with the without-return button checked.
    EXPECT_TRUE(form.withoutButton()->isChecked());  // rigid lenses start without return

    // The second fitter, a commission with an apostrophe and the with-return choice must all reach
    // the row.
    form.fitterBox()->setCurrentIndex(1);
    form.commissionEdit()->setText(QStringLiteral("Maier O'Neil"));
    form.withButton()->click();
    form.listButton()->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.shown.empty());
    const auto rows = orderRows();
    ASSERT_EQ(rows.size(), 1);
    const orders::TableRow& row = rows.front();
    // placedOrderId is the id of the written row.
    EXPECT_EQ(row.id(), form.placedOrderId());
    // EYESIDE R comes from Auge=OD, _USAGE from ACL=ECL and ImUser from the user set in SetUp.
    const QList<QPair<const char*, const char*>> expected{
        {"CLTYPE", "ORBEX"}, {"FITTER", "Beta"}, {"EXCHANGE", "m.R."}, {"ReferenceName", "Maier O'Neil"},
        {"EYESIDE", "R"},    {"R0", "7,80"},     {"DG", "9,6"},        {"DPTFL", "-2,25"},
        {"_USAGE", "ECL"},   {"DELIVERYTYPE", "BASIS"}, {"ImUser", "tester"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.text(QString::fromLatin1(column)), QString::fromUtf8(value)) << column;
    ASSERT_NE(store.recordStore(), nullptr);
    // The record store gets one record for the order as well.
    EXPECT_EQ(store.recordStore()->RecCount(), 1);
    // Closing takes the run-time labels down.
    EXPECT_EQ(form.parameterValue(QStringLiteral("r0")), nullptr);
}

// What the dialog shows is what the row stores, for the lists the
// refraction dialogs hand over: a soft TARLO lens (no optic zone, a
// flattening category), a toric lumaNox (flat base curve, the fixed power)
// and a rigid trial lens without Ag.
TEST_F(OrderDialog, FieldsEqualTheStoredOrderForEveryKindOfList) {
    struct Case {
        const char* name;
        QStringList list;
        QList<QPair<const char*, const char*>> shown;  // parameter name -> shown and stored value
    };
    const QStringList patient{QStringLiteral("Kunde=Huber"), QStringLiteral("Kommission=Maier"), QStringLiteral("Auge=OS")};
    // TARLO has empty D0 and CSP and keeps the letter N for EPSS; lumaNox-T has r0=? but a flat
    // r0fl, so r0 shows 8,35, and dptfl shows dptfl1 signed as +0,75; the KOVA trial lens has an
    // empty AG.
    const Case cases[] = {
        {"TARLO",
         patient + QStringList{"TYP=TARLO", "UTYP=?", "R0=8.600", "DG=14.200", "D0=", "EPSS=N", "CSP=", "SPH=-3.000",
                               "CYL=0.000", "A=0", "MAT=GM-49A-UV", "ACL=ECL"},
         {{"SPH", "-3,00"}, {"R0", "8,60"}, {"DG", "14,2"}, {"EPSS", "N"}, {"MAT", "GM-49A-UV"}}},
        {"lumaNox-T",
         patient + QStringList{"TYP=lumaNox-T", "UTYP=lumaNox-T", "r0=?", "r0fl=8.350", "r0st=8.310", "r1fl=6.900",
                               "r1st=6.850", "dg=10.6", "DPTFL=-2,00", "dptfl1=0,75"},
         {{"r0", "8,35"}, {"r1fl", "6,90"}, {"r1st", "6,85"}, {"dptfl", "+0,75"}}},
        {"KOVA trial lens",
         patient + QStringList{"TYP=KOVA", "UTYP=KOVA", "r0=7.850", "dg=9.600", "AG=", "DPTFL=-2.250", "ACL=ACL"},
         {{"r0", "7,85"}, {"dg", "9,6"}, {"dptfl", "-2,25"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrderViewForm form;
        form.prepare(c.list, setup());
        // Auge=OS and Kunde build the left-eye and patient heading.
        EXPECT_EQ(form.eyePatientLabel()->text(), QStringLiteral("Linkes Auge (L) · Patient: Huber"));
        QMap<QString, QString> shown;  // every field the dialog shows, by parameter name
        // Only visible labels named with the _Field prefix count; mid(6) strips it, and keys are
        // lowercased because names come in either case.
        for (auto* value : form.findChildren<QLabel*>()) {
            if (!value->objectName().startsWith(QLatin1String("_Field")) || value->isHidden()) continue;
            EXPECT_NE(value->text(), QStringLiteral("ERROR")) << value->objectName().toStdString();
            EXPECT_FALSE(value->text().isEmpty()) << value->objectName().toStdString();
            // One label pair per name in any case (R0 and r0 share "_Fieldr0").
            shown.insert(value->objectName().mid(6).toLower(), value->text());
        }
        for (const auto& [name, value] : c.shown)
            EXPECT_EQ(shown.value(QString::fromLatin1(name).toLower()), QString::fromUtf8(value)) << name;
        form.listButton()->click();
        // On failure the last prompter text tells why the order was refused.
        ASSERT_EQ(form.result(), QDialog::Accepted) << (prompter.shown.empty() ? "" : prompter.shown.back().text);
        const auto rows = orderRows();
        ASSERT_FALSE(rows.isEmpty());
        // The store persists across cases, so rows accumulate; ORDER BY ID makes the last row this
        // case's order.
        const orders::TableRow& row = rows.back();
        // Every value the dialog showed is in the row under its column.
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            // TYP and UTYP are left out of the column comparison.
            if (it.key().compare(QLatin1String("TYP"), Qt::CaseInsensitive) == 0 ||
                it.key().compare(QLatin1String("UTYP"), Qt::CaseInsensitive) == 0)
                continue;
            // An empty reading means the parameter has no column, so there is nothing to compare.
            const QString column = QString::fromStdString(store.ini().readString("TEMPLATEID", it.key().toStdString()));
            if (!column.isEmpty()) {
                EXPECT_EQ(row.text(column), it.value()) << it.key().toStdString();
            }
        }
        // No column of the stored row holds ERROR.
        for (int i = 0; i < row.columns.size(); ++i) EXPECT_NE(row.values[i].toString(), QStringLiteral("ERROR"));
    }
}

TEST_F(OrderDialog, ChoicesOfferedFollowTheLensType) {
    struct Case {
        const char* name;
        QStringList list;
        bool showLensCalculate;
        const char* language;
        bool aclShown, aclEnabled;
        const char* aclText;
        bool withShown, withChecked;
        bool materialShown;
        const char* colour;
        bool dayViaShown;
    };
    auto lens = [](const char* typ, const char* eye) {
        return QStringList{QStringLiteral("Auge=") + QLatin1String(eye), QStringLiteral("TYP=") + QString::fromUtf8(typ),
                           QStringLiteral("UTYP=?")};
    };
    // Blister types rename the ACL box and hide the return choice; TARLO hides ACL; lumaNox types
    // disable ACL, check with-return and show material, with the colour set by the eye (gelb for
    // OS, rot for OD); dayVia shows for DEU and DES but not ENG; without showLensCalculate the ACL
    // box is hidden yet enabled.
    const Case cases[] = {
        {"rigid", lens("ORBEX", "OD"), true, "DEU", true, true, "ACL", true, false, false, "", false},
        {"rigid, no fitting lens offered", lens("ORBEX", "OD"), false, "DEU", false, true, "ACL", true, false, false, "", false},
        {"soft with return", lens("T-WAVE", "OD"), true, "DEU", true, true, "ACL", true, true, false, "", false},
        {"blister", lens("SOLVANE 54", "OD"), true, "DEU", true, true, "Anpassblister", false, false, false, "", false},
        {"TARLO", lens("TARLO", "OS"), true, "DEU", false, true, "ACL", false, false, false, "", false},
        {"lumaNox-T left", lens("LUMANOX-T", "OS"), true, "DEU", true, false, "ACL", true, true, true, "gelb", true},
        {"lumaNox right, Swiss", lens("lumaNox", "OD"), true, "DES", true, false, "ACL", true, true, true, "rot", true},
        {"lumaNox, English", lens("lumaNox", "OD"), true, "ENG", true, false, "ACL", true, true, true, "rot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrderViewForm form;
        OrderViewSetup s = setup();
        s.showLensCalculate = c.showLensCalculate;
        s.windowsLanguage = QString::fromLatin1(c.language);
        form.prepare(c.list, s);
        EXPECT_EQ(!form.aclBox()->isHidden(), c.aclShown);
        EXPECT_EQ(form.aclBox()->isEnabled(), c.aclEnabled);
        EXPECT_FALSE(form.aclBox()->isChecked());
        EXPECT_EQ(form.aclBox()->text(), QString::fromUtf8(c.aclText));
        EXPECT_EQ(!form.withButton()->isHidden(), c.withShown);
        EXPECT_EQ(form.withButton()->isChecked(), c.withChecked);
        EXPECT_EQ(form.withoutButton()->isChecked(), !c.withChecked);
        EXPECT_EQ(!form.materialBox()->isHidden(), c.materialShown);
        EXPECT_EQ(form.colourLabel()->text(), QString::fromUtf8(c.colour));
        EXPECT_EQ(!form.dayViaBox()->isHidden(), c.dayViaShown);
        if (c.materialShown) {
            EXPECT_EQ(form.materialBox()->currentText(), QStringLiteral("Bo-XO2"));
            // The second material keeps the colour, which depends on the eye alone.
            form.materialBox()->setCurrentIndex(1);
            EXPECT_EQ(form.colourLabel()->text(), QString::fromUtf8(c.colour));  // the colour is the eye's
        }
    }
}

TEST_F(OrderDialog, FittingLensForASoftLensIsAnnouncedAndOrderedWithoutReturn) {
    TOrderViewForm form;
    form.prepare({QStringLiteral("Auge=OS"), QStringLiteral("TYP=T-WAVE"), QStringLiteral("UTYP=?"), QStringLiteral("SPH=-2.000"),
                  QStringLiteral("R0=8.600"), QStringLiteral("DG=14.200")},
                 setup());
    // Checking ACL for a soft lens asks for confirmation and hides both return buttons, so the row
    // is stored as usage ACL without return.
    form.aclBox()->click();
    ASSERT_EQ(shownIds(), std::vector<std::string>{"_CONFIRM_AclSoftLenses"});
    EXPECT_TRUE(form.withButton()->isHidden());
    EXPECT_TRUE(form.withoutButton()->isHidden());
    form.listButton()->click();
    const auto rows = orderRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().text(QStringLiteral("CLTYPE")), QStringLiteral("T-WAVE"));
    EXPECT_EQ(rows.front().text(QStringLiteral("_USAGE")), QStringLiteral("ACL"));
    EXPECT_EQ(rows.front().text(QStringLiteral("EXCHANGE")), QStringLiteral("o.R."));
    EXPECT_EQ(rows.front().text(QStringLiteral("EYESIDE")), QStringLiteral("L"));
    EXPECT_EQ(rows.front().text(QStringLiteral("SPH")), QStringLiteral("-2,00"));
}

TEST_F(OrderDialog, LumaNoxOrdersTheMaterialAndTheOrderingProgramme) {
    TOrderViewForm form;
    form.prepare({QStringLiteral("Auge=OD"), QStringLiteral("TYP=lumaNox"), QStringLiteral("UTYP=lumaNox"),
                  QStringLiteral("r0=8.000"), QStringLiteral("dg=10.600"), QStringLiteral("dptfl1=0,75")},
                 setup());
    // The second material stores Bo-XO, and the dayVia box renames CLTYPE to dayVIA-lumaNox;
    // dptfl1 already has a comma and is stored signed.
    form.materialBox()->setCurrentIndex(1);
    form.dayViaBox()->click();
    form.listButton()->click();
    const auto rows = orderRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().text(QStringLiteral("CLTYPE")), QStringLiteral("dayVIA-lumaNox"));
    EXPECT_EQ(rows.front().text(QStringLiteral("MATERIAL")), QStringLiteral("Bo-XO"));
    EXPECT_EQ(rows.front().text(QStringLiteral("EXCHANGE")), QStringLiteral("m.R."));
    EXPECT_EQ(rows.front().text(QStringLiteral("DPTFL")), QStringLiteral("+0,75"));
}

TEST_F(OrderDialog, ModeSetsCaptionButtonAndChoicePanel) {
    for (const bool fitting : {true, false}) {
        SCOPED_TRACE(fitting ? "fitting lens" : "final lens");
        TOrderViewForm form;
        form.prepare(orbexList(), setup(fitting));
        EXPECT_EQ(form.windowTitle(), fitting ? QStringLiteral("Bestelldaten der Anpasscontactlinse")
                                              : QStringLiteral("Bestelldaten der endgültigen Contactlinse"));
        EXPECT_EQ(form.listButton()->text(), fitting ? QStringLiteral("Anpasslinse auf\nBestellliste setzen")
                                                     : QStringLiteral("Endgültige Linse auf\nBestellliste setzen"));
        // The selection panel collapses to height 0 for a fitting lens and is 80 high otherwise.
        EXPECT_EQ(form.selectionPanel()->maximumHeight(), fitting ? 0 : 80);
    }
    // listIsFittingLens accepts spaces around the equals sign.
    EXPECT_TRUE(listIsFittingLens({QStringLiteral("ACL = ACL")}));
    EXPECT_FALSE(listIsFittingLens({QStringLiteral("ACL=ECL")}));
}

// A lens type the installation has no order template for, and a database
// that went away, are said; nothing is written and the dialog stays open.
TEST_F(OrderDialog, RefusesWhatCannotBeOrdered) {
    addFitters();
    TOrderViewForm form;
    // ZYKLOP has no order template: no fitters are offered, r0 stays hidden, and the list button
    // shows one error, writes nothing and leaves placedOrderId negative.
    form.prepare({QStringLiteral("Auge=OD"), QStringLiteral("TYP=ZYKLOP"), QStringLiteral("r0=7.800")}, setup());
    EXPECT_EQ(form.fitterBox()->count(), 0);
    EXPECT_TRUE(form.parameterValue(QStringLiteral("r0"))->isHidden());
    form.listButton()->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, fitting::MessageIcon::error);
    EXPECT_EQ(prompter.shown[0].text, "Für den Linsentyp ZYKLOP ist keine Bestellvorlage hinterlegt.");
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_LT(form.placedOrderId(), 0);
    EXPECT_TRUE(orderRows().isEmpty());

    prompter.shown.clear();
    TOrderViewForm second;
    second.prepare(orbexList(), setup());
    // The dialog is prepared while the database is open; closing it afterwards makes only the
    // write fail.
    store.database().close();
    second.listButton()->click();
    EXPECT_EQ(shownIds(), std::vector<std::string>{"_ERR_DBClosed"});
    EXPECT_LT(second.placedOrderId(), 0);
}

TEST_F(OrderDialog, OpenedModallyItReportsWhetherTheLensWasOrdered) {
    QStringList list = orbexList();
    // openOrderView blocks in the modal loop, so the action is queued first; Close yields false,
    // ListBtn true with one row written.
    testing::whenShown(QStringLiteral("OrderViewForm"), [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click(); });
    EXPECT_FALSE(openOrderView(nullptr, list, setup()));
    EXPECT_TRUE(orderRows().isEmpty());
    testing::whenShown(QStringLiteral("OrderViewForm"), [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ListBtn"))->click(); });
    EXPECT_TRUE(openOrderView(nullptr, list, setup()));
    EXPECT_EQ(orderRows().size(), 1);
    // The caller's list is unchanged after the dialog ran.
    EXPECT_EQ(list, orbexList());  // the dialog worked on its own copy
}

// The lot dialog's information button: the memo holds the chosen option's
// text alone, its lines broken once.
TEST(InfoDialog, ShowsTheTextOfTheChosenTarloOption) {
    // This test has no fixture, so it makes sure the application exists before building a widget.
    testing::application();
    TTARLODlgForm lot;
    struct Case {
        TTARLODlgForm::Item item;
        const char* begins;
    };
    // Each expected beginning breaks its line once; the memo must hold no '\r', and the Start
    // phrase appears only in the Start text, so only the chosen option's text is shown.
    for (const Case& c : {Case{TTARLODlgForm::Test, "Die TARLO-Test erhalten Sie zum stark reduzierten Preis.\nIst der"},
                          Case{TTARLODlgForm::Start, "Mit dem Bestellen einer TARLO-Start beginnt die 90-tätige Anpassphase.\nIn"},
                          Case{TTARLODlgForm::Follow, "Ist die 90-tägige Anpassphase beendet,profitieren Sie weiterhin\nvom"}}) {
        SCOPED_TRACE(c.begins);
        lot.choose(c.item);
        QString caption, shown;
        // Queued before the info button opens the description dialog modally; accepting it lets
        // click return.
        testing::whenShown(QStringLiteral("DescriptionForm"), [&](QDialog* d) {
            caption = d->windowTitle();
            shown = d->findChild<QPlainTextEdit*>()->toPlainText();
            d->accept();
        });
        lot.infoButton()->click();
        EXPECT_EQ(caption, QStringLiteral("Info Dialog!"));
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.begins))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1Char('\r')));
        EXPECT_EQ(shown.count(QStringLiteral("TARLO-Start beginnt")), c.item == TTARLODlgForm::Start ? 1 : 0);
    }
}

}  // namespace
}  // namespace orva::ui
