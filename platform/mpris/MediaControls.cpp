#include "platform/mpris/MediaControls.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <exception>

#include "platform/app/ErrorReport.h"
#include "platform/app/ProgramIdentity.h"
#include "platform/mci/DriveCommandWatch.h"
#include "platform/mpris/MprisAdaptors.h"

namespace platform {
namespace {

// Whether a session bus is there to connect to. Without its address the bus
// library would try to start one through the X display.
bool SessionBusAdvertised() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

}  // namespace

class MediaControls::Service : public QObject {
public:
    Service(MediaActions actions, std::function<char()> currentDrive, MediaControlsTiming timing)
        : actions_(std::move(actions)),
          currentDrive_(std::move(currentDrive)),
          statusFreshMs_(timing.statusFreshMs) {
        poll_.setInterval(timing.playingPollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Refresh(); });
        if (!SessionBusAdvertised()) return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        new MprisRootAdaptor(
            this, [this] { Later(actions_.raise); }, [this] { Later(actions_.quit); });
        new MprisPlayerAdaptor(
            this, [this] { return Status(); }, [this](MprisMethod method) { Request(method); });
        if (!bus.registerObject(kMprisPath, this, QDBusConnection::ExportAdaptors)) return;
        if (!bus.registerService(kMediaControlsBusName)) {
            bus.unregisterObject(kMprisPath);
            return;
        }
        serving_ = true;
        SetDriveCommandWatcher([this] { RefreshLater(); });
        // Once the panel is up: a real drive can take a while to answer.
        RefreshLater();
    }

    ~Service() override {
        if (!serving_) return;
        SetDriveCommandWatcher({});
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(kMediaControlsBusName);
        bus.unregisterObject(kMprisPath);
    }

    bool Serving() const { return serving_; }

    // Looks again from the message loop, once for any number of asks before:
    // after a command, once the command is done.
    void RefreshLater() {
        if (refreshPending_.exchange(true)) return;
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
    }

private:
    // Reads the drive and tells the desktop what changed since the last look.
    void Refresh() {
        refreshPending_ = false;
        const CdStatus before = shown_;
        shown_ = ReadCdStatus(currentDrive_());
        readAt_.start();
        if (shown_.mode == CdStatus::Mode::Playing)
            poll_.start();
        else
            poll_.stop();
        Announce(before, shown_);
    }

    // The drive's status for a property read: fresh, or from a look just made.
    CdStatus Status() {
        if (!readAt_.isValid() || readAt_.elapsed() >= statusFreshMs_) Refresh();
        return shown_;
    }

    // The panel's action for the method, decided on the drive's mode when it runs.
    void Request(MprisMethod method) {
        Later([this, method] {
            const MediaActions& a = actions_;
            switch (PanelActionFor(method, ReadCdStatus(currentDrive_()).mode)) {
                case PanelAction::Play:
                    return a.play();
                case PanelAction::Pause:
                    return a.pause();
                case PanelAction::Stop:
                    return a.stop();
                case PanelAction::Next:
                    return a.next();
                case PanelAction::Previous:
                    return a.previous();
                case PanelAction::None:
                    return;
            }
        });
    }

    // Runs an action in the message loop after the bus has had its answer, as
    // a key press would run: a message box inside the bus's call would hold
    // the caller until the box was closed.
    void Later(std::function<void()> action) {
        QMetaObject::invokeMethod(
            this,
            [action = std::move(action)] {
                try {
                    action();
                } catch (const std::exception& error) {
                    ShowErrorReport(error.what());
                }
            },
            Qt::QueuedConnection);
    }

    void Announce(const CdStatus& before, const CdStatus& now) {
        QVariantMap changed;
        if (PlaybackStatusOf(before) != PlaybackStatusOf(now))
            changed.insert("PlaybackStatus", PlaybackStatusOf(now));
        if (!before.SameShown(now)) changed.insert("Metadata", MetadataOf(now));
        if (CanDriveDisc(before) != CanDriveDisc(now)) {
            for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause"})
                changed.insert(name, CanDriveDisc(now));
        }
        if (changed.isEmpty()) return;
        QDBusMessage signal = QDBusMessage::createSignal(
            kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << QString(kMprisPlayerInterface) << changed << QStringList();
        QDBusConnection::sessionBus().send(signal);
    }

    MediaActions actions_;
    std::function<char()> currentDrive_;
    qint64 statusFreshMs_;
    bool serving_ = false;
    CdStatus shown_;
    QElapsedTimer readAt_;
    QTimer poll_;
    std::atomic<bool> refreshPending_ = false;
};

MediaControls::MediaControls(MediaActions actions, std::function<char()> currentDrive,
                             MediaControlsTiming timing)
    : service_(std::make_unique<Service>(std::move(actions), std::move(currentDrive), timing)) {}

MediaControls::~MediaControls() = default;

bool MediaControls::Serving() const { return service_->Serving(); }

void MediaControls::Refresh() {
    if (service_->Serving()) service_->RefreshLater();
}

}  // namespace platform
