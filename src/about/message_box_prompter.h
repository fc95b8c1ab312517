#pragma once
// The answer of every window to the session's messages and questions: a
// modal message box with the message's icon, caption and buttons, each of
// its texts taken from the current language file by its id and the values
// put in after.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "fitting/prompter.h"

class QMessageBox;

namespace orva::localisation {
class Translator;
}

namespace orva::about {

// The text as the box shows it: the message texts break lines with "\n\r"
// (and language files with CR LF), which a box would show as two breaks.
QString messageBoxText(const std::string& text);

// The box for a message, configured but not shown.
std::unique_ptr<QMessageBox> buildMessageBox(const fitting::UserMessage& message, QWidget* parent,
                                             const localisation::Translator* translator = nullptr);

class MessageBoxPrompter : public fitting::Prompter {
public:
    explicit MessageBoxPrompter(const localisation::Translator* translator = nullptr) : translator_(translator) {}
    // Boxes open over this window once it exists.
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    fitting::Answer ask(const fitting::UserMessage& message) override;

private:
    const localisation::Translator* translator_;
    QPointer<QWidget> parent_;
};

}  // namespace orva::about
