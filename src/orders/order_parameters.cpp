/*
 * Reads and edits name=value parameter lists. Lookups ignore case and blanks in the key and take
 * the last matching entry. putEntry matches the name exactly as written and rewrites every match.
 */
#include "orders/order_parameters.h"

#include "engine/numbers.h"

namespace orva::orders {

qsizetype entryIndex(const QStringList& list, const QString& name) {
    QString prefix = name.toUpper();
    prefix.remove(QLatin1Char(' '));
    prefix += QLatin1Char('=');
    // Scanning from the end makes a later entry override an earlier one of the same name.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        QString line = list[i].toUpper();
        line.remove(QLatin1Char(' '));
        if (line.startsWith(prefix)) return i;
    }
    return -1;
}

QString findEntry(const QStringList& list, const QString& name) {
    const qsizetype i = entryIndex(list, name);
    if (i < 0) return {};
    const QString& line = list[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void removeEntry(QStringList& list, const QString& name) {
    const qsizetype i = entryIndex(list, name);
    if (i >= 0) list.removeAt(i);
}

void putEntry(QStringList& list, const QString& name, const QString& value) {
    QString v = value;
    const auto n = engine::numberFromText(value.trimmed().toStdString());
    // An empty or non-numeric value is stored as given.
    if (!n.error && !value.trimmed().isEmpty()) v = QString::fromStdString(engine::formatFixed(n.value, 15, 3, '.'));
    const QString prefix = name + QLatin1Char('=');
    bool replaced = false;
    for (QString& line : list) {
        if (line.startsWith(prefix)) {
            line = prefix + v;
            replaced = true;
        }
    }
    if (!replaced) list << prefix + v;
}

}  // namespace orva::orders
