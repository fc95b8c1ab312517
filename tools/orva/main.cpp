// orva: the order list, the master data and the fitters of an installation
// from the command line.
//   orva [--program-dir DIR] orders list [--done|--all]
//   orva orders search TEXT | show ID | mark ID... | mark --sent Fax|EMail ID...
//   orva orders duplicate ID [--fitter NAME] | delete ID
//   orva master show | set COLUMN=VALUE...
//   orva fitters list | add NAME | delete ID
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "orders_commands.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    return orva::tools::runOrderCommand(programDir, words, {out, err});
}
