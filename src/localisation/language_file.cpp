/*
 * Reads an INI file into a two-level map keyed by lower-cased section and key, so lookups ignore
 * case. value trims blanks and tabs from the key and answers nullopt on a miss; text turns a miss
 * into an empty string.
 */
#include "localisation/language_file.h"

namespace orva::localisation {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Only ASCII A–Z are folded; bytes of other characters, such as UTF-8 umlauts, are left as
        // they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

LanguageFile::LanguageFile(const platform::IniFile& ini) {
    for (const auto& section : ini.sectionNames()) {
        // Sections that differ only in case merge into one map here.
        auto& keys = sections_[lowerAscii(section)];
        // try_emplace never overwrites, so of "Ok" and "OK" in one section the first one read
        // keeps its value.
        for (auto& [key, value] : ini.sectionValues(section)) keys.try_emplace(lowerAscii(key), std::move(value));
    }
}

std::optional<LanguageFile> LanguageFile::load(const std::filesystem::path& path, std::string* error) {
    auto ini = platform::IniFile::load(path, error);
    if (!ini) return std::nullopt;
    return LanguageFile(*ini);
}

std::optional<std::string> LanguageFile::value(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(lowerAscii(section));
    if (s == sections_.end()) return std::nullopt;
    // Keys are stored trimmed, as INI readers do; an id written with a
    // leading blank must still find its entry.
    std::string_view k = key;
    while (!k.empty() && (k.front() == ' ' || k.front() == '\t')) k.remove_prefix(1);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.remove_suffix(1);
    const auto v = s->second.find(lowerAscii(k));
    if (v == s->second.end()) return std::nullopt;
    return v->second;
}

std::string LanguageFile::text(std::string_view section, std::string_view key) const {
    // A missing key and an empty value both give "", so callers that must tell them apart use
    // value.
    return value(section, key).value_or(std::string());
}

}  // namespace orva::localisation
