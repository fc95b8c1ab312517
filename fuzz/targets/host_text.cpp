// Host text decoding: whatever the bytes, the program's text is valid UTF-8
// and the lines hold no line ends.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = orva::platform::decodeHostText(bytes);
    FUZZ_CHECK(orva::fuzz::validUtf8(text), "decoded text is no valid UTF-8");
    for (const auto& line : orva::platform::splitLines(text))
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line keeps a line end");
    const std::string cp1252 = orva::platform::utf8ToWindows1252(text);
    FUZZ_CHECK(orva::fuzz::validUtf8(orva::platform::decodeHostText(cp1252)), "Windows-1252 round trip");
    return 0;
}
