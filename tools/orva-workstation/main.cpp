// orva-workstation: the fitting window as the host starts it, in the working
// folder with the hand-over files; the program folder as
// platform/program_folder.h chooses it (the user's own made on first start).
//
// --help and --version answer without a window and without touching a file.
// A named program folder without ORVA.INI is no installation: the window
// would create a configuration and an empty database there, so it does not
// start.
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/fitting_session.h"
#include "fitting/start_up.h"
#include "localisation/qt/window_translation.h"
#include "localisation/translator.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/system.h"
#include "platform/version.h"
#include "ui/form_lt.h"
#include "about/message_box_prompter.h"
#include "ui/order_page.h"
#include "ui/screen_fit.h"

namespace {

constexpr const char* kUsage =
    "usage: orva-workstation [--program-dir DIR] [/ORDERLIST]\n"
    "\n"
    "Opens the ORVA fitting window. The host starts it in the working folder that\n"
    "holds the hand-over (KERARAD.DAT); the program folder is the installation\n"
    "with ORVA.INI, taken from --program-dir, else from ORVA_HOME, else from\n"
    "ORVA_HOME= in /etc/orva/orva.conf, else the user's own folder\n"
    "$XDG_DATA_HOME/orva (~/.local/share/orva), made from the installed\n"
    "share/orva on first start.\n"
    "\n"
    "  --program-dir DIR  the installation folder\n"
    "  /ORDERLIST         open the order list instead of a fitting\n"
    "  --help             this text\n"
    "  --version          the program version\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    for (const std::string_view a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orva-workstation %s\n",
                        orva::platform::versionText(orva::platform::programVersion()).c_str());
            return 0;
        }
    }
    std::string error;
    const auto commandLine = orva::platform::parseCommandLine(args, &error);
    if (!commandLine) {
        std::fprintf(stderr, "orva-workstation: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    auto located = *commandLine;
    const auto folder = orva::platform::startProgramFolder(located.programDir, "orva-workstation");
    if (!folder) return 2;
    located.programDir = *folder;
    orva::platform::HostSystem system(located);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(system.programFolder() / "ORVA.INI", ec)) {
        std::fprintf(stderr,
                     "orva-workstation: %s holds no ORVA.INI and is no installation; "
                     "give the installation with --program-dir or ORVA_HOME\n",
                     system.programFolder().string().c_str());
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA Anpassmodul"));
    orva::ui::applyScreenScale();

    orva::localisation::Translator translator;
    orva::about::MessageBoxPrompter prompter(&translator);
    const char separator = QLocale().decimalPoint() == QLatin1String(".") ? '.' : ',';
    orva::fitting::FittingSession session(prompter, separator);

    orva::ui::FormLT window(session, prompter);
    window.setTranslator(&translator);
    prompter.setParentWidget(&window);
    window.orderPage()->setTranslator(&translator);

    // The language files lie in the database folder of the installation; the
    // file is chosen before the start-up so its messages are translated too.
    const auto ini = orva::platform::IniFile::load(system.programFolder() / "ORVA.INI");
    const std::string database = ini ? ini->readString("PATH", "DATABASE", "") : std::string();
    translator.setLanguageFolder(orva::platform::joinConfigured(system.programFolder(), database));
    const std::string languageFile = orva::fitting::languageAdjustments(system.languageCode()).languageFile;
    if (!languageFile.empty()) {
        if (auto file = translator.FileLoad(languageFile)) {
            window.applyLanguageFile(*file);
            translator.setCurrent(std::move(file));
        }
    }
    // Dialogs made later come out in the same language, Qt's own ones too.
    new orva::localisation::WindowTranslation(translator, app);
    orva::localisation::loadQtTranslations(app, translator.current() ? languageFile : std::string(),
                                           QString::fromStdString(system.programFolder().string()));

    // The window opens filling the free area of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.resize(screen->availableGeometry().size());
    window.showMaximized();
    window.start(system);
    if (session.closed()) return 0;
    return app.exec();
}
