/*
 * Converts dates stored as ISO text into the fitter's locale short format with a four-digit year.
 * displayDate recognises a stored value only by its trimmed length, 10 or 19, before parsing it.
 * shortDateText and shortDateTimeText then build the shown text from shortDateFormat.
 */
#include "orders/display_date.h"

#include <QRegularExpression>

#include "platform/language_code.h"

namespace orva::orders {

QLocale fitterLocale() { return QLocale(QString::fromStdString(platform::userLocaleName())); }

QString shortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Qt's short formats mostly carry a two-digit year; a date on an order
    // is read for years, so it always has all four digits.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate& date, const QLocale& locale) { return locale.toString(date, shortDateFormat(locale)); }

QString shortDateTimeText(const QDateTime& time, const QLocale& locale) {
    // The time is always 24-hour with seconds, whatever the locale's own time format.
    return shortDateText(time.date(), locale) + QLatin1Char(' ') + time.time().toString(QStringLiteral("HH:mm:ss"));
}

QString displayDate(const QString& stored, const QLocale& locale) {
    const QString text = stored.trimmed();
    // A text of the right length that fails to parse falls through, and the original untrimmed
    // text is returned.
    if (text.size() == 10) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) return shortDateText(d, locale);
    } else if (text.size() == 19) {
        const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (t.isValid()) return shortDateTimeText(t, locale);
    }
    return stored;
}

bool isDateColumn(const QString& column) {
    return column.compare(QLatin1String("generationDate"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("ImDate"), Qt::CaseInsensitive) == 0;
}

}  // namespace orva::orders
