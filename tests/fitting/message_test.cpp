#include <gtest/gtest.h>

#include "english.h"

namespace orva::fitting {
namespace {

// How a message reads in English: its parts translated, a plain message by
// its id, and a plain one whose values were put into the German text stays
// German rather than lose them.
TEST(Message, EnglishTextOfPlainAndComposedMessages) {
    using localisation::catalogueText;
    using localisation::tid;
    struct Case {
        UserMessage message;
        std::string german, english;
    };
    const Case cases[] = {
        {{"_ERR_Radius", "Fehler bei den Radien!", MessageIcon::error, MessageButtons::ok},
         "Fehler bei den Radien!", "Error in the radii!"},
        {message({localisation::catalogueTextWith(tid("_ERR_DBSchema"), {"orders.sql"})}, MessageIcon::error),
         "Datenbankschema nicht gefunden: orders.sql", "Database schema not found: orders.sql"},
        {{"_ERR_DBSchema", "Datenbankschema nicht gefunden: orders.sql", MessageIcon::error, MessageButtons::ok},
         "Datenbankschema nicht gefunden: orders.sql", "Datenbankschema nicht gefunden: orders.sql"},
        {message({catalogueText(tid("EXtx30")), localisation::value(" 2-3\n\r"), catalogueText(tid("EXtx4"))}),
         "Keratokonus Stadium 2-3\n\rKC-Anpassung betätigen", "Keratoconus stage 2-3\n\rConfirm keratoconus fitting"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message.text, c.german);
        EXPECT_EQ(shownText(c.message, nullptr), c.german);
        EXPECT_EQ(inEnglish(c.message), c.english);
    }
}

}  // namespace
}  // namespace orva::fitting
