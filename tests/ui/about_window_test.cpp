// The window's updates, news and information box against a local update server.
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "../about/http_test_server.h"
#include "about/about_hooks.h"
#include "about/program_info_dialog.h"
#include "platform/ini_file.h"
#include "ui/lens_kind_page.h"
#include "ui/news_ticker.h"
#include "ui/top_area.h"
#include "window_fixture.h"

namespace orva::ui {
namespace {

using about::testing::HttpTestServer;

// A 12x6 JPEG encoded in memory; the banner test checks that the shown pixmap decodes to exactly
// this size.
QByteArray jpeg() {
    QImage image(12, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class AboutWindow : public testing::Window {
protected:
    // Runs before any test calls start, so the window reads an ORVA.INI that points the update
    // server at the local server with TIMEOUT 2.
    AboutWindow() {
        auto ini = platform::IniFile::load(program.path / "ORVA.INI").value();
        ini.writeString("UPDATESERVER", "URL", server.baseUrl().toStdString());
        ini.writeString("UPDATESERVER", "TIMEOUT", "2");
        ini.save(program.path / "ORVA.INI");
    }
    // Members are constructed before the constructor body, so server.baseUrl() is valid when the
    // INI is written.
    HttpTestServer server;
};

TEST_F(AboutWindow, NewsLineAndBannerArriveAfterTheWindowIsUp) {
    server.serve("NEWS-DEU.txt", {"Neue lumaNox Größen\r\n", "text/plain; charset=utf-8"});
    // The banner is served under this exact name; the test passes only if the window asks for it.
    server.serve("Banner_dev_1-0-0-0.jpg", {jpeg(), "image/jpeg"});
    start("normal-right");
    auto* ticker = form.topArea()->newsTicker();
    ASSERT_NE(ticker, nullptr);
    ASSERT_NE(form.aboutHooks(), nullptr);
    // The start did not wait for the server: the lens-kind page is there, the news not yet.
    EXPECT_EQ(pageShown(), fitting::FamilyPage::lensKind);
    EXPECT_TRUE(ticker->lines().isEmpty());

    // Made after start, so it counts only the settling of the fetch begun at start; wait runs the
    // event loop for up to 10 s.
    QSignalSpy settled(form.aboutHooks(), &about::AboutHooks::newsAndBannerSettled);
    ASSERT_TRUE(settled.wait(10000));
    // The served line ends in CRLF; the ticker holds it without the line break.
    EXPECT_EQ(ticker->lines(), QStringList{QStringLiteral("Neue lumaNox Größen")});
    EXPECT_EQ(ticker->toolTip(), QStringLiteral("Talen Contactlinsen Newsticker ........."));
    EXPECT_EQ(form.topArea()->currentWidget(), ticker->parentWidget());
    const QPixmap banner = form.lensKindPage()->picture->pixmap();
    EXPECT_EQ(banner.size(), QSize(12, 6));
    EXPECT_TRUE(prompter.shown.empty());
    // The date of this start is remembered: the next start within five days fetches nothing.
    const auto ini = platform::IniFile::load(program.path / "ORVA.INI").value();
    // Only the length is checked, so the test does not depend on today's date.
    EXPECT_EQ(ini.readString("PARAMETER", "InternetAccessDate").size(), 8u);
}

TEST_F(AboutWindow, UpdateCheckButtonActsOnlyOnceTheBarIsFree) {
    server.serve("orva.txt", {"1.1.0.0"});
    server.serve("ORVAUPDATEURL.txt", {"https://example.com/orva-setup.exe"});
    start("normal-right");
    auto* updates = find<QToolButton>("BtnUpdates");
    ASSERT_NE(updates, nullptr);
    QSignalSpy settled(form.aboutHooks(), &about::AboutHooks::updateCheckSettled);

    updates->click();  // before the lens-kind choice the bar is blocked
    // A short wait that must time out: the blocked bar sends no request, which the server's
    // request log confirms.
    EXPECT_FALSE(settled.wait(300));
    EXPECT_FALSE(server.requests().contains(QStringLiteral("GET /orva/orva.txt")));

    form.lensKindPage()->rigidButton->click();
    // Messages from the lens-kind choice are dropped, so exactly one message means the update
    // answer.
    prompter.shown.clear();
    updates->click();
    ASSERT_TRUE(settled.wait(10000));
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& text = prompter.shown.front().text;
    EXPECT_EQ(prompter.shown.front().icon, fitting::MessageIcon::information);
    EXPECT_NE(text.find("Ihre ORVA Version entspricht nicht der aktuellen Talen Version! "), std::string::npos);
    EXPECT_NE(text.find("Installierte Version: 1.0.0.0"), std::string::npos);
    EXPECT_NE(text.find("Aktuelle Version: 1.1.0.0"), std::string::npos);
}

TEST_F(AboutWindow, InformationButtonShowsTheVersionBox) {
    start("normal-right");
    form.lensKindPage()->rigidButton->click();
    QString caption, version;
    // The handler reads the modal box and accepts it, which ends its loop so click() returns; a
    // box of another type leaves `version` empty.
    testing::WhenModal read([&](QWidget* box) {
        caption = box->windowTitle();
        if (auto* info = dynamic_cast<about::ProgramInfoDialog*>(box)) version = info->versionValue()->text();
        static_cast<QDialog*>(box)->accept();
    });
    find<QToolButton>("BtnInfo")->click();
    EXPECT_TRUE(read.acted());
    EXPECT_EQ(caption, QStringLiteral("ORVA Info..."));
    EXPECT_EQ(version, QStringLiteral("1.0.0.0"));
}

}  // namespace
}  // namespace orva::ui
