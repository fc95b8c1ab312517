// Table-driven orva-calc cases: every tests/data/calc/*.jsonl line is
//   {"name": optional, "request": {...}, "expect": {...}, "tolerance": optional number}
// `expect` is a subset of the answer: objects need only the keys they list,
// arrays must match in length and every element. Numbers compare exactly
// unless the case gives an absolute tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc_ops.h"

using orva::calc::json;

namespace {

namespace fs = std::filesystem;

// Longer dumps keep their first 117 characters plus "...", so no quoted value in a report exceeds
// 120 characters.
std::string shortText(const json& v) {
    std::string s = v.dump();
    return s.size() > 120 ? s.substr(0, 117) + "..." : s;
}

// Appends one line per difference between what the case expects and the answer.
void compare(const json& want, const json& got, double tolerance, const std::string& path,
             std::vector<std::string>& diffs) {
    // Differences at the top level, where the path is empty, are labelled "(answer)".
    const auto differ = [&](const std::string& why) {
        diffs.push_back((path.empty() ? std::string("(answer)") : path) + ": " + why);
    };
    if (want.is_number()) {
        if (!got.is_number()) return differ("expected " + shortText(want) + ", got " + shortText(got));
        const double w = want.get<double>(), g = got.get<double>();
        // With tolerance 0.02, expected 0.31 against 0.3 differs by 0.01 and passes; with 0.001 it
        // fails. The negated <= also counts a NaN difference as a mismatch. Both sides are read as
        // double, so 1 and 1.0 match.
        if (tolerance > 0 ? !(std::fabs(w - g) <= tolerance) : w != g) {
            std::ostringstream os;
            // Seventeen digits let 0.30000000000000004 and 0.3 print differently in the report.
            os.precision(17);
            os << "expected " << w << ", got " << g;
            if (tolerance > 0) os << " (tolerance " << tolerance << ")";
            differ(os.str());
        }
        return;
    }
    if (want.is_object()) {
        if (!got.is_object()) return differ("expected an object, got " + shortText(got));
        // Keys the case does not list are not checked; a missing key is reported once, and nothing
        // below it is compared.
        for (const auto& [key, value] : want.items()) {
            const std::string sub = path.empty() ? key : path + "." + key;
            if (!got.contains(key)) {
                diffs.push_back(sub + ": missing in the answer");
                continue;
            }
            compare(value, got.at(key), tolerance, sub, diffs);
        }
        return;
    }
    if (want.is_array()) {
        if (!got.is_array()) return differ("expected an array, got " + shortText(got));
        // A length mismatch is one difference, and the elements are then not compared one by one.
        if (want.size() != got.size())
            return differ("expected " + std::to_string(want.size()) + " elements, got " +
                          std::to_string(got.size()) + ": " + shortText(got));
        for (std::size_t i = 0; i < want.size(); ++i)
            compare(want[i], got[i], tolerance, path + "[" + std::to_string(i) + "]", diffs);
        return;
    }
    // Strings, booleans and null must be equal as JSON values.
    if (want != got) differ("expected " + shortText(want) + ", got " + shortText(got));
}

struct CaseResult {
    // False marks a line that is not a valid case at all, as opposed to one whose answer differs.
    bool wellFormed = true;
    std::vector<std::string> diffs;
};

CaseResult runCase(const std::string& line) {
    CaseResult r;
    json c;
    try {
        c = json::parse(line);
    } catch (const json::parse_error& e) {
        r.wellFormed = false;
        r.diffs.push_back(std::string("not a JSON line: ") + e.what());
        return r;
    }
    // "request" must be an object because it is serialised and sent to the driver; "expect" may be
    // any JSON value.
    if (!c.is_object() || !c.contains("request") || !c["request"].is_object() || !c.contains("expect")) {
        r.wellFormed = false;
        r.diffs.push_back("a case needs an object \"request\" and \"expect\"");
        return r;
    }
    double tolerance = 0;
    if (c.contains("tolerance")) {
        // A negative tolerance or one given as text makes the case malformed; 0 is allowed and
        // means an exact comparison.
        if (!c["tolerance"].is_number() || c["tolerance"].get<double>() < 0) {
            r.wellFormed = false;
            r.diffs.push_back("\"tolerance\" must be a number of at least 0");
            return r;
        }
        tolerance = c["tolerance"].get<double>();
    }
    // The request goes through handleLine as one serialised line, just as on the driver's input,
    // and the answer is parsed back.
    const json answer = json::parse(orva::calc::handleLine(c["request"].dump()));
    compare(c["expect"], answer, tolerance, "", r.diffs);
    return r;
}

std::vector<std::string> caseFiles() {
    std::vector<std::string> files;
    const fs::path dir = fs::path(ORVA_TEST_DATA) / "calc";
    std::error_code ec;
    // The error_code overload means a missing data folder yields no files instead of throwing
    // during test registration.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".jsonl") files.push_back(entry.path().string());
    // Sorting keeps the order of the generated tests the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class CalcCases : public ::testing::TestWithParam<std::string> {};

TEST_P(CalcCases, EveryLineAnswersAsExpected) {
    const std::string& file = GetParam();
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::string line;
    int lineNo = 0, cases = 0;
    while (std::getline(in, line)) {
        // Every line is counted, blank ones too, so reported line numbers match the file.
        ++lineNo;
        // CRLF files are read the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines that are empty or hold only blanks and tabs are neither run nor counted as cases.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ++cases;
        const CaseResult r = runCase(line);
        if (r.diffs.empty()) continue;
        std::string name;
        try {
            // Parsed again only to find the case's name for the report; a parse failure here is
            // already reported by runCase.
            const json c = json::parse(line);
            if (c.is_object() && c.contains("name") && c["name"].is_string()) name = " (" + c["name"].get<std::string>() + ")";
        } catch (const json::exception&) {
        }
        std::string report;
        for (const auto& d : r.diffs) report += "\n    " + d;
        // The failure points at the file and line, and the loop goes on so that one run reports
        // every failing case.
        ADD_FAILURE_AT(file.c_str(), lineNo) << fs::path(file).filename().string() << ":" << lineNo << name << report;
    }
    // A file with no case at all fails, so an empty table cannot pass unnoticed.
    EXPECT_GT(cases, 0) << file << " holds no case";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string stem = fs::path(info.param).stem().string();
    // gtest accepts only letters, digits and underscores in parameter names, so a file named
    // soft-lens.jsonl becomes the test soft_lens.
    for (char& ch : stem)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return stem;
}

// caseFiles runs when the tests are registered, before main.
INSTANTIATE_TEST_SUITE_P(Files, CalcCases, ::testing::ValuesIn(caseFiles()), testName);

// The runner has to see a difference where there is one, or every table passes.
TEST(CalcCaseRunner, ReportsEveryDifference) {
    const auto diffsOf = [](const char* line) { return runCase(line).diffs; };
    EXPECT_TRUE(diffsOf(R"({"request":{"op":"roundTo01","x":0.25},"expect":{"ok":true,"value":0.3}})").empty());
    // 0.31 against 0.3 is within the tolerance of 0.02.
    EXPECT_TRUE(diffsOf(R"({"request":{"op":"roundTo01","x":0.25},"expect":{"value":0.31},"tolerance":0.02})").empty());

    auto d = diffsOf(R"({"request":{"op":"roundTo01","x":0.25},"expect":{"value":0.31},"tolerance":0.001})");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].find("value: expected 0.31"), std::string::npos) << d[0];

    d = diffsOf(R"({"request":{"op":"roundTo01","x":0.25},"expect":{"value":0.30000000000000004}})");
    EXPECT_EQ(d.size(), 1u);  // exact unless a tolerance is given

    // For the text "x" the value 0 matches, the error flag differs and "nothing" is absent from
    // the answer: two differences.
    d = diffsOf(R"({"request":{"op":"numberFromText","text":"x"},"expect":{"value":0,"error":false,"nothing":1}})");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find("error"), std::string::npos);
    EXPECT_NE(d[1].find("nothing: missing"), std::string::npos);

    // With only two corneal values the answer holds no messages, so the lengths differ.
    d = diffsOf(R"({"request":{"op":"proposeSoft","cornea":[7.8,7.7]},"expect":{"messages":["_TEXT_Tarlo"]}})");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].find("messages: expected 1 elements, got 0"), std::string::npos) << d[0];

    d = diffsOf(R"({"request":{"op":"proposeSoft","cornea":[7.8,7.7,0,0,0,0,12.1]},"expect":{"weidat":{"tarloRad":"7.95"}}})");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].find("weidat.tarloRad: expected \"7.95\", got \"7.85\""), std::string::npos) << d[0];

    // A request the driver refuses is an answer like any other: it fails unless the case expects it.
    EXPECT_EQ(diffsOf(R"({"request":{"op":"noSuchOp"},"expect":{"ok":true}})").size(), 1u);
    // An unknown op answers with ok false, which this case expects.
    EXPECT_TRUE(diffsOf(R"({"request":{"op":"noSuchOp"},"expect":{"ok":false}})").empty());

    EXPECT_FALSE(runCase("{broken").wellFormed);
    EXPECT_FALSE(runCase(R"({"expect":{}})").wellFormed);
    // A tolerance given as a string makes the case malformed even though it holds a number.
    EXPECT_FALSE(runCase(R"({"request":{"op":"roundTo01","x":1},"expect":{},"tolerance":"0.1"})").wellFormed);
}

}  // namespace
