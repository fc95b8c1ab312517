#include "fitting/prompter.h"

#include "localisation/translator.h"

namespace orva::fitting {

UserMessage message(std::vector<localisation::MessageText> parts, MessageIcon icon, MessageButtons buttons) {
    UserMessage m;
    m.id = parts.empty() ? std::string() : parts.front().id;
    m.text = localisation::germanText(parts);
    m.icon = icon;
    m.buttons = buttons;
    m.parts = std::move(parts);
    return m;
}

std::vector<localisation::MessageText> messageParts(const UserMessage& message) {
    if (!message.parts.empty()) return message.parts;
    // A text whose values were put into the German text without parts cannot
    // be translated without losing them: it is shown as it is.
    if (const auto* entry = localisation::findText(message.id);
        entry && entry->german.find('%') != std::string_view::npos && entry->german != message.text)
        return {localisation::value(message.text)};
    return {localisation::MessageText{message.id, message.text, {}}};
}

std::string shownText(const UserMessage& message, const localisation::Translator* translator) {
    if (!translator) return message.text;
    return translator->text(messageParts(message));
}

}  // namespace orva::fitting
