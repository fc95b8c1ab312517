#pragma once
// The maker's update server: the version text, the news line and the banner
// are plain files below one base address (ORVA.INI section UPDATESERVER, http
// or https). Every request runs in the background with a short time-out; the
// answer arrives as a callback on the thread that asked, so the window keeps
// working while a server is slow or does not answer.
//
//   [UPDATESERVER]
//   URL=https://update.example.com/orva/
//   TIMEOUT=5

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace orva::platform {
class IniFile;
}

class QNetworkReply;

namespace orva::about {

struct UpdateServerSettings {
    QUrl base;              // empty when no usable address is configured
    int timeoutMs = 5000;   // without progress for this long, a request is given up
};
UpdateServerSettings updateServerSettings(const platform::IniFile& ini);

struct HttpAnswer {
    QUrl url;
    bool answered = false;  // false: no HTTP answer at all (refused, timed out, TLS failure, no address)
    bool timedOut = false;  // no progress within the time-out
    QString error;          // the network's own words when there was no answer
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    bool succeeded() const { return answered && status >= 200 && status < 300; }
    // The body as text: the charset the server names, else the rules for
    // Windows text (BOM, UTF-8, else Windows-1252).
    QString text() const;
};

class UpdateServer : public QObject {
public:
    using Done = std::function<void(const HttpAnswer&)>;

    explicit UpdateServer(UpdateServerSettings settings, QObject* parent = nullptr);
    // Pending requests are dropped without calling back.
    ~UpdateServer() override;

    // The address of a file below the base address; empty without a base.
    QUrl fileUrl(const QString& name) const;
    int timeoutSeconds() const { return settings_.timeoutMs / 1000; }
    void get(const QString& name, Done done);
    void head(const QString& name, Done done);

private:
    void send(const QString& name, bool headOnly, Done done);
    void finish(QNetworkReply* reply, const Done& done);

    UpdateServerSettings settings_;
    QNetworkAccessManager manager_;
    std::vector<QNetworkReply*> pending_;
};

}  // namespace orva::about
