/*
 * Tests the update check against a local HttpTestServer through the Online fixture. Files are
 * served first; start() then writes ORVA.INI with the server address and a one-second timeout and
 * builds AboutHooks. checkForUpdates(false) sends the requests, updateCheckSettled signals that
 * the check has ended, and the ScriptedPrompter records the one message the fitter would see. The
 * failing cases also render that message through an English translator to check the reason in both
 * languages.
 */
#include <gtest/gtest.h>

#include "online_fixture.h"

using namespace orva;
using namespace orva::about;
using namespace orva::about::testing;

namespace {

// Mixing Online into the gtest fixture gives every test its own server, ORVA.INI and hooks.
struct UpdateCheck : Online, ::testing::Test {
    // Runs one check and waits until it is over.
    void check() {
        // The spy is created before the call, so a signal emitted early is not missed.
        QSignalSpy settled(hooks.get(), &AboutHooks::updateCheckSettled);
        hooks->checkForUpdates(false);
        // The call only starts the requests; the window goes on meanwhile.
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(hooks->updateCheckRunning());
        // The wait runs the event loop for up to 10000 ms, and the server's answer and the timeout
        // both arrive through it.
        ASSERT_TRUE(settled.wait(10000));
        EXPECT_FALSE(hooks->updateCheckRunning());
    }
};

}  // namespace

TEST_F(UpdateCheck, ComparesTheServerVersionWithTheInstalledOne) {
    struct Case {
        QByteArray served;
        std::string shown;
    };
    const Case cases[] = {
        {"1.2.0.7", "Ihre ORVA Version ist aktuell! \n1.2.0.7"},
        {"1.3.0.0",
         "Ihre ORVA Version entspricht nicht der aktuellen Talen Version! \nInstallierte Version: 1.2.0.7\n"
         "Aktuelle Version: 1.3.0.0\n\n"},
        // The server's file ends with a line break: not the same text.
        {"1.2.0.7\r\n",
         "Ihre ORVA Version entspricht nicht der aktuellen Talen Version! \nInstallierte Version: 1.2.0.7\n"
         "Aktuelle Version: 1.2.0.7\r\n\n\n"},
    };
    // The update address file stays the same throughout; only the version file changes from case
    // to case.
    server.serve("ORVAUPDATEURL.txt", {"https://example.com/setup.exe"});
    start();
    for (const auto& c : cases) {
        // Cleared so each case sees only the message from its own check.
        prompter.shown.clear();
        server.serve("orva.txt", {c.served});
        check();
        // Each check shows exactly one message.
        EXPECT_EQ(shownTexts(), std::vector<std::string>{c.shown}) << c.served.constData();
    }
    // Only the first check's two requests are checked: the version file comes before the address
    // file, both under the path of the configured URL.
    EXPECT_EQ(server.requests().mid(0, 2), (QStringList{"GET /orva/orva.txt", "GET /orva/ORVAUPDATEURL.txt"}));
}

// The fitter asked: a check that fails says so and why, in the fitter's language.
TEST_F(UpdateCheck, AFailedCheckSaysWhy) {
    localisation::Translator english;
    // The English texts come from the language files in the source tree's data folder.
    english.setLanguageFolder(std::filesystem::path(ORVA_SOURCE_DIR) / "data");
    english.setCurrent(english.FileLoad("English"));
    // If the English file were not loaded, every English expectation below would compare against
    // the wrong text.
    ASSERT_TRUE(english.current().has_value());
    // The port was free a moment ago and is closed again, so the connection is refused rather than
    // left unanswered.
    const QString closed = closedPortUrl();
    struct Case {
        const char* what;
        std::optional<QString> url;  // nullopt: the test server
        // version and address choose which files the server offers; silent makes it never answer,
        // so the one-second TIMEOUT runs out.
        bool version, address, silent;
        std::string german, english;  // how the reason begins in each language
    };
    // In the "nothing listens" case the system's error text follows the colon and varies, so only
    // the part before it is checked. An ftp address counts the same as no address.
    const Case cases[] = {
        {"no version file", std::nullopt, false, true, false, "/orva/orva.txt antwortet mit dem HTTP-Status 404.",
         "/orva/orva.txt answers with HTTP status 404."},
        {"no update address file", std::nullopt, true, false, false,
         "/orva/ORVAUPDATEURL.txt antwortet mit dem HTTP-Status 404.", "/orva/ORVAUPDATEURL.txt answers with HTTP status 404."},
        {"no answer", std::nullopt, true, true, true, "/orva/orva.txt antwortet nicht innerhalb von 1 Sekunden.",
         "/orva/orva.txt does not answer within 1 seconds."},
        {"nothing listens", closed, true, true, false, "Keine Verbindung zu " + closed.toStdString() + "orva.txt: ",
         "No connection to " + closed.toStdString() + "orva.txt: "},
        {"no address", QString(), true, true, false,
         "Keine Adresse für den Update-Server konfiguriert (ORVA.INI, Abschnitt UPDATESERVER).",
         "No address is configured for the update server (ORVA.INI, section UPDATESERVER)."},
        {"not http", QStringLiteral("ftp://127.0.0.1/orva/"), true, true, false,
         "Keine Adresse für den Update-Server konfiguriert", "No address is configured for the update server"},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, because the served files, the silence and the URL all differ.
        Online online;
        if (c.version) online.server.serve("orva.txt", {"1.3.0.0"});
        if (c.address) online.server.serve("ORVAUPDATEURL.txt", {"x"});
        online.server.setSilent(c.silent);
        online.start(c.url);
        QSignalSpy settled(online.hooks.get(), &AboutHooks::updateCheckSettled);
        online.hooks->checkForUpdates(false);
        ASSERT_TRUE(settled.wait(10000)) << c.what;
        ASSERT_EQ(online.prompter.shown.size(), 1u) << c.what;
        const auto& shown = online.prompter.shown.front();
        EXPECT_EQ(shown.icon, fitting::MessageIcon::error) << c.what;
        const std::string german = "Die Prüfung auf Updates ist fehlgeschlagen: ";
        // The stored message text is German; shownText renders the same message again through the
        // English translator.
        EXPECT_EQ(shown.text.substr(0, german.size()), german) << c.what;
        EXPECT_NE(shown.text.find(c.german), std::string::npos) << c.what << ": " << shown.text;
        const std::string inEnglish = fitting::shownText(shown, &english);
        // rfind at position 0 returning 0 checks that the text starts with this phrase.
        EXPECT_EQ(inEnglish.rfind("The update check failed: ", 0), 0u) << c.what << ": " << inEnglish;
        EXPECT_NE(inEnglish.find(c.english), std::string::npos) << c.what << ": " << inEnglish;
        // Nothing else follows: the check is over and may be asked again.
        EXPECT_FALSE(online.hooks->updateCheckRunning()) << c.what;
    }
}

TEST_F(UpdateCheck, IgnoredWhileBlockedOrAlreadyRunning) {
    server.serve("orva.txt", {"1.2.0.7"});
    server.serve("ORVAUPDATEURL.txt", {"x"});
    start();
    QSignalSpy settled(hooks.get(), &AboutHooks::updateCheckSettled);
    // A blocked check starts nothing at all.
    hooks->checkForUpdates(true);
    EXPECT_FALSE(hooks->updateCheckRunning());

    hooks->checkForUpdates(false);
    // The second call arrives while the first is still waiting and must be ignored, not queued.
    hooks->checkForUpdates(false);  // a second click while the first waits
    ASSERT_TRUE(settled.wait(10000));
    // The extra 100 ms gives a second settle signal time to arrive if one were sent.
    QTest::qWait(100);
    EXPECT_EQ(settled.count(), 1);
    // One request for the version file shows that the second call sent nothing.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /orva/orva.txt")), 1);
    EXPECT_EQ(prompter.shown.size(), 1u);
}
