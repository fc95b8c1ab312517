#include "console.h"

namespace orva::tools {

fitting::Answer ConsolePrompter::ask(const fitting::UserMessage& message) {
    // Message texts break lines with "\n\r"; a terminal wants "\n".
    QString text = QString::fromStdString(message.text).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    // Error messages go to the error stream and all others to the output. A message with only an
    // OK button gets ok; every other message gets no.
    QTextStream& stream = message.icon == fitting::MessageIcon::error ? err_ : out_;
    stream << text << "\n";
    stream.flush();
    return message.buttons == fitting::MessageButtons::ok ? fitting::Answer::ok : fitting::Answer::no;
}

// Each call uses up the first answer. "test:LOT" gives "-Test" with LOT. A missing answer, an
// empty test lot or an unknown choice cancels, with the first field true.
transmission::LotAnswer CommandLineLots::ask(const QString& caption) {
    if (answers_.isEmpty()) {
        err_ << "orva: TARLO Order " << caption << ": --tarlo start|test|tarlo[:LOT] fehlt\n";
        return {true, {}, {}};
    }
    const QString answer = answers_.takeFirst();
    const QString choice = answer.section(QLatin1Char(':'), 0, 0).toLower();
    const QString lot = answer.section(QLatin1Char(':'), 1);
    if (choice == QLatin1String("start")) return {false, QStringLiteral("-Start"), lot};
    if (choice == QLatin1String("tarlo")) return {false, QString(), lot};
    if (choice == QLatin1String("test")) {
        if (!lot.isEmpty()) return {false, QStringLiteral("-Test"), lot};
        err_ << "orva: " << caption << ": Die Lotnummer ist bei der TARLO-Test Pflichtfeld!\n";
        return {true, {}, {}};
    }
    err_ << "orva: " << caption << ": unbekannte TARLO-Auswahl \"" << choice << "\"\n";
    return {true, {}, {}};
}

}  // namespace orva::tools
