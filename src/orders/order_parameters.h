#pragma once
// The order parameter list: lines name=value carried from the fitting
// through the refraction dialogs to the order.

#include <QString>
#include <QStringList>

namespace orva::orders {

// The trimmed value of the last entry whose upper-cased, blank-free text
// begins with NAME=; empty when there is none.
QString findEntry(const QStringList& list, const QString& name);
// Index of that entry, -1 when there is none (an entry can be present and empty).
qsizetype entryIndex(const QStringList& list, const QString& name);
// Deletes the last such entry.
void removeEntry(QStringList& list, const QString& name);
// A value that reads as a number (point or comma) becomes three decimals with
// a point; every entry beginning with name= (exactly as written) is replaced,
// or name=value is appended when there is none.
void putEntry(QStringList& list, const QString& name, const QString& value);

}  // namespace orva::orders
