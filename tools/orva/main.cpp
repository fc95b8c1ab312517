// orva: the order list, the master data and the fitters of an installation
// from the command line, and sending, printing and exporting the marked
// orders. Every command is listed in usage.h.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>
#include <string>

#include "orders_commands.h"
#include "transmission_commands.h"
#include "usage.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/runtime_folder.h"
#include "platform/standard_options.h"
#include "platform/version.h"

namespace {

const std::string kHelp = std::string(orva::tools::kUsageLine) +
                          "\n"
                          "The order list, the master data and the fitters of an ORVA installation, and\n"
                          "sending, printing and exporting the marked orders, from the command line.\n"
                          "The installation is the folder named by --program-dir, else by ORVA_HOME,\n"
                          "else by ORVA_HOME= in /etc/orva/orva.conf, else the user's own folder\n"
                          "$XDG_DATA_HOME/orva (~/.local/share/orva), made from the installed\n"
                          "share/orva on first start.\n"
                          "\n" +
                          orva::tools::kCommands + "\n" + orva::tools::kOrderJsonHelp +
                          "\n"
                          "Options:\n"
                          "  --program-dir DIR                 the installation folder\n"
                          "  --help                            this text\n"
                          "  --version                         the program version\n";

}  // namespace

int main(int argc, char** argv) {
    if (const auto done = orva::platform::answerStandardOptions(
            argc, argv, {"orva", kHelp, orva::platform::versionText(orva::platform::programVersion()), false}))
        return *done;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::string error;
    const auto cmd = orva::platform::parseCommandLine(args, &error);
    if (!cmd) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    // Only the order form is painted; every other command runs without a
    // GUI platform, which keeps its start quick and its terminal quiet.
    const bool paints = !cmd->parameters.empty() && cmd->parameters.front() == "print";
    std::unique_ptr<orva::platform::PrivateRuntimeFolder> runtimeFolder;
    std::unique_ptr<QCoreApplication> app;
    if (paints) {
        // Without a display the offscreen platform serves.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        runtimeFolder = std::make_unique<orva::platform::PrivateRuntimeFolder>();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    QTextStream out(stdout), err(stderr);
    const auto folder = orva::platform::startProgramFolder(cmd->programDir, "orva");
    if (!folder) return 2;
    const std::filesystem::path programDir = *folder;
    QStringList words;
    for (const std::string& a : cmd->parameters) words << QString::fromStdString(a);
    int rc = orva::tools::isTransmissionCommand(words.value(0)) ? orva::tools::runTransmissionCommand(programDir, words, {out, err})
                                                                 : orva::tools::runOrderCommand(programDir, words, {out, err});
    out.flush();
    err.flush();
    app.reset();  // the application goes before its runtime folder
    return rc;
}
