#pragma once
// The one rule for text that leaves the program inside XML (the record store,
// the SOAP envelope, the XML order file): XML 1.0 holds tab, line feed,
// carriage return and the characters from U+0020 up, except the surrogate
// block and U+FFFE/U+FFFF. A writer that meets anything else either drops it
// or writes a file no reader accepts, so such text is refused where it comes
// in (with a message) and a writer that still meets it fails loudly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orva::platform {

constexpr bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

struct NonXmlChar {
    std::size_t offset = 0;  // byte offset in the UTF-8 text
    char32_t character = 0;  // the character, or the byte when the UTF-8 is broken
    bool brokenUtf8 = false;
};

// The first place of a UTF-8 text that XML cannot hold; nullopt when it can hold all.
std::optional<NonXmlChar> firstNonXmlChar(std::string_view utf8);

// "U+0001" for a message; "Byte 0xFF" for broken UTF-8.
std::string describeNonXmlChar(const NonXmlChar& c);

// The text with every character XML cannot hold replaced by `replacement`.
// Only for text from outside that is reported to the user as changed.
std::string replaceNonXmlChars(std::string_view utf8, char replacement);

}  // namespace orva::platform
