#include "platform/mpris/MprisMapping.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "platform/discnames/NameText.h"

namespace platform {
namespace {

// The object path MPRIS reserves for "no track".
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// A disc's CD-Text reaches the bus as the lookup's names do, cleaned: a NUL
// would make the bus refuse the whole message, an escape or an override would
// reach the applet that shows it.
void InsertText(QVariantMap& metadata, const char* key, const std::string& text) {
    const QString shown = CleanName(QString::fromStdString(text));
    if (!shown.isEmpty()) metadata.insert(key, shown);
}

void InsertNames(QVariantMap& metadata, const char* key, const std::string& names) {
    const QString shown = CleanName(QString::fromStdString(names));
    if (!shown.isEmpty()) metadata.insert(key, QStringList{shown});
}

// Returns a reference to one of its arguments, so both must outlive its use; the callers copy the
// result at once.
const std::string& FirstKnown(const std::string& first, const std::string& second) {
    return first.empty() ? second : first;
}

}  // namespace

QString PlaybackStatusOf(const CdStatus& status) {
    switch (status.mode) {
        case CdStatus::Mode::Playing:
            return QStringLiteral("Playing");
        case CdStatus::Mode::Paused:
            return QStringLiteral("Paused");
        case CdStatus::Mode::Stopped:
        // MPRIS knows just three states, so an empty drive reads as Stopped.
        case CdStatus::Mode::NoDisc:
            break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MetadataOf(const CdStatus& status, const DiscNames* names) {
    QVariantMap metadata;
    if (!status.HasDisc()) {
        metadata.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(kNoTrack)));
        return metadata;
    }
    // The path changes with the track number, which lets clients tell one track from the next.
    const QString trackId = QStringLiteral("/org/example/Spindo/track/%1").arg(status.track);
    metadata.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackId)));
    metadata.insert("xesam:trackNumber", status.track);
    // MPRIS counts in microseconds: 180000 ms becomes 180000000.
    metadata.insert("mpris:length", static_cast<qlonglong>(status.trackLengthMs * 1000));

    const DiscNames none;
    const DiscNames& found = names ? *names : none;
    const auto foundTrack = found.tracks.find(status.track);
    const TrackNames track = foundTrack != found.tracks.end() ? foundTrack->second : TrackNames{};
    const std::string album = FirstKnown(status.album.title, found.album);
    const std::string albumArtist = FirstKnown(status.album.performer, found.albumArtist);
    const std::string trackArtist = FirstKnown(status.trackText.performer, track.artist);
    const std::string title = FirstKnown(status.trackText.title, track.title);
    // A title is present for every disc: without any known name, track 5 is shown as "Track 5".
    InsertText(metadata, "xesam:title",
               title.empty() ? "Track " + std::to_string(status.track) : title);
    InsertText(metadata, "xesam:album", album);
    // A track without an artist of its own takes the album's.
    InsertNames(metadata, "xesam:artist", trackArtist.empty() ? albumArtist : trackArtist);
    InsertNames(metadata, "xesam:albumArtist", albumArtist);
    // An address, so a blank in the cache's path is written %20.
    if (!found.coverFile.empty())
        metadata.insert("mpris:artUrl", QUrl::fromLocalFile(QString::fromStdString(found.coverFile))
                                            .toString(QUrl::FullyEncoded));
    InsertText(metadata, "xesam:musicBrainzTrackID", track.recordingId);
    InsertText(metadata, "xesam:musicBrainzAlbumID", found.releaseId);
    return metadata;
}

qlonglong PositionOf(const CdStatus& status) {
    // A difference of two device queries can fall below 0 when one of them fails, so it is raised
    // to 0 before the change to microseconds.
    return static_cast<qlonglong>(std::max<std::int64_t>(0, status.positionMs) * 1000);
}

bool CanDriveDisc(const CdStatus& status) { return status.HasDisc(); }

// Pause is chosen only while the disc plays, as MediaActions promises. From Paused, Play and
// PlayPause both give Play, while Pause gives None.
PanelAction PanelActionFor(MprisMethod method, CdStatus::Mode mode) {
    const bool playing = mode == CdStatus::Mode::Playing;
    switch (method) {
        case MprisMethod::Play:
            return playing ? PanelAction::None : PanelAction::Play;
        case MprisMethod::Pause:
            return playing ? PanelAction::Pause : PanelAction::None;
        case MprisMethod::PlayPause:
            return playing ? PanelAction::Pause : PanelAction::Play;
        case MprisMethod::Stop:
            return PanelAction::Stop;
        case MprisMethod::Next:
            return PanelAction::Next;
        case MprisMethod::Previous:
            return PanelAction::Previous;
    }
    // Reached only by a value outside the enumeration.
    return PanelAction::None;
}

}  // namespace platform
