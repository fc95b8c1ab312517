#pragma once
// Dates as the fitter reads them. The store keeps dates as yyyy-MM-dd (and
// yyyy-MM-dd HH:mm:ss) so that they sort as text on both engines; the list,
// the details and the order form show them in the short date format of the
// fitter's language with the full year, as Windows does: 13.12.2026 in
// German, 12/13/2026 in American English.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace orva::orders {

// The locale of the fitter's language (platform::userLocaleName).
QLocale fitterLocale();

// The locale's short date format with a four-digit year ("dd.MM.yyyy").
QString shortDateFormat(const QLocale& locale);

QString shortDateText(const QDate& date, const QLocale& locale = fitterLocale());
// Date and time of day ("13.12.2026 09:05:00").
QString shortDateTimeText(const QDateTime& time, const QLocale& locale = fitterLocale());

// A stored date or date and time as shown; any other text (a value from an
// older store, a hand-written one) is shown as it is.
QString displayDate(const QString& stored, const QLocale& locale = fitterLocale());

// The columns of OrderItems that hold a stored date.
bool isDateColumn(const QString& column);

}  // namespace orva::orders
