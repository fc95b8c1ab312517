/*
 * Serves the update-server tests from a QTcpServer on a port the system picks. accept() adopts
 * each pending socket and routes its readyRead to read(), which buffers per socket until the
 * headers end, records the request line, and then answers once and closes. Files are keyed by
 * "/orva/" plus their name, the same path baseUrl() ends with, so serve("x") answers a request for
 * baseUrl() followed by "x". Request bodies are never read.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the update-server tests: it serves
// the files it was given, answers 404 for everything else, or (silent) takes
// the connection and never answers. It records every request line.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace orva::about::testing {

class HttpTestServer : public QObject {
public:
    struct File {
        QByteArray body;
        QByteArray contentType = "text/plain";
        int status = 200;
    };

    HttpTestServer() {
        connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
        // Port 0 lets the system choose a free port, which serverPort() then reports. listening()
        // tells whether this call succeeded.
        server_.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return server_.isListening(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/orva/").arg(server_.serverPort()); }
    void serve(const QString& name, File file) { files_.insert(QStringLiteral("/orva/") + name, std::move(file)); }
    void setSilent(bool silent) { silent_ = silent; }
    // "GET /orva/orva.txt"
    const QStringList& requests() const { return requests_; }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Parenting the socket to the server object frees it with the server. deleteLater on
            // disconnect frees it earlier.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        // Headers may arrive over several readyRead calls, so nothing is answered until the blank
        // line that ends them is in the buffer.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // The buffer is dropped once the headers are complete, so any bytes after them are
        // ignored.
        buffers_.remove(socket);
        // A request line with fewer than two words is neither recorded nor answered, and its
        // connection stays open.
        if (requestLine.size() < 2) return;
        const QByteArray method = requestLine[0];
        // The path is percent-decoded, so a request for "Banner_dev_1-0-0-0%20beta.jpg" matches
        // the key that contains the blank.
        const QString path = QUrl::fromPercentEncoding(requestLine[1]);
        requests_ << QString::fromLatin1(method) + QLatin1Char(' ') + path;
        // In silent mode the request is still recorded, but the socket is left open without an
        // answer.
        if (silent_) return;

        const auto it = files_.constFind(path);
        // Any path that was not served gets a 404 with the body "not found".
        const File file = it != files_.constEnd() ? *it : File{"not found", "text/plain", 404};
        // The reason phrase is "OK" for 200 and "Error" for every other status.
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(file.status) + (file.status == 200 ? " OK" : " Error") +
                            "\r\nContent-Type: " + file.contentType +
                            "\r\nContent-Length: " + QByteArray::number(file.body.size()) +
                            "\r\nConnection: close\r\n\r\n";
        // A HEAD answer keeps the body's Content-Length but sends no body.
        if (method != "HEAD") answer += file.body;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, File> files_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    QStringList requests_;
    bool silent_ = false;
};

}  // namespace orva::about::testing
