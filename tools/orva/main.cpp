// orva: the order list, the master data and the fitters of an installation
// from the command line.
//   orva [--program-dir DIR] orders list [--done|--all]
//   orva orders search TEXT | show ID | mark ID... | mark --sent Fax|EMail ID...
//   orva orders duplicate ID [--fitter NAME] | delete ID
//   orva master show | set COLUMN=VALUE...
//   orva fitters list | add NAME | delete ID
//   orva send | print (--pdf FILE | --printer NAME) [--done] | export | upload FILE [--message TEXT]
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

#include "orders_commands.h"
#include "transmission_commands.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    // Painting the order form needs a GUI application; without a display
    // the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    QTextStream out(stdout), err(stderr);
    std::string error;
    const auto cmd = orva::platform::parseCommandLine(args, &error);
    if (!cmd) {
        err << QString::fromStdString(error) << "\n";
        return 2;
    }
    const char* home = std::getenv("ORVA_HOME");
    const auto programDir = orva::platform::resolveProgramFolder(
        cmd->programDir, home ? std::optional<std::string>(home) : std::nullopt, orva::platform::executableFolder());
    QStringList words;
    for (const std::string& a : cmd->parameters) words << QString::fromStdString(a);
    if (orva::tools::isTransmissionCommand(words.value(0))) return orva::tools::runTransmissionCommand(programDir, words, {out, err});
    return orva::tools::runOrderCommand(programDir, words, {out, err});
}
