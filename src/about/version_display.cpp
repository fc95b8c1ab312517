/*
 * Formats the build date and version text for the status bar in the fitter's locale.
 */
#include "about/version_display.h"

#include <QDate>

namespace orva::about {

QString shortDateText(const platform::CalendarDate& date, const QLocale& locale) {
    const QDate d(date.year, date.month, date.day);
    // QDate rejects impossible dates. Year 2026, month 13, day 1 then shows as "2026-13-1",
    // without padding.
    if (!d.isValid()) return QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month).arg(date.day);
    return orders::shortDateText(d, locale);
}

QString statusBarVersionText(const QString& versionText, const platform::CalendarDate& fileDate, const QLocale& locale) {
    return QStringLiteral("Version: ") + versionText + QStringLiteral("  ") + shortDateText(fileDate, locale) +
           QStringLiteral("     ");
}

}  // namespace orva::about
