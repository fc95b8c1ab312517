#include "fitting/hand_over.h"

#include <charconv>

#include "engine/numbers.h"

namespace orva::fitting {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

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
                case 0xA4: repl = ""; break;
                default: break;
            }
            if (repl) {
                out += repl;
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

bool sameAsLastHandOver(const std::vector<std::string>& lines, const std::vector<std::string>& previous) {
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 9u, 10u})
        if (lines.size() > i && previous.size() > i && lines[i] != previous[i]) return false;
    return true;
}

HandOverParse takeHandOverLines(const std::vector<std::string>& lines, FittingState& state) {
    HandOverParse result;
    auto& c = state.cornea;
    // The radii are required; a missing one counts as a line that does not parse.
    for (std::size_t i = 0; i < 6; ++i) {
        double v = 0;
        if (i >= lines.size() || !parseReal(lines[i], v)) result.radiusError = true;
        c[i] = v;
    }
    if (lines.size() > 6) state.hostLanguage = lines[6];
    c[engine::rad::iris] = 12.1;
    if (lines.size() > 7) {
        double v = 0;
        if (!parseReal(lines[7], v)) result.radiusError = true;
        c[engine::rad::iris] = v < 0.5 ? 12.1 : v;
    }

    state.hostCounter = 0;
    if (lines.size() > 8) {
        int v = 0;
        if (parseInt(lines[8], v)) state.hostCounter = v;
    }
    if (lines.size() > 9) {
        state.kcStageText = lines[9];
        state.lens.kerazahl = keratoconusStageCode(lines[9]);
    }
    c[engine::rad::hostValue7] = realOr(lines, 10, -1);
    c[engine::rad::flatAxis] = realOr(lines, 14, 0);
    state.eyeSide = lines.size() > 15 ? lines[15] : "-";
    for (std::size_t i = 0; i < 4; ++i) c[engine::rad::eccA1 + i] = realOr(lines, 16 + i, -11);
    c[engine::rad::toricity] = realOr(lines, 20, -2);
    c[engine::rad::hostValue10] = realOr(lines, 21, -1);
    state.storedLensRecord = lines.size() > 22 ? lines[22] : "X";
    state.commission = lines.size() > 23 ? transliterateCommission(lines[23]) : "";
    state.birthDate = lines.size() > 24 ? lines[24] : "01012999";
    state.fittingDate = lines.size() > 25 ? lines[25] : "01011999";
    state.fittingTime = lines.size() > 26 ? lines[26] : "000000";
    return result;
}

}  // namespace orva::fitting
