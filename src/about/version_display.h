#pragma once
// The program's version and build date as the fitter sees them: the status
// bar of the main window and the information box. The version text itself is
// the build's (platform/version.h).

#include <QLocale>
#include <QString>

#include "platform/version.h"

namespace orva::about {

// The date in the locale's short format; an impossible date stays visible as numbers.
QString shortDateText(const platform::CalendarDate& date, const QLocale& locale = QLocale());
// "Version: 1.0.0.0  13.12.26     "
QString statusBarVersionText(const QString& versionText, const platform::CalendarDate& fileDate,
                             const QLocale& locale = QLocale());

}  // namespace orva::about
