#include "platform/mpris/MprisMapping.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

// The object path MPRIS reserves for "no track".
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

void InsertText(QVariantMap& metadata, const char* key, const std::string& text) {
    if (!text.empty()) metadata.insert(key, QString::fromStdString(text));
}

void InsertNames(QVariantMap& metadata, const char* key, const std::string& names) {
    if (!names.empty()) metadata.insert(key, QStringList{QString::fromStdString(names)});
}

}  // namespace

QString PlaybackStatusOf(const CdStatus& status) {
    switch (status.mode) {
        case CdStatus::Mode::Playing:
            return QStringLiteral("Playing");
        case CdStatus::Mode::Paused:
            return QStringLiteral("Paused");
        case CdStatus::Mode::Stopped:
        case CdStatus::Mode::NoDisc:
            break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MetadataOf(const CdStatus& status) {
    QVariantMap metadata;
    if (!status.HasDisc()) {
        metadata.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(kNoTrack)));
        return metadata;
    }
    const QString trackId = QStringLiteral("/org/example/Spindo/track/%1").arg(status.track);
    metadata.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackId)));
    metadata.insert("xesam:trackNumber", status.track);
    metadata.insert("mpris:length", static_cast<qlonglong>(status.trackLengthMs * 1000));
    InsertText(metadata, "xesam:title", status.trackText.title);
    InsertText(metadata, "xesam:album", status.album.title);
    InsertNames(
        metadata, "xesam:artist",
        status.trackText.performer.empty() ? status.album.performer : status.trackText.performer);
    InsertNames(metadata, "xesam:albumArtist", status.album.performer);
    return metadata;
}

qlonglong PositionOf(const CdStatus& status) {
    return static_cast<qlonglong>(std::max<std::int64_t>(0, status.positionMs) * 1000);
}

bool CanDriveDisc(const CdStatus& status) { return status.HasDisc(); }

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
    return PanelAction::None;
}

}  // namespace platform
