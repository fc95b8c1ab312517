/*
 * Checks the messages for text the order checks refuse. Each case runs either the order-file
 * check, which also tests the maker's code page, or the plain non-XML check. It then compares the
 * German text the problem carries, the text a default Translator gives, the text an English
 * Translator gives, and the German-only message function. The last checks show what each check
 * lets through, so a change to either check's character rules shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "localisation/translator.h"
#include "orders/xml_text_check.h"

using namespace orva;
using localisation::catalogueText;
using localisation::tid;

// A text that cannot be stored or sent is refused in the fitter's language;
// what holds it, the character, its code point and the text survive the
// translation unchanged.
TEST(TextRefusal, NamesHolderCharacterAndTextInGermanAndEnglish) {
    // The English Translator reads its language files from the source tree's data folder.
    // FileLoad's result becomes the current language, so text() looks up catalogue entries in
    // English.
    localisation::Translator english;
    english.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
    english.setCurrent(english.FileLoad("English"));

    // Each case pairs what holds the text with the expected message in both languages. In the
    // expected messages a control or non-character code point shows as "?" in the quoted text,
    // while a character that is only missing from the code page is quoted as it is.
    const struct {
        localisation::MessageText what;
        QString text;
        bool orderFile;  // checked against the maker's code page too
        std::string german;
        std::string english;
    } cases[] = {
        {catalogueText(tid("_t_txt_TheMessage")), QStringLiteral("Neue\u0002Topographie"), false,
         "Die Nachricht enthält das Zeichen U+0002, das nicht gespeichert oder gesendet werden kann: \"Neue?Topographie\"",
         "The message contains the character U+0002, which cannot be stored or sent: \"Neue?Topographie\""},
        {catalogueText(tid("_t_txt_TheText")), QStringLiteral("a\u001Bb"), false,
         "Der Text enthält das Zeichen U+001B, das nicht gespeichert oder gesendet werden kann: \"a?b\"",
         "The text contains the character U+001B, which cannot be stored or sent: \"a?b\""},
        {catalogueText(tid("_t_txt_TheFitter")), QStringLiteral("Eva\uFFFF"), false,
         "Der Anpasser enthält das Zeichen U+FFFF, das nicht gespeichert oder gesendet werden kann: \"Eva?\"",
         "The fitter contains the character U+FFFF, which cannot be stored or sent: \"Eva?\""},
        {orders::fieldWhat(QStringLiteral("Ort")), QStringLiteral("M\u0001nchen"), false,
         "Das Feld Ort enthält das Zeichen U+0001, das nicht gespeichert oder gesendet werden kann: \"M?nchen\"",
         "The field Ort contains the character U+0001, which cannot be stored or sent: \"M?nchen\""},
        // A control character is refused as such even where the code page matters.
        {orders::valueWhat(QStringLiteral("NOTICE")), QStringLiteral("Ł\u0007"), true,
         "Der Wert NOTICE enthält das Zeichen U+0007, das nicht gespeichert oder gesendet werden kann: \"Ł?\"",
         "The value NOTICE contains the character U+0007, which cannot be stored or sent: \"Ł?\""},
        {orders::valueWhat(QStringLiteral("referenceName")), QStringLiteral("Paweł Łukasz"), true,
         "Der Wert referenceName enthält das Zeichen \"ł\" (U+0142), das es im Zeichensatz Windows-1252 des "
         "Herstellers nicht gibt: \"Paweł Łukasz\"",
         "The value referenceName contains the character \"ł\" (U+0142), which the maker's character set "
         "Windows-1252 does not have: \"Paweł Łukasz\""},
        // Outside the basic plane: one character, one code point.
        {orders::valueWhat(QStringLiteral("MATERIAL")), QStringLiteral("Bo \U0001F441"), true,
         "Der Wert MATERIAL enthält das Zeichen \"\U0001F441\" (U+1F441), das es im Zeichensatz Windows-1252 des "
         "Herstellers nicht gibt: \"Bo \U0001F441\"",
         "The value MATERIAL contains the character \"\U0001F441\" (U+1F441), which the maker's character set "
         "Windows-1252 does not have: \"Bo \U0001F441\""},
    };
    // SCOPED_TRACE labels each failure with the German message, so a failing case can be told
    // apart within the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        // orderFile picks the check. The order-file check also refuses characters missing from
        // Windows-1252, as the U+0142 and U+1F441 cases show, yet in the U+0007 case it still
        // reports the control character first.
        const auto problem = c.orderFile ? orders::orderFileTextProblem(c.what, c.text)
                                         : orders::nonXmlTextProblem(c.what, c.text);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->german, c.german);
        // A Translator with no language set is expected to give the German text unchanged.
        EXPECT_EQ(localisation::Translator().text(*problem), c.german);
        EXPECT_EQ(english.text(*problem), c.english);
        // The Message functions return only the German string, which must match the problem's
        // German text exactly.
        const QString germanOnly = c.orderFile ? orders::orderFileTextMessage(c.what, c.text)
                                               : orders::nonXmlTextMessage(c.what, c.text);
        EXPECT_EQ(germanOnly.toStdString(), c.german);
    }

    // What each check lets through: "€" and "ë" are in the code page, "ł" is
    // XML but not Windows-1252.
    const auto value = orders::valueWhat(QStringLiteral("NOTICE"));
    // "€" passes, so the order-file check accepts Windows-1252 characters that are not in Latin-1
    // as well.
    EXPECT_FALSE(orders::orderFileTextProblem(value, QStringLiteral("€ 20 Rabatt, Zoë")));
    // The non-XML check does not look at the code page, so "ł" passes it. An accepted text yields
    // no problem and an empty message.
    EXPECT_FALSE(orders::nonXmlTextProblem(value, QStringLiteral("Paweł")));
    EXPECT_TRUE(orders::nonXmlTextMessage(value, QStringLiteral("Paweł")).isEmpty());
}
