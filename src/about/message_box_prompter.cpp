/*
 * Turns each UserMessage into a configured QMessageBox with a caption from the language file,
 * normalised line breaks and Ok or Yes/No buttons. The prompter shows the box modally and maps the
 * button pressed to an Answer.
 */
#include "about/message_box_prompter.h"

#include <QMessageBox>

#include "localisation/translator.h"

namespace orva::about {

using fitting::Answer;
using fitting::MessageButtons;
using fitting::MessageIcon;

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information: return QMessageBox::Information;
        case MessageIcon::warning: return QMessageBox::Warning;
        case MessageIcon::error: return QMessageBox::Critical;
        case MessageIcon::confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

localisation::TextEntry captionText(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information: return localisation::tid("_TEXT_BoxInformation");
        case MessageIcon::warning: return localisation::tid("_TEXT_BoxWarning");
        case MessageIcon::error: return localisation::tid("_TEXT_BoxError");
        case MessageIcon::confirmation: break;
    }
    // confirmation falls through to this caption.
    return localisation::tid("_t_err_Confirm");
}

QString boxCaption(MessageIcon icon, const localisation::Translator* translator) {
    const auto entry = captionText(icon);
    // Without a translator the German text is used, and an empty translation also falls back to
    // German.
    const std::string text = translator ? translator->text(entry) : std::string(entry.german);
    return QString::fromStdString(text.empty() ? std::string(entry.german) : text);
}

}  // namespace

QString messageBoxText(const std::string& text) {
    QString t = QString::fromStdString(text);
    // Order matters: "a\n\rb" first becomes "a\nb"; then each "\r\n" and finally each lone '\r'
    // become '\n'.
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

std::unique_ptr<QMessageBox> buildMessageBox(const fitting::UserMessage& message, QWidget* parent,
                                             const localisation::Translator* translator) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(boxIcon(message.icon));
    box->setWindowTitle(boxCaption(message.icon, translator));
    box->setText(messageBoxText(message.text));
    if (message.buttons == MessageButtons::yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Yes is the default, so Enter confirms.
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

Answer MessageBoxPrompter::ask(const fitting::UserMessage& message) {
    fitting::UserMessage shown = message;
    // The text is resolved through the translator before the box is built; the buttons still come
    // from the original message.
    shown.text = fitting::shownText(message, translator_);
    auto box = buildMessageBox(shown, parent_, translator_);
    const int pressed = box->exec();
    // An ok message always answers ok, however the box was closed.
    if (message.buttons == MessageButtons::ok) return Answer::ok;
    // For yes/no, any result other than Yes counts as no.
    return pressed == QMessageBox::Yes ? Answer::yes : Answer::no;
}

}  // namespace orva::about
