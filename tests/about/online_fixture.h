#pragma once
// A program folder whose ORVA.INI points the update server at a local test
// server, and the hooks the main window would own.

#include <QSignalSpy>
#include <memory>

#include "about/about_hooks.h"
#include "about_fixture.h"
#include "fitting/prompter.h"
#include "http_test_server.h"
#include "localisation/translator.h"

namespace orva::about::testing {

struct Online : ProgramFolder {
    // A fresh ORVA.INI with the server's address (or the one given) and the
    // last start on 2025-01-31.
    void start(std::optional<QString> url = std::nullopt) {
        writeIni("[PARAMETER]\nFIRSTSTART=1\nInternetAccessDate=20250131\n\n[UPDATESERVER]\nURL=" +
                 url.value_or(server.baseUrl()).toStdString() + "\nTIMEOUT=1\n");
        hooks = std::make_unique<AboutHooks>(system, ini(), german, prompter);
    }

    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompter.shown) texts.push_back(m.text);
        return texts;
    }

    HttpTestServer server;
    fitting::ScriptedPrompter prompter;
    localisation::Translator german;
    std::unique_ptr<AboutHooks> hooks;
};

// An address on this machine where nothing listens.
inline QString closedPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/orva/").arg(port);
}

}  // namespace orva::about::testing
