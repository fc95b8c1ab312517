// A lens of each family fitted through orva-session, one value stepped,
// ordered with the session's "order" request, and then read back as the
// maker receives it: the stored row, the details text, the print rows of the
// fax form and the Features of the XML order. Every value the page showed
// must arrive, and nothing may read "ERROR" or stay empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "../fitting/temp_folder.h"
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

std::vector<json> runSession(const QString& scratch, const std::vector<json>& requests) {
    const QString script = QDir(scratch).filePath(QStringLiteral("script.jsonl"));
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const json& r : requests) f.write(QByteArray::fromStdString(r.dump() + "\n"));
    f.close();
    const std::string command = std::string("\"") + ORVA_BIN_DIR + "/orva-session\" < \"" + script.toStdString() + "\"";
    std::vector<json> answers;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return answers;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        answers.push_back(json::parse(line, nullptr, false));
        line.clear();
    }
    ::pclose(pipe);
    return answers;
}

// A page value as the session shows it: a display row, else a text field.
std::string pageValue(const json& display, const std::string& name) {
    for (const auto& r : display["rows"])
        if (r["name"] == name) return r["text"].get<std::string>();
    for (const auto& t : display["textFields"])
        if (t["name"] == name) return t["text"].get<std::string>();
    return "(not on the page: " + name + ")";
}

struct PathCase {
    const char* name;
    const char* sample;
    std::vector<json> fitting;  // after start: to the page, one value stepped
    json order;                 // the "order" request
    // Order column -> the page's row or field that shows it; a value that
    // does not come from the page is given as "=value".
    std::vector<std::pair<const char*, std::string>> carried;
    std::vector<const char*> absent;  // columns the type must not carry
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class OrderPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(OrderPath, EveryValueOfThePageReachesTheMaker) {
    ensureGuiApp();
    const PathCase& c = GetParam();
    QTemporaryDir program, work, scratch;
    orders::test::copyDataFolder(program.path());
    const auto sample = fitting::testing::handOverSample(c.sample);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sample.string()),
                            QDir(work.path()).filePath(QString::fromStdString(std::string(fitting::kHandOverFileName)))));

    std::vector<json> requests = {{{"op", "start"},
                                   {"programDir", program.path().toStdString()},
                                   {"workingDir", work.path().toStdString()},
                                   {"language", "DEU"}},
                                  {{"op", "answer"}, {"values", {"no", "no", "no"}}}};
    for (const json& r : c.fitting) requests.push_back(r);
    json order = c.order;
    order["op"] = "order";
    order["commission"] = "Huber";
    requests.push_back(order);
    const auto answers = runSession(scratch.path(), requests);
    ASSERT_EQ(answers.size(), requests.size());
    const json& shownPage = answers[answers.size() - 2]["display"];
    const json& placed = answers.back()["order"];
    ASSERT_TRUE(placed["placed"].get<bool>()) << placed.dump();

    // The stored row, read by the programs that send and print it.
    std::string error;
    const auto ini = platform::IniFile::load(std::filesystem::path(program.path().toStdString()) / "ORVA.INI", &error);
    ASSERT_TRUE(ini) << error;
    orders::OrderDatabase db;
    const std::filesystem::path programDir = program.path().toStdString();
    ASSERT_TRUE(db.open(orders::databaseSettings(*ini, programDir), orders::schemaFolder(programDir),
                        orders::templateColumns(*ini))
                    .ok);
    const auto row = orders::OrderList(db).order(placed["id"].get<qint64>());
    ASSERT_TRUE(row.has_value());
    const auto details = orders::orderDetails(db, *row, *ini, QStringLiteral("DEU"), ',');
    fitting::ScriptedPrompter prompter;
    const auto print = composePrintRow(db, *row, printEntries(*row), QStringLiteral("DEU"), prompter);
    ASSERT_TRUE(print.has_value());
    const TOrderItemTag xml = orderItemFromRow(*row, productText(*row));
    const QString detailsText = QStringList(details.lines.begin(), details.lines.end()).join(QLatin1Char(0x0a)) + QLatin1Char(0x0a) + details.fields.join(QLatin1Char(0x0a));
    const QString printText = QStringList(print->lines.begin(), print->lines.end()).join(QLatin1Char('\n'));

    for (const auto& [column, source] : c.carried) {
        // "*": a value the page does not show, which must be there all the same.
        if (source == "*") {
            EXPECT_FALSE(row->text(QLatin1String(column)).isEmpty()) << c.name << " " << column;
            continue;
        }
        const std::string expected = source.rfind('=', 0) == 0 ? source.substr(1) : pageValue(shownPage, source);
        const QString value = QString::fromStdString(expected);
        EXPECT_EQ(row->text(QLatin1String(column)).toStdString(), expected) << c.name << " " << column;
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
            EXPECT_TRUE(printText.contains(value)) << c.name << ": fax form lacks " << column << " " << expected << "\n"
                                                   << printText.toStdString();
            EXPECT_TRUE(detailsText.contains(value)) << c.name << ": details lack " << column << " " << expected;
        }
    }
    for (const char* column : c.absent) EXPECT_TRUE(row->text(QLatin1String(column)).isEmpty()) << c.name << " " << column;
    for (int i = 0; i < row->columns.size(); ++i)
        EXPECT_NE(row->values[i].toString(), QStringLiteral("ERROR")) << c.name << " " << row->columns[i].toStdString();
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
        EXPECT_NE(shown.get<std::string>(), "ERROR") << c.name << " " << name;
        EXPECT_FALSE(shown.get<std::string>().empty()) << c.name << " " << name;
    }
}

const json kRigidRefraction = {{"sph", "-2,00"}, {"cyl", "0"}, {"axis", "0"}, {"hsa", "12"}};
const json kSoftRefraction = {{"sph", "-3,00"}, {"cyl", "0"}, {"axis", "0"}, {"hsa", "12"}, {"visus", "1"}};

json op(const char* name, json args = json::object()) {
    args["op"] = name;
    return args;
}

// The lumaNox page after the refraction entry (sph -2, cyl 0, HSA 12), of
// the type asked, with r1 stepped.
std::vector<json> lumanoxFitting(int type) {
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
    {"keratoconus ZR KC N",
     "keratoconus-right",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 3}}), op("RadGrZRKCClick", {{"item", 2}})},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=ZRKC-N"}},
     {}},
    {"keratoconus KC 20",
     "keratoconus-right",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 3}}), op("RadGrZRKCClick", {{"item", 0}})},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"CLTYPE", "=KC20"}},
     {}},
    {"PEMTRO AS",
     "toric-left",
     {op("ButtonhartClick", {{"soft", false}}), op("PageContChange", {{"page", 4}}), op("SpinButtbandUpClick")},
     {{"refraction", kRigidRefraction}, {"trialLens", false}},
     {{"R0", "rfl"}, {"R0ST", "rst"}, {"DG", "dg"}, {"D0", "d0"}, {"LOB", "=0,90"}, {"CLTYPE", "=PEMTRO-AS"}},
     {}},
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

INSTANTIATE_TEST_SUITE_P(Families, OrderPath, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace orva::transmission::test
