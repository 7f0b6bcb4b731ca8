#include <QApplication>
#include <QMessageBox>
#include <filesystem>

#include "platform/app/ErrorReport.h"
#include "platform/vcl/Forms.h"

namespace {

// The error report as the desktop shows it: a modal box with a stop icon.
class MessageBoxSink : public platform::ErrorReportSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromLatin1(caption.c_str()),
                        QString::fromLatin1(text.c_str()), QMessageBox::Ok);
        box.exec();
    }
};

TApplication theApplication;

}  // namespace

TApplication* const Application = &theApplication;

struct TApplication::Native {
    int argc = 1;
    char name[8] = "spindo";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    MessageBoxSink sink;
};

TApplication::TApplication() : TComponent(nullptr), native_(std::make_unique<Native>()) {}

TApplication::~TApplication() {
    platform::SetErrorReportSink(nullptr);
    // At static destruction Qt's own statics may already be gone: a windowing
    // system still running then is left to the ending process.
    if (native_->app) {
        (void)native_->app.release();
        return;
    }
    DestroyComponents();
}

void TApplication::ShutDown() {
    // Forms and their native windows go before the windowing system does.
    DestroyComponents();
    mainForm_ = nullptr;
    native_->app.reset();
}

void TApplication::Initialize() {
    // The panel places itself at exact screen coordinates, which Wayland does
    // not let clients do: under Wayland it runs through XWayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!QCoreApplication::instance())
        native_->app = std::make_unique<QApplication>(native_->argc, native_->argv);
    // Closing a window must not end the program: only the main form's closing does.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!title_.empty())
        QGuiApplication::setApplicationDisplayName(QString::fromLatin1(title_.c_str()));
    platform::SetErrorReportSink(&native_->sink);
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
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    if (!terminated_ && QCoreApplication::instance()) QCoreApplication::exec();
    if (native_->app) ShutDown();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

std::string TApplication::ExeName() const {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

void TApplication::HandleException(const std::exception& error) {
    platform::ShowErrorReport(error.what());
}
