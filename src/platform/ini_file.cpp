/*
 * Keeps an INI file as its raw lines and interprets a line only when asked, through classify, so
 * writes change just the lines they touch and comments and blanks stay. A lookup runs findSection,
 * then sectionEnd, then findKey: the first header whose trimmed name matches ignoring ASCII case,
 * its lines up to the next header, and the first matching key among them. Values come back
 * trimmed. readInteger and readBool parse them with parseInteger and fall back on missing or
 * malformed values. The line ending found in the text read is used for every line written.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

#include "platform/text_file.h"

namespace orva::platform {

namespace {

constexpr size_t npos = static_cast<size_t>(-1);

// Only spaces and tabs count as blanks.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII only, so the bytes of a UTF-8 letter such as "Ä" compare exactly and never match their
// lower case.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

enum class Kind { Blank, Comment, Section, Key };

struct Line {
    Kind kind = Kind::Blank;
    std::string_view name;   // section or key name
    std::string_view value;  // key lines only
};

// A line without '=' is still a key with an empty value. "[ Main ] x" is the section "Main",
// because text after the last ']' is dropped; with no ']' the rest of the line is the name.
Line classify(std::string_view raw) {
    const std::string_view s = trim(raw);
    if (s.empty()) return {};
    if (s.front() == ';') return {Kind::Comment, {}, {}};
    if (s.front() == '[') {
        const size_t close = s.rfind(']');
        const std::string_view inner = close == std::string_view::npos ? s.substr(1) : s.substr(1, close - 1);
        return {Kind::Section, trim(inner), {}};
    }
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos) return {Kind::Key, s, {}};
    return {Kind::Key, trim(s.substr(0, eq)), trim(s.substr(eq + 1))};
}

// Delphi's integer reading: optional sign, then decimal digits, or hex after
// "$" or "0x"; the whole text must be the number. Hex may use all 32 bits
// (0xFFFFFFFF is -1), decimal must fit an int.
std::optional<int> parseInteger(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    // The "0x" prefix needs a digit after it, so "0x" alone is read as decimal and fails on 'x'.
    if (s.starts_with("$")) {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    uint64_t n = 0;
    for (const char c : s) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        n = n * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Caps both bases at 32 bits while reading, so the accumulator cannot overflow.
        if (n > 0xFFFFFFFFull) return std::nullopt;
    }
    if (hex) {
        const auto bits = static_cast<uint32_t>(n);
        const auto v = static_cast<int32_t>(bits);
        // Hex is read as a 32-bit pattern and the sign is applied afterwards: "$FFFFFFFF" is -1
        // and "-$1" is -1.
        return negative ? static_cast<int>(-static_cast<int64_t>(v)) : static_cast<int>(v);
    }
    const int64_t v = negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    // Decimal keeps its sign and must fit an int: "-2147483648" is accepted and "2147483648" is
    // not.
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

IniFile IniFile::fromText(std::string_view utf8Text) {
    IniFile ini;
    ini.lines_ = splitLines(utf8Text);
    // A single CR LF anywhere makes every line be written with CR LF.
    ini.crlf_ = utf8Text.find("\r\n") != std::string_view::npos;
    return ini;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (ec) {
            if (error) *error = "cannot read " + path.string() + ": " + ec.message();
            return std::nullopt;
        }
        // An empty file, so a later save writes LF line ends.
        return IniFile{};
    }
    auto text = readHostTextFile(path, error);
    if (!text) return std::nullopt;
    return fromText(*text);
}

bool IniFile::save(const std::filesystem::path& path, std::string* error) const {
    return writeFileAtomic(path, toText(), error);
}

std::string IniFile::toText() const {
    // Every line, the last one included, gets an end-of-line mark.
    const char* eol = crlf_ ? "\r\n" : "\n";
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += eol;
    }
    return out;
}

size_t IniFile::findSection(std::string_view section) const {
    const std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line l = classify(lines_[i]);
        if (l.kind == Kind::Section && sameName(l.name, wanted)) return i;
    }
    return npos;
}

// Comments and blanks up to the next header belong to the section; the last section runs to the
// end of the file.
size_t IniFile::sectionEnd(size_t header) const {
    for (size_t i = header + 1; i < lines_.size(); ++i) {
        if (classify(lines_[i]).kind == Kind::Section) return i;
    }
    return lines_.size();
}

// Only the first section of that name is searched; keys in a repeated section or before any header
// are never found.
size_t IniFile::findKey(std::string_view section, std::string_view key) const {
    const size_t header = findSection(section);
    if (header == npos) return npos;
    const std::string_view wanted = trim(key);
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line l = classify(lines_[i]);
        if (l.kind == Kind::Key && sameName(l.name, wanted)) return i;
    }
    return npos;
}

bool IniFile::sectionExists(std::string_view section) const { return findSection(section) != npos; }

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return findKey(section, key) != npos;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const size_t i = findKey(section, key);
    if (i == npos) return std::string(fallback);
    return std::string(classify(lines_[i]).value);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const size_t i = findKey(section, key);
    if (i == npos) return fallback;
    // A value such as "12abc", or an empty one, gives the fallback.
    return parseInteger(classify(lines_[i]).value).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any non-zero integer is true; a value that is not an integer gives the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    for (const auto& raw : lines_) {
        const Line l = classify(raw);
        if (l.kind != Kind::Section) continue;
        bool seen = false;
        // Names are kept once, in the spelling of their first header.
        for (const auto& n : names) seen = seen || sameName(n, l.name);
        if (!seen) names.emplace_back(l.name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    // Duplicate keys appear as often as they occur.
    for (auto& [k, v] : sectionValues(section)) out.push_back(std::move(k));
    return out;
}

std::vector<std::pair<std::string, std::string>> IniFile::sectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    const size_t header = findSection(section);
    if (header == npos) return out;
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line l = classify(lines_[i]);
        if (l.kind == Kind::Key) out.emplace_back(std::string(l.name), std::string(l.value));
    }
    return out;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view cleanKey = trim(key);
    // An existing line is rewritten as name=value, so blanks around '=' are dropped.
    const size_t existing = findKey(section, key);
    if (existing != npos) {
        // The key keeps the spelling it has in the file.
        const std::string name(classify(lines_[existing]).name);
        lines_[existing] = name + "=" + std::string(value);
        return;
    }
    std::string line = std::string(cleanKey) + "=" + std::string(value);
    const size_t header = findSection(section);
    if (header == npos) {
        // A new section is separated from a non-blank last line by one blank line and gets the
        // trimmed section name.
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    // After the section's last non-blank line, so a blank line that
    // separates it from the next section stays where it is.
    size_t insertAt = header + 1;
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        // Comments count as non-blank. With "[A]", "x=1", "", "[B]" the new key goes in at index
        // 2, before the blank line.
        if (classify(lines_[i]).kind != Kind::Blank) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(std::string_view section) {
    // Every section of that name goes, as Windows removes it whole.
    for (size_t header = findSection(section); header != npos; header = findSection(section)) {
        const size_t end = sectionEnd(header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    const size_t i = findKey(section, key);
    // Only the first matching line in the first section is removed; duplicates stay.
    if (i != npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace orva::platform
