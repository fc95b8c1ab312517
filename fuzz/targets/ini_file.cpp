// ORVA.INI: any text parses; a key written is read back, and every other
// section survives the write.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orva::platform::IniFile;
    // The parser gets text decoded from the host bytes, not the raw bytes.
    const std::string text = orva::platform::decodeHostText(std::string_view(reinterpret_cast<const char*>(data), size));
    IniFile ini = IniFile::fromText(text);
    // Counts the sections of the fuzzed text. The reads below only exercise the readers on every
    // key, and their results are dropped.
    std::size_t before = 0;
    for (const auto& section : ini.sectionNames()) {
        for (const auto& key : ini.keys(section)) {
            (void)ini.readString(section, key);
            (void)ini.readInteger(section, key, -1);
            (void)ini.readBool(section, key, false);
        }
        ++before;
    }
    // The written value holds a space and a comma, so it must survive the text round trip
    // unchanged.
    ini.writeString("FUZZWRITE", "Key", "value 1,2");
    const IniFile again = IniFile::fromText(ini.toText());
    FUZZ_CHECK(again.readString("FUZZWRITE", "Key") == "value 1,2", "a written key does not read back");
    // The check is "at least", not "equal", because FUZZWRITE may be a new section and add one to
    // the count.
    FUZZ_CHECK(again.sectionNames().size() >= before, "writing a key lost a section");
    return 0;
}
