#include "platform/vcl/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/app/ErrorReport.h"
#include "platform/vcl/Forms.h"

namespace platform {
namespace {

// True only while EndSession closes the main form; it also stops a second cause that arrives
// during that close from starting another.
bool ending = false;
std::function<void()> sessionSave;

// Reports while the session ends: nobody is left to answer a box.
class SessionEndSink : public ErrorReportSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (not shown in a box: the session is ending)\n",
                     caption.c_str(), text.c_str());
    }
};

// Sends the error report to standard error while it lives.
class ReportsToStandardError {
public:
    // The previous sink is read in the initializer, before the body replaces it, so the destructor
    // can put it back.
    ReportsToStandardError() : previous_(CurrentErrorReportSink()) { SetErrorReportSink(&sink_); }
    ~ReportsToStandardError() { SetErrorReportSink(previous_); }
    // A copy would restore the previous sink a second time, possibly while the original still
    // needs its own.
    ReportsToStandardError(const ReportsToStandardError&) = delete;
    ReportsToStandardError& operator=(const ReportsToStandardError&) = delete;

private:
    SessionEndSink sink_;
    ErrorReportSink* previous_;
};

// The signal handler's end of the pipe; -1 while no watch lives.
volatile sig_atomic_t signalPipe = -1;

// Runs in signal context, where little more than write is allowed. errno is put back because the
// interrupted code may be about to read it.
void WriteSignalToPipe(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // The pipe does not block: when it is full the byte is lost, but those already in it still
    // wake the loop.
    if (signalPipe >= 0) (void)!::write(signalPipe, &byte, 1);
    errno = saved;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

// Whatever is not SIGTERM is called SIGHUP, so a signal added to kEndSignals needs its own name
// here.
const char* SignalName(int number) { return number == SIGTERM ? "SIGTERM" : "SIGHUP"; }

// The toolkit's words when the X server has gone; it ends the program after them.
constexpr char kDisplayLost[] = "The X11 connection broke";

}  // namespace

bool SessionEnding() { return ending; }

void EndSession(const std::string& cause) {
    if (ending || Application->Terminated()) return;
    ending = true;
    std::fprintf(stderr,
                 "spindo: the session is ending (%s): the settings are saved as the panel's close "
                 "saves them, and nothing waits for an answer\n",
                 cause.c_str());
    {
        ReportsToStandardError reports;
        try {
            if (TForm* main = Application->MainForm()) main->Close();
        } catch (const std::exception& error) {
            // Handled while the redirection still lives, so the report of a failed close goes to
            // standard error too.
            Application->HandleException(error);
        }
    }
    Application->Terminate();
    ending = false;
}

void EndWithoutDisplay() {
    std::fflush(nullptr);
    std::_Exit(1);
}

void SetSessionSave(std::function<void()> save) { sessionSave = std::move(save); }

void SaveForSession() {
    if (!sessionSave) return;
    ReportsToStandardError reports;
    try {
        sessionSave();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}

struct SessionEndWatch::Native : public QObject {
    SessionEndActions actions;
    // A read end of -1 records that no pipe was made and thus no signal handler installed; the
    // destructor relies on it.
    int pipe[2] = {-1, -1};
    struct sigaction previous[std::size(kEndSignals)]{};
    std::unique_ptr<QSocketNotifier> notifier;
    QtMessageHandler previousHandler = nullptr;

    static inline Native* current = nullptr;

    void SignalsArrived() {
        unsigned char numbers[16];
        ssize_t got;
        // Empties the pipe until the non-blocking read finds nothing more. Each byte is a signal
        // number, so two signals waiting together give two calls of end.
        while ((got = ::read(pipe[0], numbers, sizeof numbers)) > 0) {
            for (ssize_t i = 0; i < got; ++i) actions.end(SignalName(numbers[i]));
        }
    }

    // The session manager's order to end arrives as the application's Quit.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a Quit sent to the application object is taken. Returning true keeps the toolkit
        // from acting on it, which leaves the ending to the end action.
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
        actions.end("the session manager");
        return true;
    }

    static void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        Native* watch = current;
        if (watch && watch->previousHandler) {
            watch->previousHandler(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
        // The toolkit ends the program when this returns.
        if (watch && text.startsWith(QLatin1String(kDisplayLost)) &&
            QThread::currentThread() == QCoreApplication::instance()->thread()) {
            watch->actions.end("the X server has gone");
            if (watch->actions.displayLost) watch->actions.displayLost();
        }
    }
};

SessionEndWatch::SessionEndWatch(SessionEndActions actions) : native_(std::make_unique<Native>()) {
    Native& native = *native_;
    native.actions = std::move(actions);
    // Close-on-exec keeps the pipe out of started programs; non-blocking mode is needed by both
    // the handler's write and the loop that drains the pipe.
    if (::pipe2(native.pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        // Set before the handlers are installed, so the first signal already finds the pipe.
        signalPipe = native.pipe[1];
        native.notifier = std::make_unique<QSocketNotifier>(native.pipe[0], QSocketNotifier::Read);
        QObject::connect(native.notifier.get(), &QSocketNotifier::activated, &native,
                         [&native] { native.SignalsArrived(); });
        struct sigaction handler {};
        handler.sa_handler = WriteSignalToPipe;
        sigemptyset(&handler.sa_mask);
        // System calls interrupted by these signals resume where they can instead of failing with
        // EINTR.
        handler.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
            ::sigaction(kEndSignals[i], &handler, &native.previous[i]);
    } else {
        std::perror("spindo: the session's end cannot be watched for");
    }
#if QT_CONFIG(sessionmanager)
    // An application object without a GUI has no session manager signals, so these connections are
    // skipped.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, &native,
                         [&native](QSessionManager&) { native.actions.save(); });
        QObject::connect(gui, &QGuiApplication::saveStateRequest, &native,
                         [&native](QSessionManager&) { native.actions.save(); });
    }
#endif
    QCoreApplication::instance()->installEventFilter(&native);
    Native::current = &native;
    native.previousHandler = qInstallMessageHandler(Native::OnMessage);
}

SessionEndWatch::~SessionEndWatch() {
    Native& native = *native_;
    // Hooks come off before what they use: the message handler before current is cleared, then the
    // signal handlers before the pipe goes.
    qInstallMessageHandler(native.previousHandler);
    Native::current = nullptr;
    if (native.pipe[0] < 0) return;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        ::sigaction(kEndSignals[i], &native.previous[i], nullptr);
    // The old signal actions are back by now. Closing the pipe earlier could let the handler write
    // to a closed or reused descriptor.
    signalPipe = -1;
    // The notifier goes before the descriptor it watches is closed.
    native.notifier.reset();
    ::close(native.pipe[0]);
    ::close(native.pipe[1]);
}

}  // namespace platform
