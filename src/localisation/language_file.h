#pragma once
// A loaded language file ("English.HLD"): INI text whose sections are the
// window names plus "RESSOURCE" for messages. Lookups ignore case, as the
// translators' files spell keys as they please; the first of two equal keys
// wins.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ini_file.h"

namespace orva::localisation {

class LanguageFile {
public:
    LanguageFile() = default;
    explicit LanguageFile(const platform::IniFile& ini);
    static std::optional<LanguageFile> load(const std::filesystem::path& path, std::string* error = nullptr);

    // The value, or nullopt when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The value, empty when missing.
    std::string text(std::string_view section, std::string_view key) const;

private:
    // lower-cased section -> lower-cased key -> value
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

std::string lowerAscii(std::string_view s);

}  // namespace orva::localisation
