#pragma once
// The Prompter of the windows: a modal message box with the message's icon
// and buttons. A message with an id is shown in the current language; one
// without an id was put together from translated texts and is shown as it is.

#include <QPointer>
#include <QWidget>

#include "fitting/prompter.h"

namespace orva::localisation {
class Translator;
}

namespace orva::about {

// Message texts break lines with "\n\r"; a message box wants "\n".
QString messageBoxText(const std::string& text);

class MessageBoxPrompter : public fitting::Prompter {
public:
    MessageBoxPrompter(QWidget* parent, const localisation::Translator& translator)
        : parent_(parent), translator_(translator) {}
    fitting::Answer ask(const fitting::UserMessage& message) override;

private:
    QPointer<QWidget> parent_;
    const localisation::Translator& translator_;
};

}  // namespace orva::about
