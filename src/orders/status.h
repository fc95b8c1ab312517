#pragma once
// Outcome of an order operation. Nothing in this layer throws to its caller:
// a failure comes back with a text id (for translation) and the German text
// or the database's own message, and the caller decides what to show.

#include <QString>

namespace orva::orders {

struct Status {
    bool ok = true;
    QString textId;   // empty for messages that come from the database driver
    QString message;  // German default text, or the driver's text

    explicit operator bool() const { return ok; }
    static Status success() { return {}; }
    static Status failure(QString id, QString text) { return {false, std::move(id), std::move(text)}; }
};

}  // namespace orva::orders
