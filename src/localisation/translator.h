#pragma once
// The translator: the language folder, the current language file and the
// message lookup. One instance per run, owned by whoever owns the windows;
// there is no global current language.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/language_file.h"
#include "localisation/message_text.h"
#include "localisation/text_catalogue.h"

namespace orva::localisation {

inline constexpr std::string_view kLanguageFileExtension = ".HLD";
inline constexpr std::string_view kMessageSection = "RESSOURCE";
// Separates the lines of a message in a language file.
inline constexpr std::string_view kLineSeparator = "*|*";

class Translator {
public:
    // LNGDIR: remembers the folder and creates it when missing (a folder
    // that cannot be created is not an error here; loading then finds nothing).
    void setLanguageFolder(const std::filesystem::path& folder);
    const std::filesystem::path& languageFolder() const { return folder_; }

    // FileLoad: name + ".HLD" from the language folder, or nullopt when there
    // is no such file. The file name's case does not matter.
    std::optional<LanguageFile> FileLoad(std::string_view name) const;
    std::filesystem::path languageFilePath(std::string_view name) const;

    // The current language file; none means German.
    void setCurrent(std::optional<LanguageFile> file) { current_ = std::move(file); }
    const std::optional<LanguageFile>& current() const { return current_; }

    // Misc: without a current file the German text; with one, the file's
    // text for the id, empty when the file lacks it; "*|*" becomes CR LF.
    std::string Misc(std::string_view germanText, std::string_view id) const;
    std::string text(const TextEntry& entry) const { return Misc(entry.german, entry.id); }
    // A message text in the current language: the id's text with the
    // arguments (translated themselves) put in. A loaded file that lacks the
    // id gives the German text rather than an empty box.
    std::string text(const MessageText& message) const;
    std::string text(const std::vector<MessageText>& parts) const;

private:
    std::filesystem::path folder_;
    std::optional<LanguageFile> current_;
};

// A message text as one language-file value: its lines joined by "*|*".
std::string joinLinesForFile(std::string_view text);
// A language-file value as shown: every "*|*" becomes CR LF.
std::string splitLinesFromFile(std::string_view value);

}  // namespace orva::localisation
