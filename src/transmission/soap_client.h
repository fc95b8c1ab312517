#pragma once
// A SOAP 1.1 client for the maker's RPC-style services: one call, one
// request, the envelope written with QXmlStreamWriter and files sent as MIME
// attachments (multipart/related). Calls block until the answer, a failure
// or the time-out; a QCoreApplication must exist.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

#include "orders/status.h"

namespace orva::transmission {

struct SoapParameter {
    QString name;
    QString text;            // a string parameter
    QString attachmentFile;  // non-empty: the bytes of this file travel as an attachment
};

struct SoapCall {
    QString ns;         // the interface's namespace
    QString soapAction;
    QString operation;
    QList<SoapParameter> parameters;
};

struct SoapAnswer {
    orders::Status status;  // failure: no connection, HTTP error, SOAP fault, broken answer
    QString value;          // the text of the operation's return element
    // A failure after which the request may still have reached the service
    // and been acted on: no answer in time, a connection lost after sending,
    // an answer that cannot be read.
    bool mayHaveArrived = false;
};

// The envelope; attachments are referenced as "cid:" + the given content ids.
// Empty, with `error` set, when a text holds a character XML cannot carry:
// the maker would otherwise get the text with that character dropped.
QByteArray soapEnvelope(const SoapCall& call, const QStringList& attachmentIds, QString* error = nullptr);
// The return value of a response envelope, or the fault text (isFault).
struct SoapResponse {
    bool wellFormed = false;
    bool isFault = false;
    QString value;  // return value, or faultstring for a fault
};
SoapResponse parseSoapResponse(const QByteArray& body);

class SoapClient {
public:
    SoapClient(QUrl endpoint, int timeoutSeconds) : endpoint_(std::move(endpoint)), timeoutSeconds_(timeoutSeconds) {}
    SoapAnswer call(const SoapCall& call) const;
    // Asked while the call waits; true stops it (the window's cancel button).
    void setCancelCheck(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

private:
    QUrl endpoint_;
    int timeoutSeconds_;
    std::function<bool()> cancelled_;
};

// "true"/"1" as an xsd:boolean answer.
bool soapTrue(const QString& value);

}  // namespace orva::transmission
