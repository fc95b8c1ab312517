/*
 * Builds MessageText values. catalogueText formats the catalogue's German pattern with the German
 * forms of its arguments and keeps the arguments, so a translated pattern can be filled later.
 * formatText does the placeholder substitution for both.
 */
#include "localisation/message_text.h"

namespace orva::localisation {

MessageText value(std::string text) { return {std::string(), std::move(text), {}}; }

MessageText catalogueText(const TextEntry& entry, std::vector<MessageText> args) {
    std::vector<std::string> germanArgs;
    germanArgs.reserve(args.size());
    // A nested argument contributes its German text with its own values already in.
    for (const auto& a : args) germanArgs.push_back(a.german);
    return {std::string(entry.id), formatText(entry.german, germanArgs), std::move(args)};
}

MessageText catalogueTextWith(const TextEntry& entry, const std::vector<std::string>& values) {
    std::vector<MessageText> args;
    args.reserve(values.size());
    for (const auto& v : values) args.push_back(value(v));
    return catalogueText(entry, std::move(args));
}

std::string formatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A "%" as the last character is copied as it is.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // "%s", "%d", "%f", optionally with a width or precision in between
        size_t j = i + 1;
        // Flags, width and precision are skipped over and not applied: in "%-5.2f" j stops at 'f',
        // and the argument goes in unchanged.
        while (j < pattern.size() && (pattern[j] == '.' || pattern[j] == '-' || (pattern[j] >= '0' && pattern[j] <= '9')))
            ++j;
        if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd' || pattern[j] == 'f')) {
            // next also counts placeholders past the last argument, so "%s of %s" with ["3"] gives
            // "3 of ".
            if (next < args.size()) out += args[next];
            ++next;
            i = j;
            continue;
        }
        // For an unknown conversion only the "%" is copied here, and the loop then copies the rest
        // literally: "%5x" stays "%5x".
        out += c;
    }
    return out;
}

std::string germanText(const std::vector<MessageText>& parts) {
    std::string out;
    for (const auto& p : parts) out += p.german;
    return out;
}

}  // namespace orva::localisation
