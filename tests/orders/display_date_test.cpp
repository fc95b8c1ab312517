// Dates as the fitter reads them: the short format of the language with the
// full year, from the yyyy-MM-dd the store keeps.
#include <gtest/gtest.h>

#include "orders/display_date.h"

namespace orva::orders::test {
namespace {

TEST(DisplayDate, ShortDateOfTheLanguageWithTheFullYear) {
    const struct {
        const char* locale;
        const char* date;
        const char* time;
    } cases[] = {
        {"de_DE", "13.12.2026", "03.01.2027 09:05:07"},
        {"de_CH", "13.12.2026", "03.01.2027 09:05:07"},
        {"en_US", "12/13/2026", "1/3/2027 09:05:07"},
        {"en_GB", "13/12/2026", "03/01/2027 09:05:07"},
        {"pl", "13.12.2026", "3.01.2027 09:05:07"},
        {"es_ES", "13/12/2026", "3/1/2027 09:05:07"},
        {"it_IT", "13/12/2026", "03/01/2027 09:05:07"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QLatin1String(c.locale));
        EXPECT_EQ(displayDate(QStringLiteral("2026-12-13"), locale), QLatin1String(c.date)) << c.locale;
        EXPECT_EQ(displayDate(QStringLiteral("2027-01-03 09:05:07"), locale), QLatin1String(c.time)) << c.locale;
        EXPECT_TRUE(shortDateFormat(locale).contains(QLatin1String("yyyy"))) << c.locale;
    }
    // What is no stored date is shown as it is.
    for (const char* text : {"", "Normal", "2026-13-45", "13.12.2026", "2026-12-13T09:05:07"})
        EXPECT_EQ(displayDate(QLatin1String(text), QLocale(QStringLiteral("en_US"))), QLatin1String(text)) << text;
    EXPECT_TRUE(isDateColumn(QStringLiteral("GENERATIONDATE")));
    EXPECT_TRUE(isDateColumn(QStringLiteral("ImDate")));
    EXPECT_FALSE(isDateColumn(QStringLiteral("DELIVERYDATE")));  // a text the fitter writes
}

}  // namespace
}  // namespace orva::orders::test
