#pragma once
// The two MPRIS 2 interfaces as Qt D-Bus adaptors of one exported object:
// org.mpris.MediaPlayer2 (the program) and org.mpris.MediaPlayer2.Player (the
// drive). They only answer and pass requests on; MediaControls decides.

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "platform/app/ProgramIdentity.h"
#include "platform/mpris/MprisMapping.h"

namespace platform {

inline constexpr const char* kMprisPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kMprisRootInterface = "org.mpris.MediaPlayer2";
// The same name stands as a literal in Q_CLASSINFO of MprisPlayerAdaptor, and the two must agree:
// MediaControls names this one in its PropertiesChanged signals.
inline constexpr const char* kMprisPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Answers for the program as a whole, so nothing here looks at the drive.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    MprisRootAdaptor(QObject* parent, std::function<void()> raise, std::function<void()> quit);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QString::fromLatin1(kPlayerName); }
    // The installed launcher, without ".desktop".
    QString DesktopEntry() const { return QString::fromLatin1(kDesktopId); }
    // Both lists are empty, which tells clients that the program opens no addresses or files for
    // them.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    // MediaControls only queues the work in these callbacks, so the bus call returns before the
    // panel is raised or closed.
    void Raise();
    void Quit();

private:
    std::function<void()> raise_;
    std::function<void()> quit_;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double Rate READ Rate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(double Volume READ Volume)
    Q_PROPERTY(bool CanGoNext READ CanDrive)
    Q_PROPERTY(bool CanGoPrevious READ CanDrive)
    Q_PROPERTY(bool CanPlay READ CanDrive)
    Q_PROPERTY(bool CanPause READ CanDrive)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    // `status` reads the drive, `names` gives its disc's names when known;
    // `request` carries out a method.
    MprisPlayerAdaptor(QObject* parent, std::function<CdStatus()> status,
                       std::function<const DiscNames*()> names,
                       std::function<void(MprisMethod)> request);

    QString PlaybackStatus() const { return PlaybackStatusOf(status_()); }
    QVariantMap Metadata() const {
        // The status is read first, in a statement of its own: the read may look at the drive,
        // find another disc and drop the old names. A pointer fetched before it could then point
        // to names that are gone.
        const CdStatus status = status_();
        return MetadataOf(status, names_());
    }
    // Clients have to ask for the position, since MediaControls leaves it out of its change
    // signals.
    qlonglong Position() const { return PositionOf(status_()); }
    // A CD plays at its own speed, at the volume the sound server sets.
    double Rate() const { return 1.0; }
    double Volume() const { return 1.0; }
    // One answer for four properties; MediaControls announces the same four together when it
    // changes.
    bool CanDrive() const { return CanDriveDisc(status_()); }
    bool CanSeek() const { return false; }
    // Stays true without a disc; CanDrive is the one that follows the disc.
    bool CanControl() const { return true; }

public slots:
    void Play() { request_(MprisMethod::Play); }
    void Pause() { request_(MprisMethod::Pause); }
    void PlayPause() { request_(MprisMethod::PlayPause); }
    void Stop() { request_(MprisMethod::Stop); }
    void Next() { request_(MprisMethod::Next); }
    void Previous() { request_(MprisMethod::Previous); }
    // MPRIS 2 requires these of every player; with CanSeek false they do
    // nothing, and no address scheme is supported for OpenUri.
    void Seek(qlonglong Offset) { Q_UNUSED(Offset); }
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
        Q_UNUSED(TrackId);
        Q_UNUSED(Position);
    }
    void OpenUri(const QString& Uri) { Q_UNUSED(Uri); }

signals:
    // Part of the interface; sent only by a player that seeks.
    void Seeked(qlonglong Position);

private:
    std::function<CdStatus()> status_;
    std::function<const DiscNames*()> names_;
    std::function<void(MprisMethod)> request_;
};

}  // namespace platform
