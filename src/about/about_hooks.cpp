/*
 * Runs the about features as chains of callbacks on one UpdateServer. The news chain fetches the
 * news line, checks the banner with a HEAD request, fetches it, and every path ends in
 * newsAndBannerSettled through finishNews. The update chain fetches the server version, then the
 * update address file, and every path ends in updateCheckSettled through finishUpdateCheck. Each
 * step starts only from the previous step's callback, which is what fixes their order. Around each
 * modal prompt a QPointer checks whether this object still exists before the chain is finished.
 */
#include "about/about_hooks.h"

#include <QPointer>

#include "about/internet_access.h"
#include "about/memory_status.h"
#include "about/program_info_dialog.h"
#include "about/update_server.h"
#include "about/usage_agreement.h"
#include "about/version_check.h"
#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "platform/system.h"

namespace orva::about {

using localisation::tid;

namespace {

// A missing or unreadable ini gives default settings with an empty base, so each later request
// fails at once without touching the network.
UpdateServerSettings settingsFrom(const std::filesystem::path& iniPath) {
    const auto ini = platform::IniFile::load(iniPath);
    return ini ? updateServerSettings(*ini) : UpdateServerSettings{};
}

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// An update check the fitter asked for says why it failed: no address, no
// connection, no answer in time, or the server's HTTP status.
fitting::UserMessage updateCheckFailure(const HttpAnswer& answer, int timeoutSeconds) {
    using localisation::catalogueTextWith;
    // The URL is empty when no base is configured, and that case is tested first.
    const std::string url = answer.url.toString().toStdString();
    localisation::MessageText reason;
    // answered is tested before timedOut: an answered request such as a 404 reports its HTTP
    // status, and finish sets timedOut only on requests that got no answer.
    if (answer.url.isEmpty())
        reason = localisation::catalogueText(tid("_ERR_UpdateAddress"));
    else if (answer.answered)
        reason = catalogueTextWith(tid("_ERR_ServiceHttp"), {url, std::to_string(answer.status)});
    else if (answer.timedOut)
        reason = catalogueTextWith(tid("_ERR_ServiceTimeout"), {url, std::to_string(timeoutSeconds)});
    else
        reason = catalogueTextWith(tid("_ERR_ServiceConnection"), {url, answer.error.toStdString()});
    // The reason becomes the value inside the general update-check text.
    return fitting::message({localisation::catalogueText(tid("_t_err_UpdateCheck"), {reason})},
                            fitting::MessageIcon::error);
}

}  // namespace

AboutHooks::AboutHooks(const platform::System& system, std::filesystem::path iniPath,
                       const localisation::Translator& translator, fitting::Prompter& prompter, QObject* parent)
    : QObject(parent),
      system_(system),
      iniPath_(std::move(iniPath)),
      translator_(translator),
      prompter_(prompter),
      server_(new UpdateServer(settingsFrom(iniPath_), this)) {}

AboutHooks::~AboutHooks() = default;

QString AboutHooks::versionText() const { return fromStd(system_.versionText()); }

void AboutHooks::startNewsAndBanner(const platform::CalendarDate& today) {
    auto ini = platform::IniFile::load(iniPath_);
    const bool readable = ini.has_value();
    if (!ini) ini.emplace();
    const std::string language = system_.languageCode();
    const NewsSchedule schedule = scheduleNews(*ini, today, language);
    // A program folder the fitter may not write to must not stop the start;
    // the date is then simply not remembered.
    if (readable) ini->save(iniPath_);
    if (!schedule.due) {
        // The signal is queued so it arrives after this call returns, just as it does on the
        // network path.
        QMetaObject::invokeMethod(this, &AboutHooks::finishNews, Qt::QueuedConnection);
        return;
    }
    server_->get(fromStd(newsFileName(language)), [this](const HttpAnswer& a) { newsArrived(a); });
}

void AboutHooks::newsArrived(const HttpAnswer& answer) {
    // A failed news request ends the news and the banner alike.
    if (!answer.succeeded()) return finishNews();
    QString line = answer.text();
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    emit newsLineArrived(line);
    const QString name = fromStd(bannerFileName(system_.versionText()));
    // HEAD only asks whether the banner exists; name is captured to build the address for the
    // missing-banner message.
    server_->head(name, [this, name](const HttpAnswer& a) { bannerChecked(a, name); });
}

void AboutHooks::bannerChecked(const HttpAnswer& answer, const QString& name) {
    // No HTTP answer ends quietly; any answered status other than 200, for example 404, is
    // reported to the fitter.
    if (!answer.answered) return finishNews();
    if (answer.status != 200) {
        const std::string text =
            server_->fileUrl(name).toString().toStdString() + " " + translator_.text(tid("_t_inf_BannerMissing"));
        // ask may run a modal loop during which this object can be deleted; the guard then skips
        // finishNews.
        QPointer<AboutHooks> self(this);
        prompter_.ask(fitting::UserMessage{"", text, fitting::MessageIcon::information, fitting::MessageButtons::ok});
        if (self) finishNews();
        return;
    }
    server_->get(name, [this](const HttpAnswer& a) { bannerFetched(a); });
}

void AboutHooks::bannerFetched(const HttpAnswer& answer) {
    QImage banner;
    // The banner is emitted only for a successful answer whose body loads as JPEG; news settle in
    // every case.
    if (answer.succeeded() && banner.loadFromData(answer.body, "JPEG")) emit bannerArrived(banner);
    finishNews();
}

void AboutHooks::finishNews() { emit newsAndBannerSettled(); }

void AboutHooks::checkForUpdates(bool navigationBlocked) {
    // The flag is set before the request and cleared only in finishUpdateCheck, so clicks in
    // between are ignored.
    if (navigationBlocked || updateCheckRunning_) return;
    updateCheckRunning_ = true;
    server_->get(fromStd(std::string(kServerVersionFile)), [this](const HttpAnswer& a) { serverVersionArrived(a); });
}

void AboutHooks::serverVersionArrived(const HttpAnswer& answer) {
    if (!answer.succeeded()) return reportUpdateFailure(answer);
    const std::string serverVersion = answer.text().toStdString();
    // serverVersion is copied into the callback because answer no longer exists after this method
    // returns.
    server_->get(fromStd(std::string(kUpdateAddressFile)), [this, serverVersion](const HttpAnswer& a) {
        if (!a.succeeded()) return reportUpdateFailure(a);
        QPointer<AboutHooks> self(this);
        // The address file only has to succeed; its body is not read here.
        prompter_.ask(updateCheckMessage(system_.versionText(), serverVersion, translator_));
        if (self) finishUpdateCheck();
    });
}

void AboutHooks::reportUpdateFailure(const HttpAnswer& answer) {
    QPointer<AboutHooks> self(this);
    // The time-out is passed in seconds for the timed-out message.
    prompter_.ask(updateCheckFailure(answer, server_->timeoutSeconds()));
    if (self) finishUpdateCheck();
}

void AboutHooks::finishUpdateCheck() {
    // Cleared before the signal, so a receiver may start a new check at once.
    updateCheckRunning_ = false;
    emit updateCheckSettled();
}

bool AboutHooks::confirmUsageAgreement(QWidget* window) {
    // Only declined returns false; every other outcome keeps the window open.
    return about::confirmUsageAgreement(iniPath_, system_.languageCode(), system_.programFolder(), translator_,
                                        prompter_, window) != AgreementOutcome::declined;
}

void AboutHooks::showProgramInfo(QWidget* window, bool navigationBlocked) {
    if (navigationBlocked) return;
    // A new modal box on each click, with memory figures read when it opens.
    ProgramInfoDialog box(versionText(), system_.programFileDate(), readMemoryStatus(), window);
    box.exec();
}

}  // namespace orva::about
