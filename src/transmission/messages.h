#pragma once
// Messages of the transmission runs, shown through the Prompter: a text id of
// the catalogue and its German text, with "%s" filled in order.

#include <QString>
#include <QStringList>

#include "fitting/prompter.h"

namespace orva::transmission {

inline QString fillPercentS(QString text, const QStringList& values) {
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0) break;
        text.replace(at, 2, v);
    }
    return text;
}

inline fitting::UserMessage userMessage(const QString& id, const QString& text,
                                        fitting::MessageIcon icon = fitting::MessageIcon::information) {
    return {id.toStdString(), text.toStdString(), icon, fitting::MessageButtons::ok};
}

inline void inform(fitting::Prompter& prompter, const QString& id, const QString& text) {
    prompter.ask(userMessage(id, text, fitting::MessageIcon::information));
}
inline void showError(fitting::Prompter& prompter, const QString& id, const QString& text) {
    prompter.ask(userMessage(id, text, fitting::MessageIcon::error));
}

}  // namespace orva::transmission
