// Language files: any text gives a usable file whose lookups ignore case.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "localisation/language_file.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orva;
    const std::string text = platform::decodeHostText(std::string_view(reinterpret_cast<const char*>(data), size));
    const platform::IniFile ini = platform::IniFile::fromText(text);
    // The language file is built from the parsed INI, so every key listed there must be reachable
    // through it.
    const localisation::LanguageFile file(ini);
    for (const auto& section : ini.sectionNames()) {
        for (const auto& key : ini.keys(section)) {
            const auto exact = file.value(section, key);
            FUZZ_CHECK(exact.has_value(), "a key of the file is not found");
            // Lowercasing both the section and the key must give the same value as the exact
            // lookup.
            FUZZ_CHECK(file.value(localisation::lowerAscii(section), localisation::lowerAscii(key)) == exact,
                       "lookup depends on case");
        }
    }
    (void)file.text("RESSOURCE", "_ERR_Radius");
    return 0;
}
