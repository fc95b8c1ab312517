#include "kerarad_reader.h"

#include <fstream>
#include <sstream>

#include "engine/numbers.h"

namespace orva::demo {
namespace {

// The lead byte gives the count of continuation bytes (0 to 3); lead bytes 0x80 to 0xC1 and above
// 0xF4 are rejected, and each continuation byte must have the form 10xxxxxx.
bool validUtf8(const std::string& s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // n - i counts the lead byte and everything after it. A 3-byte lead at i = n - 2 gives 2
        // <= 2, so the string is rejected, since only one byte follows it.
        if (n - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Writes at most three bytes; every value passed in here is a single byte or a table entry below
// 0x10000.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const unsigned kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Drops a trailing CR so CRLF files give the same lines as LF files; a last line without a newline
// is still kept.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string decodeHostBytes(const std::string& bytes) {
    // With a byte-order mark the rest is returned as it is, without the UTF-8 check.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    if (validUtf8(bytes)) return bytes;
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes 0x80 to 0x9F are looked up in the table and every other byte is taken as its own
        // code point, e.g. 0xE4 becomes U+00E4, written as C3 A4.
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
    }
    return out;
}

// The first character chooses a group, and for 1, 2 and 3 the third character picks between two
// codes: "1-2" gives 4, "1" gives 3 and "3-4" gives 8. An empty text or an unknown first character
// gives 0.
int stageCode(const std::string& text) {
    if (text.empty()) return 0;
    // A text shorter than three characters uses 'x', which matches none of the compared digits, so
    // it gets the lower code of its group.
    const char third = text.size() < 3 ? 'x' : text[2];
    switch (text[0]) {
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

std::optional<DemoHandOver> readKerarad(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Datei nicht lesbar: " + file.string();
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::vector<std::string> lines = splitLines(decodeHostBytes(bytes.str()));
    // The first six lines are the radii and must be present; every later line is optional and has
    // its own fallback.
    if (lines.size() < 6) {
        error = file.string() + ": die Radien fehlen (" + std::to_string(lines.size()) + " Zeilen, 6 n\xC3\xB6tig)";
        return std::nullopt;
    }

    DemoHandOver h;
    auto& c = h.cornea;
    // An index past the end gives the fallback with no note; text that is not a number gives the
    // fallback and a problem naming the 1-based line, so index 7 is reported as Zeile 8.
    const auto number = [&](std::size_t line, double fallback) {
        if (line >= lines.size()) return fallback;
        const engine::ParsedNumber n = engine::numberFromText(lines[line]);
        if (n.error) {
            h.problems.push_back("Zeile " + std::to_string(line + 1) + " ist keine Zahl: \"" + lines[line] + "\"");
            return fallback;
        }
        return n.value;
    };
    for (std::size_t i = 0; i < 6; ++i) c[i] = number(i, 0);
    c[engine::rad::iris] = number(7, 12.1);
    // The iris check also replaces a 0 that was actually read, not only a missing line.
    if (c[engine::rad::iris] < 0.5) c[engine::rad::iris] = 12.1;
    c[engine::rad::hostValue7] = number(10, -1);
    c[engine::rad::flatAxis] = number(14, 0);
    for (std::size_t k = 0; k < 4; ++k) c[engine::rad::eccA1 + k] = number(16 + k, -11);
    c[engine::rad::toricity] = number(20, -2);
    c[engine::rad::hostValue10] = number(21, -1);
    if (lines.size() > 9) h.stageText = lines[9];
    h.kerazahl = stageCode(h.stageText);
    if (lines.size() > 15) h.eye = lines[15];
    if (lines.size() > 23) h.name = lines[23];
    return h;
}

}  // namespace orva::demo
