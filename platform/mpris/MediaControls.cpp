#include "platform/mpris/MediaControls.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <exception>

#include "platform/app/DesktopActivation.h"
#include "platform/app/ErrorReport.h"
#include "platform/app/ProgramIdentity.h"
#include "platform/app/SessionBus.h"
#include "platform/mci/DriveCommandWatch.h"
#include "platform/mpris/DiscNamesLookup.h"
#include "platform/mpris/MediaCommandQueue.h"
#include "platform/mpris/MprisAdaptors.h"

namespace platform {

class MediaControls::Service : public QObject {
public:
    Service(MediaActions actions, std::function<char()> currentDrive, MediaControlsTiming timing,
            std::function<bool()> lookUpOnline)
        : actions_(std::move(actions)),
          currentDrive_(std::move(currentDrive)),
          statusFreshMs_(timing.statusFreshMs) {
        poll_.setInterval(timing.playingPollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { Refresh(); });
        if (!SessionBusAdvertised()) return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        new MprisRootAdaptor(
            this,
            [this] {
                Once(raisePending_, [this] {
                    const DesktopActivation fromTheMediaMenu;
                    actions_.raise();
                });
            },
            [this] { Once(quitPending_, actions_.quit); });
        new MprisPlayerAdaptor(
            this, [this] { return Status(); }, [this] { return Names(); },
            [this](MprisMethod method) { Request(method); });
        if (!bus.registerObject(kMprisPath, this, QDBusConnection::ExportAdaptors)) return;
        if (!bus.registerService(kMediaControlsBusName)) {
            bus.unregisterObject(kMprisPath);
            return;
        }
        serving_ = true;
        if (lookUpOnline)
            names_ = std::make_unique<DiscNamesLookup>([this] { AnnounceNames(); },
                                                       std::move(lookUpOnline));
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
        const char drive = currentDrive_();
        shown_ = ReadCdStatus(drive);
        readAt_.start();
        if (names_) names_->Seen(drive, shown_);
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

    // The panel's action for the method, decided on the drive's mode when it
    // runs. A client may send methods far faster than the drive follows:
    // they wait in a short queue, carried out one each turn of the message
    // loop, so that the panel's own input and painting come between them.
    void Request(MprisMethod method) {
        commands_.Add(method);
        RunWaitingLater();
    }

    void RunWaitingLater() {
        if (commands_.Empty()) return;
        Once(commandPending_, [this] {
            const std::optional<MprisMethod> command = commands_.Take();
            // Asked for before this one runs: its box may run the loop for long.
            RunWaitingLater();
            if (command) Carry(*command);
        });
    }

    void Carry(MprisMethod method) {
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
    }

    // Runs the action later, unless it is asked for already and has not yet run.
    void Once(bool& pending, std::function<void()> action) {
        if (pending) return;
        pending = true;
        Later([&pending, action = std::move(action)] {
            pending = false;
            action();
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

    const DiscNames* Names() const { return names_ ? names_->Names() : nullptr; }

    void Announce(const CdStatus& before, const CdStatus& now) {
        QVariantMap changed;
        if (PlaybackStatusOf(before) != PlaybackStatusOf(now))
            changed.insert("PlaybackStatus", PlaybackStatusOf(now));
        if (!before.SameShown(now)) changed.insert("Metadata", MetadataOf(now, Names()));
        if (CanDriveDisc(before) != CanDriveDisc(now)) {
            for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause"})
                changed.insert(name, CanDriveDisc(now));
        }
        Send(changed);
    }

    // The disc's names arrived: the desktop reads them with the drive's status.
    void AnnounceNames() { Send({{"Metadata", MetadataOf(shown_, Names())}}); }

    void Send(const QVariantMap& changed) {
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
    MediaCommandQueue commands_;
    bool commandPending_ = false;
    bool raisePending_ = false;
    bool quitPending_ = false;
    std::unique_ptr<DiscNamesLookup> names_;
};

MediaControls::MediaControls(MediaActions actions, std::function<char()> currentDrive,
                             MediaControlsTiming timing, std::function<bool()> lookUpOnline)
    : service_(std::make_unique<Service>(std::move(actions), std::move(currentDrive), timing,
                                         std::move(lookUpOnline))) {}

MediaControls::~MediaControls() = default;

bool MediaControls::Serving() const { return service_->Serving(); }

void MediaControls::Refresh() {
    if (service_->Serving()) service_->RefreshLater();
}

}  // namespace platform
