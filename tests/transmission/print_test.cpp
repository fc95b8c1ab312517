// The printed order form: the composed lens lines, the fax print and reprint
// runs, the PDF's text read back, and the ERP export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "localisation/translator.h"
#include "orders/order_details.h"
#include "platform/ini_file.h"
#include "transmission/erp_export.h"
#include "transmission/order_form.h"
#include "transmission/print_run.h"
#include "transmission_fixture.h"

namespace orva::transmission::test {
namespace {

// Calls the print, reprint and ERP functions directly, with a scripted prompter and lot question.
// context() wires in a form callback that records each form shown.
class PrintTest : public TransmissionTest {
protected:
    // Replaces every German print format. Each row holds nine strings in the order cltyp, clutyp,
    // variante, Header, Params1–Params5.
    void setTemplates(const QList<QStringList>& rows) {
        ASSERT_TRUE(db_->exec("DELETE FROM PRINTFORMATDEU").ok);
        for (const QStringList& r : rows) {
            QVariantList v;
            // The strings go in as bound values, so quotes or brackets in a template need no
            // escaping.
            for (const QString& s : r) v << s;
            ASSERT_TRUE(db_->exec("INSERT INTO PRINTFORMATDEU (cltyp, clutyp, variante, Header, Params1, Params2, Params3, Params4, Params5) "
                                  "VALUES (?,?,?,?,?,?,?,?,?)",
                                  v)
                            .ok);
        }
    }
    // Returns -1 when the select fails, which keeps that distinct from an empty table.
    int printTableRows() {
        auto rows = db_->select("SELECT COUNT(*) AS n FROM PrintTable");
        return rows ? rows->front().values.value(0).toInt() : -1;
    }
    // The context fixes the language to DEU and the date to 2026-12-13. Its form callback stores
    // the form, counts PrintTable rows at that moment, and returns formProblem. An empty
    // formProblem lets the run finish as Printed; "kein Drucker" or kFormNotPrinted make it
    // NotShown.
    PrintRunContext context() {
        return {*db_, prompter, lots, QStringLiteral("DEU"), QDate(2026, 12, 13), {}, [this](const OrderFormData& form) {
                    forms << form;
                    seenInScratchTable = printTableRows();
                    return formProblem;
                }};
    }

    fitting::ScriptedPrompter prompter;
    ScriptedLotQuestion lots;
    QList<OrderFormData> forms;
    // Stays -1 until a form has been shown.
    int seenInScratchTable = -1;
    QString formProblem;
};

TEST_P(PrintTest, LensLinesFromTheMostSpecificTemplates) {
    // Each field comes from the most specific row that fills it. The row matching type, geometry
    // and delivery gives the header; the geometry-only row beats the type-only row for Params2 and
    // Params4; empty fields fall through to DEF*.
    setTemplates({
        {"DEF*", "DEF*", "DEF*", "[CLTYPE] def", "r [R0] / [DG] [XX] end", "p2 def", "ABC oval(1.5/8.0) XYZ", "p4 [EPS]", "p5 [a"},
        {"ORBEX", "DEF*", "BASIS", "by type", "", "p2 type", "", "", ""},
        {"X", "RT", "Y", "by geometry", "", "p2 geometry", "", "p4 geometry", ""},
        {"ORBEX", "RT", "BASIS", "[CLTYPE]-[CLGEOM] all three", "", "", "", "", ""},
    });
    const qint64 id = addOrder({{"CLTYPE", "ORBEX"},
                                {"CLGEOM", "RT"},
                                {"DELIVERYTYPE", "BASIS"},
                                {"R0", "7.80"},
                                {"DG", "9.60"},
                                {"JUNCTIONDESIGN", "a"},
                                {"BORDERLINETYPE", "b"},
                                {"BORDERLINE", "c"},
                                {"EXCHANGE", "m.R."},
                                {"_USAGE", "ACL"},
                                {"FITTER", "Frau Berg"},
                                {"ReferenceName", "Meier"},
                                {"EYESIDE", "OD"},
                                {"NOTICE", "eilig"}});
    const auto r = row(id);
    const auto p = composePrintRow(*db_, r, printEntries(r), "DEU", prompter);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lines[0], "ORBEX-RT all three");
    // The unknown placeholder [XX] drops out together with its space.
    EXPECT_EQ(p->lines[1], "r 7.80 / 9.60 end");
    EXPECT_EQ(p->lines[2], "p2 geometry");
    // Params3 comes from the default row and then goes through replaceOvalZone.
    EXPECT_EQ(p->lines[3], "ABCOvale OZ) XYZ");
    // [EPS] of the default row is never reached, because the geometry row fills Params4.
    EXPECT_EQ(p->lines[4], "p4 geometry");
    EXPECT_EQ(p->lines[5], "p5 [a");  // an unpaired bracket stays and the clean-up ends
    EXPECT_EQ(p->options, "MTR A   /STK B C");
    // The exchange value is padded to ten columns ("m.R." plus six spaces) before the usage is
    // appended.
    EXPECT_EQ(p->exchange, "m.R.      ACL");
    EXPECT_EQ(p->fitter, "Frau Berg");
    EXPECT_EQ(p->referenceName, "Meier");
    EXPECT_EQ(p->eyeSide, "OD");
    EXPECT_EQ(p->notice, "eilig");
    // When a default format exists, nothing is prompted.
    EXPECT_TRUE(prompter.shown.empty());

    // With only a type-specific row and no DEF* row, composition fails and shows _t_err_noDefault,
    // even though a row matches.
    setTemplates({{"ORBEX", "DEF*", "BASIS", "by type", "", "", "", "", ""}});
    EXPECT_FALSE(composePrintRow(*db_, r, printEntries(r), "DEU", prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_t_err_noDefault");
}

// A stored date on the form and in the details reads in the short format of
// the fitter's language.
TEST_P(PrintTest, DatesInTheShortFormatOfTheFittersLanguage) {
    setTemplates({{"DEF*", "DEF*", "DEF*", "[CLTYPE] vom [GENERATIONDATE]", "", "", "", "", ""}});
    const qint64 id = addOrder({{"CLTYPE", "ORBEX"}, {"generationDate", "2026-12-13"}, {"Bestellmedium", "Fax"}});
    const auto r = row(id);
    const QByteArray saved = qgetenv("ORVA_LANGUAGE");
    for (const auto& [language, line] : {std::pair{"DEU", "ORBEX vom 13.12.2026"}, std::pair{"ENU", "ORBEX vom 12/13/2026"}}) {
        qputenv("ORVA_LANGUAGE", language);
        const auto p = composePrintRow(*db_, r, printEntries(r), "DEU", prompter);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->lines[0], QLatin1String(line));
        const platform::IniFile ini;
        // orderDetails formats the same stored date. "ORBEX vom " is ten characters long, so
        // mid(10) leaves only the date, which the status must contain.
        const orders::OrderDetails d = orders::orderDetails(*db_, r, ini, "DEU", ',');
        EXPECT_EQ(d.lines[0], QLatin1String(line));
        EXPECT_TRUE(d.status.contains(QString::fromUtf8(line).mid(10))) << d.status.toStdString();
    }
    qputenv("ORVA_LANGUAGE", saved);
}

// "oval(" up to the last character before ")" becomes "Ovale OZ", joined to the word before it
// with the space removed. A bare trailing "oval" is replaced the same way, while a capitalised
// "Oval" stays.
TEST(PrintRows, OvalZoneWords) {
    EXPECT_EQ(replaceOvalZone("ABC oval(1.5/8.0) XYZ"), "ABCOvale OZ) XYZ");
    EXPECT_EQ(replaceOvalZone("oval(1.5/8.0) XYZ"), "Ovale OZ) XYZ");
    EXPECT_EQ(replaceOvalZone("r 7.80 Oval"), "r 7.80 Oval");
    EXPECT_EQ(replaceOvalZone("x oval"), "xOvale OZ");
}

TEST_P(PrintTest, FaxPrintShowsTheFormThenMarksTheOrdersAsFaxed) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "A"}});
    const qint64 b = addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "B"}});
    // The unmarked order must be left out of the form and stay undone.
    const qint64 open = addOrder({{"CLTYPE", "ZR"}}, /*marked=*/false);
    // Both marked orders go onto one form. PrintTable holds their two rows while the form is shown
    // and is empty again afterwards.
    const PrintResult result = faxPrint(context());
    ASSERT_EQ(result.outcome, PrintOutcome::Printed);
    EXPECT_TRUE(result.showDoneOrders());
    ASSERT_EQ(forms.size(), 1);
    ASSERT_EQ(forms[0].rows.size(), 2);
    EXPECT_EQ(forms[0].rows[0].referenceName, "A");
    EXPECT_EQ(forms[0].client.clientid, "4711");
    EXPECT_EQ(seenInScratchTable, 2);
    EXPECT_EQ(printTableRows(), 0);
    for (qint64 id : {a, b}) {
        EXPECT_EQ(row(id).text("Bestellmedium"), "Fax");
        EXPECT_TRUE(row(id).flag("orderItemStatus"));
        // The generation date is set from the context's date, hence the year 2026.
        EXPECT_TRUE(row(id).text("generationDate").contains("2026")) << row(id).text("generationDate").toStdString();
    }
    EXPECT_FALSE(row(open).flag("orderItemStatus"));

    // Marked done orders print again, unchanged.
    ASSERT_TRUE(orders::OrderList(*db_).toggleMark(a));
    forms.clear();
    EXPECT_EQ(reprintDoneOrders(context()).outcome, PrintOutcome::Printed);
    ASSERT_EQ(forms.size(), 1);
    ASSERT_EQ(forms[0].rows.size(), 1);
    EXPECT_EQ(forms[0].rows[0].referenceName, "A");
    // The reprint leaves Bestellmedium as it was and clears the mark.
    EXPECT_EQ(row(a).text("Bestellmedium"), "Fax");
    EXPECT_FALSE(row(a).flag("Aktiv"));

    // Nothing marked: the reprint does nothing and says nothing.
    prompter.shown.clear();
    forms.clear();
    // Unlike faxPrint, which shows _t_err_NoActivOrder, an empty reprint is silent.
    EXPECT_EQ(reprintDoneOrders(context()).outcome, PrintOutcome::NoOrders);
    EXPECT_TRUE(forms.isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_P(PrintTest, FaxPrintThatIsCancelledOrNotShownLeavesTheOrdersOpen) {
    const qint64 a = addOrder({{"CLTYPE", "TARLO PT-Start"}, {"NOTICE", "eilig"}, {"ReferenceName", "M"}, {"EYESIDE", "OS"}});
    const qint64 b = addOrder({{"CLTYPE", "TARLO PT"}});
    // The first answer gives a the suffix "-Test", replacing its "-Start", and lot L12, which goes
    // in front of the notice. The second answer, with true, cancels at b, so no form is shown but
    // a's change stays.
    lots.answers = {{false, "-Test", "L12"}, {true, "", ""}};
    EXPECT_EQ(faxPrint(context()).outcome, PrintOutcome::Cancelled);
    EXPECT_TRUE(forms.isEmpty());
    // The lot question's caption is built from commission and eye side.
    EXPECT_EQ(lots.captions.front(), "Kom: M  / Auge: OS");
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT-Test");
    EXPECT_EQ(row(a).text("NOTICE"), "L12 - eilig");
    EXPECT_EQ(row(b).text("CLTYPE"), "TARLO PT");

    // This time a drops its suffix and b gets "-Start". The form then fails with "kein Drucker",
    // so the orders stay active and undone while the lot answers remain applied.
    lots.answers = {{false, "", ""}, {false, "-Start", ""}};
    formProblem = "kein Drucker";
    EXPECT_EQ(faxPrint(context()).outcome, PrintOutcome::NotShown);
    EXPECT_EQ(row(a).text("CLTYPE"), "TARLO PT");
    EXPECT_EQ(row(b).text("CLTYPE"), "TARLO PT-Start");
    for (qint64 id : {a, b}) {
        EXPECT_TRUE(row(id).flag("Aktiv"));
        EXPECT_FALSE(row(id).flag("orderItemStatus"));
    }
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().id, "_ERR_PrintForm");
    // The scratch table is emptied even when the form was not shown.
    EXPECT_EQ(printTableRows(), 0);
}

// Only pages the printer or the PDF took count as faxed: a preview closed
// without printing, or an order without its print format, marks nothing.
TEST_P(PrintTest, OrdersNotPrintedStayOpen) {
    const qint64 a = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", "A"}, {"R0", "7,80"}});
    struct Case {
        const char* name;
        bool withoutDefaultFormat;
        QString formAnswer;
        bool formShown;
        const char* message;  // the last message, or nullptr for none
    };
    // kFormNotPrinted counts as not shown and prompts nothing. A missing default format shows no
    // form at all and prompts _t_err_noDefault.
    const Case cases[] = {
        {"preview closed", false, kFormNotPrinted, true, nullptr},
        {"no default print format", true, QString(), false, "_t_err_noDefault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the second case replaces the templates; the first keeps those the fixture provides.
        if (c.withoutDefaultFormat) setTemplates({{"ORBEX", "DEF*", "BASIS", "by type", "", "", "", "", ""}});
        forms.clear();
        prompter.shown.clear();
        formProblem = c.formAnswer;
        EXPECT_EQ(faxPrint(context()).outcome, PrintOutcome::NotShown);
        EXPECT_EQ(forms.size(), c.formShown ? 1 : 0);
        EXPECT_TRUE(row(a).text("Bestellmedium").isEmpty());
        EXPECT_FALSE(row(a).flag("orderItemStatus"));
        EXPECT_TRUE(row(a).flag("Aktiv"));
        EXPECT_EQ(printTableRows(), 0);
        if (c.message) {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].id, c.message);
        } else {
            EXPECT_TRUE(prompter.shown.empty());
        }
    }
}

TEST_P(PrintTest, NoMarkedOrdersToFaxSaysSo) {
    // The only order is unmarked, so the fax print finds nothing to send.
    addOrder({{"CLTYPE", "ORBEX"}}, false);
    EXPECT_EQ(faxPrint(context()).outcome, PrintOutcome::NoOrders);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_t_err_NoActivOrder");
}

TEST_P(PrintTest, PdfFormCarriesItsTextOnEveryPage) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The test needs pdftotext on PATH and fails if it is absent.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed";
    for (const char* name : {"Anna", "Berta", "Carla"})
        addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", name}, {"R0", "7.80"}, {"DG", "9.60"}, {"EYESIDE", "OD"}, {"FITTER", "Berg"}});
    const QString pdf = QDir(store_->dataDir()).filePath("fax.pdf");
    PrintRunContext c = context();
    // The recording callback is replaced by one that writes the PDF and returns the writer's
    // result as the form's problem string.
    c.showForm = [&](const OrderFormData& form) { return writeOrderFormPdf(pdf, form); };
    ASSERT_EQ(faxPrint(c).outcome, PrintOutcome::Printed);

    QProcess p;
    // -layout keeps the columns, and "-" sends the text to stdout.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"ORVA", "Kundennummer:", "4711", "Kundenname:", "Optik <Huber> & Söhne", "info@huber.example",
                                 "Kommission:", "Anna", "Berta", "Carla", "Seite:", "Anpasser:", "Berg", "Rückgabe:",
                                 "r0 7.80", "dg 9.60", "1 of 2", "2 of 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Anna and Berta share the first page, Carla is alone on the second.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Berta"));
    EXPECT_TRUE(pages[1].contains("Carla"));
    // The client block appears on the first page only.
    EXPECT_FALSE(pages[1].contains("Kundenname:"));
}

TEST_P(PrintTest, ErpFileListsTheMarkedOpenOrders) {
    addOrder({{"CLTYPE", "ORBEX"}, {"CLGEOM", "RT"}, {"ReferenceName", "Meier"}, {"R0", "7.80"}, {"DG", ""}, {"FITTER", "Berg"}});
    addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Huber"}, {"NOTICE", "eilig"}});
    // The unmarked ZR order is left out, so two orders are exported.
    addOrder({{"CLTYPE", "ZR"}}, false);
    const auto ini = platform::IniFile::load(std::filesystem::path(store_->dataDir().toStdString()) / "ORVA.INI");
    ASSERT_TRUE(ini);
    const ErpResult result = exportErp(*db_, *ini, store_->dataDir().toStdString(), prompter);
    ASSERT_EQ(result.outcome, ErpOutcome::Written);
    EXPECT_EQ(result.orders, 2);
    QFile f(QDir(store_->dataDir()).filePath("ERP.TOC"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The expected text is compared exactly, with CRLF line ends. Meier's empty DG produces no
    // line, while Huber's empty geometry still produces "UTYP: ".
    EXPECT_EQ(text, "UTYP: RT\r\nKOMMISSION: Meier\r\nTYP: ORBEX\r\nUTYP: RT\r\n: Berg\r\nr0: 7.80\r\n"
                    "TYP: KOVA\r\nUTYP: \r\nKOMMISSION: Huber\r\nTYP: KOVA\r\nBemerkung: eilig\r\n");
    // Exporting sends nothing: the orders stay open and marked.
    auto open = db_->select("SELECT COUNT(*) AS n FROM OrderItems WHERE Aktiv = TRUE AND orderItemStatus = FALSE");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->front().values.value(0).toInt(), 2);
}

// ERP.TOC is read in Windows-1252 too: a marked order with a character the
// code page lacks refuses the export with its order and field, in the
// fitter's language, and the file written before stays as it was.
TEST_P(PrintTest, ErpExportRefusesACharacterTheCodePageLacks) {
    addOrder({{"CLTYPE", "KOVA"}, {"ReferenceName", "Meier"}});
    const qint64 id = addOrder({{"CLTYPE", "ORBEX"}, {"ReferenceName", QStringLiteral("Łukasz")}, {"EYESIDE", "L"}});
    const QString erpFile = QDir(store_->dataDir()).filePath("ERP.TOC");
    {
        QFile old(erpFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const auto ini = platform::IniFile::load(std::filesystem::path(store_->dataDir().toStdString()) / "ORVA.INI");
    ASSERT_TRUE(ini);
    const ErpResult result = exportErp(*db_, *ini, store_->dataDir().toStdString(), prompter);
    EXPECT_EQ(result.outcome, ErpOutcome::Failed);
    QFile kept(erpFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].id, "_ERR_FileWrite");

    // A null translator gives the German text, which must name the order ID, the commission and
    // the code page.
    const std::string german = fitting::shownText(prompter.shown[0], nullptr);
    EXPECT_NE(german.find("Bestellung " + std::to_string(id) + " (Kommission \"Łukasz\""), std::string::npos) << german;
    EXPECT_NE(german.find("Windows-1252"), std::string::npos) << german;
    // The same prompt rendered with English loaded from the source tree's data folder.
    localisation::Translator desk;
    desk.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
    desk.setCurrent(desk.FileLoad("English"));
    const std::string english = fitting::shownText(prompter.shown[0], &desk);
    // The English text must name the file path, the order ID, the field as KOMMISSION, the missing
    // character and the code page.
    for (const std::string& part : {"The file \"" + erpFile.toStdString() + "\" cannot be written: Order " + std::to_string(id),
                                    std::string("KOMMISSION contains the character \"Ł\""),
                                    std::string("which the maker's character set Windows-1252 does not have")})
        EXPECT_NE(english.find(part), std::string::npos) << part << "\n" << english;
}

// Instantiates the parameterised print tests for each Engine value.
ORVA_TRANSMISSION_SUITE(PrintTest);

}  // namespace
}  // namespace orva::transmission::test
