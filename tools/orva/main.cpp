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
#include <string_view>

#include "orders_commands.h"
#include "transmission_commands.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/version.h"

namespace {

constexpr const char* kHelp =
    "usage: orva [--program-dir DIR] COMMAND\n"
    "\n"
    "The order list, the master data and the fitters of an ORVA installation, and\n"
    "sending, printing and exporting the marked orders, from the command line.\n"
    "The installation is the folder named by --program-dir, else by ORVA_HOME,\n"
    "else by ORVA_HOME= in /etc/orva/orva.conf, else the user's own folder\n"
    "$XDG_DATA_HOME/orva (~/.local/share/orva), made from the installed\n"
    "share/orva on first start.\n"
    "\n"
    "Commands:\n"
    "  orders list [--done|--all]        open (default), done or all orders\n"
    "  orders search TEXT                by commission, then by remark\n"
    "  orders show ID                    the details of one order\n"
    "  orders mark ID...                 tick or untick orders for the next run\n"
    "  orders mark --sent MEDIUM ID...   mark orders as sent (Fax or EMail)\n"
    "  orders duplicate ID [--fitter NAME]\n"
    "  orders delete ID\n"
    "  master show | master set COLUMN=VALUE...\n"
    "  fitters list | fitters add NAME | fitters delete ID\n"
    "  send                              send the marked open orders online\n"
    "  print --pdf FILE | --printer NAME [--done]\n"
    "                                    fax form of the marked orders\n"
    "  export                            the marked open orders as ERP.TOC\n"
    "  upload FILE [--message TEXT]      a file with a message to the service centre\n"
    "\n"
    "Options:\n"
    "  --program-dir DIR                 the installation folder\n"
    "  --help                            this text\n"
    "  --version                         the program version\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before anything else starts, so they touch nothing.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orva %s\n", orva::platform::versionText(orva::platform::programVersion()).c_str());
            return 0;
        }
    }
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
    const auto folder = orva::platform::startProgramFolder(cmd->programDir, "orva");
    if (!folder) return 2;
    const std::filesystem::path programDir = *folder;
    QStringList words;
    for (const std::string& a : cmd->parameters) words << QString::fromStdString(a);
    if (orva::tools::isTransmissionCommand(words.value(0))) return orva::tools::runTransmissionCommand(programDir, words, {out, err});
    return orva::tools::runOrderCommand(programDir, words, {out, err});
}
