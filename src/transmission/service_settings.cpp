/*
 * Builds the order and file service URLs and the time-out from the ORDERSERVICE section of the INI
 * file. One HOST is joined with each path, and a HOST that is missing, is not http(s) or has no
 * host name leaves both URLs empty.
 */
#include "transmission/service_settings.h"

#include "platform/ini_file.h"

namespace orva::transmission {

namespace {

QUrl serviceUrl(const QString& host, const QString& path) {
    if (host.isEmpty()) return {};
    QUrl url(host, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty())
        return {};
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    url.setPath(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
    return url;
}

}  // namespace

ServiceSettings serviceSettings(const platform::IniFile& ini) {
    ServiceSettings s;
    const QString host = QString::fromStdString(ini.readString("ORDERSERVICE", "HOST"));
    s.orderService = serviceUrl(host, QString::fromStdString(ini.readString("ORDERSERVICE", "ORDERPATH", kOrderServicePath)));
    s.fileService = serviceUrl(host, QString::fromStdString(ini.readString("ORDERSERVICE", "FILEPATH", kFileServicePath)));
    const int timeout = ini.readInteger("ORDERSERVICE", "TIMEOUT", 60);
    // A zero or negative TIMEOUT falls back to 60 seconds.
    s.timeoutSeconds = timeout > 0 ? timeout : 60;
    return s;
}

}  // namespace orva::transmission
