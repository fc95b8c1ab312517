/*
 * Makes blocking SOAP 1.1 calls over HTTP and turns each outcome into a status. soapEnvelope
 * writes the RPC request, and SoapClient::call packs it with the parameter files into a
 * multipart/related POST. The call waits in a local event loop until the reply, the time-out or a
 * cancel, then reads the answer with parseSoapResponse. The order of the checks after the reply
 * decides both the message and whether the request may still have reached the service
 * (mayHaveArrived).
 */
#include "transmission/soap_client.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "orders/xml_text_check.h"
#include "transmission/messages.h"

namespace orva::transmission {

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kSchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Content-ID of the envelope part; the request's "start" parameter names the same id, so the
// service finds the envelope among the parts.
const QString kRootPartId = QStringLiteral("soap-envelope@orva");

orders::Status failure(const QString& id, const QString& german, const QStringList& values) {
    return orders::Status::failure(id, german, values);
}

}  // namespace

// Surrounding blanks are ignored and "TRUE" also counts, but "yes" or "0" is false.
bool soapTrue(const QString& value) {
    const QString v = value.trimmed();
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

// Every string parameter is checked before anything is written, so a bad text yields no envelope
// at all. File parameters are not checked because their bytes are not part of the envelope.
QByteArray soapEnvelope(const SoapCall& call, const QStringList& attachmentIds, QString* error) {
    for (const SoapParameter& p : call.parameters) {
        if (!p.attachmentFile.isEmpty()) continue;
        const QString problem = orders::nonXmlTextMessage(orders::valueWhat(p.name), p.text);
        if (!problem.isEmpty()) {
            if (error) *error = problem;
            return {};
        }
    }
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvelopeNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kSchemaNs, QStringLiteral("xsd"));
    w.writeNamespace(kInstanceNs, QStringLiteral("xsi"));
    w.writeNamespace(kEncodingNs, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    w.writeAttribute(kEnvelopeNs, QStringLiteral("encodingStyle"), kEncodingNs);
    // The NS1 prefix is declared on the operation element, so the operation and nothing above it
    // carries the interface namespace.
    w.writeNamespace(call.ns, QStringLiteral("NS1"));
    w.writeStartElement(call.ns, call.operation);
    // The ids are consumed in the order of the file parameters, which is the order in which call()
    // created them. A missing id gives an empty "cid:" reference.
    int attachment = 0;
    for (const SoapParameter& p : call.parameters) {
        w.writeStartElement(p.name);
        if (p.attachmentFile.isEmpty()) {
            w.writeAttribute(kInstanceNs, QStringLiteral("type"), QStringLiteral("xsd:string"));
            orders::writeXmlText(w, p.text);
        } else {
            w.writeAttribute(QStringLiteral("href"), QStringLiteral("cid:") + attachmentIds.value(attachment++));
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // operation
    w.writeEndElement();  // Body
    w.writeEndElement();  // Envelope
    w.writeEndDocument();
    if (w.hasError()) {
        if (error) *error = QStringLiteral("Der SOAP-Umschlag kann nicht geschrieben werden.");
        return {};
    }
    return out;
}

SoapResponse parseSoapResponse(const QByteArray& body) {
    SoapResponse r;
    QXmlStreamReader x(body);
    // Anything other than a SOAP Envelope as the root returns the default response, which is not
    // well-formed.
    if (!x.readNextStartElement() || x.name() != QLatin1String("Envelope") || x.namespaceUri() != kEnvelopeNs) return r;
    bool inBody = false;
    // Elements before Body, such as a Header, are skipped whole.
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("Body") && x.namespaceUri() == kEnvelopeNs) {
            inBody = true;
            break;
        }
        x.skipCurrentElement();
    }
    if (!inBody || !x.readNextStartElement()) return r;
    if (x.name() == QLatin1String("Fault") && x.namespaceUri() == kEnvelopeNs) {
        r.isFault = true;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("faultstring")) r.value = x.readElementText(QXmlStreamReader::IncludeChildElements);
            else x.skipCurrentElement();
        }
    } else if (x.readNextStartElement()) {
        r.value = x.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (x.hasError()) {
        return r;
    }
    // The rest must parse too: a truncated answer is no answer.
    while (!x.atEnd()) x.readNext();
    r.wellFormed = !x.hasError();
    return r;
}

SoapAnswer SoapClient::call(const SoapCall& call) const {
    SoapAnswer answer;
    // User name and password are removed from the address shown in messages.
    const QString service = endpoint_.toString(QUrl::RemoveUserInfo);
    if (!endpoint_.isValid() || endpoint_.isEmpty()) {
        answer.status = failure(QStringLiteral("_ERR_ServiceAddress"),
                                QStringLiteral("Keine Adresse für den Dienst %s konfiguriert (ORVA.INI, Abschnitt ORDERSERVICE)."),
                                {call.operation});
        return answer;
    }

    // The multipart body is owned here only until the post. After that it is handed to the reply,
    // and deleteLater on the reply frees it with the reply.
    auto multi = std::make_unique<QHttpMultiPart>(QHttpMultiPart::RelatedType);
    QStringList ids;
    QList<QByteArray> contents;
    for (const SoapParameter& p : call.parameters) {
        if (p.attachmentFile.isEmpty()) continue;
        QFile f(p.attachmentFile);
        if (!f.open(QIODevice::ReadOnly)) {
            answer.status = failure(QStringLiteral("_ERR_FileRead"), QStringLiteral("Die Datei \"%s\" kann nicht gelesen werden: %s"),
                                    {p.attachmentFile, f.errorString()});
            return answer;
        }
        // Files are read in full before the envelope is built. An unreadable file stops the call
        // before any connection is made, so mayHaveArrived stays false.
        contents << f.readAll();
        ids << QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@orva");
    }
    QString envelopeError;
    const QByteArray envelope = soapEnvelope(call, ids, &envelopeError);
    if (envelope.isEmpty()) {
        answer.status = failure(QStringLiteral("_ERR_ServiceText"), QStringLiteral("%s wird nicht gesendet: %s"),
                                {call.operation, envelopeError});
        return answer;
    }
    QHttpPart root;
    root.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    root.setRawHeader("Content-ID", ('<' + kRootPartId + '>').toUtf8());
    root.setBody(envelope);
    multi->append(root);
    for (int i = 0; i < ids.size(); ++i) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setRawHeader("Content-ID", ('<' + ids[i] + '>').toUtf8());
        part.setRawHeader("Content-Transfer-Encoding", "binary");
        part.setBody(contents[i]);
        multi->append(part);
    }

    QNetworkRequest request(endpoint_);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("multipart/related; type=\"text/xml\"; start=\"<%1>\"; boundary=\"%2\"")
                          .arg(kRootPartId, QString::fromLatin1(multi->boundary())));
    request.setRawHeader("SOAPAction", ('"' + call.soapAction + '"').toUtf8());
    // Redirects are followed only when they are not less secure, so an https address is never
    // redirected to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.post(request, multi.get());
    multi->setParent(reply);
    multi.release();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    // The time-out aborts the reply. The flag is what later tells a time-out from other errors,
    // since the abort also ends the loop through finished.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool cancelled = false;
    QTimer poll;
    if (cancelled_) {
        // The cancel check is asked every 50 ms while waiting. After the first true answer it is
        // not asked again.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cancelled || !cancelled_()) return;
            cancelled = true;
            reply->abort();
        });
        poll.start(50);
    }
    timer.start(timeoutSeconds_ * 1000);
    // The loop runs only for an unfinished reply, because a finished signal emitted before exec
    // would never quit the loop.
    if (!reply->isFinished()) loop.exec();
    timer.stop();
    poll.stop();

    const QByteArray body = reply->readAll();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // Status and error are copied first because the reply is deleted once control returns to an
    // event loop.
    reply->deleteLater();

    // Cancel and time-out are checked before the body, because an aborted reply has no reliable
    // answer.
    if (cancelled) {
        // The request may have been read by the service before the cancel.
        answer.mayHaveArrived = true;
        answer.status = failure(QStringLiteral("_ERR_ServiceCancelled"), QStringLiteral("Die Übertragung an %s wurde abgebrochen."), {service});
        return answer;
    }
    if (timedOut) {
        answer.mayHaveArrived = true;
        answer.status = failure(QStringLiteral("_ERR_ServiceTimeout"), QStringLiteral("%s antwortet nicht innerhalb von %s Sekunden."),
                                {service, QString::number(timeoutSeconds_)});
        return answer;
    }
    // A well-formed SOAP fault is reported before the HTTP status, since SOAP 1.1 services send
    // faults with HTTP status 500.
    const SoapResponse response = parseSoapResponse(body);
    if (response.wellFormed && response.isFault) {
        answer.status = failure(QStringLiteral("_ERR_ServiceFault"), QStringLiteral("Der Dienst meldet einen Fehler: %s"), {response.value});
        return answer;
    }
    // HTTP status 0 with an error means no HTTP answer came back at all.
    if (httpStatus == 0 && error != QNetworkReply::NoError) {
        // Only a connection that never came about is sure not to have delivered the request.
        answer.mayHaveArrived = error != QNetworkReply::ConnectionRefusedError && error != QNetworkReply::HostNotFoundError &&
                                error != QNetworkReply::SslHandshakeFailedError && error != QNetworkReply::ProxyConnectionRefusedError;
        answer.status = failure(QStringLiteral("_ERR_ServiceConnection"), QStringLiteral("Keine Verbindung zu %s: %s"), {service, errorText});
        return answer;
    }
    // A non-2xx status without a fault counts as not delivered, so mayHaveArrived stays false.
    if (httpStatus < 200 || httpStatus >= 300) {
        answer.status = failure(QStringLiteral("_ERR_ServiceHttp"), QStringLiteral("%s antwortet mit dem HTTP-Status %s."),
                                {service, QString::number(httpStatus)});
        return answer;
    }
    // A 2xx answer that cannot be read, or that ended with a network error, may still mean the
    // service acted on the request.
    if (!response.wellFormed || error != QNetworkReply::NoError) {
        answer.mayHaveArrived = true;
        answer.status = failure(QStringLiteral("_ERR_ServiceAnswer"), QStringLiteral("Die Antwort von %s ist keine gültige SOAP-Antwort."),
                                {service});
        return answer;
    }
    answer.value = response.value;
    return answer;
}

}  // namespace orva::transmission
