/*
 * Reads the base address and time-out from the ini and turns file names into URLs below that base.
 * A GET or HEAD goes through one QNetworkAccessManager, is tracked in pending_ until finish runs,
 * and is reduced to an HttpAnswer for the caller's callback. A request without a base fails
 * through a zero timer instead.
 */
#include "about/update_server.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>

#include "platform/ini_file.h"
#include "platform/text_file.h"

namespace orva::about {

UpdateServerSettings updateServerSettings(const platform::IniFile& ini) {
    UpdateServerSettings s;
    const QString address = QString::fromStdString(ini.readString("UPDATESERVER", "URL"));
    // The address is used only when it is valid in strict mode, has a host and is http or https;
    // otherwise base stays empty.
    QUrl url(address, QUrl::StrictMode);
    if (!address.isEmpty() && url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
        // Files lie below the address, so it names a folder.
        if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
        s.base = url;
    }
    const int seconds = ini.readInteger("UPDATESERVER", "TIMEOUT", 5);
    // Values outside 1 to 600, such as 0 or 900, keep the default of 5000 ms.
    if (seconds > 0 && seconds <= 600) s.timeoutMs = seconds * 1000;
    return s;
}

QString HttpAnswer::text() const {
    // The search ignores case; 8 is the length of "charset=".
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = contentType.mid(at + 8).trimmed();
        const qsizetype end = charset.indexOf(';');
        if (end >= 0) charset.truncate(end);
        // text/plain; charset="utf-8"; x=y yields utf-8.
        charset.replace('"', QByteArray());
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            QString decoded = decoder(body);
            // An unknown charset or a decoding error falls back to the host rules.
            if (!decoder.hasError()) return decoded;
        }
    }
    return QString::fromStdString(platform::decodeHostText(std::string_view(body.constData(), body.size())));
}

UpdateServer::UpdateServer(UpdateServerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

UpdateServer::~UpdateServer() {
    for (QNetworkReply* reply : pending_) {
        // Disconnected before the abort, so the abort's finished signal cannot reach finish and
        // call back.
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

QUrl UpdateServer::fileUrl(const QString& name) const {
    if (settings_.base.isEmpty()) return {};
    QUrl url = settings_.base;
    // The path is set decoded, so "/orva/" plus "news.txt" gives "/orva/news.txt".
    url.setPath(url.path(QUrl::FullyDecoded) + name, QUrl::DecodedMode);
    return url;
}

void UpdateServer::get(const QString& name, Done done) { send(name, false, std::move(done)); }
void UpdateServer::head(const QString& name, Done done) { send(name, true, std::move(done)); }

void UpdateServer::send(const QString& name, bool headOnly, Done done) {
    const QUrl url = fileUrl(name);
    if (url.isEmpty()) {
        // Same path as a failed request: the caller hears later, never inside its own call.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(HttpAnswer{}); });
        return;
    }
    QNetworkRequest request(url);
    // The time-out counts time without progress, not the whole transfer.
    request.setTransferTimeout(settings_.timeoutMs);
    QNetworkReply* reply = headOnly ? manager_.head(request) : manager_.get(request);
    // Tracked so the destructor can drop the reply.
    pending_.push_back(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] { finish(reply, done); });
}

void UpdateServer::finish(QNetworkReply* reply, const Done& done) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), reply), pending_.end());
    // deleteLater, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    HttpAnswer answer;
    answer.url = reply->url();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Connection, time-out, TLS and proxy failures are below 200; above are
    // the server's own HTTP answers. A body cut off by a time-out is no answer.
    const int error = static_cast<int>(reply->error());
    // A 404 gives a content error of at least 200 with status 404: answered, but not succeeded.
    answer.answered = status.isValid() && (error == 0 || error >= 200);
    // The transfer time-out aborts the reply; nothing else here does while
    // the reply is still connected.
    answer.timedOut = !answer.answered && (reply->error() == QNetworkReply::OperationCanceledError ||
                                           reply->error() == QNetworkReply::TimeoutError);
    if (!answer.answered) answer.error = reply->errorString();
    // The status is 0 when the reply has no HTTP status.
    answer.status = status.toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // The body is read only for answered requests, so a body cut off by a time-out is dropped.
    if (answer.answered) answer.body = reply->readAll();
    done(answer);
}

}  // namespace orva::about
