#pragma once
// A web server on 127.0.0.1 for the disc names lookup's tests, answering from
// this thread's event loop with whatever the test's handler says: the
// MusicBrainz web service and the Cover Art Archive as the test needs them.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <vector>

namespace testing_support {

struct WebRequest {
    QByteArray path;  // with its query
    QByteArray userAgent;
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

    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray extraHeaders;  // whole lines, each ending in "\r\n"
    bool never = false;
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

private:
    void Accept();

    std::function<WebAnswer(const WebRequest&)> handler_;
    QTcpServer server_;
    std::vector<WebRequest> requests_;
    int connections_ = 0;
};

// A JPEG's first bytes, enough for a MIME type sniffer to call it an image.
QByteArray TinyJpeg();

}  // namespace testing_support
