#pragma once
// A text as a message shows it: a catalogue text named by its id, with the
// values its "%s" stand for, or a plain value. The German form is kept with
// the values already in, so a message reads the same without a language file;
// a language file's text is looked up by the id first and gets the values
// put in after, so a translated text keeps its arguments.

#include <string>
#include <string_view>
#include <vector>

#include "localisation/text_catalogue.h"

namespace orva::localisation {

struct MessageText {
    std::string id;                  // empty: a value, shown as it is
    std::string german;              // as shown in German, values put in
    std::vector<MessageText> args = {};  // for the text's "%s" (also "%d", "%f"), in order
    bool operator==(const MessageText&) const = default;
};

// A value shown as it is (a file name, a number, a stage text).
MessageText value(std::string text);
// A catalogue text with the values for its placeholders.
MessageText catalogueText(const TextEntry& entry, std::vector<MessageText> args = {});
// The common case of a catalogue text whose arguments are values only
// (names, numbers, the system's error texts).
MessageText catalogueTextWith(const TextEntry& entry, const std::vector<std::string>& values);

// Puts the arguments into the placeholders "%s", "%d" and "%f" (also with a
// precision such as "%.2f": the value comes formatted already) in order;
// "%%" is one "%". A placeholder without an argument becomes empty, so no
// "%s" is ever shown; surplus arguments are dropped.
std::string formatText(std::string_view pattern, const std::vector<std::string>& args);

// The German texts of several texts joined, as a message shows them.
std::string germanText(const std::vector<MessageText>& parts);

}  // namespace orva::localisation
