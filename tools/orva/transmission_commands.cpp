#include "transmission_commands.h"

#include <QDateTime>

#include "console.h"
#include "orders/order_configuration.h"
#include "orders/print_language.h"
#include "platform/ini_file.h"
#include "platform/language_code.h"
#include "platform/version.h"
#include "transmission/erp_export.h"
#include "transmission/order_service.h"
#include "transmission/print_run.h"
#include "transmission/send_run.h"

namespace orva::tools {

namespace {

const char* const kUsage =
    "usage: orva [--program-dir DIR] COMMAND\n"
    "  send [--tarlo start|test|tarlo[:LOT]]...         send the marked open orders online\n"
    "  print --pdf FILE | --printer NAME [--done] [--tarlo ...]...\n"
    "                                                   fax form of the marked open orders (--done: reprint\n"
    "                                                   the marked done orders)\n"
    "  export                                           the marked open orders as ERP.TOC\n"
    "  upload FILE [--message TEXT]                     a file with a message to the service centre\n";

struct Options {
    QString command, file, pdf, printer, message = QString::fromLatin1(transmission::kInitialFileMessage);
    bool printerGiven = false, done = false;
    QStringList tarlo;
};

std::optional<Options> parseOptions(const QStringList& args, CommandIo io) {
    Options o;
    o.command = args.value(0);
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--pdf") && hasValue) o.pdf = args[++i];
        else if (a == QLatin1String("--printer") && hasValue) o.printer = args[++i], o.printerGiven = true;
        else if (a == QLatin1String("--message") && hasValue) o.message = args[++i];
        else if (a == QLatin1String("--tarlo") && hasValue) o.tarlo << args[++i];
        else if (a == QLatin1String("--done")) o.done = true;
        else if (!a.startsWith(QLatin1String("--")) && o.file.isEmpty()) o.file = a;
        else {
            io.err << "orva: unexpected argument " << a << "\n";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

bool isTransmissionCommand(const QString& word) {
    static const QStringList commands{"send", "print", "export", "upload"};
    return commands.contains(word);
}

int runTransmissionCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io) {
    const auto options = parseOptions(args, io);
    if (!options || !isTransmissionCommand(options->command)) {
        io.err << kUsage;
        return 2;
    }
    if (options->command == QLatin1String("print") && options->pdf.isEmpty() == !options->printerGiven) {
        io.err << "orva: print needs --pdf FILE or --printer NAME\n" << kUsage;
        return 2;
    }
    if (options->command == QLatin1String("upload") && options->file.isEmpty()) {
        io.err << "orva: upload needs a file\n" << kUsage;
        return 2;
    }

    std::string error;
    const auto ini = platform::IniFile::load(programDir / "ORVA.INI", &error);
    if (!ini) {
        io.err << "orva: " << QString::fromStdString(error) << "\n";
        return 1;
    }
    orders::OrderDatabase db;
    const orders::Status opened = db.open(orders::databaseSettings(*ini, programDir, qEnvironmentVariable("ORVA_DB_PASSWORD")),
                                          orders::schemaFolder(programDir), orders::templateColumns(*ini));
    if (!opened) {
        io.err << "orva: Fehler bei der Datenbankconnection: " << opened.message << "\n";
        return 1;
    }

    ConsolePrompter prompter(io.out, io.err);
    CommandLineLots lots(options->tarlo, io.err);
    const transmission::ServiceSettings services = transmission::serviceSettings(*ini);

    if (options->command == QLatin1String("send")) {
        transmission::OrderService service(db, services, prompter);
        transmission::TXMLOrder xml;
        const transmission::SendRunContext context{
            db,
            prompter,
            lots,
            QString::fromStdString(platform::versionText(platform::programVersion())),
            transmission::orderFileName(*ini, programDir, QDateTime::currentDateTime()),
            QDate::currentDate(),
            [&](const QString& file) { return service.sendOrderFile(file); },
            {}};
        return transmission::sendMarkedOrders(xml, context).outcome == transmission::SendOutcome::Sent ? 0 : 1;
    }
    if (options->command == QLatin1String("print")) {
        transmission::PrintRunContext context{db,
                                              prompter,
                                              lots,
                                              QString::fromStdString(orders::CCTransformer(platform::userLanguageAbbreviation())),
                                              QDate::currentDate(),
                                              {},
                                              {}};
        context.showForm = [&](const transmission::OrderFormData& form) {
            return options->pdf.isEmpty() ? transmission::printOrderForm(options->printer, form)
                                          : transmission::writeOrderFormPdf(options->pdf, form);
        };
        const auto result = options->done ? transmission::reprintDoneOrders(context) : transmission::faxPrint(context);
        return result.outcome == transmission::PrintOutcome::Printed ? 0 : 1;
    }
    if (options->command == QLatin1String("export")) {
        const auto result = transmission::exportErp(db, *ini, programDir, prompter);
        if (result.outcome == transmission::ErpOutcome::Written) io.out << result.fileName << "\n";
        return result.outcome == transmission::ErpOutcome::Written ? 0 : 1;
    }
    transmission::OrderService service(db, services, prompter);
    return service.uploadFile(options->file, options->message) == transmission::FileUploadOutcome::Sent ? 0 : 1;
}

}  // namespace orva::tools
