/*
 * Turns the lines of the host's hand-over into the corneal record and patient fields of the
 * fitting state. takeHandOverLines first replaces characters XML cannot hold in the text lines. It
 * then parses the six radii and the iris line as required values, and the optional numbers with
 * per-line defaults and range checks. Each value not taken as read is reported as a German text
 * that begins with its one-based line name, and that list is finally ordered by line. Helpers also
 * code the keratoconus stage, spell out accented letters of the commission, and compare a
 * hand-over with the previous one.
 */
#include "fitting/hand_over.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/numbers.h"
#include "fitting/plausible_values.h"
#include "platform/xml_text.h"

namespace orva::fitting {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Trims blanks and tabs before converting, and writes the converted value to out even when the
// text fails, so callers must check the result.
bool parseReal(std::string_view text, double& out) {
    const auto parsed = engine::numberFromText(trimmed(text));
    out = parsed.value;
    return !parsed.error;
}

bool parseInt(std::string_view text, int& out) {
    const auto t = trimmed(text);
    const char* b = t.data();
    if (!t.empty() && t.front() == '+') ++b;
    const auto [end, ec] = std::from_chars(b, t.data() + t.size(), out);
    // The whole trimmed text must be consumed after at most one leading plus sign, so "12a" fails
    // while "+7" gives 7.
    return ec == std::errc() && end == t.data() + t.size() && b != end;
}

// Optional lines: a value that is no number takes the line's default, as a
// missing line does.
double realOr(const std::vector<std::string>& lines, std::size_t i, double fallback) {
    double v = 0;
    return i < lines.size() && parseReal(lines[i], v) ? v : fallback;
}

}  // namespace

int keratoconusStageCode(std::string_view t) {
    if (t.empty()) return 0;
    // Texts shorter than three characters get 'x' as their third, so only the first character
    // decides: "1" gives 3, while "1-2" gives 4.
    const char third = t.size() < 3 ? 'x' : t[2];
    switch (t[0]) {
        case 'M': return 1;
        case 'B': return 2;
        case '1': return third == '2' ? 4 : 3;
        case '2': return third == '3' ? 6 : 5;
        case '3': return third == '4' ? 8 : 7;
        case '4': return 9;
        case '(': return 10;
        default: return 0;
    }
}

std::string transliterateCommission(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The table holds only Latin-1 letters: two-byte UTF-8 starting C2 or C3.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
            // Decodes the two-byte sequence into its code point, e.g. C3 A4 gives (0x03 << 6) |
            // 0x24 = 0xE4, which is written as "ae".
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            const char* repl = nullptr;
            switch (cp) {
                case 0xC4: case 0xE4: repl = "ae"; break;
                case 0xD6: case 0xF6: repl = "oe"; break;
                case 0xDC: case 0xFC: repl = "ue"; break;
                case 0xDF: repl = "ss"; break;
                case 0xC1: case 0xC2: case 0xE1: case 0xE2: case 0xE3: repl = "a"; break;
                case 0xC9: case 0xE9: repl = "e"; break;
                case 0xE7: repl = "c"; break;
                case 0xF3: repl = "o"; break;
                // An empty replacement drops both bytes of this character.
                case 0xA4: repl = ""; break;
                default: break;
            }
            if (repl) {
                out += repl;
                ++i;
                continue;
            }
        }
        // Bytes without a replacement, including lead bytes of unlisted letters, are copied
        // unchanged.
        out += static_cast<char>(c);
    }
    return out;
}

bool sameAsLastHandOver(const std::vector<std::string>& lines, const std::vector<std::string>& previous) {
    // A line missing from either list is skipped, so a shorter file still compares equal on the
    // lines it has.
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 9u, 10u})
        if (lines.size() > i && previous.size() > i && lines[i] != previous[i]) return false;
    return true;
}

namespace {

// The refused list is sorted later by reading this number back after the six-character prefix.
std::string lineName(std::size_t i) { return "Zeile " + std::to_string(i + 1); }

// The text lines end up in XML (order file, envelope, record store); a
// character XML cannot hold becomes "?" here, said aloud, instead of vanishing
// there. Number lines need no such care: they parse or they are refused.
std::vector<std::string> xmlSafeLines(const std::vector<std::string>& lines, std::vector<std::string>& refused) {
    std::vector<std::string> out = lines;
    for (std::size_t i : {6u, 9u, 15u, 22u, 23u, 24u, 25u, 26u}) {
        // The indices ascend, so the first one past the end ends the loop.
        if (i >= out.size()) break;
        const auto bad = platform::firstNonXmlChar(out[i]);
        if (!bad) continue;
        out[i] = platform::replaceNonXmlChars(out[i], '?');
        refused.push_back(lineName(i) + ": Zeichen " + platform::describeNonXmlChar(*bad) + " in \"" + out[i] +
                          "\" durch \"?\" ersetzt");
    }
    return out;
}

// An optional number outside its range takes the line's default, as a line
// that is no number does, and is reported.
double checkedOr(const std::vector<std::string>& lines, std::size_t i, double fallback, plausible::Range range,
                 const char* what, std::vector<std::string>& refused) {
    const double v = realOr(lines, i, fallback);
    // A value equal to the default skips the range check, so a missing or non-numeric optional
    // line is never reported.
    if (v == fallback || range.contains(v)) return v;
    refused.push_back(lineName(i) + ": " + what + " \"" + std::string(trimmed(lines[i])) + "\" ist unmöglich");
    return fallback;
}

}  // namespace

HandOverParse takeHandOverLines(const std::vector<std::string>& rawLines, FittingState& state) {
    HandOverParse result;
    const auto lines = xmlSafeLines(rawLines, result.refused);
    auto& c = state.cornea;
    // The radii are required; a missing one counts as a line that does not parse,
    // and so does an impossible one (0 stops every proposal, see the cornea).
    for (std::size_t i = 0; i < 6; ++i) {
        double v = 0;
        if (i >= lines.size() || !parseReal(lines[i], v)) {
            result.radiusError = true;
        } else if (!plausible::kRadius.contains(v)) {
            result.refused.push_back(lineName(i) + ": Radius \"" + std::string(trimmed(lines[i])) + "\" ist unmöglich");
            result.radiusError = true;
            v = 0;
        }
        c[i] = v;
    }
    if (lines.size() > 6) state.hostLanguage = lines[6];
    c[engine::rad::iris] = 12.1;
    if (lines.size() > 7) {
        double v = 0;
        if (!parseReal(lines[7], v)) result.radiusError = true;
        // Values below 0.5 skip the range check and take 12.1 below. An impossible value is set to
        // 0 here and so also ends at 12.1.
        if (v >= 0.5 && !plausible::kIrisDiameter.contains(v)) {
            result.refused.push_back(lineName(7) + ": Irisdurchmesser \"" + std::string(trimmed(lines[7])) +
                                     "\" ist unmöglich");
            v = 0;
        }
        c[engine::rad::iris] = v < 0.5 ? 12.1 : v;
    }

    // Reset first, so a missing or non-integer counter line leaves 0 instead of a value from an
    // earlier hand-over.
    state.hostCounter = 0;
    if (lines.size() > 8) {
        int v = 0;
        if (parseInt(lines[8], v)) state.hostCounter = v;
    }
    if (lines.size() > 9) {
        state.kcStageText = lines[9];
        state.lens.kerazahl = keratoconusStageCode(lines[9]);
    }
    auto& refused = result.refused;
    c[engine::rad::hostValue7] = checkedOr(lines, 10, -1, plausible::kHostNumber, "Wert", refused);
    c[engine::rad::flatAxis] = checkedOr(lines, 14, 0, plausible::kAxis, "Achse", refused);
    state.eyeSide = lines.size() > 15 ? lines[15] : "-";
    for (std::size_t i = 0; i < 4; ++i) {
        // Values at or below -10 mean "not delivered" and stay as they are.
        double v = realOr(lines, 16 + i, -11);
        if (v > plausible::kAsNotDelivered && !plausible::kAsValue.contains(v)) {
            refused.push_back(lineName(16 + i) + ": AS-Wert \"" + std::string(trimmed(lines[16 + i])) +
                              "\" ist unmöglich");
            v = -11;
        }
        c[engine::rad::eccA1 + i] = v;
    }
    c[engine::rad::toricity] = checkedOr(lines, 20, -2, plausible::kHostNumber, "Torizitätswert", refused);
    c[engine::rad::hostValue10] = checkedOr(lines, 21, -1, plausible::kHostNumber, "Wert", refused);
    state.storedLensRecord = lines.size() > 22 ? lines[22] : "X";
    // The commission is transliterated only after its non-XML characters were already replaced by
    // "?".
    state.commission = lines.size() > 23 ? transliterateCommission(lines[23]) : "";
    state.birthDate = lines.size() > 24 ? lines[24] : "01012999";
    state.fittingDate = lines.size() > 25 ? lines[25] : "01011999";
    state.fittingTime = lines.size() > 26 ? lines[26] : "000000";
    // In the order of the file, whichever check found them.
    const auto lineOf = [](const std::string& entry) { return std::atoi(entry.c_str() + 6); };
    // stable_sort keeps entries of the same line in the order in which the checks found them.
    std::stable_sort(result.refused.begin(), result.refused.end(),
                     [&](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
    return result;
}

}  // namespace orva::fitting
