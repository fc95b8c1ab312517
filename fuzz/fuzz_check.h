#pragma once
// What every target asserts besides "no crash": a broken promise of the
// parser aborts with the input's story, so libFuzzer keeps it as a crash.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n", __FILE__, __LINE__,  \
                         std::string(what).c_str());                                       \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace orva::fuzz {

inline bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        const char32_t min = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// A text a user could read as a number that is none.
inline bool showsNonNumber(std::string_view s) {
    for (std::string_view bad : {"NAN", "INF", "nan", "inf"}) {
        for (std::size_t at = s.find(bad); at != std::string_view::npos; at = s.find(bad, at + 1)) {
            // "INFO" and similar words are text, not numbers.
            const bool letterBefore = at > 0 && std::isalpha(static_cast<unsigned char>(s[at - 1]));
            const bool letterAfter =
                at + bad.size() < s.size() && std::isalpha(static_cast<unsigned char>(s[at + bad.size()]));
            if (!letterBefore && !letterAfter) return true;
        }
    }
    return false;
}

}  // namespace orva::fuzz
