/*
 * A small HTTP server that runs on the event loop of the thread that created it, so that thread
 * has to keep its loop turning while a client waits. For each connection it waits for a complete
 * request head, records it, and asks the handler for an answer. It serves one request per
 * connection and then closes it, unless the handler chose never to answer.
 */
#include "FakeWebService.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <stdexcept>

namespace testing_support {

FakeWebService::FakeWebService(std::function<WebAnswer(const WebRequest&)> handler)
    : handler_(std::move(handler)) {
    // Port 0 lets the system pick a free one, which Url() then reports.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test web server cannot listen on 127.0.0.1");
    connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

QString FakeWebService::Url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void FakeWebService::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Peeking leaves the bytes in the socket, so a head that arrives in pieces is seen
            // whole at a later signal. The property is needed because the same head would
            // otherwise be answered again when more data comes in.
            const QByteArray head = socket->peek(64 * 1024);
            if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
            socket->setProperty("answered", true);
            WebRequest request;
            const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
            request.path = lines.value(0).split(' ').value(1);
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    request.userAgent = line.mid(11).trimmed();
            request.atMs = QDeadlineTimer::current().deadline();
            requests_.push_back(request);
            const WebAnswer answer = handler_(request);
            if (answer.never) return;
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n" +
                          "Content-Type: " + answer.contentType + "\r\n" +
                          "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n" +
                          answer.extraHeaders + "Connection: close\r\n\r\n" + answer.body);
            // Closes only after the answer written above has gone out.
            socket->disconnectFromHost();
        });
    }
}

QByteArray TinyJpeg() {
    return QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffdb004300") +
           QByteArray(64, '\x10') + QByteArray::fromHex("ffd9");
}

}  // namespace testing_support
