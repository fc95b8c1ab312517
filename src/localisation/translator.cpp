/*
 * Locates language files in a folder and looks message texts up in the current file's RESSOURCE
 * section, with German as the answer when no file is current. It also converts line breaks to and
 * from the file's "*|*" separator. Until setCurrent receives a loaded file, every lookup returns
 * the German text.
 */
#include "localisation/translator.h"

#include <system_error>

#include "platform/paths.h"

namespace orva::localisation {

void Translator::setLanguageFolder(const std::filesystem::path& folder) {
    folder_ = folder;
    std::error_code ec;
    // Errors are swallowed through ec, and a folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
}

std::filesystem::path Translator::languageFilePath(std::string_view name) const {
    return platform::resolveCaseInsensitive(folder_ / (std::string(name) + std::string(kLanguageFileExtension)));
}

std::optional<LanguageFile> Translator::FileLoad(std::string_view name) const {
    const auto path = languageFilePath(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return LanguageFile::load(path);
}

std::string Translator::Misc(std::string_view germanText, std::string_view id) const {
    if (!current_) return std::string(germanText);
    return splitLinesFromFile(current_->text(kMessageSection, id));
}

std::string Translator::text(const MessageText& message) const {
    if (message.id.empty() || !current_) return message.german;
    const std::string translated = Misc(message.german, message.id);
    // An empty file text falls back to German here, which Misc alone does not do.
    if (translated.empty()) return message.german;
    std::vector<std::string> args;
    args.reserve(message.args.size());
    // Each argument is translated on its own before being put into the text.
    for (const auto& a : message.args) args.push_back(text(a));
    return formatText(translated, args);
}

std::string Translator::text(const std::vector<MessageText>& parts) const {
    std::string out;
    for (const auto& p : parts) out += text(p);
    return out;
}

std::string joinLinesForFile(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            out += kLineSeparator;
            // "\n\r" and "\r\n" are one line break
            if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

std::string splitLinesFromFile(std::string_view value) {
    std::string out;
    size_t start = 0;
    for (size_t pos = value.find(kLineSeparator); pos != std::string_view::npos;
         pos = value.find(kLineSeparator, start)) {
        out.append(value.substr(start, pos - start));
        // Each separator becomes \r\n, so "a*|*b" reads back as "a\r\nb", not as the \n\r the
        // catalogue uses.
        out += "\r\n";
        start = pos + kLineSeparator.size();
    }
    out.append(value.substr(start));
    return out;
}

}  // namespace orva::localisation
