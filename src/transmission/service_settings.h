#pragma once
// Where the maker's order and file services are: ORVA.INI section
// ORDERSERVICE. HOST is the service host with its scheme (http or https);
// the SOAP paths default to the maker's published ones; TIMEOUT is in
// seconds.
//
//   [ORDERSERVICE]
//   HOST=https://eorder.example.com
//   ORDERPATH=/cgi-bin/eorderserver.exe/soap/ITalenEOrder
//   FILEPATH=/cgi-bin/webservice.exe/soap/IMyWebService
//   TIMEOUT=60

#include <QUrl>

namespace orva::platform {
class IniFile;
}

namespace orva::transmission {

inline constexpr const char* kOrderServicePath = "/cgi-bin/eorderserver.exe/soap/ITalenEOrder";
inline constexpr const char* kFileServicePath = "/cgi-bin/webservice.exe/soap/IMyWebService";

struct ServiceSettings {
    QUrl orderService;  // empty when no usable host is configured
    QUrl fileService;
    int timeoutSeconds = 60;
};

ServiceSettings serviceSettings(const platform::IniFile& ini);

}  // namespace orva::transmission
