/*
 * Provides a fake SOAP order service on a local TCP port, plus a helper that decodes an order file
 * by its declared encoding. Each connection buffers bytes until the headers and a body of
 * Content-Length bytes have arrived. The body is then split as multipart/related, the root part
 * named by the start parameter is read as a SOAP envelope, and its operation, text parameters and
 * href attachments are stored as a Request appended to requests, with any defect noted in problem
 * rather than refused. The reply is the next queued Reply and text, True when the queue is empty,
 * sent at once or after delayMs.
 */
#include "test_order_service.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>

namespace orva::transmission::test {

// Reads the encoding name from the XML declaration in the first 100 bytes, using Latin-1 so every
// byte maps to one character, and falls back to UTF-8. Returns an empty string when Qt has no
// decoder for that name.
QString xmlFileText(const QByteArray& file) {
    static const QRegularExpression declared(QStringLiteral("^<\\?xml[^>]*encoding=\"([^\"]+)\""));
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(file.left(100)));
    QStringDecoder decode(m.hasMatch() ? m.captured(1).toLatin1().constData() : "UTF-8");
    return decode.isValid() ? decode(file) : QString();
}

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Matches the header name case-insensitively and takes the first match. trimmed() also drops the
// '\r' left after splitting on '\n'. An absent header gives an empty string, which makes
// Content-Length 0.
QString headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return {};
}

QString parameterOf(const QString& contentType, const QString& name) {
    // The value may be quoted or not and ends at a quote or a semicolon. The name is inserted into
    // the pattern as it is.
    const QRegularExpression re(name + QStringLiteral("=\"?([^\";]+)\"?"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(contentType);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct Part {
    QByteArray head, body;
};

// Expects CRLF after each delimiter and a blank line between a part's headers and body. A closing
// "--" ends the scan, and any malformed part stops it, returning the parts found so far.
QList<Part> splitMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<Part> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        qsizetype start = at + delimiter.size();
        if (body.mid(start, 2) == "--") break;
        start += 2;  // CRLF
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0) break;
        const QByteArray whole = body.mid(start, next - start);
        const qsizetype split = whole.indexOf("\r\n\r\n");
        if (split < 0) break;
        parts.append({whole.left(split), whole.mid(split + 4)});
        // Skips the CRLF so that at points at the next delimiter.
        at = next + 2;
    }
    return parts;
}

QByteArray envelope(const QString& inner) {
    return (QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<SOAP-ENV:Body>") +
            inner + QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>"))
        .toUtf8();
}

}  // namespace

TestOrderService::TestOrderService() {
    // Port 0 lets the system pick a free port; base() reports it.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, &TestOrderService::onConnection);
}

TestOrderService::~TestOrderService() { server_.close(); }

QUrl TestOrderService::base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }

void TestOrderService::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Each connection has its own buffer, deleted along with the socket on disconnect.
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer->left(end);
            const qsizetype length = headerValue(head, "Content-Length").toLongLong();
            // Waits until the whole body has arrived. Bytes beyond it are dropped by clear(),
            // since answer then closes the connection.
            if (buffer->size() < end + 4 + length) return;
            const QByteArray body = buffer->mid(end + 4, length);
            buffer->clear();
            answer(socket, head, body);
        });
    }
}

void TestOrderService::answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body) {
    Request r;
    // The path is the second space-separated token of the request line.
    r.path = QString::fromUtf8(head.split(' ').value(1));
    r.soapAction = headerValue(head, "SOAPAction");
    r.contentType = headerValue(head, "Content-Type");
    const QString boundary = parameterOf(r.contentType, QStringLiteral("boundary"));
    const QString start = parameterOf(r.contentType, QStringLiteral("start"));
    if (!r.contentType.startsWith(QLatin1String("multipart/related")) || boundary.isEmpty())
        r.problem = QStringLiteral("not multipart/related: ") + r.contentType;
    const QList<Part> parts = splitMultipart(body, boundary.toUtf8());
    QMap<QString, QByteArray> byId;
    QByteArray root;
    for (const Part& p : parts) {
        QString id = headerValue(p.head, "Content-ID");
        // Removes the angle brackets from Content-ID; start keeps its brackets, hence the "<%1>"
        // comparison.
        if (id.startsWith(QLatin1Char('<'))) id = id.mid(1, id.size() - 2);
        if (QStringLiteral("<%1>").arg(id) == start) root = p.body;
        else byId.insert(id, p.body);
    }
    if (root.isEmpty() && r.problem.isEmpty()) r.problem = QStringLiteral("no root part named by start");

    // The first child of Body is the operation. Each of its children is either an attachment
    // reference, with any "cid:" prefix removed, or a text parameter.
    QXmlStreamReader x(root);
    if (x.readNextStartElement() && x.name() == QLatin1String("Envelope") && x.namespaceUri() == kEnvelopeNs &&
        x.readNextStartElement() && x.name() == QLatin1String("Body") && x.readNextStartElement()) {
        r.operation = x.name().toString();
        r.ns = x.namespaceUri().toString();
        while (x.readNextStartElement()) {
            const QString name = x.name().toString();
            const QString href = x.attributes().value(QStringLiteral("href")).toString();
            if (!href.isEmpty()) {
                const QString cid = href.startsWith(QLatin1String("cid:")) ? href.mid(4) : href;
                if (!byId.contains(cid)) r.problem = QStringLiteral("attachment not found: ") + cid;
                r.attachments.insert(name, byId.value(cid));
                x.skipCurrentElement();
            } else {
                r.parameters.insert(name, x.readElementText());
            }
        }
    } else if (r.problem.isEmpty()) {
        r.problem = QStringLiteral("no SOAP envelope: ") + x.errorString();
    }
    requests.append(r);

    // One reply and one text are taken per request.
    const Reply reply = replies.isEmpty() ? Reply::True : replies.takeFirst();
    const QString text = texts.isEmpty() ? QString() : texts.takeFirst();
    const QString response = QStringLiteral("<NS1:%1Response xmlns:NS1=\"%2\"><return>%3</return></NS1:%1Response>");
    int status = 200;
    QByteArray out;
    switch (reply) {
        case Reply::True: out = envelope(response.arg(r.operation, r.ns, QStringLiteral("true"))); break;
        case Reply::False: out = envelope(response.arg(r.operation, r.ns, QStringLiteral("false"))); break;
        case Reply::Text: out = envelope(response.arg(r.operation, r.ns, text.toHtmlEscaped())); break;
        case Reply::Fault:
            status = 500;
            out = envelope(QStringLiteral("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                          "<faultstring>Kunde unbekannt</faultstring></SOAP-ENV:Fault>"));
            break;
        // A truncated envelope sent with status 200.
        case Reply::Broken: out = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Bo"; break;
        case Reply::HttpError:
            status = 404;
            out = "not here";
            break;
        case Reply::Silent: return;  // never answers: the client's time-out ends the call
    }
    QByteArray headers = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                         "\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(out.size()) + "\r\n\r\n";
    const QByteArray whole = headers + out;
    // A zero or negative delay answers at once.
    if (delayMs <= 0) {
        socket->write(whole);
        socket->disconnectFromHost();
        return;
    }
    // The socket is the timer's context: a client that went away takes the answer with it.
    QTimer::singleShot(delayMs, socket, [socket, whole] {
        socket->write(whole);
        socket->disconnectFromHost();
    });
}

}  // namespace orva::transmission::test
