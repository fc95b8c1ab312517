#pragma once
// Messages of the transmission runs, shown through the Prompter: a text id of
// the catalogue and its German text with "%s" filled in order; the values go
// along, so a translated text gets them too.

#include <QString>
#include <QStringList>

#include "fitting/prompter.h"
#include "orders/status.h"

namespace orva::transmission {

inline QString fillPercentS(QString text, const QStringList& values) {
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0) break;
        text.replace(at, 2, v);
    }
    return text;
}

// `text` is the German text with the values in already.
inline fitting::UserMessage userMessage(const QString& id, const QString& text,
                                        fitting::MessageIcon icon = fitting::MessageIcon::information,
                                        const QStringList& values = {}) {
    if (values.isEmpty()) return {id.toStdString(), text.toStdString(), icon, fitting::MessageButtons::ok};
    localisation::MessageText t{id.toStdString(), text.toStdString(), {}};
    for (const QString& v : values) t.args.push_back(localisation::value(v.toStdString()));
    return fitting::message({std::move(t)}, icon);
}

inline void inform(fitting::Prompter& prompter, const QString& id, const QString& text) {
    prompter.ask(userMessage(id, text, fitting::MessageIcon::information));
}
inline void showError(fitting::Prompter& prompter, const QString& id, const QString& text,
                      const QStringList& values = {}) {
    prompter.ask(userMessage(id, text, fitting::MessageIcon::error, values));
}
// A status as one text of a message: its catalogue text with its values,
// or the driver's own words as they are.
inline localisation::MessageText statusText(const orders::Status& s) {
    if (s.textId.isEmpty()) return localisation::value(s.message.toStdString());
    localisation::MessageText t{s.textId.toStdString(), s.message.toStdString(), {}};
    for (const QString& v : s.args) t.args.push_back(localisation::value(v.toStdString()));
    return t;
}

inline fitting::UserMessage statusMessage(const orders::Status& s,
                                          fitting::MessageIcon icon = fitting::MessageIcon::error) {
    return userMessage(s.textId, s.message, icon, s.args);
}
inline void showError(fitting::Prompter& prompter, const orders::Status& s) { prompter.ask(statusMessage(s)); }

}  // namespace orva::transmission
