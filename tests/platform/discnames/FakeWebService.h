#pragma once
// A web server on 127.0.0.1 for the disc names lookup's tests, answering from
// this thread's event loop with whatever the test's handler says: the
// MusicBrainz web service and the Cover Art Archive as the test needs them.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <vector>

namespace testing_support {

struct WebRequest {
    QByteArray path;  // with its query
    QByteArray userAgent;
    QByteArray head;  // the request line and every header, as sent
    qint64 atMs = 0;  // when it was read, on the monotonic clock
};

struct WebAnswer {
    WebAnswer(int status = 200, QByteArray body = {}, QByteArray contentType = "application/json",
              QByteArray extraHeaders = {})
        : status(status),
          body(std::move(body)),
          contentType(std::move(contentType)),
          extraHeaders(std::move(extraHeaders)) {}
    // Keeps the connection and never answers.
    static WebAnswer Never() {
        WebAnswer answer;
        answer.never = true;
        return answer;
    }
    // Answers 200 with a long Content-Length, then one blank every `everyMs`, for good.
    static WebAnswer Trickle(int everyMs) {
        WebAnswer answer;
        answer.trickleMs = everyMs;
        return answer;
    }
    // Answers 200 with `bytes` of blanks, as fast as the client reads them,
    // announcing their length or not.
    static WebAnswer Flood(qint64 bytes, bool announced) {
        WebAnswer answer;
        answer.floodBytes = bytes;
        answer.announced = announced;
        return answer;
    }

    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray extraHeaders;  // whole lines, each ending in "\r\n"
    bool never = false;
    int trickleMs = 0;
    qint64 floodBytes = 0;
    bool announced = true;
};

class FakeWebService : public QObject {
public:
    explicit FakeWebService(std::function<WebAnswer(const WebRequest&)> handler);

    // "http://127.0.0.1:PORT"
    QString Url() const;
    // Every request read so far, in order.
    const std::vector<WebRequest>& Requests() const { return requests_; }
    // Connections accepted so far, answered or not.
    int Connections() const { return connections_; }
    // The bytes of every answer's body handed to the sockets so far (a flood
    // pours no more while about a megabyte waits to be sent).
    qint64 BodyBytesSent() const { return bodyBytesSent_; }

private:
    void Accept();
    void Answer(QTcpSocket* socket, const WebAnswer& answer);
    void Pour(QTcpSocket* socket, qint64 bytes);

    std::function<WebAnswer(const WebRequest&)> handler_;
    QTcpServer server_;
    std::vector<WebRequest> requests_;
    int connections_ = 0;
    qint64 bodyBytesSent_ = 0;
};

// A whole JPEG of 8 by 8 pixels.
QByteArray TinyJpeg();

}  // namespace testing_support
