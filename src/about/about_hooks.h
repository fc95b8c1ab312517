#pragma once
// What the main window calls for updates, news, the information box and the
// usage agreement. The window owns one of these and calls, in its show phase,
// startNewsAndBanner right after the refraction masks and
// confirmUsageAgreement as the last step; the navigation buttons "Auf Updates
// prüfen" and "ORVA Info" call checkForUpdates and showProgramInfo.
//
// Nothing here waits for the network: the calls return at once and the
// effects follow when the server answers, in this order: the news line, then
// the banner (or the message that it does not exist). A server that fails or
// does not answer is not mentioned at start; an update check the fitter asked
// for says why it failed.

#include <QImage>
#include <QObject>
#include <QString>
#include <filesystem>

#include "fitting/prompter.h"
#include "platform/version.h"

class QWidget;

namespace orva::localisation {
class Translator;
}
namespace orva::platform {
class System;
}

namespace orva::about {

class UpdateServer;
struct HttpAnswer;

class AboutHooks : public QObject {
    Q_OBJECT

public:
    // The update server's address is read from the ORVA.INI at iniPath now.
    AboutHooks(const platform::System& system, std::filesystem::path iniPath,
               const localisation::Translator& translator, fitting::Prompter& prompter, QObject* parent = nullptr);
    ~AboutHooks() override;

    // Settles this start's news schedule in ORVA.INI at once; when the news
    // are due they and the banner are fetched in the background.
    void startNewsAndBanner(const platform::CalendarDate& today);
    // false: the agreement was declined and the window closes.
    bool confirmUsageAgreement(QWidget* window);
    // Both ignore the click while the navigation bar is blocked. A second
    // click while a check is still waiting for the server is ignored too.
    void checkForUpdates(bool navigationBlocked);
    void showProgramInfo(QWidget* window, bool navigationBlocked);

    QString versionText() const;
    bool updateCheckRunning() const { return updateCheckRunning_; }

signals:
    // A line for the news ticker.
    void newsLineArrived(const QString& line);
    // The banner for the picture of the lens-kind page, which then becomes visible.
    void bannerArrived(const QImage& banner);
    // The news and banner requests are over, with or without effect.
    void newsAndBannerSettled();
    void updateCheckSettled();

private:
    void newsArrived(const HttpAnswer& answer);
    void bannerChecked(const HttpAnswer& answer, const QString& name);
    void bannerFetched(const HttpAnswer& answer);
    void serverVersionArrived(const HttpAnswer& answer);
    void reportUpdateFailure(const HttpAnswer& answer);
    void finishNews();
    void finishUpdateCheck();

    const platform::System& system_;
    std::filesystem::path iniPath_;
    const localisation::Translator& translator_;
    fitting::Prompter& prompter_;
    UpdateServer* server_;
    bool updateCheckRunning_ = false;
};

}  // namespace orva::about
