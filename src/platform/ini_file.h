#pragma once
// INI files with Windows semantics: section and key names compare without
// regard to case, the first match wins, values are taken verbatim (no escapes,
// commas belong to the value), and writing a key keeps every other line and
// comment as it was. QSettings behaves differently, hence this module.
// Blanks around names and values are dropped as Windows does; a line whose
// first non-blank character is ';' is a comment; a key line before the first
// section belongs to no section.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orva::platform {

class IniFile {
public:
    IniFile() = default;
    static IniFile fromText(std::string_view utf8Text);
    // Reads with the host text rules (BOM, UTF-8, else Windows-1252). A missing
    // file gives an empty IniFile (as the Windows API behaves); an unreadable one nullopt.
    static std::optional<IniFile> load(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes through a temporary file and a rename.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string toText() const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // Windows rules: a value that is no integer gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keys(std::string_view section) const;
    // Key/value pairs of a section in file order.
    std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view section) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

private:
    size_t findSection(std::string_view section) const;
    size_t sectionEnd(size_t header) const;
    size_t findKey(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;  // the file as it is, line by line
    bool crlf_ = false;               // a file read with CR LF is written with CR LF
};

}  // namespace orva::platform
