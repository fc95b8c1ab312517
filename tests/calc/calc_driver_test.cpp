/*
 * Tests the orva-calc driver. handleLine takes one JSON request line and returns one JSON answer
 * line: ok with the op's results, or ok false with an error text. The last test runs the built
 * program over a pipe to check that it answers line by line and keeps going.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calc_ops.h"

using orva::calc::handleLine;
using orva::calc::json;

TEST(CalcDriver, BadRequestsAnswerWithAnError) {
    // The last four cases give decimals as a value beyond 32 bits, the largest 64-bit unsigned
    // value, a floating-point value and a non-integer.
    const char* bad[] = {
        "{not json",                               // malformed
        "[1,2]",                                   // not an object
        R"({"x":1})",                              // no op
        R"({"op":"noSuchOp"})",                    // unknown op
        R"({"op":"roundTo005"})",                  // missing argument
        R"({"op":"roundTo005","x":"7.8"})",        // mistyped argument
        R"({"op":"formatStepped","value":1,"decimals":2,"separator":";"})",
        "{\"op\":\"numberFromText\",\"text\":5}",
        // integers an int cannot hold, whichever way JSON spells them
        R"({"op":"formatStepped","value":1,"decimals":4294967298})",
        R"({"op":"formatStepped","value":1,"decimals":18446744073709551615})",
        R"({"op":"formatStepped","value":1,"decimals":1e308})",
        R"({"op":"formatStepped","value":1,"decimals":2.5})",
    };
    for (const char* line : bad) {
        const json a = json::parse(handleLine(line));
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << line;
    }
}

TEST(CalcDriver, AnswersCarryResultsAndIgnoreUnknownFields) {
    // -1.125 lies halfway between -1.0 and -1.25 and comes out as -1.25; the unknown "extra" field
    // is ignored.
    json a = json::parse(handleLine(R"({"op":"roundToStep","step":0.25,"x":-1.125,"extra":[1]})"));
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["value"].get<double>(), -1.25);
    // A comma is accepted as the decimal separator.
    a = json::parse(handleLine(R"({"op":"numberFromText","text":"7,85"})"));
    EXPECT_EQ(a["value"].get<double>(), 7.85);
    EXPECT_EQ(a["error"], false);
    // -0.875 goes to the 0.25 step -1.0 and is shown with two decimals and a comma; plus adds no
    // sign to a negative value.
    a = json::parse(handleLine(R"({"op":"formatStepped","text":"-0,875","decimals":2,"step":0.25,"plus":true,"separator":","})"));
    EXPECT_EQ(a["text"], "-1,00");
}

// The process itself: a bad line in the middle does not end it, answers stay in order.
TEST(CalcDriver, ProcessKeepsGoingAfterABadLine) {
    // printf puts each quoted argument on its own line: a valid request, garbage, an empty line
    // and a second valid request.
    const std::string cmd = std::string("printf '%s\\n' '{\"op\":\"roundTo01\",\"x\":0.25}' 'garbage' '' "
                                        "'{\"op\":\"roundBankers01\",\"x\":0.25}' | ") + ORVA_BIN_DIR + "/orva-calc";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // The process ends with status 0 even though it was given a bad line.
    EXPECT_EQ(pclose(p), 0);
    std::vector<json> lines;
    std::size_t pos = 0;
    // Every answer ends with a line break, so the text is split at each one.
    while (pos < out.size()) {
        auto nl = out.find('\n', pos);
        lines.push_back(json::parse(out.substr(pos, nl - pos)));
        pos = nl + 1;
    }
    // Three answers for four lines: the garbage gets an error answer and the empty line gets none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["value"].get<double>(), 0.3);
    EXPECT_EQ(lines[1]["ok"], false);
    // 0.25 rounds to 0.3 with roundTo01 but to 0.2 with roundBankers01.
    EXPECT_EQ(lines[2]["value"].get<double>(), 0.2);
}
