#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "platform/app/ApplicationIcon.h"
#include "platform/app/ErrorReport.h"
#include "platform/app/ErrorReportText.h"
#include "platform/app/FirstFrame.h"
#include "platform/app/ProgramIdentity.h"
#include "platform/app/SessionBus.h"
#include "platform/app/StartupTrace.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SessionEnd.h"
#include "platform/win32/Module.h"

namespace {

// The error report as the desktop shows it: a modal box with a stop icon.
class MessageBoxSink : public platform::ErrorReportSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, platform::ErrorReportText(caption),
                        platform::ErrorReportText(text), QMessageBox::Ok);
        box.exec();
    }
};

TApplication theApplication;

}  // namespace

TApplication* const Application = &theApplication;

struct TApplication::Native {
    int argc = 1;
    // Qt keeps the arguments for the program's lifetime and may change them.
    std::string name = platform::kProgramName;
    char* argv[2] = {name.data(), nullptr};
    std::unique_ptr<QApplication> app;
    MessageBoxSink sink;
    // Six pictures read and handed to the window manager: the first frame
    // does without them, the taskbar shows them a moment later.
    std::unique_ptr<platform::AfterFirstFrame> icon;
    std::unique_ptr<platform::SessionEndWatch> sessionEnd;
};

TApplication::TApplication() : TComponent(nullptr), native_(std::make_unique<Native>()) {}

TApplication::~TApplication() {
    platform::SetErrorReportSink(nullptr);
    // At static destruction Qt's own statics may already be gone: a windowing
    // system still running then is left to the ending process.
    if (native_->app) {
        (void)native_->sessionEnd.release();
        (void)native_->app.release();
        return;
    }
    // The application window stays: the window registry may be gone by now,
    // and the record goes with the ending process.
    DestroyComponents();
}

void TApplication::ShutDown() {
    // Forms and their native windows go before the windowing system does.
    DestroyComponents();
    DestroyHandle();
    mainForm_ = nullptr;
    native_->sessionEnd.reset();
    native_->app.reset();
}

void TApplication::Initialize() {
    // The panel places itself at exact screen coordinates, which Wayland does
    // not let clients do: under Wayland it runs through XWayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!QCoreApplication::instance()) {
        native_->app = std::make_unique<QApplication>(native_->argc, native_->argv);
        // Before the first form, whose accessibility reaches for the bus.
        platform::KeepOffUnadvertisedSessionBus();
        // The program's own application ends with the desktop session; a test's
        // does not.
        native_->sessionEnd =
            std::make_unique<platform::SessionEndWatch>(platform::SessionEndActions{
                platform::EndSession, platform::SaveForSession, platform::EndWithoutDisplay});
    }
    platform::StartupStep("toolkit-started");
    // Closing a window must not end the program: only the main form's closing does.
    QApplication::setQuitOnLastWindowClosed(false);
    native_->icon = std::make_unique<platform::AfterFirstFrame>(
        [] { QApplication::setWindowIcon(platform::ApplicationIcon()); });
    if (!title_.empty())
        QGuiApplication::setApplicationDisplayName(QString::fromLatin1(title_.c_str()));
    platform::SetErrorReportSink(&native_->sink);
    platform::StartupStep("application-initialized");
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    platform::SetErrorReportCaption(title_);
    if (qGuiApp) QGuiApplication::setApplicationDisplayName(QString::fromLatin1(title_.c_str()));
}

void TApplication::SetMainForm(TForm* form) {
    mainForm_ = form;
    terminated_ = false;
}

void TApplication::Run() {
    if (mainForm_) {
        try {
            mainForm_->Show();
            platform::StartupStep("main-form-shown");
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    if (!terminated_ && QCoreApplication::instance()) QCoreApplication::exec();
    if (native_->app) ShutDown();
}

void TApplication::Terminate() {
    terminated_ = true;
    // exit, not quit: quit first asks every shown window to close, and a form's
    // close is its own decision, so a second form left open (or the main form's
    // close handler running again) would cancel or repeat the ending. Only while
    // a loop runs: outside one, exit would make every later dialog's own loop
    // (a message box, a popup menu) return at once, and Run does not start.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

std::string TApplication::ExeName() const {
    char path[4096];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return length < sizeof path ? std::string(path, length) : std::string();
}

void TApplication::HandleException(const std::exception& error) {
    platform::ShowErrorReport(error.what());
}
