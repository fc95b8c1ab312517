#pragma once
// Text files from hosts and files we write. Hosts write Windows text: a BOM
// selects the encoding, otherwise valid UTF-8 is taken as UTF-8 and anything
// else as Windows-1252. Inside the program every text is UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::platform {

std::string decodeHostText(std::string_view bytes);
std::string utf8ToWindows1252(std::string_view utf8);  // unmappable characters become '?'
// Whether Windows-1252 has the character (the five unused bytes stand for
// the C1 controls of the same number, as in Windows' own conversion).
bool isWindows1252Char(char32_t c);
// The text in Windows-1252; nullopt when it holds a character the code
// page lacks or is no valid UTF-8: files for Windows peers are never
// written with a character silently changed.
std::optional<std::string> utf8ToWindows1252Exact(std::string_view utf8);
// The lines of a text, split at CR LF, LF or CR; no line-end characters kept.
std::vector<std::string> splitLines(std::string_view text);
// Whole file, decoded; nullopt with an error text when it cannot be read.
std::optional<std::string> readHostTextFile(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::string> readBinaryFile(const std::filesystem::path& path, std::string* error = nullptr);
// Writes to a temporary file beside the target and renames it over the target,
// so a reader never sees half a file.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace orva::platform
