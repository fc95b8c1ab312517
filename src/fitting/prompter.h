#pragma once
// Messages and yes/no questions of the fitting. The session never shows a
// window: it asks its Prompter, which the GUI answers with a message box and a
// test or a script with answers it was given beforehand.

#include <string>
#include <vector>

namespace orva::fitting {

enum class MessageIcon { information, warning, error, confirmation };
enum class MessageButtons { ok, yesNo };
enum class Answer { ok, yes, no };

// A text id and the German text; the GUI looks the id up in the language file.
// A message put together from several texts comes already translated, with
// an empty id, and is shown as it is.
struct UserMessage {
    std::string id;
    std::string text;
    MessageIcon icon = MessageIcon::information;
    MessageButtons buttons = MessageButtons::ok;
    bool operator==(const UserMessage&) const = default;
};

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
