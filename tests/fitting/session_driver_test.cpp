/*
 * Runs orva-session end to end: each test writes a script of JSON lines to a scratch folder, and
 * the driver answers every line in order. The index of an answer is therefore the index of its
 * line, except that empty lines get no answer. A script starts with a start op that names the
 * program and working folders; a hand-over sample copied into the working folder supplies the
 * patient data. Malformed lines, unknown ops, missing or out-of-range arguments, and controls
 * hidden for the language get ok false and an error. Later lines still run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "fitting/hand_over.h"
#include "fitting/lens_record.h"
#include "../support/session_script.h"
#include "temp_folder.h"

namespace orva::fitting {
namespace {

using json = nlohmann::json;
using testing::handOverSample;
using testing::TempFolder;

// Feeds the script to orva-session and returns its answers, one per line.
std::vector<json> runDriver(const TempFolder& scratch, const std::string& script) {
    // The driver reads the script from a file, so the text is written into the scratch folder
    // first.
    scratch.write("script.jsonl", script);
    return orva::test::runSessionScript(scratch.path() / "script.jsonl");
}

// Answers below: 0 start, 1 answer, 2 hard-lens click, 3 diameter step, 4 to 6 the bad lines, 7
// state, 8 fluo.
TEST(SessionDriver, DrivesASessionFromStartToFluo) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("keratoconus-right"), kHandOverFileName);
    // Puts the orva-contour binary into the program folder under the name Konturberechn.
    std::filesystem::create_symlink(std::filesystem::path(ORVA_BIN_DIR) / "orva-contour",
                                    program.path() / "Konturberechn");
    const std::string start = json{{"op", "start"},
                                   {"programDir", program.path().string()},
                                   {"workingDir", work.path().string()},
                                   {"args", json::array()},
                                   {"language", "DEU"},
                                   {"zf", 1}}
                                  .dump();
    // The yes is supplied before the hard-lens click that proposes the keratoconus page, together
    // with message EXtx30.
    const auto answers = runDriver(scratch, start + "\n" +
                                                "{\"op\":\"answer\",\"values\":[\"yes\"]}\n"
                                                "{\"op\":\"ButtonhartClick\",\"soft\":false}\n"
                                                "{\"op\":\"SpinButtondgp1UpClick\"}\n"
                                                "this is no json\n"
                                                "{\"op\":\"NoSuchHandler\"}\n"
                                                "{\"op\":\"SpinButtzrtoir1UpClick\"}\n"
                                                "{\"op\":\"state\"}\n"
                                                "{\"op\":\"FluoSimulationBTNClick\"}\n");
    ASSERT_EQ(answers.size(), 9u);
    EXPECT_EQ(answers[0]["display"]["page"], FamilyPage::lensKind);
    EXPECT_EQ(answers[0]["display"]["cursor"], "noEntry");
    EXPECT_TRUE(answers[1]["ok"]);
    const auto& proposal = answers[2];
    ASSERT_EQ(proposal["messages"].size(), 1u);
    EXPECT_EQ(proposal["messages"][0]["id"], "EXtx30");
    EXPECT_EQ(proposal["display"]["page"], FamilyPage::keratoconus);
    EXPECT_TRUE(answers[3]["messages"].empty());
    // Not JSON, an unknown handler, and a handler called without its index are each refused on
    // their own line.
    for (std::size_t bad : {4u, 5u, 6u}) {
        EXPECT_FALSE(answers[bad]["ok"]) << bad;
        EXPECT_TRUE(answers[bad].contains("error")) << bad;
    }
    const auto& state = answers[7]["state"];
    EXPECT_EQ(state["currentPage"], FamilyPage::keratoconus);
    EXPECT_EQ(state["kcChoice"], 2);
    EXPECT_EQ(state["zf"], 1);
    EXPECT_EQ(state["originCode"], 3);
    EXPECT_EQ(state["cornea"].size(), 15u);
    EXPECT_TRUE(state["lens"].contains("r0"));
    EXPECT_TRUE(state["toric"].contains("zr4Radii"));
    // The fluo click closes the session and leaves a lens record in the working folder; the record
    // starts with the h#c# prefix checked here.
    EXPECT_TRUE(answers[8]["closed"]);
    EXPECT_TRUE(work.exists(kLensRecordFileName));
    EXPECT_EQ(work.read(kLensRecordFileName).substr(0, 4), "h#c#");
}

// Answers below: 5 is the second ZR KC click (item 4, individual type), 6 the PEMTRO page, 7 the
// semi-meridian 2 step, 8 the reverse box, 9 ring 4, and 10 the radius step without a
// semi-meridian.
TEST(SessionDriver, KeratoconusAndPemtroPagesAnswerWithTheirLabelsBoxesAndTables) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("keratoconus-right"), kHandOverFileName);
    const std::string start =
        json{{"op", "start"}, {"programDir", program.path().string()}, {"workingDir", work.path().string()}}.dump();
    const auto answers = runDriver(scratch, start + "\n" +
                                                "{\"op\":\"answer\",\"values\":[\"yes\"]}\n"
                                                "{\"op\":\"ButtonhartClick\"}\n"
                                                "{\"op\":\"selectKcType\",\"type\":0}\n"
                                                "{\"op\":\"RadGrZRKCClick\",\"item\":2}\n"
                                                "{\"op\":\"RadGrZRKCClick\",\"item\":4}\n"
                                                "{\"op\":\"PageContChange\",\"page\":4}\n"
                                                "{\"op\":\"SpinButteflUpClick\",\"semiMeridian\":2}\n"
                                                "{\"op\":\"CheckBoxReverseClick\",\"checked\":true}\n"
                                                "{\"op\":\"SpinButtzr4rUpClick\",\"ring\":4,\"semiMeridian\":1}\n"
                                                "{\"op\":\"SpinButtlorUpClick\"}\n");
    ASSERT_EQ(answers.size(), 11u);
    const auto& individual = answers[5]["display"];
    EXPECT_EQ(individual["infoPanel"], "ZR KC I");
    EXPECT_EQ(individual["panels"], json::array({"PanelKCIndividual"}));
    const auto& pemtro = answers[7]["display"];
    EXPECT_EQ(pemtro["page"], FamilyPage::pemtro);
    bool angleLabel = false;
    for (const auto& l : pemtro["labels"])
        if (l["name"] == "LabelAngle2") angleLabel = !l["colour"].get<std::string>().empty();
    EXPECT_TRUE(angleLabel);
    ASSERT_EQ(pemtro["tables"].size(), 1u);
    EXPECT_EQ(pemtro["tables"][0]["cells"].size(), 16u);
    bool reverse = false;
    for (const auto& c : answers[8]["display"]["checkBoxes"])
        if (c["name"] == "CheckBoxReverse") reverse = c["checked"];
    EXPECT_TRUE(reverse);
    const auto rowText = [](const json& display, const char* name) {
        for (const auto& r : display["rows"])
            if (r["name"] == name) return r["text"].get<std::string>();
        return std::string();
    };
    // Only the AS value of semi-meridian 2 differs between the answers before and after the click.
    EXPECT_NE(rowText(answers[7]["display"], "asw2"), rowText(answers[6]["display"], "asw2"));
    EXPECT_EQ(rowText(answers[7]["display"], "asw1"), rowText(answers[6]["display"], "asw1"));
    // A ring beyond the third is no ring: nothing changes; a missing semi-meridian is an error.
    EXPECT_TRUE(answers[9]["ok"]);
    EXPECT_EQ(answers[9]["display"], answers[8]["display"]);
    EXPECT_FALSE(answers[10]["ok"]);
}

// The tear layer belongs to every page that has a lens, and it is null on the lens kind page.
TEST(SessionDriver, RigidPagesCarryTheTearLayerOfTheirLens) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    const std::string start =
        json{{"op", "start"}, {"programDir", program.path().string()}, {"workingDir", work.path().string()}}.dump();
    const auto answers = runDriver(scratch, start + "\n" +
                                                "{\"op\":\"ButtonhartClick\"}\n"
                                                "{\"op\":\"PageContChange\",\"page\":1}\n"
                                                "{\"op\":\"SpinButtonr0p1UpClick\"}\n"
                                                "{\"op\":\"SpinButtonr0p1UpClick\"}\n");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_TRUE(answers[0]["display"]["tearLayer"].is_null());  // the lens kind page has no lens
    for (std::size_t i = 1; i < answers.size(); ++i) {
        const json& t = answers[i]["display"]["tearLayer"];
        ASSERT_TRUE(t.is_object()) << i << answers[i]["display"]["tearLayerNote"];
        // Four meridians, each with a model source, and a minimum clearance of zero: the lens
        // touches the cornea somewhere.
        ASSERT_EQ(t["meridians"].size(), 4u);
        ASSERT_EQ(t["modelFrom"].size(), 4u);
        double lowest = 1e9;
        for (const json& v : t["minimum"]) lowest = std::min(lowest, v.get<double>());
        EXPECT_EQ(lowest, 0.0) << i;  // the lens rests on the cornea
    }
    // Answer 2 is the KOVA page before any click, and the baseline for the two r0 steps.
    const json& kova = answers[2]["display"];
    ASSERT_EQ(kova["page"], FamilyPage::kova);
    const auto& first = answers[3]["display"]["tearLayer"];
    const auto& second = answers[4]["display"]["tearLayer"];
    // Each click flattens the lens: more clearance at the edge, the same number of samples.
    EXPECT_GT(second["edge"][0].get<double>(), first["edge"][0].get<double>());
    EXPECT_GT(first["edge"][0].get<double>(), kova["tearLayer"]["edge"][0].get<double>());
    EXPECT_EQ(second["meridians"][0].size(), kova["tearLayer"]["meridians"][0].size());
}

// Three lines give two answers because the empty line is skipped. state needs a session, but
// answer is accepted before start.
TEST(SessionDriver, RequestsBeforeStartAreRefused) {
    TempFolder scratch;
    const auto answers = runDriver(scratch, "{\"op\":\"state\"}\n\n{\"op\":\"answer\",\"values\":[\"no\"]}\n");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0]["ok"]);
    EXPECT_TRUE(answers[1]["ok"]);
}

// An integer argument the session cannot hold is refused, as orva-calc does,
// instead of being wrapped (4294967298 would be item 2) or cast undefined.
TEST(SessionDriver, IntegerArgumentsOutOfRangeAreRefused) {
    // 4294967298 is above the 32-bit range, 1e308 is far beyond any integer, and the next two lie
    // just past the signed and at the unsigned 64-bit bounds. 2.5 is in range but not whole.
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    const std::string start = json{{"op", "start"},
                                   {"programDir", program.path().string()},
                                   {"workingDir", work.path().string()},
                                   {"language", "DEU"}}
                                  .dump();
    const auto answers = runDriver(scratch, start + "\n" +
                                                "{\"op\":\"RadioGroupOZClick\",\"item\":4294967298}\n"
                                                "{\"op\":\"RadioGroupOZClick\",\"item\":1e308}\n"
                                                "{\"op\":\"RadioGroupOZClick\",\"item\":-9223372036854775809}\n"
                                                "{\"op\":\"RadioGroupOZClick\",\"item\":18446744073709551615}\n"
                                                "{\"op\":\"RadioGroupOZClick\",\"item\":2.5}\n"
                                                "{\"op\":\"state\"}\n");
    ASSERT_EQ(answers.size(), 7u);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_FALSE(answers[i]["ok"]) << i;
        EXPECT_NE(answers[i]["error"].get<std::string>().find("'item' is out of range"), std::string::npos)
            << answers[i].dump();
    }
    EXPECT_FALSE(answers[5]["ok"]);
    EXPECT_NE(answers[5]["error"].get<std::string>().find("'item' must be an integer"), std::string::npos);
    // The refused lines left the session running.
    EXPECT_TRUE(answers[6]["ok"]);
}

}  // namespace
}  // namespace orva::fitting

namespace orva::fitting {
namespace {

// Answers: 6 is FieldExit after the three correction fields, 7 the correction step, 10 the named
// dg step on soft item 4, and 11 the same handler without a field.
TEST(SessionDriver, LumanoxEntryAndSoftSpinsByName) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    const std::string start = json{{"op", "start"},
                                   {"programDir", program.path().string()},
                                   {"workingDir", work.path().string()},
                                   {"language", "ENG"}}
                                  .dump();
    const auto answers = runDriver(
        scratch, start + "\n" +
                     "{\"op\":\"ButtonhartClick\",\"soft\":false}\n"
                     "{\"op\":\"PageContChange\",\"page\":5}\n"
                     "{\"op\":\"EditLumanoxKorrektionswertChange\",\"field\":\"MaskEditlumanoxsph\",\"text\":\"-5,25\"}\n"
                     "{\"op\":\"EditLumanoxKorrektionswertChange\",\"field\":\"axisedit\",\"text\":\"  0\"}\n"
                     "{\"op\":\"EditLumanoxKorrektionswertChange\",\"field\":\"HSAedit\",\"text\":\"12\"}\n"
                     "{\"op\":\"FieldExit\"}\n"
                     "{\"op\":\"SpinButtonLumanoxKorrektionsWertUpClick\"}\n"
                     "{\"op\":\"PageContChange\",\"page\":6}\n"
                     "{\"op\":\"RadioGroupWeichClick\",\"item\":4}\n"
                     "{\"op\":\"SpinButtsorelleDownClick\",\"field\":\"dg\"}\n"
                     "{\"op\":\"SpinButtsorelleDownClick\"}\n");
    ASSERT_EQ(answers.size(), 12u);
    // The cylinder keeps the text the fields start with.
    const auto& entry = answers[6];
    EXPECT_TRUE(entry["ok"]);
    EXPECT_EQ(entry["display"]["panels"], json::array());
    const auto named = [](const json& list, const std::string& name) {
        for (const auto& item : list)
            if (item["name"] == name) return item;
        return json::object();
    };
    EXPECT_EQ(named(entry["display"]["labels"], "LabelKorrektionswertBegrenzt")["visible"], true);
    // The step turns the entered sphere -5,25 into the -4,25 shown in Editokldpt.
    EXPECT_EQ(named(answers[7]["display"]["textFields"], "Editokldpt")["text"], "-4,25");
    const auto& solvane = answers[10]["display"]["rows"];
    EXPECT_EQ(named(solvane, "r0")["text"], "8,3");
    EXPECT_EQ(named(solvane, "dg")["text"], "13,6");
    EXPECT_FALSE(answers[11]["ok"]);  // the field is missing
}

}  // namespace
}  // namespace orva::fitting

namespace orva::fitting {
namespace {

// Answers by op name; the driver answers every line in order.
json answerTo(const std::vector<json>& answers, const std::vector<std::string>& ops, const std::string& op, int nth = 0) {
    for (std::size_t i = 0; i < ops.size() && i < answers.size(); ++i)
        if (ops[i] == op && nth-- == 0) return answers[i];
    return json::object();
}

// In Spanish, some page tabs, ZR types, soft types and the PEMTRO hint list are not offered; a
// click on them is refused with an error that mentions "not". The next allowed click still works.
TEST(SessionDriver, ButtonsAndClicksTheWindowOffersAndNoneItHides) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    const json start = {{"op", "start"},
                        {"programDir", program.path().string()},
                        {"workingDir", work.path().string()},
                        {"language", "ESN"}};
    const std::vector<json> script = {
        start,
        {{"op", "ButtonhartClick"}},
        {{"op", "PageContChange"}, {"page", 0}},  // no ORBEX button in Spanish
        {{"op", "PageContChange"}, {"page", 2}},
        {{"op", "RadiogroupZRClick"}, {"item", 1}},  // no ZR 2 in Spanish
        {{"op", "RadiogroupZRClick"}, {"item", 4}},
        {{"op", "ZRDemoGroupClick"}, {"item", 2}},
        {{"op", "CalculateBtnClick"}},
        {{"op", "LensCalculateBTNClick"}},
        {{"op", "PageContChange"}, {"page", 6}},
        {{"op", "RadioGroupWeichClick"}, {"item", 2}},  // no TARLO in Spanish
        {{"op", "RadioGroupWeichClick"}, {"item", 1}},
        {{"op", "LensCalculateBTNClick"}},
        {{"op", "PageContChange"}, {"page", 4}},
        {{"op", "PemtroBoxDblClick"}},  // the hint list is hidden in Spanish
    };
    std::string text;
    std::vector<std::string> ops;
    for (const auto& line : script) {
        text += line.dump() + "\n";
        ops.push_back(line["op"]);
    }
    const auto answers = runDriver(scratch, text);
    ASSERT_EQ(answers.size(), script.size());
    // The second number picks which occurrence of the op is checked, here always the first, hidden
    // one.
    for (const auto& refused : {std::pair{"PageContChange", 0}, {"RadiogroupZRClick", 0}, {"RadioGroupWeichClick", 0},
                                {"PemtroBoxDblClick", 0}}) {
        const auto a = answerTo(answers, ops, refused.first, refused.second);
        EXPECT_FALSE(a["ok"]) << refused.first;
        EXPECT_NE(a.value("error", std::string()).find("not"), std::string::npos) << refused.first;
    }
    EXPECT_EQ(answerTo(answers, ops, "RadiogroupZRClick", 1)["display"]["infoPanel"], "ZR 3 Indiv.");
    const auto demo = answerTo(answers, ops, "ZRDemoGroupClick");
    // The demo picture for item 2 carries a German caption and a Spanish file name.
    EXPECT_EQ(demo["picture"]["caption"], "zu steil");
    const std::string file = demo["picture"]["file"];
    EXPECT_EQ(file.substr(file.size() - 12), "ZR3_2_sp.jpg");
    // The calculation writes 46 lines, led by the type line of ZR 3 individual.
    const auto lines = answerTo(answers, ops, "CalculateBtnClick")["lines"];
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[0], "typ=ZR3INDIV");
    // The same button routes to refraction from the ZR page and to the final calculation from the
    // soft page.
    EXPECT_EQ(answerTo(answers, ops, "LensCalculateBTNClick")["route"], "refraction");
    EXPECT_EQ(answerTo(answers, ops, "RadioGroupWeichClick", 1)["display"]["page"], FamilyPage::soft);
    EXPECT_EQ(answerTo(answers, ops, "LensCalculateBTNClick", 1)["route"], "finalCalculation");
}

// DATABASE in the ini file is taken relative to the program folder, so the folder DB must exist
// for the hint list to be written there.
TEST(SessionDriver, PemtroHintListWritesTheDefaultLanguageFile) {
    TempFolder program, work, scratch;
    work.copyFrom(handOverSample("normal-right"), kHandOverFileName);
    program.write("ORVA.INI", "[PATH]\r\nDATABASE=\\DB\r\n");
    std::filesystem::create_directories(program.path() / "DB");
    const json start = {{"op", "start"}, {"programDir", program.path().string()}, {"workingDir", work.path().string()}};
    const auto answers = runDriver(scratch, start.dump() + "\n" +
                                                "{\"op\":\"ButtonhartClick\"}\n"
                                                "{\"op\":\"PemtroBoxDblClick\"}\n"
                                                "{\"op\":\"PageContChange\",\"page\":4}\n"
                                                "{\"op\":\"PemtroBoxDblClick\"}\n");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_FALSE(answers[2]["ok"]);  // not on the PEMTRO page
    ASSERT_TRUE(answers[4]["ok"]) << answers[4].dump();
    // The file holds a RESSOURCE section with the German text of the radius error under its key.
    const std::string file = TempFolder::readFile(program.path() / "DB" / "Default.HLD");
    EXPECT_NE(file.find("[RESSOURCE]"), std::string::npos);
    EXPECT_NE(file.find("_ERR_Radius=Fehler bei den Radien!"), std::string::npos);
}

}  // namespace
}  // namespace orva::fitting
