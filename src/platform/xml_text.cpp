/*
 * Checks and repairs UTF-8 text for XML 1.0. decodeAt reads one strictly valid sequence, and
 * firstNonXmlChar and replaceNonXmlChars walk the text with it, testing each character with
 * isXmlChar. Broken UTF-8 is handled one byte at a time and reported by the byte's offset and
 * value.
 */
#include "platform/xml_text.h"

#include <cstdio>

namespace orva::platform {

namespace {

// One UTF-8 sequence at pos; false for anything not strictly valid.
bool decodeAt(std::string_view s, std::size_t& pos, char32_t& cp) {
    // On false, pos is unchanged; callers rely on this to report the byte at `at` and to step past
    // just that byte.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0) {
        len = 2; cp = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; cp = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; cp = b0 & 0x07; min = 0x10000;
    } else {
        return false;
    }
    if (pos + len > s.size()) return false;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos += len;
    return true;
}

}  // namespace

std::optional<NonXmlChar> firstNonXmlChar(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        char32_t cp = 0;
        // For broken UTF-8 the failing lead byte is reported: a lone 0xFF at offset 3 gives {3,
        // 0xFF, true}, which describeNonXmlChar shows as "Byte 0xFF".
        if (!decodeAt(utf8, pos, cp)) return NonXmlChar{at, static_cast<unsigned char>(utf8[at]), true};
        if (!isXmlChar(cp)) return NonXmlChar{at, cp, false};
    }
    return std::nullopt;
}

std::string describeNonXmlChar(const NonXmlChar& c) {
    char buf[32];
    if (c.brokenUtf8)
        std::snprintf(buf, sizeof buf, "Byte 0x%02X", static_cast<unsigned>(c.character));
    else
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c.character));
    return buf;
}

std::string replaceNonXmlChars(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        char32_t cp = 0;
        // Each byte of broken UTF-8 is replaced on its own: "\xE2\x82A" fails at E2, then at the
        // stray 82, giving two replacements followed by "A".
        if (!decodeAt(utf8, pos, cp)) {
            out += replacement;
            pos = at + 1;
        } else if (!isXmlChar(cp)) {
            out += replacement;
        } else {
            out.append(utf8.substr(at, pos - at));
        }
    }
    return out;
}

}  // namespace orva::platform
