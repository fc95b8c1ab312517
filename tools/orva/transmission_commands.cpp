/*
 * Parses the words after the command name into options and rejects wrong usage with exit code 2.
 * It then checks the upload file, the printer or the PDF folder named on the command line, all
 * before the configured order database is opened. After that it builds the console prompter, the
 * lot answers from --tarlo and the service settings, and hands them to the run that matches the
 * command: send, print, export or upload. Each branch turns the run's outcome into 0 on success
 * and 1 otherwise, and send and upload also write to standard error what the window would have
 * shown or asked.
 */
#include "transmission_commands.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QSet>

#include "console.h"
#include "usage.h"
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

// message starts as kInitialFileMessage, so an upload without --message still sends that text.
// printerGiven separates --printer with an empty name, which later selects the default printer,
// from no --printer at all.
struct Options {
    QString command, file, pdf, printer, message = QString::fromLatin1(transmission::kInitialFileMessage);
    bool printerGiven = false, done = false;
    // The raw --tarlo answers, in the order they were typed, after the choice check in
    // parseOptions.
    QStringList tarlo;
    // Order IDs from --resend; an ID given twice is kept once.
    QSet<qint64> resend;
};

// Walks args once from index 1, because index 0 is the command word. An option that takes a value
// consumes the next word only when one exists. The first word not starting with -- becomes the
// file, and any second such word is rejected. On failure it prints its own reason and returns
// nullopt, so the caller adds only the usage text.
std::optional<Options> parseOptions(const QStringList& args, CommandIo io) {
    Options o;
    o.command = args.value(0);
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // With --pdf as the last word, hasValue is false, so it falls through to the
        // unexpected-argument branch instead of reading past the end.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--pdf") && hasValue) o.pdf = args[++i];
        else if (a == QLatin1String("--printer") && hasValue) o.printer = args[++i], o.printerGiven = true;
        else if (a == QLatin1String("--message") && hasValue) o.message = args[++i];
        else if (a == QLatin1String("--tarlo") && hasValue) {
            // Checked here, before the run posts the first answer to its order.
            const QString answer = args[++i];
            // For "Test:A12" choice is "test" and lot is "A12". For "start" lot is empty, because
            // a text without a colon has no section 1. Everything after the first colon is the
            // lot, so "test:A:1" keeps the lot "A:1".
            const QString choice = answer.section(QLatin1Char(':'), 0, 0).toLower();
            const QString lot = answer.section(QLatin1Char(':'), 1);
            // Only test demands a lot; start and tarlo take one or none. The choice is compared
            // without case, but the stored answer keeps the typed text.
            const bool valid = choice == QLatin1String("start") || choice == QLatin1String("tarlo") ||
                               (choice == QLatin1String("test") && !lot.isEmpty());
            if (!valid) {
                io.err << "orva: --tarlo " << answer << ": start[:LOT], test:LOT or tarlo[:LOT]\n";
                return std::nullopt;
            }
            o.tarlo << answer;
        }
        else if (a == QLatin1String("--resend") && hasValue) {
            bool ok = false;
            // Any whole number in base 10 is accepted here, including one with a leading sign.
            const qint64 id = args[++i].toLongLong(&ok);
            if (!ok) {
                io.err << "orva: --resend " << args[i] << ": not an order ID\n";
                return std::nullopt;
            }
            o.resend << id;
        }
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

// Exact, case-sensitive match against the four words this file handles; runTransmissionCommand
// uses it to reject any other first word.
bool isTransmissionCommand(const QString& word) {
    static const QStringList commands{"send", "print", "export", "upload"};
    return commands.contains(word);
}

// Steps run in a fixed order: usage, then outside resources, then the database, then the service
// address, then the run. A failure before the database step returns without opening it.
int runTransmissionCommand(const std::filesystem::path& programDir, const QStringList& args, CommandIo io) {
    const auto options = parseOptions(args, io);
    if (!options || !isTransmissionCommand(options->command)) {
        io.err << kUsageLine << kCommands;
        return 2;
    }
    // True when both or neither of --pdf and --printer were given, so exactly one must be given.
    // An empty --pdf value counts as absent, while --printer with an empty name counts as given.
    if (options->command == QLatin1String("print") && options->pdf.isEmpty() == !options->printerGiven) {
        io.err << "orva: print needs --pdf FILE or --printer NAME\n" << kUsageLine << kCommands;
        return 2;
    }
    if (options->command == QLatin1String("upload") && options->file.isEmpty()) {
        io.err << "orva: upload needs a file\n" << kUsageLine << kCommands;
        return 2;
    }

    // Every argument that names something outside is checked before the
    // database is touched: a run that cannot finish must not change orders.
    if (options->command == QLatin1String("upload")) {
        const QFileInfo file(options->file);
        // Opened read-only only as a probe and closed when probe goes out of scope; the upload
        // later receives just the file name.
        QFile probe(options->file);
        if (!file.isFile() || !probe.open(QIODevice::ReadOnly)) {
            io.err << "orva: Datei " << options->file << " kann nicht gelesen werden"
                   << (file.exists() ? QStringLiteral(": ") + probe.errorString() : QStringLiteral(": nicht gefunden")) << "\n";
            return 1;
        }
    }
    if (options->command == QLatin1String("print") && options->printerGiven) {
        // An empty --printer name asks for the system default printer. isNull covers both an
        // unknown name and no default printer.
        const QPrinterInfo printer =
            options->printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(options->printer);
        if (printer.isNull()) {
            io.err << "orva: Drucker \"" << (options->printer.isEmpty() ? QStringLiteral("(Standarddrucker)") : options->printer)
                   << "\" nicht gefunden\n";
            return 1;
        }
    }
    if (options->command == QLatin1String("print") && !options->pdf.isEmpty()) {
        const QFileInfo pdf(options->pdf);
        // Only the target folder is checked: it must exist and be writable. A relative name such
        // as f.pdf resolves against the current working directory.
        if (!QFileInfo(pdf.absolutePath()).isDir() || !QFileInfo(pdf.absolutePath()).isWritable()) {
            io.err << "orva: PDF-Datei " << options->pdf << ": der Ordner " << pdf.absolutePath()
                   << " fehlt oder ist schreibgeschützt\n";
            return 1;
        }
    }

    // iniFile is passed to openConfiguredDatabase together with db. After that it is only read,
    // through the const pointer ini.
    platform::IniFile iniFile;
    orders::OrderDatabase db;
    const orders::Status opened = orders::openConfiguredDatabase(db, programDir, iniFile);
    if (!opened) {
        io.err << "orva: " << opened.message << "\n";
        return 1;
    }
    const platform::IniFile* ini = &iniFile;

    ConsolePrompter prompter(io.out, io.err);
    // Built from the validated --tarlo answers in typed order, with the error stream for its
    // messages.
    CommandLineLots lots(options->tarlo, io.err);
    const transmission::ServiceSettings services = transmission::serviceSettings(*ini);

    if (options->command == QLatin1String("send") || options->command == QLatin1String("upload")) {
        // send uses the order service and upload the file service. print and export do not check
        // an address.
        const QUrl& address = options->command == QLatin1String("send") ? services.orderService : services.fileService;
        if (address.isEmpty()) {
            io.err << "orva: Keine Adresse für den Dienst des Herstellers konfiguriert (ORVA.INI, [ORDERSERVICE] HOST)\n";
            return 1;
        }
    }

    if (options->command == QLatin1String("send")) {
        transmission::OrderService service(db, services, prompter);
        transmission::TXMLOrder xml;
        // The braced list leaves the last member empty, and resend and the timeout are set just
        // below. The lambda captures service by reference, so it stays usable only while this
        // block runs.
        transmission::SendRunContext context{
            db,
            prompter,
            lots,
            QString::fromStdString(platform::versionText(platform::programVersion())),
            transmission::orderFileName(*ini, programDir, QDateTime::currentDateTime()),
            QDate::currentDate(),
            [&](const QString& file) { return service.sendOrder(file); },
            {}};
        context.resend = options->resend;
        context.serviceTimeoutSeconds = services.timeoutSeconds;
        const transmission::SendResult result = transmission::sendMarkedOrders(xml, context);
        // A script cannot answer the question the window asks.
        for (const orders::JournalEntry& e : result.unconfirmed)
            io.err << "orva: Bestellung " << e.orderId << ": " << orders::unconfirmedText(e)
                   << "; noch einmal senden mit --resend " << e.orderId << "\n";
        // Any other outcome gives exit code 1, whether or not unconfirmed orders were listed
        // above.
        return result.outcome == transmission::SendOutcome::Sent ? 0 : 1;
    }
    if (options->command == QLatin1String("print")) {
        transmission::PrintRunContext context{db,
                                              prompter,
                                              lots,
                                              QString::fromStdString(orders::CCTransformer(platform::userLanguageAbbreviation())),
                                              QDate::currentDate(),
                                              {},
                                              {}};
        // The usage check guarantees exactly one of --pdf and --printer. An empty pdf therefore
        // means printing, and an empty printer name is passed on as it is.
        context.showForm = [&](const transmission::OrderFormData& form) {
            return options->pdf.isEmpty() ? transmission::printOrderForm(options->printer, form)
                                          : transmission::writeOrderFormPdf(options->pdf, form);
        };
        // --done is read only here: with it the marked done orders are reprinted, and without it
        // faxPrint runs.
        const auto result = options->done ? transmission::reprintDoneOrders(context) : transmission::faxPrint(context);
        return result.outcome == transmission::PrintOutcome::Printed ? 0 : 1;
    }
    if (options->command == QLatin1String("export")) {
        const auto result = transmission::exportErp(db, *ini, programDir, prompter);
        // Only the file name goes to standard output, so a script can capture it cleanly.
        if (result.outcome == transmission::ErpOutcome::Written) io.out << result.fileName << "\n";
        return result.outcome == transmission::ErpOutcome::Written ? 0 : 1;
    }
    // Reached only for upload, because the other three commands have returned. The service from
    // the send branch lived only in that block, so a new one is made.
    transmission::OrderService service(db, services, prompter);
    const auto uploaded = service.uploadFile(options->file, options->message);
    // The window ends some failures without a word; a script gets the reason.
    if (uploaded == transmission::FileUploadOutcome::EndedSilently || uploaded == transmission::FileUploadOutcome::Refused)
        io.err << "orva: " << service.lastProblem() << "\n";
    return uploaded == transmission::FileUploadOutcome::Sent ? 0 : 1;
}

}  // namespace orva::tools
