// Where the stores are, the print language, the order's text of a real.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "orders/float_text.h"
#include "orders/order_configuration.h"
#include "orders/print_language.h"
#include "platform/ini_file.h"

namespace orva::orders {
namespace {

TEST(PrintLanguage, FiveLanguagesAndGermanForTheRest) {
    // Only the upper-case codes are recognised. ESR and ESP map to ESN, while lower-case "eng", an
    // empty code and every other code give DEU.
    const std::pair<const char*, const char*> cases[] = {{"ESN", "ESN"}, {"ESR", "ESN"}, {"ESP", "ESN"}, {"ENG", "ENG"},
                                                         {"ITA", "ITA"}, {"PLK", "PLK"}, {"ENU", "DEU"}, {"DES", "DEU"},
                                                         {"RUS", "DEU"}, {"", "DEU"},    {"eng", "DEU"}};
    for (const auto& [code, language] : cases) EXPECT_EQ(CCTransformer(code), language) << code;
}

// Trailing zeros are dropped, so 9.600 gives "9.6". One third is cut to fifteen significant
// digits.
TEST(DefaultFloatText, ShortestTextUpToFifteenDigits) {
    const std::pair<double, const char*> cases[] = {{7.8, "7.8"},     {12.5, "12.5"},   {-2.25, "-2.25"}, {0, "0"},
                                                    {0.333333, "0.333333"}, {9.600, "9.6"}, {1.0 / 3, "0.333333333333333"},
                                                    {180, "180"}, {7.85, "7.85"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(defaultFloatText(v), QString::fromUtf8(text)) << v;
}

TEST(OrderConfiguration, EmbeddedAndNetworkLocations) {
    QTemporaryDir dir;
    const std::filesystem::path program = dir.path().toStdString();
    // From these entries, templateColumns keeps R0, DG and PRISM in that order. "other", the
    // lower-case "prism" and the empty value give no column.
    auto ini = platform::IniFile::fromText(
        "[PATH]\nDATABASE=\\DB\n[TEMPLATEID]\nr0=R0\nR0=other\ndg=DG\nprs=PRISM\nprs1=prism\nempty=\n");
    EXPECT_EQ(templateColumns(ini), (QStringList{"R0", "DG", "PRISM"}));

    // Without network mode, the backslash path "\DB" is taken under the program folder, and the
    // SQLite file there is OrvA.db.
    DatabaseSettings s = databaseSettings(ini, program);
    EXPECT_EQ(s.engine, DbEngine::Sqlite);
    EXPECT_EQ(s.sqlitePath.toStdString(), (program / "DB" / "OrvA.db").string());
    // The record store path is empty until its folder exists, even though the SQLite path is
    // already known.
    EXPECT_FALSE(recordStorePath(ini, program));  // the folder does not exist yet
    std::filesystem::create_directory(program / "DB");
    EXPECT_EQ(recordStorePath(ini, program).value_or(""), program / "DB" / "ORVADB.XML");

    ini.writeBool("PARAMETER", "NetWorkDB", true);
    ini.writeString("PATH", "DATABASE", "shared\\orva");
    ini.writeString("NETWORKDB", "HOST", "orders.praxis.lan");
    ini.writeString("NETWORKDB", "PORT", "6543");
    // In network mode the database name is the last part of DATABASE, "orva", and the password is
    // taken from the argument.
    s = databaseSettings(ini, program, QStringLiteral("secret"));
    EXPECT_EQ(s.engine, DbEngine::Postgres);
    EXPECT_EQ(s.host, QStringLiteral("orders.praxis.lan"));
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.databaseName, QStringLiteral("orva"));
    EXPECT_EQ(s.password, QStringLiteral("secret"));
    // In network mode a relative DATABASE is taken as it is (relative to the working folder).
    const auto cwd = std::filesystem::current_path();
    // The working folder is changed so the relative path resolves inside the temporary folder. It
    // is restored at 547, and the checks before that are EXPECTs, so a failure does not skip the
    // restore.
    std::filesystem::current_path(program);
    std::filesystem::create_directories("shared/orva");
    EXPECT_EQ(recordStorePath(ini, program).value_or(""), std::filesystem::path("shared/orva/ORVADB.XML"));
    std::filesystem::current_path(cwd);
    // An empty DATABASE gives no record store path.
    ini.writeString("PATH", "DATABASE", "");
    EXPECT_FALSE(recordStorePath(ini, program));
}

}  // namespace
}  // namespace orva::orders
