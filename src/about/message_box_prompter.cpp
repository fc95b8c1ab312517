#include "about/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "localisation/translator.h"

namespace orva::about {

QString messageBoxText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

fitting::Answer MessageBoxPrompter::ask(const fitting::UserMessage& message) {
    const std::string text = message.id.empty() ? message.text : translator_.Misc(message.text, message.id);
    QMessageBox box(parent_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(messageBoxText(text));
    switch (message.icon) {
        case fitting::MessageIcon::information: box.setIcon(QMessageBox::Information); break;
        case fitting::MessageIcon::warning: box.setIcon(QMessageBox::Warning); break;
        case fitting::MessageIcon::error: box.setIcon(QMessageBox::Critical); break;
        case fitting::MessageIcon::confirmation: box.setIcon(QMessageBox::Question); break;
    }
    if (message.buttons == fitting::MessageButtons::yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? fitting::Answer::yes : fitting::Answer::no;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return fitting::Answer::ok;
}

}  // namespace orva::about
