#pragma once
// A real order and file service on 127.0.0.1 for the tests: it reads the
// HTTP request, takes the multipart/related body apart, reads the SOAP
// envelope, keeps the attachment and answers as the test asks. It runs in
// the test's thread; the client's blocking call turns the event loop that
// serves it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace orva::transmission::test {

// An uploaded XML file as text, decoded as its declaration says (UTF-8
// without one), as the maker's service reads it.
QString xmlFileText(const QByteArray& file);

class TestOrderService : public QObject {
public:
    enum class Reply { True, False, Fault, Broken, HttpError, Text, Silent };

    struct Request {
        QString path;
        QString soapAction;
        QString contentType;
        QString operation;
        QString ns;
        QMap<QString, QString> parameters;  // string parameters by name
        QMap<QString, QByteArray> attachments;  // by parameter name, resolved through the cid
        QString problem;                        // what the server found wrong, empty when nothing
    };

    TestOrderService();
    ~TestOrderService() override;
    bool listening() const { return server_.isListening(); }
    QUrl base() const;
    QString host() const { return base().toString(); }

    // The answers to the next requests, in turn; `Text` answers `text`.
    QList<Reply> replies;
    QList<QString> texts;
    QList<Request> requests;
    // Every answer waits this long, as a busy service does.
    int delayMs = 0;

private:
    void onConnection();
    void answer(class QTcpSocket* socket, const QByteArray& head, const QByteArray& body);
    QTcpServer server_;
};

}  // namespace orva::transmission::test
