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
    return QMessageBox::NoIcon;
}

// Questions carry the confirmation caption of the text catalogue; the other
// kinds are named as a German desktop names them.
QString boxCaption(MessageIcon icon, const localisation::Translator* translator) {
    switch (icon) {
        case MessageIcon::information: return QStringLiteral("Information");
        case MessageIcon::warning: return QStringLiteral("Warnung");
        case MessageIcon::error: return QStringLiteral("Fehler");
        case MessageIcon::confirmation: {
            constexpr auto confirm = localisation::tid("_t_err_Confirm");
            const std::string text = translator ? translator->text(confirm) : std::string(confirm.german);
            return QString::fromStdString(text.empty() ? std::string(confirm.german) : text);
        }
    }
    return {};
}

}  // namespace

QString messageBoxText(const std::string& text) {
    QString t = QString::fromStdString(text);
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
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

Answer MessageBoxPrompter::ask(const fitting::UserMessage& message) {
    fitting::UserMessage shown = message;
    if (translator_ && !message.id.empty()) {
        const std::string translated = translator_->Misc(message.text, message.id);
        if (!translated.empty()) shown.text = translated;
    }
    auto box = buildMessageBox(shown, parent_, translator_);
    const int pressed = box->exec();
    if (message.buttons == MessageButtons::ok) return Answer::ok;
    return pressed == QMessageBox::Yes ? Answer::yes : Answer::no;
}

}  // namespace orva::about
