#pragma once
// The program's version and build date as the fitter sees them: the status
// bar of the main window and the information box. The version text itself is
// the build's (platform/version.h).

#include <QLocale>
#include <QString>

#include "orders/display_date.h"
#include "platform/version.h"

namespace orva::about {

// The date in the short format of the fitter's language, as every date of
// the window; an impossible date stays visible as numbers.
QString shortDateText(const platform::CalendarDate& date, const QLocale& locale = orders::fitterLocale());
// "Version: 1.0.0.0  13.12.2026     "
QString statusBarVersionText(const QString& versionText, const platform::CalendarDate& fileDate,
                             const QLocale& locale = orders::fitterLocale());

}  // namespace orva::about
