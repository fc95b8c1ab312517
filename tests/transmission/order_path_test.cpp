// A lens of each family fitted through orva-session, one value stepped,
// ordered with the session's "order" request, and then read back as the
// maker receives it: the stored row, the details text, the print rows of the
// fax form and the Features of the XML order. Every value the page showed
// must arrive, and nothing may read "ERROR" or stay empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "../fitting/temp_folder.h"
#include "../support/session_script.h"
#include "fitting/hand_over.h"
#include "fitting/prompter.h"
#include "orders/order_configuration.h"
#include "orders/order_details.h"
#include "orders/order_list.h"
#include "platform/ini_file.h"
#include "transmission/print_rows.h"
#include "transmission/send_run.h"
#include "transmission_fixture.h"

namespace orva::transmission::test {
namespace {

using json = nlohmann::json;

// Writes the requests as JSON lines into script.jsonl in the scratch folder and returns one parsed
// answer per output line of orva-session. The open check is EXPECT rather than ASSERT because
// gtest's ASSERT macros need a function returning void; a failed write then shows up as a wrong
// answer count in the caller.
std::vector<json> runSession(const QString& scratch, const std::vector<json>& requests) {
    const QString script = QDir(scratch).filePath(QStringLiteral("script.jsonl"));
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // One request per line, the format runSessionScript passes to the session on standard input.
    for (const json& r : requests) f.write(QByteArray::fromStdString(r.dump() + "\n"));
    f.close();
    return orva::test::runSessionScript(script.toStdString());
}

// A page value as the session shows it: a display row, else a text field.
// "asw/10" is an AS value the page counts in tenths, as the order carries it.
std::string pageValue(const json& display, const std::string& name) {
    // A name ending in "/10" is looked up without the suffix, divided by ten and written with two
    // decimals and a decimal comma. Example: "asw/10" with the page showing "6" gives 0.6 and then
    // "0,60".
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "/10") == 0) {
        const std::string tenths = pageValue(display, name.substr(0, name.size() - 3));
        return QString::number(QString::fromStdString(tenths).toDouble() / 10, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
            .toStdString();
    }
    // Display rows are searched before text fields, so a name found in both gives the row's text.
    for (const auto& r : display["rows"])
        if (r["name"] == name) return r["text"].get<std::string>();
    for (const auto& t : display["textFields"])
        if (t["name"] == name) return t["text"].get<std::string>();
    // The text names the missing page value, so a failed comparison shows what was looked for.
    return "(not on the page: " + name + ")";
}

// One lens case: the hand-over sample, the session steps, the order request and what the stored
// row must and must not hold.
struct PathCase {
    const char* name;
    // The name of a hand-over sample, copied into the working folder under the hand-over file
    // name.
    const char* sample;
    std::vector<json> fitting;  // after start: to the page, one value stepped
    json order;                 // the "order" request
    // Order column -> the page's row or field that shows it; a value that
    // does not come from the page is given as "=value".
    std::vector<std::pair<const char*, std::string>> carried;
    std::vector<const char*> absent;  // columns the type must not carry
    // Radii the page does not show, computed by the lens description: the
    // lens cannot be made without them.
    std::vector<const char*> computed = {};
};

// Column text as a number; the row holds decimal commas, so "7,80" becomes "7.80" and then 7.8.
// Empty or other text gives 0, which the callers' greater-than checks reject.
double rowNumber(const orders::TableRow& row, const char* column) {
    return row.text(QLatin1String(column)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// gtest calls this to print a parameter, so failures show the case's name instead of raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class OrderPath : public ::testing::TestWithParam<PathCase> {};

// Plays the case's script through orva-session, then opens the database the session wrote to and
// checks the placed order four ways: the stored row, the details text, the fax form's print rows
// and the XML features.
TEST_P(OrderPath, EveryValueOfThePageReachesTheMaker) {
    ensureGuiApp();
    const PathCase& c = GetParam();
    // Each case gets new program, working and scratch folders, removed when the case ends.
    QTemporaryDir program, work, scratch;
    orders::test::copyDataFolder(program.path());
    const auto sample = fitting::testing::handOverSample(c.sample);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sample.string()),
                            QDir(work.path()).filePath(QString::fromStdString(std::string(fitting::kHandOverFileName)))));

    // Every script starts the same way: start with the two folders and language DEU, then an
    // answer of three "no" values; the case's steps and its order follow.
    std::vector<json> requests = {{{"op", "start"},
                                   {"programDir", program.path().toStdString()},
                                   {"workingDir", work.path().toStdString()},
                                   {"language", "DEU"}},
                                  {{"op", "answer"}, {"values", {"no", "no", "no"}}}};
    for (const json& r : c.fitting) requests.push_back(r);
    // The case's order request with op and a fixed commission added; the lumaNox cases give an
    // empty object, so their request holds only these two keys.
    json order = c.order;
    order["op"] = "order";
    order["commission"] = "Huber";
    requests.push_back(order);
    const auto answers = runSession(scratch.path(), requests);
    // One answer per request; a lost or extra line would shift every index used below.
    ASSERT_EQ(answers.size(), requests.size());
    // The answer just before the order's is the last fitting step's, so its display is the page as
    // it stood when ordering.
    const json& shownPage = answers[answers.size() - 2]["display"];
    const json& placed = answers.back()["order"];
    // dump prints the whole order answer when the order was not placed.
    ASSERT_TRUE(placed["placed"].get<bool>()) << placed.dump();

    // The stored row, read by the programs that send and print it.
    std::string error;
    // The program copy's ORVA.INI gives the database settings, the template columns and, further
    // down, the TEMPLATEID entries.
    const auto ini = platform::IniFile::load(std::filesystem::path(program.path().toStdString()) / "ORVA.INI", &error);
    ASSERT_TRUE(ini) << error;
    orders::OrderDatabase db;
    const std::filesystem::path programDir = program.path().toStdString();
    // Opened from the same ORVA.INI and program folder the session was started with, so the row it
    // stored can be found by the id in the answer.
    ASSERT_TRUE(db.open(orders::databaseSettings(*ini, programDir), orders::schemaFolder(programDir),
                        orders::templateColumns(*ini))
                    .ok);
    // The order is looked up by the id from the order answer; a missing row stops the case.
    const auto row = orders::OrderList(db).order(placed["id"].get<qint64>());
    ASSERT_TRUE(row.has_value());
    // German texts and a decimal comma, the notation of the page values compared with the details.
    const auto details = orders::orderDetails(db, *row, *ini, QStringLiteral("DEU"), ',');
    fitting::ScriptedPrompter prompter;
    // The print rows for the fax form, asking any question through a scripted prompter.
    const auto print = composePrintRow(db, *row, printEntries(*row), QStringLiteral("DEU"), prompter);
    ASSERT_TRUE(print.has_value());
    // The XML order item built from the row and its product text; its ID list holds the Features
    // checked below.
    const TOrderItemTag xml = orderItemFromRow(*row, productText(*row));
    // The details lines and then the details fields, all joined by line feeds, so one search
    // covers both.
    const QString detailsText = QStringList(details.lines.begin(), details.lines.end()).join(QLatin1Char(0x0a)) + QLatin1Char(0x0a) + details.fields.join(QLatin1Char(0x0a));
    // The fax form's lines joined by line feeds, the text searched for values and for ERROR.
    const QString printText = QStringList(print->lines.begin(), print->lines.end()).join(QLatin1Char('\n'));

    // Each carried column is checked in the row, among the XML features and, unless
    // administrative, in the fax form and the details.
    for (const auto& [column, source] : c.carried) {
        // "*": a value the page does not show, which must be there all the same.
        if (source == "*") {
            // Only presence is checked, since the page has no row or field to compare the value
            // with.
            EXPECT_FALSE(row->text(QLatin1String(column)).isEmpty()) << c.name << " " << column;
            continue;
        }
        // A source starting with "=" is the expected text itself, otherwise the page value of that
        // name. Example: "=KOVA" expects "KOVA", while "r0" expects the text of the page's r0 row.
        const std::string expected = source.rfind('=', 0) == 0 ? source.substr(1) : pageValue(shownPage, source);
        const QString value = QString::fromStdString(expected);
        EXPECT_EQ(row->text(QLatin1String(column)).toStdString(), expected) << c.name << " " << column;
        // A feature matches when its TemplateID equals the column with underscores removed, case
        // ignored, and its value is the same text. Example: column "_USAGE" with "ACL" needs a
        // feature "USAGE" or "usage" whose value is "ACL".
        EXPECT_TRUE(std::any_of(xml.ID.begin(), xml.ID.end(),
                                [&](const orders::TXMLConfiguration& f) {
                                    return f.TemplateID.compare(QString::fromLatin1(column).remove(QLatin1Char('_')),
                                                                Qt::CaseInsensitive) == 0 &&
                                           f.selectedValue == value;
                                }))
            << c.name << ": no XML feature " << column << " = " << expected;
        // The lens values are printed; the administrative columns go in their own fields.
        if (std::string(column) != "CLTYPE" && std::string(column) != "_USAGE" && std::string(column) != "EXCHANGE" &&
            std::string(column) != "EYESIDE") {
            // The whole fax form is added to the message, so a failure shows where the value was
            // expected.
            EXPECT_TRUE(printText.contains(value)) << c.name << ": fax form lacks " << column << " " << expected << "\n"
                                                   << printText.toStdString();
            EXPECT_TRUE(detailsText.contains(value)) << c.name << ": details lack " << column << " " << expected;
        }
    }
    for (const char* column : c.absent) EXPECT_TRUE(row->text(QLatin1String(column)).isEmpty()) << c.name << " " << column;
    // Computed radii must be stored and read above 3.0, so a zero from an empty or non-numeric
    // text fails.
    for (const char* column : c.computed) {
        ASSERT_FALSE(row->text(QLatin1String(column)).isEmpty()) << c.name << " " << column;
        EXPECT_GT(rowNumber(*row, column), 3.0) << c.name << ": " << column << " " << row->text(QLatin1String(column)).toStdString();
    }
    // Zone diameters lie inside the lens, each outside the one before.
    double inner = 0;
    // inner starts at 0 and takes each present zone's diameter, and missing zones are skipped, so
    // D0 and D2 without D1 are compared directly. Example: D0 6,0, D1 7,5 and D2 8,8 with DG 9,6
    // pass; D1 5,0 after D0 6,0 fails.
    for (const char* zone : {"D0", "D1", "D2"}) {
        if (row->text(QLatin1String(zone)).isEmpty()) continue;
        const double d = rowNumber(*row, zone);
        EXPECT_GT(d, inner) << c.name << ": " << zone << " " << d;
        // An empty DG reads as 0, so any present zone fails here when DG is missing.
        EXPECT_LT(d, rowNumber(*row, "DG")) << c.name << ": " << zone << " " << d;
        inner = d;
    }
    // Every stored column, not just those the case names, must not hold the text ERROR.
    for (int i = 0; i < row->columns.size(); ++i)
        EXPECT_NE(row->values[i].toString(), QStringLiteral("ERROR")) << c.name << " " << row->columns[i].toStdString();
    // The details and the fax form must not show ERROR anywhere either, not even as part of a
    // longer text.
    EXPECT_FALSE(detailsText.contains(QLatin1String("ERROR"))) << c.name;
    EXPECT_FALSE(printText.contains(QLatin1String("ERROR"))) << c.name;
    // No label of the form without its value: "r0st dg" or a trailing "F st".
    static const QStringList labels = QStringLiteral("r0 r0st dg d0 d1 d2 r1 r2 r3 r1st r2st sph cyl A AS AS1 AS2 Abfl. LOB oval Ag st")
                                          .split(QLatin1Char(' '));
    for (std::size_t l = 1; l < print->lines.size(); ++l) {
        const QString& line = print->lines[l];
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (!labels.contains(words[i])) continue;
            if (i + 1 == words.size() || labels.contains(words[i + 1]))
                ADD_FAILURE() << c.name << ": label " << words[i].toStdString() << " without value in \"" << line.toStdString() << "\"";
        }
    }
    // What the order dialog showed is what was stored.
    for (const auto& [name, shown] : placed["shown"].items()) {
        // Each value the order dialog showed must be real text, neither ERROR nor empty.
        EXPECT_NE(shown.get<std::string>(), "ERROR") << c.name << " " << name;
        EXPECT_FALSE(shown.get<std::string>().empty()) << c.name << " " << name;
        // The TEMPLATEID section of ORVA.INI maps a shown name to its column; a name without an
        // entry is only checked for text.
        const std::string column = ini->readString("TEMPLATEID", name);
        if (column.empty()) continue;  // type and sub-type become the product and geometry codes
        EXPECT_EQ(row->text(QString::fromStdString(column)).toStdString(), shown.get<std::string>()) << c.name << " " << name;
    }
}

// Refraction parts of order requests, with decimal commas; the soft one adds a visus.
const json kRigidRefraction = {{"sph", "-2,00"}, {"cyl", "0"}, {"axis", "0"}, {"hsa", "12"}};
const json kSoftRefraction = {{"sph", "-3,00"}, {"cyl", "0"}, {"axis", "0"}, {"hsa", "12"}, {"visus", "1"}};

// args is taken by value, so op is set on a copy and the caller's object stays unchanged.
json op(const char* name, json args = json::object()) {
    args["op"] = name;
    return args;
}

// The lumaNox page after the refraction entry (sph -2, cyl 0, HSA 12), of
// the type asked, with r1 stepped.
std::vector<json> lumanoxFitting(int type) {
    // The requests follow what a user does: rigid kind, page 5, the four refraction fields,
    // leaving the field, the type, then r1 one step down.
    return {op("ButtonhartClick", {{"soft", false}}),
            op("PageContChange", {{"page", 5}}),
            op("EditLumanoxKorrektionswertChange", {{"field", "MaskEditlumanoxsph"}, {"text", "-2,00"}}),
            op("EditLumanoxKorrektionswertChange", {{"field", "Cyledit"}, {"text", " 0,00"}}),
            op("EditLumanoxKorrektionswertChange", {{"field", "axisedit"}, {"text", "  0"}}),
            op("EditLumanoxKorrektionswertChange", {{"field", "HSAedit"}, {"text", "12"}}),
            op("FieldExit"),
            op("selectLumanoxType", {{"type", type}, {"user", true}}),
            op("SpinButtr1kcDownClick")};
}

// The ZR page with the sub-type of the list item, r0 stepped.
std::vector<json> zrFitting(int item) {
    return {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 2}}), op("RadiogroupZRClick", {{"item", item}}),
            op("Spinbuttonr0UpClick")};
}

// The order request of most rigid cases: the rigid refraction, as a final lens rather than a trial
// lens.
const json kFinalLens = {{"refraction", kRigidRefraction}, {"trialLens", false}};

// The toric ZR page (toric cornea) with the toric type of the list item, rfl stepped.
std::vector<json> zrToricFitting(int item) {
    return {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 2}}), op("selectZrType", {{"type", 2}}),
            op("RadioGroupZRtoClick", {{"item", item}}), op("SpinButtrflUpClick")};
}

// The keratoconus page with its "TYP:" group (0 spherical, 1 toric) and the
// types chosen in turn from that group's list; the last with a value stepped.
std::vector<json> keratoconusFitting(int geometry, int type, int then = -1) {
    // geometry picks the group request and the diameter spin button stepped last. Example:
    // keratoconusFitting(0, 2, 4) clicks item 2 of RadGrZRKCClick, then item 4, then
    // SpinButtdgkcDownClick.
    const char* group = geometry == 0 ? "RadGrZRKCClick" : "RadGrTokcClick";
    std::vector<json> ops = {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 3}}),
                             op("selectKcType", {{"type", geometry}}), op(group, {{"item", type}})};
    // then keeps its default of -1 when no second type is wanted, and the second click is left
    // out.
    if (then >= 0) ops.push_back(op(group, {{"item", then}}));
    ops.push_back(op(geometry == 0 ? "SpinButtdgkcDownClick" : "SpinButtondgp1DownClick"));
    return ops;
}

// Takes the list by value and returns it with one request added, to add a step after a helper's
// list.
std::vector<json> followedBy(std::vector<json> ops, const json& next) {
    ops.push_back(next);
    return ops;
}

// The PEMTRO page (0 spherical, 1 toric) with geometry "ZR 4", one ring radius stepped.
std::vector<json> pemtroZr4Fitting(int type) {
    // Rigid kind, page 4, the PEMTRO type, geometry 1, then the ring-2 radius on semi-meridian 1
    // stepped up.
    return {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 4}}), op("selectPemtroType", {{"type", type}}),
            op("selectPemtroGeometry", {{"geometry", 1}}), op("SpinButtzr4rUpClick", {{"ring", 2}, {"semiMeridian", 1}})};
}

// Fields in order: name, sample, fitting steps, order request, carried columns, absent columns
// and, in some cases, computed columns. A carried source is a page name, "name/10" for a tenths
// value, "=text" for a fixed text, or "*" for a value that need only be present.
const PathCase kCases[] = {
    {"KOVA trial lens",
     "normal-right",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 1}}), op("Spinbuttonr0UpClick")},
     {{"refraction", kRigidRefraction}, {"trialLens", true}},
     {{"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=KOVA"}, {"_USAGE", "=ACL"}, {"EYESIDE", "=R"}},
     {"AG", "DPTST"}},
    {"ORBEX final lens",
     "normal-right",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 0}}), op("SpinButtondgp1UpClick")},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=ORBEX"}, {"_USAGE", "=ECL"}},
     {}},
    {"TARLO",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 2}}), op("SpinButtoneps" "UpClick")},
     {{"refraction", kSoftRefraction}, {"softMaterial", "GM-49A-UV"}},
     {{"SPH", "=-3,00"}, {"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=TARLO"}, {"EPSS", "flattening"}, {"MATERIAL", "=GM-49A-UV"}},
     {"D0"}},
    {"ZR 1",
     "normal-right",
     zrFitting(0),
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=ZR 1"}, {"DELIVERYTYPE", "=BASIS"}},
     {"R1FL", "D0"}},
    {"ZR 2 Indiv",
     "normal-right",
     zrFitting(2),
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"D0", "d0"}, {"CLTYPE", "=ZR 2"}, {"DELIVERYTYPE", "=INDIV"}},
     {}},
    {"ZR 2 Basis",
     "normal-right",
     zrFitting(1),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "*"}, {"D0", "*"}, {"CLTYPE", "=ZR 2"}, {"DELIVERYTYPE", "=BASIS"}},
     {"R2FL", "D1"}},
    {"ZR 3 Basis",
     "normal-right",
     zrFitting(3),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "*"}, {"R2FL", "*"}, {"D0", "*"}, {"D1", "*"}, {"CLTYPE", "=ZR 3"},
      {"DELIVERYTYPE", "=BASIS"}},
     {"R3FL", "D2"}},
    {"ZR 3 Indiv",
     "normal-right",
     zrFitting(4),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"R2FL", "r2"}, {"D0", "d0"}, {"D1", "d1"}, {"CLTYPE", "=ZR 3"},
      {"DELIVERYTYPE", "=INDIV"}},
     {"R3FL", "D2"}},
    {"ZR 4 Basis",
     "normal-right",
     zrFitting(5),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "*"}, {"R2FL", "*"}, {"R3FL", "*"}, {"D0", "*"}, {"D1", "*"}, {"D2", "*"},
      {"CLTYPE", "=ZR 4"}, {"DELIVERYTYPE", "=BASIS"}},
     {"REV"}},
    {"ZR 4 Indiv",
     "normal-right",
     zrFitting(6),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"R2FL", "r2"}, {"R3FL", "r3"}, {"D0", "d0"}, {"D1", "d1"}, {"D2", "d2"},
      {"CLTYPE", "=ZR 4"}, {"DELIVERYTYPE", "=INDIV"}},
     {"REV"}},
    {"ZR 4 Reverse Basis",
     "normal-right",
     zrFitting(7),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "*"}, {"R2FL", "*"}, {"R3FL", "*"}, {"D0", "*"}, {"D1", "*"}, {"D2", "*"},
      {"CLTYPE", "=ZR 4-REVERSE"}, {"REV", "=Reverse"}, {"DELIVERYTYPE", "=BASIS"}},
     {}},
    {"ZR 3 MAC",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 2}}), op("selectZrType", {{"type", 1}}),
      op("SpinButtrflUpClick")},
     kFinalLens,
     {{"R0", "rfl"}, {"DG", "dg"}, {"R0ST", "*"}, {"R1FL", "*"}, {"R2FL", "*"}, {"D0", "*"}, {"D1", "*"}, {"CLTYPE", "=ZR 3"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR 1",
     "toric-left",
     zrToricFitting(0),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=ZR 1"}},
     {"R1FL", "R1ST", "D0"}},
    {"toric ZR 2 Basis",
     "toric-left",
     zrToricFitting(1),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "*"}, {"D0", "*"}, {"CLTYPE", "=ZR 2"}, {"DELIVERYTYPE", "=BASIS"}},
     {"R2FL", "R2ST"},
     {"R1ST"}},
    {"toric ZR 2 Indiv",
     "toric-left",
     zrToricFitting(2),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"D0", "d0"}, {"CLTYPE", "=ZR 2"},
      {"DELIVERYTYPE", "=INDIV"}},
     {"R2FL", "R2ST"},
     {"R1ST"}},
    {"toric ZR 3 Basis",
     "toric-left",
     zrToricFitting(3),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "*"}, {"R2FL", "*"}, {"D0", "*"}, {"D1", "*"}, {"CLTYPE", "=ZR 3"}},
     {"R3FL", "D2"},
     {"R1ST", "R2ST"}},
    {"toric ZR 3 Indiv",
     "toric-left",
     zrToricFitting(4),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"R2FL", "r2fl"}, {"D0", "d0"}, {"D1", "d1"},
      {"CLTYPE", "=ZR 3"}, {"DELIVERYTYPE", "=INDIV"}},
     {"R3FL", "D2"},
     {"R1ST", "R2ST"}},
    {"toric ZR 4 Basis",
     "toric-left",
     zrToricFitting(5),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "*"}, {"R2FL", "*"}, {"R3FL", "*"}, {"D0", "*"}, {"D1", "*"},
      {"D2", "*"}, {"CLTYPE", "=ZR 4"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR 4 Indiv",
     "toric-left",
     zrToricFitting(6),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"R2FL", "r2fl"}, {"R3FL", "r3fl"}, {"D0", "d0"},
      {"D1", "d1"}, {"D2", "d2"}, {"CLTYPE", "=ZR 4"}, {"DELIVERYTYPE", "=INDIV"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR 4 Reverse Basis",
     "toric-left",
     zrToricFitting(7),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "*"}, {"D2", "*"}, {"CLTYPE", "=ZR 4-REVERSE"}, {"REV", "=Reverse"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR 4 Reverse Indiv",
     "toric-left",
     zrToricFitting(8),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"R2FL", "r2fl"}, {"R3FL", "r3fl"}, {"D0", "d0"},
      {"D1", "d1"}, {"D2", "d2"}, {"CLTYPE", "=ZR 4-REVERSE"}, {"DELIVERYTYPE", "=INDIV"}},
     {},
     {"R1ST", "R2ST"}},
    {"ZR 4 Reverse Indiv",
     "normal-right",
     zrFitting(8),
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"R2FL", "r2"}, {"R3FL", "r3"}, {"D0", "d0"}, {"D1", "d1"}, {"D2", "d2"},
      {"CLTYPE", "=ZR 4-REVERSE"}, {"REV", "=Reverse"}, {"DELIVERYTYPE", "=INDIV"}},
     {}},
    {"ORBEX toric",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 0}}), op("selectOrbexType", {{"type", 2}, {"user", true}}),
      op("SpinButtrflUpClick")},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=ORBEX"}, {"CLGEOM", "=BT"}, {"EYESIDE", "=L"},
      {"DPTFL", "*"}, {"DPTST", "*"}},
     {}},
    {"KOVA F toric trial lens",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 1}}), op("RadioGroupKovaNFClick", {{"item", 1}}),
      op("selectKovaType", {{"type", 2}, {"user", true}})},
     {{"refraction", kRigidRefraction}, {"trialLens", true}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"_USAGE", "=ACL"}},
     {"AG"}},
    {"toric ZR KC N",
     "keratoconus-right",
     keratoconusFitting(1, 2),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=ZRKC-N"}, {"R1FL", "*"}, {"R2FL", "*"}, {"R3FL", "*"},
      {"D0", "*"}, {"D1", "*"}, {"D2", "*"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric KC 30",
     "keratoconus-right",
     keratoconusFitting(1, 1),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"EPS1", "=0,60"}, {"CLTYPE", "=KC30"}},
     {"R1FL", "D0"}},
    {"toric ZR KC F",
     "keratoconus-right",
     keratoconusFitting(1, 3),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=ZRKC-F"}, {"R3FL", "=9,20"}, {"D2", "*"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR KC I",
     "keratoconus-right",
     followedBy(keratoconusFitting(1, 4), op("SpinButtr2kcUpClick")),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"R2FL", "r2fl"}, {"R3FL", "r3fl"}, {"D0", "d0"},
      {"D1", "d1"}, {"D2", "d2"}, {"CLTYPE", "=ZRKC-I"}},
     {},
     {"R1ST", "R2ST"}},
    {"toric ZR KC Pro",
     "keratoconus-right",
     keratoconusFitting(1, 4, 5),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"R1FL", "r1fl"}, {"D0", "d0"}, {"CLTYPE", "=ZRKC-I-PRO1"}},
     {},
     {"R1ST", "R2ST"}},
    {"ZR KC N as the page proposes it",
     "normal-right",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 3}}), op("SpinButtdgkcUpClick")},
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=ZRKC-N"}, {"R1FL", "*"}, {"R2FL", "*"}, {"R3FL", "=8,60"}, {"D0", "*"},
      {"D1", "*"}, {"D2", "*"}},
     {"R0ST"}},
    {"KC 30",
     "keratoconus-right",
     keratoconusFitting(0, 1),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"EPS", "=0,60"}, {"CLTYPE", "=KC30"}},
     {"R0ST", "D0"}},
    {"ZR KC F",
     "keratoconus-right",
     keratoconusFitting(0, 3),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"CLTYPE", "=ZRKC-F"}, {"R3FL", "=9,20"}, {"D0", "*"}, {"D1", "*"}, {"D2", "*"}},
     {"R0ST"}},
    {"ZR KC I",
     "keratoconus-right",
     followedBy(keratoconusFitting(0, 2, 4), op("SpinButtr2kcUpClick")),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"R2FL", "r2"}, {"R3FL", "r3"}, {"D0", "d0"}, {"D1", "d1"}, {"D2", "d2"},
      {"CLTYPE", "=ZRKC-I"}},
     {"R0ST"}},
    {"ZR KC Pro",
     "keratoconus-right",
     keratoconusFitting(0, 2, 5),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "*"}, {"D0", "*"}, {"CLTYPE", "=ZRKC-N-PRO1"}},
     {"R0ST", "EPS"}},
    {"KC Asph PE",
     "keratoconus-right",
     keratoconusFitting(0, 6),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"EPS2", "asw/10"}, {"D0", "=4,0"}, {"RB", "=9,75"}, {"BB", "=0,60"}, {"CLTYPE", "=KC-ASPH-PE"}},
     {}},
    {"ZRKC PE II after KC 20",
     "keratoconus-right",
     keratoconusFitting(0, 0, 7),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"R3FL", "=8,80"}, {"D0", "*"}, {"D1", "*"}, {"D2", "*"}, {"R11", "*"}, {"R33", "*"},
      {"CLTYPE", "=KC-PE2"}},
     {}},
    {"toric KC 20",
     "keratoconus-right",
     keratoconusFitting(1, 0),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"EPS1", "asw1/10"}, {"CLTYPE", "=KC20"}},
     {}},
    {"KC 20",
     "keratoconus-right",
     keratoconusFitting(0, 0),
     kFinalLens,
     {{"R0", "r0"}, {"DG", "dg"}, {"EPS", "asw/10"}, {"CLTYPE", "=KC20"}},
     {"R0ST", "D0"}},
    {"PEMTRO AS",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 4}}), op("SpinButtbandUpClick")},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"D0", "d0"}, {"LOB", "band"}, {"CLTYPE", "=PEMTRO-AS"}},
     {}},
    {"PEMTRO AS, dg stepped",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 4}}), op("SpinButtondgp1UpClick")},
     kFinalLens,
     {{"R0", "rfl"}, {"DG", "dg"}, {"LOB", "band"}, {"D1", "*"}, {"CLTYPE", "=PEMTRO-AS"}},
     {}},
    {"PEMTRO ZR 4",
     "toric-left",
     pemtroZr4Fitting(0),
     kFinalLens,
     {{"R0", "rfl"}, {"DG", "dg"}, {"D0", "d0"}, {"D1", "d1"}, {"D2", "d2"}, {"R1FL", "zr4r11"}, {"R11", "zr4r12"},
      {"R12", "zr4r13"}, {"R13", "zr4r14"}, {"R2FL", "zr4r21"}, {"R21", "zr4r22"}, {"R22", "zr4r23"}, {"R23", "zr4r24"},
      {"R3FL", "zr4r31"}, {"R31", "zr4r32"}, {"R32", "zr4r33"}, {"R33", "zr4r34"}, {"CLTYPE", "=PEMTRO-ZR"}},
     {"LOB", "EPS1"}},
    {"PEMTRO ZR 4 toric",
     "toric-left",
     pemtroZr4Fitting(1),
     kFinalLens,
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"D0", "d0"}, {"D1", "d1"}, {"D2", "d2"}, {"R1FL", "zr4r11"},
      {"R11", "zr4r12"}, {"R12", "zr4r13"}, {"R13", "zr4r14"}, {"R2FL", "zr4r21"}, {"R3FL", "zr4r31"}, {"R33", "zr4r34"},
      {"CLTYPE", "=PEMTRO-ZR"}},
     {"LOB"}},
    {"T-WAVE",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 0}}), op("SpinButtsorelleUpClick", {{"field", "r0"}})},
     {{"refraction", kSoftRefraction}, {"softMaterial", "Benz-G3X-UV"}},
     {{"R0", "=8,40"}, {"DG", "dg"}, {"D0", "d0"}, {"CLTYPE", "=T-WAVE"}, {"SPH", "=-2,75"}},
     {"CYL", "AXIS"}},
    {"nLumira",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 1}})},
     {{"refraction", kSoftRefraction}, {"softMaterial", "Benz-G3X-UV"}},
     {{"DG", "dg"}, {"CLTYPE", "=nLUMIRA"}, {"CSP", "=B"}},
     {"CYL", "D0"}},
    {"Ferit",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 3}})},
     {{"refraction", kSoftRefraction}, {"softMaterial", "BG-62"}},
     {{"R0", "=N"}, {"DG", "dg"}, {"CLTYPE", "=FERIT"}},  // the page's base curve "TypN"
     {"CYL"}},
    {"Solvane",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 4}})},
     {{"refraction", kSoftRefraction}},
     {{"DG", "dg"}, {"SPH", "=-3,00"}, {"CLTYPE", "=Solvane 54"}},
     {"MATERIAL"}},
    {"TARLO-TS second step",
     "normal-right",
     {op("ButtonhartClick", {{"soft", true}}), op("RadioGroupWeichClick", {{"item", 2}})},
     {{"refraction", {{"sph", "-3,00"}, {"cyl", "-1,50"}, {"axis", "90"}, {"hsa", "12"}, {"visus", "1"}}},
      {"softType", "TARLO-T"},
      {"softMaterial", "GM-49A-UV"}},
     {{"CLTYPE", "=TARLO-T"}, {"EPSS", "flattening"}, {"DG", "dg"}},
     {"D0"}},
    {"lumaNox",
     "normal-right",
     lumanoxFitting(0),
     json::object(),
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"D0", "d0"}, {"CLTYPE", "=lumaNox"}, {"DPTFL", "=+0,75"}, {"MATERIAL", "=Bo-XO2"}},
     {"CLGEOM"}},
    {"Lumanox-T",
     "normal-right",
     lumanoxFitting(1),
     json::object(),
     {{"R0", "r0"}, {"DG", "dg"}, {"R1FL", "r1"}, {"R1ST", "r1st"}, {"CLTYPE", "=lumaNox"}, {"CLGEOM", "=T"}, {"DPTFL", "=+0,75"}},
     {}},
};

// Each case runs as its own test named after it.
INSTANTIATE_TEST_SUITE_P(Families, OrderPath, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Characters other than letters and digits become "_", as gtest names
                             // allow no spaces or punctuation; the cast keeps isalnum from getting
                             // a negative char. Example: "ZR 4 Reverse Basis" becomes
                             // "ZR_4_Reverse_Basis".
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The session opens the order database as the window and the orva program
// do: an installation whose ORVA.INI names no database folder gets the same
// message, and no order lands in a database of its own making.
TEST(OrderRequest, WithoutTheConfiguredDatabaseFolderIsRefusedByName) {
    ensureGuiApp();
    QTemporaryDir program, work, scratch;
    orders::test::copyDataFolder(program.path());
    {
        std::string error;
        const auto iniPath = std::filesystem::path(program.path().toStdString()) / "ORVA.INI";
        auto ini = platform::IniFile::load(iniPath, &error);
        ASSERT_TRUE(ini) << error;
        // The DATABASE entry of the PATH section is emptied and saved before the session starts,
        // so the session reads the emptied file.
        ini->writeString("PATH", "DATABASE", "");
        ASSERT_TRUE(ini->save(iniPath, &error)) << error;
    }
    ASSERT_TRUE(QFile::copy(QString::fromStdString(fitting::testing::handOverSample("normal-right").string()),
                            QDir(work.path()).filePath(QString::fromStdString(std::string(fitting::kHandOverFileName)))));
    // Four requests: start without a language, the answer, the rigid kind, and an order straight
    // away with no fitting step.
    const auto answers = runSession(
        scratch.path(), {{{"op", "start"}, {"programDir", program.path().toStdString()}, {"workingDir", work.path().toStdString()}},
                         {{"op", "answer"}, {"values", {"no", "no", "no"}}},
                         op("ButtonhartClick", {{"soft", false}}),
                         op("order", kFinalLens)});
    ASSERT_EQ(answers.size(), 4u);
    // The fourth answer is the order's; it fails with a text naming both the connection error and
    // the empty entry.
    EXPECT_FALSE(answers[3]["ok"].get<bool>());
    const std::string error = answers[3]["error"].get<std::string>();
    EXPECT_NE(error.find("Fehler bei der Datenbankconnection"), std::string::npos) << error;
    EXPECT_NE(error.find("DATABASE ist leer"), std::string::npos) << error;
    // No database file with this name was created in the program folder by the refused order.
    EXPECT_FALSE(QDir(program.path()).exists(QStringLiteral("OrvA.db")));
}

// The spherical keratoconus types are not offered beside a toric lens: the
// session, like the window, has no such group to click, so no order of a
// type without a toric description ("?-BT") can come about.
TEST(OrderRequest, ASphericalKeratoconusTypeIsNotChosenBesideAToricLens) {
    QTemporaryDir program, work, scratch;
    orders::test::copyDataFolder(program.path());
    // The keratoconus sample, the one the keratoconus cases above use.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(fitting::testing::handOverSample("keratoconus-right").string()),
                            QDir(work.path()).filePath(QString::fromStdString(std::string(fitting::kHandOverFileName)))));
    // The first click on item 6 comes while the toric keratoconus type is shown; selectKcType with
    // type 0 then brings the spherical group, and the same click is made again.
    const auto answers = runSession(
        scratch.path(), {{{"op", "start"}, {"programDir", program.path().toStdString()}, {"workingDir", work.path().toStdString()}},
                         {{"op", "answer"}, {"values", {"no", "no", "no"}}},
                         op("ButtonhartClick", {{"soft", false}}),
                         op("PageContChange", {{"page", 3}}),
                         op("RadGrZRKCClick", {{"item", 6}}),
                         op("selectKcType", {{"type", 0}}),
                         op("RadGrZRKCClick", {{"item", 6}})});
    // Answers follow request order: index 4 is the refused first click, index 6 the second one.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_FALSE(answers[4]["ok"].get<bool>());
    // The refusal names the group without the Click ending of the request.
    EXPECT_EQ(answers[4]["error"], "RadGrZRKC is not shown on this page");
    EXPECT_TRUE(answers[6]["ok"].get<bool>());
    // The info panel shows the type the second click picked.
    EXPECT_EQ(answers[6]["display"]["infoPanel"], "KC Asph PE");
}

}  // namespace
}  // namespace orva::transmission::test
