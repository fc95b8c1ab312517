#include <gtest/gtest.h>

#include "online_fixture.h"

using namespace orva::about;
using namespace orva::about::testing;

namespace {

struct UpdateCheck : Online, ::testing::Test {
    // Runs one check and waits until it is over.
    void check() {
        QSignalSpy settled(hooks.get(), &AboutHooks::updateCheckSettled);
        hooks->checkForUpdates(false);
        // The call only starts the requests; the window goes on meanwhile.
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(hooks->updateCheckRunning());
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
    server.serve("ORVAUPDATEURL.txt", {"https://example.com/setup.exe"});
    start();
    for (const auto& c : cases) {
        prompter.shown.clear();
        server.serve("orva.txt", {c.served});
        check();
        EXPECT_EQ(shownTexts(), std::vector<std::string>{c.shown}) << c.served.constData();
    }
    EXPECT_EQ(server.requests().mid(0, 2), (QStringList{"GET /orva/orva.txt", "GET /orva/ORVAUPDATEURL.txt"}));
}

TEST_F(UpdateCheck, AServerThatFailsIsNotMentioned) {
    struct Case {
        const char* what;
        bool version, address, silent;
    };
    const Case cases[] = {
        {"no version file", false, true, false},
        {"no update address file", true, false, false},
        {"no answer", true, true, true},
    };
    for (const auto& c : cases) {
        Online online;
        if (c.version) online.server.serve("orva.txt", {"1.3.0.0"});
        if (c.address) online.server.serve("ORVAUPDATEURL.txt", {"x"});
        online.server.setSilent(c.silent);
        online.start();
        QSignalSpy settled(online.hooks.get(), &AboutHooks::updateCheckSettled);
        online.hooks->checkForUpdates(false);
        ASSERT_TRUE(settled.wait(10000)) << c.what;
        EXPECT_TRUE(online.prompter.shown.empty()) << c.what;
        EXPECT_FALSE(online.server.requests().isEmpty()) << c.what;
    }
}

TEST_F(UpdateCheck, NoServerOrNoAddressIsNotMentioned) {
    for (const QString& url : {closedPortUrl(), QString(), QStringLiteral("ftp://127.0.0.1/orva/")}) {
        Online online;
        online.start(url);
        QSignalSpy settled(online.hooks.get(), &AboutHooks::updateCheckSettled);
        online.hooks->checkForUpdates(false);
        ASSERT_TRUE(settled.wait(10000)) << url.toStdString();
        EXPECT_TRUE(online.prompter.shown.empty()) << url.toStdString();
    }
}

TEST_F(UpdateCheck, IgnoredWhileBlockedOrAlreadyRunning) {
    server.serve("orva.txt", {"1.2.0.7"});
    server.serve("ORVAUPDATEURL.txt", {"x"});
    start();
    QSignalSpy settled(hooks.get(), &AboutHooks::updateCheckSettled);
    hooks->checkForUpdates(true);
    EXPECT_FALSE(hooks->updateCheckRunning());

    hooks->checkForUpdates(false);
    hooks->checkForUpdates(false);  // a second click while the first waits
    ASSERT_TRUE(settled.wait(10000));
    QTest::qWait(100);
    EXPECT_EQ(settled.count(), 1);
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /orva/orva.txt")), 1);
    EXPECT_EQ(prompter.shown.size(), 1u);
}
