#include "FakeWebService.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <memory>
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
            const QByteArray head = socket->peek(64 * 1024);
            if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
            socket->setProperty("answered", true);
            WebRequest request;
            request.head = head.left(head.indexOf("\r\n\r\n"));
            const QList<QByteArray> lines = request.head.split('\n');
            request.path = lines.value(0).split(' ').value(1);
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    request.userAgent = line.mid(11).trimmed();
            request.atMs = QDeadlineTimer::current().deadline();
            requests_.push_back(request);
            Answer(socket, handler_(request));
        });
    }
}

void FakeWebService::Answer(QTcpSocket* socket, const WebAnswer& answer) {
    if (answer.never) return;
    const bool streamed = answer.trickleMs > 0 || answer.floodBytes > 0;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n" +
                      "Content-Type: " + answer.contentType + "\r\n" + answer.extraHeaders;
    if (answer.trickleMs > 0)
        head += "Content-Length: 1000000\r\n";
    else if (answer.announced)
        head += "Content-Length: " +
                QByteArray::number(streamed ? answer.floodBytes : answer.body.size()) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    if (answer.trickleMs > 0) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [this, socket] {
            socket->write(" ");
            ++bodyBytesSent_;
        });
        timer->start(answer.trickleMs);
    } else if (answer.floodBytes > 0) {
        Pour(socket, answer.floodBytes);
    } else {
        socket->write(answer.body);
        bodyBytesSent_ += answer.body.size();
        socket->disconnectFromHost();
    }
}

// Keeps about a megabyte waiting at a time, so that what is sent follows
// what the client reads.
void FakeWebService::Pour(QTcpSocket* socket, qint64 bytes) {
    static constexpr qint64 kChunk = 64 * 1024;
    auto left = std::make_shared<qint64>(bytes);
    auto pour = [this, socket, left] {
        while (*left > 0 && socket->bytesToWrite() < 16 * kChunk) {
            const qint64 chunk = std::min(kChunk, *left);
            socket->write(QByteArray(chunk, ' '));
            *left -= chunk;
            bodyBytesSent_ += chunk;
        }
        if (*left == 0) socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, pour);
    pour();
}

QByteArray TinyJpeg() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG")) throw std::runtime_error("Qt cannot write a JPEG");
    return jpeg;
}

}  // namespace testing_support
