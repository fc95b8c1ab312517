#pragma once
// Outcome of an order operation. Nothing in this layer throws to its caller:
// a failure comes back with a text id (for translation) and the German text
// or the database's own message, and the caller decides what to show.

#include <QString>
#include <QStringList>

namespace orva::orders {

struct Status {
    bool ok = true;
    QString textId;   // empty for messages that come from the database driver
    QString message;  // German default text, values in, or the driver's text
    QStringList args; // the values of the text's "%s", for its translation


    explicit operator bool() const { return ok; }
    static Status success() { return {}; }
    static Status failure(QString id, QString text) { return {false, std::move(id), std::move(text), {}}; }
    // A catalogue text whose "%s" take the values in order.
    static Status failure(QString id, QString german, QStringList values) {
        for (const QString& v : values) {
            const qsizetype at = german.indexOf(QLatin1String("%s"));
            if (at < 0) break;
            german.replace(at, 2, v);
        }
        return {false, std::move(id), std::move(german), std::move(values)};
    }
};

}  // namespace orva::orders
