/*
 * Builds the SOAP call descriptions for the order service and the file service, and runs the two
 * upload flows on them. Each flow first loads the practice's master data. It refuses, with a
 * message through the Prompter, when loading fails or the customer number is missing. Only then is
 * a SoapClient made from the settings, with the cancel check attached. The answer's status decides
 * between a failure message and reading its value, and the value decides the outcome. uploadFile
 * chains two calls: the second sends on the value that the first returned.
 */
#include "transmission/order_service.h"

#include <QFileInfo>

#include "orders/master_data.h"
#include "transmission/messages.h"

namespace orva::transmission {

namespace {

// A plain text parameter; the third member, the file, stays empty.
SoapParameter text(const char* name, const QString& value) { return {QString::fromLatin1(name), value, {}}; }
// An attachment; the value stays empty and the third member carries the file's path.
SoapParameter attachment(const char* name, const QString& file) { return {QString::fromLatin1(name), {}, file}; }

}  // namespace

// The SOAP action is the namespace followed by "#UploadFile". The parameter names are the
// service's own spelling and have to stay exactly as written.
SoapCall orderUploadCall(const QString& mail, const QString& clientId, const QString& clientName, const QString& file) {
    const QString ns = QString::fromLatin1(kOrderServiceNamespace);
    return {ns,
            ns + QStringLiteral("#UploadFile"),
            QStringLiteral("UploadFile"),
            {text("aMailAdress", mail), text("AClientID", clientId), text("AClientName", clientName), attachment("afile", file)}};
}

SoapCall fileUploadCall(const QString& fileName, const QString& file) {
    const QString ns = QString::fromLatin1(kFileServiceNamespace);
    return {ns, ns + QStringLiteral("#UploadFile"), QStringLiteral("UploadFile"), {text("afilename", fileName), attachment("afile", file)}};
}

// At uploadFile's call site, clientId receives "number - name" and url receives the value the file
// upload returned.
SoapCall sendMailCall(const QString& name, const QString& clientId, const QString& message, const QString& url) {
    const QString ns = QString::fromLatin1(kFileServiceNamespace);
    return {ns,
            ns + QStringLiteral("#SendMail"),
            QStringLiteral("SendMail"),
            {text("AName", name), text("AClientID", clientId), text("AMessage", message), text("AUrl", url)}};
}

bool isMissingCustomerNumber(const QString& clientId) {
    return clientId.isEmpty() || clientId == QLatin1String(orders::kPlaceholderCustomerNumber);
}

UploadResult OrderService::sendOrder(const QString& path) {
    orders::MasterData master;
    orders::Status s;
    // A negative result means the master data could not be read; s then carries the reason that is
    // shown.
    if (orders::loadMasterData(db_, master, &s) < 0) {
        showError(prompter_, s);
        return UploadResult::Refused;
    }
    // Checked before any connection is made, so a missing number never reaches the service.
    if (isMissingCustomerNumber(master.clientid)) {
        inform(prompter_, QStringLiteral("_t_inf_MasterData"),
               QStringLiteral("Bitte die Kundennummer in den Stammdaten überprüfen!! Die Bestellung kann so nicht übertragen werde! "));
        return UploadResult::Refused;
    }
    // A fresh client for each call, with the configured address and timeout; the cancel check lets
    // a waiting call be stopped.
    SoapClient client(settings_.orderService, settings_.timeoutSeconds);
    client.setCancelCheck(cancelled_);
    const SoapAnswer answer = client.call(orderUploadCall(master.responsemail, master.clientid, master.clientName, path));
    if (!answer.status) {
        showError(prompter_, answer.status);
        // Only a failure the client reports as possibly delivered becomes Uncertain. send_run
        // keeps such orders as transmitted but unconfirmed instead of freeing them.
        return answer.mayHaveArrived ? UploadResult::Uncertain : UploadResult::Refused;
    }
    // A readable answer that soapTrue does not accept, such as false, means the service refused
    // the order.
    if (!soapTrue(answer.value)) {
        // The maker's own wording, never translated.
        showError(prompter_, {}, QStringLiteral("ERROR Fehler bei der Übertragung"));
        return UploadResult::Refused;
    }
    inform(prompter_, QStringLiteral("_t_inf_SendCorrect"), QStringLiteral("Ihre Bestellung wurde erfolgreich übertragen!"));
    return UploadResult::Accepted;
}

// If the master data cannot be read, the error is shown and the default start comes back: empty
// name and number, and canChooseFile false.
OrderService::FileTransferStart OrderService::openFileTransfer() {
    FileTransferStart start;
    orders::MasterData master;
    orders::Status s;
    if (orders::loadMasterData(db_, master, &s) < 0) {
        showError(prompter_, s);
        return start;
    }
    start.customerName = master.clientName;
    start.customerNumber = master.clientid;
    // The missing number is reported here, so every caller, whether the page or a script, gets the
    // message.
    start.canChooseFile = !isMissingCustomerNumber(master.clientid);
    if (!start.canChooseFile)
        showError(prompter_, QStringLiteral(" _t_err_noCostumerIDFound"),
                  QStringLiteral("Bitte geben Sie ihre Kundennummer in \n\r --> Einstellungen --> Stammdaten \n\r ein!  Vielen Dank"));
    return start;
}

FileUploadOutcome OrderService::uploadFile(const QString& path, const QString& message) {
    // Cleared first, so that after a Sent outcome lastProblem() is empty.
    lastProblem_.clear();
    // The page keeps the button off without a customer number; a script gets
    // the same refusal.
    const FileTransferStart start = openFileTransfer();
    if (!start.canChooseFile) {
        lastProblem_ = QStringLiteral("Keine Kundennummer in den Stammdaten.");
        return FileUploadOutcome::Refused;
    }
    orders::MasterData master;
    // Read again for the mail address and the sender. Its status is not checked, because
    // canChooseFile being true means the read in openFileTransfer succeeded.
    orders::loadMasterData(db_, master);
    // E.g. number 12345 and name Praxis give "12345 - Praxis".
    const QString sender = master.clientid + QStringLiteral(" - ") + master.clientName;

    SoapClient client(settings_.fileService, settings_.timeoutSeconds);
    client.setCancelCheck(cancelled_);
    // The maker's text, followed by the reason: without it a fitter cannot
    // tell a wrong address from a file that cannot be read.
    const auto failed = [&](const orders::Status& why) {
        lastProblem_ = why.message;
        prompter_.ask(fitting::message({localisation::catalogueText(localisation::tid("_t_err_FileUpload")),
                                        localisation::value("\n\r"), statusText(why)},
                                       fitting::MessageIcon::information));
        return FileUploadOutcome::Failed;
    };
    // Only the file's name, without folders, goes as afilename; the full path is the attachment to
    // read.
    const SoapAnswer stored = client.call(fileUploadCall(QFileInfo(path).fileName(), path));
    if (!stored.status) return failed(stored.status);
    // An empty value counts as not accepted. No message box is shown, only lastProblem_ is set,
    // hence EndedSilently.
    if (stored.value.isEmpty()) {
        lastProblem_ = QStringLiteral("Der Dateidienst hat die Datei nicht angenommen (leere Antwort).");
        return FileUploadOutcome::EndedSilently;
    }
    // The stored value is passed on as AUrl, so the announcement points to the uploaded file.
    const SoapAnswer mailed = client.call(sendMailCall(master.responsemail, sender, message, stored.value));
    if (!mailed.status) return failed(mailed.status);
    if (!soapTrue(mailed.value)) {
        // The answer itself goes into the text, e.g. "(Antwort false)".
        lastProblem_ = QStringLiteral("Der Dateidienst hat die Nachricht zur Datei nicht angenommen (Antwort %1).").arg(mailed.value);
        return FileUploadOutcome::EndedSilently;
    }
    inform(prompter_, QStringLiteral("_t_inf_FileUpload"), QStringLiteral("Erfolgreicher FileUpload!"));
    return FileUploadOutcome::Sent;
}

}  // namespace orva::transmission
