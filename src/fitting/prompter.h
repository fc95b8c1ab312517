#pragma once
// Messages and yes/no questions of the fitting. The session never shows a
// window: it asks its Prompter, which the GUI answers with a message box and a
// test or a script with answers it was given beforehand.

#include <string>
#include <vector>

#include "localisation/message_text.h"

namespace orva::localisation {
class Translator;
}

namespace orva::fitting {

enum class MessageIcon { information, warning, error, confirmation };
enum class MessageButtons { ok, yesNo };
enum class Answer { ok, yes, no };

// A message: its text id and its German text as shown without a language
// file. A message with values in it, or one put together from several texts,
// also keeps its parts (message()), so that the window looks each text up in
// the fitter's language and puts the values in after; a plain message is the
// one text of its id.
struct UserMessage {
    std::string id;    // of the first text, for tests and logs
    std::string text;  // German, values in
    MessageIcon icon = MessageIcon::information;
    MessageButtons buttons = MessageButtons::ok;
    std::vector<localisation::MessageText> parts = {};  // empty: the text of `id` alone
    bool operator==(const UserMessage&) const = default;
};

// A message of one or more texts (localisation::catalogueText, value).
UserMessage message(std::vector<localisation::MessageText> parts, MessageIcon icon = MessageIcon::information,
                    MessageButtons buttons = MessageButtons::ok);
// The message's texts: its parts, or its id and text as one.
std::vector<localisation::MessageText> messageParts(const UserMessage& message);
// The text to show: each part in the translator's language (German without
// one), values put in after the lookup.
std::string shownText(const UserMessage& message, const localisation::Translator* translator);

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the message and returns the button pressed.
    virtual Answer ask(const UserMessage& message) = 0;
};

// Records every message and answers questions from a queue; "no" when the
// queue is empty, so an unexpected question never blocks a script.
class ScriptedPrompter : public Prompter {
public:
    Answer ask(const UserMessage& message) override {
        shown.push_back(message);
        if (message.buttons == MessageButtons::ok) return Answer::ok;
        if (answers.empty()) return Answer::no;
        const Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<Answer> answers;
    std::vector<UserMessage> shown;
};

}  // namespace orva::fitting
