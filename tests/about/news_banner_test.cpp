/*
 * Tests the news-and-banner fetch of AboutHooks against the local HttpTestServer through the
 * Online fixture. startNewsAndBanner returns at once, and results arrive later as newsLineArrived,
 * then bannerArrived, and finally newsAndBannerSettled, which each test awaits for up to 10 s. The
 * server's recorded requests show the fetch order: the news text by GET, then the banner first
 * probed by HEAD and only then fetched by GET. Only a missing banner reaches the prompter; every
 * other failure ends without a message.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "online_fixture.h"

using namespace orva::about;
using namespace orva::about::testing;

namespace {

// Real JPEG bytes of the given size, so the reported banner size, for example 8x4, shows that the
// image was decoded.
QByteArray jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The test also derives from Online, so server, hooks, prompter and the ini helpers are members
// used directly.
struct NewsAndBanner : Online, ::testing::Test {
    // Starts the news as the show phase does and records what reaches the window, in order.
    void startNews(orva::platform::CalendarDate today = {2025, 2, 1}) {
        // A test that built its own hooks beforehand, as the not-due test does, keeps them.
        if (!hooks) start();
        // The connections are made before the start call so that no signal is missed.
        QObject::connect(hooks.get(), &AboutHooks::newsLineArrived,
                         [this](const QString& line) { effects << QStringLiteral("news: ") + line; });
        QObject::connect(hooks.get(), &AboutHooks::bannerArrived, [this](const QImage& banner) {
            effects << QStringLiteral("banner %1x%2").arg(banner.width()).arg(banner.height());
        });
        QSignalSpy settled(hooks.get(), &AboutHooks::newsAndBannerSettled);
        hooks->startNewsAndBanner(today);
        // Nothing arrives inside the call: the show phase goes on at once.
        EXPECT_TRUE(effects.isEmpty());
        // A failed ASSERT returns only from this helper, not from the test that called it.
        ASSERT_TRUE(settled.wait(10000));
    }
    QStringList effects;
};

}  // namespace

TEST_F(NewsAndBanner, NewsLineThenBannerNamedAfterTheVersion) {
    struct Case {
        std::string version;
        QString banner;
    };
    const Case cases[] = {
        {"1.2.0.7", QStringLiteral("Banner_dev_1-2-0-7.jpg")},
        {"1.0.0.0 beta", QStringLiteral("Banner_dev_1-0-0-0 beta.jpg")},
    };
    for (const auto& c : cases) {
        // A fresh Online per case, so requests, ini and prompter start empty.
        Online online;
        online.system.version = c.version;
        // Windows text without a charset, with the line break of the file.
        online.server.serve("NEWS-DEU.txt", {"Neue Gr\xf6\xdf" "en f\xfcr lumaNox\r\n"});
        online.server.serve(c.banner, {jpeg(8, 4), "image/jpeg"});
        online.start();
        QStringList effects;
        QObject::connect(online.hooks.get(), &AboutHooks::newsLineArrived,
                         [&](const QString& line) { effects << QStringLiteral("news: ") + line; });
        QObject::connect(online.hooks.get(), &AboutHooks::bannerArrived,
                         [&](const QImage& b) { effects << QStringLiteral("banner %1x%2").arg(b.width()).arg(b.height()); });
        QSignalSpy settled(online.hooks.get(), &AboutHooks::newsAndBannerSettled);
        // Last start 2025-01-31: one day, but 70 as date numbers.
        online.hooks->startNewsAndBanner({2025, 2, 1});
        ASSERT_TRUE(settled.wait(10000)) << c.version;
        // The ini now holds today's date number.
        EXPECT_EQ(online.readIni().readString("PARAMETER", "InternetAccessDate"), "20250201");

        EXPECT_EQ(effects, (QStringList{QStringLiteral("news: Neue Größen für lumaNox"), QStringLiteral("banner 8x4")}))
            << c.version;
        EXPECT_EQ(online.server.requests(), (QStringList{QStringLiteral("GET /orva/NEWS-DEU.txt"),
                                                         QStringLiteral("HEAD /orva/") + c.banner,
                                                         QStringLiteral("GET /orva/") + c.banner}))
            << c.version;
        // A successful fetch shows the fitter nothing.
        EXPECT_TRUE(online.prompter.shown.empty()) << c.version;
    }
}

TEST_F(NewsAndBanner, MissingBannerIsTheOneFailureTheFitterHearsOf) {
    server.serve("NEWS-DEU.txt", {"Neu: Polyra", "text/plain; charset=utf-8"});
    startNews();
    EXPECT_EQ(effects, QStringList{QStringLiteral("news: Neu: Polyra")});
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The message is the full banner URL followed by "ist nicht vorhanden".
    EXPECT_EQ(prompter.shown[0].text, server.baseUrl().toStdString() + "Banner_dev_1-2-0-7.jpg ist nicht vorhanden");
    // The HEAD probe is the last request, so a failed probe is not followed by a GET.
    EXPECT_EQ(server.requests().last(), QStringLiteral("HEAD /orva/Banner_dev_1-2-0-7.jpg"));
}

TEST_F(NewsAndBanner, OtherFailuresStaySilent) {
    struct Case {
        const char* what;
        bool news, banner, silent;
        QByteArray bannerBytes;
        QStringList effects;
        qsizetype requests;
    };
    // Without a news file, only its GET is made. A non-JPEG banner costs all three requests but
    // raises no bannerArrived. A silent server leaves the news GET unanswered, yet the fetch still
    // settles within the wait.
    const Case cases[] = {
        // Without the news there is no banner either.
        {"no news file", false, true, false, jpeg(8, 4), {}, 1},
        {"banner is no JPEG", true, true, false, "<html>moved</html>", {QStringLiteral("news: N")}, 3},
        {"no answer", true, true, true, jpeg(8, 4), {}, 1},
    };
    for (const auto& c : cases) {
        Online online;
        if (c.news) online.server.serve("NEWS-DEU.txt", {"N"});
        if (c.banner) online.server.serve("Banner_dev_1-2-0-7.jpg", {c.bannerBytes, "image/jpeg"});
        online.server.setSilent(c.silent);
        online.start();
        QStringList effects;
        QObject::connect(online.hooks.get(), &AboutHooks::newsLineArrived,
                         [&](const QString& line) { effects << QStringLiteral("news: ") + line; });
        QObject::connect(online.hooks.get(), &AboutHooks::bannerArrived, [&](const QImage&) { effects << "banner"; });
        QSignalSpy settled(online.hooks.get(), &AboutHooks::newsAndBannerSettled);
        online.hooks->startNewsAndBanner({2025, 2, 1});
        ASSERT_TRUE(settled.wait(10000)) << c.what;
        EXPECT_EQ(effects, c.effects) << c.what;
        EXPECT_EQ(online.server.requests().size(), c.requests) << c.what;
        EXPECT_TRUE(online.prompter.shown.empty()) << c.what;
    }

    // A refused connection on a closed port also settles and shows nothing.
    Online offline;
    offline.start(closedPortUrl());
    QSignalSpy settled(offline.hooks.get(), &AboutHooks::newsAndBannerSettled);
    offline.hooks->startNewsAndBanner({2025, 2, 1});
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_TRUE(offline.prompter.shown.empty());
}

TEST_F(NewsAndBanner, NotDueFetchesNothingButRemembersTheDay) {
    server.serve("NEWS-DEU.txt", {"N"});
    // The ini has a comment and blank lines, so the expected text below shows that only the date
    // value is rewritten.
    writeIni("; the practice's settings\n[PARAMETER]\nFIRSTSTART=0\nInternetAccessDate=20250201\n\n[UPDATESERVER]\nURL=" +
             server.baseUrl().toStdString() + "\n");
    // The hooks are built here on the ini just written, so startNews does not call start().
    hooks = std::make_unique<AboutHooks>(system, ini(), german, prompter);
    // From 20250201 to 20250203 is 2, and more than 5 is needed, so nothing is due.
    startNews({2025, 2, 3});
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(effects.isEmpty());
    // The file matches byte for byte except for the new date.
    EXPECT_EQ(iniText(), "; the practice's settings\n[PARAMETER]\nFIRSTSTART=0\nInternetAccessDate=20250203\n\n"
                         "[UPDATESERVER]\nURL=" + server.baseUrl().toStdString() + "\n");
}
