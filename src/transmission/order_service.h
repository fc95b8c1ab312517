#pragma once
// The maker's two services: the order service takes an order file with the
// practice's identity; the file service takes any file and then a message
// that announces it to the service centre. Messages go to the Prompter.

#include <QString>

#include "fitting/prompter.h"
#include "orders/order_database.h"
#include "transmission/service_settings.h"
#include "transmission/soap_client.h"

namespace orva::transmission {

inline constexpr const char* kOrderServiceNamespace = "urn:TalenEOrderIntf-ITalenEOrder";
inline constexpr const char* kFileServiceNamespace = "urn:MyWebServiceIntf-IMyWebService";

// ITalenEOrder: one SOAP action for every operation.
SoapCall orderUploadCall(const QString& mail, const QString& clientId, const QString& clientName, const QString& file);
// IMyWebService: the action names the operation.
SoapCall fileUploadCall(const QString& fileName, const QString& file);
SoapCall sendMailCall(const QString& name, const QString& clientId, const QString& message, const QString& url);

// Empty or the placeholder of a new installation.
bool isMissingCustomerNumber(const QString& clientId);

// The text the message field starts with; sent as it is when the fitter
// does not write one.
inline constexpr const char* kInitialFileMessage = "Ihre Nachricht an das Talen Contactlinsen Service-Center!";

enum class FileUploadOutcome { Refused, Failed, EndedSilently, Sent };

// What an order upload means for the orders in it.
enum class UploadResult {
    Accepted,   // the service answered true
    Refused,    // the service did not take it (false, a fault, no connection)
    Uncertain,  // it may have arrived: no answer in time, a lost connection
};

class OrderService {
public:
    OrderService(orders::OrderDatabase& db, ServiceSettings settings, fitting::Prompter& prompter)
        : db_(db), settings_(std::move(settings)), prompter_(prompter) {}

    // Uploads an order file; true only when the service answered true.
    bool sendOrderFile(const QString& path) { return sendOrder(path) == UploadResult::Accepted; }
    UploadResult sendOrder(const QString& path);

    // The file transfer page: the practice's name and number, and whether a
    // file may be chosen (not without a customer number, which is then said).
    struct FileTransferStart {
        QString customerName, customerNumber;
        bool canChooseFile = false;
    };
    FileTransferStart openFileTransfer();
    // Uploads the file, then announces it with the message.
    FileUploadOutcome uploadFile(const QString& path, const QString& message);
    // Asked while a call waits for the service; true stops it.
    void setCancelCheck(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

    // Why the last upload did not end with "Erfolgreicher FileUpload!",
    // also when the window says nothing (a script must not fail silently).
    const QString& lastProblem() const { return lastProblem_; }

private:
    QString lastProblem_;
    std::function<bool()> cancelled_;
    orders::OrderDatabase& db_;
    ServiceSettings settings_;
    fitting::Prompter& prompter_;
};

}  // namespace orva::transmission
