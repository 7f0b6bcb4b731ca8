#include "platform/discnames/DiscNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/discnames/Identifiers.h"
#include "platform/discnames/NameText.h"

namespace platform {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The string under `key`; nothing when it is missing or no string.
std::optional<std::string> StringOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) return std::nullopt;
    return value.toString().toStdString();
}

// A name under `key`, only as the lookup writes one: cleaned and cut.
std::optional<std::string> NameOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || CleanName(value.toString()) != value.toString()) return std::nullopt;
    return value.toString().toStdString();
}

bool IsRecordingId(const std::optional<std::string>& id) {
    return id && (id->empty() || IsMbid(*id));
}

std::optional<TrackNames> TrackOf(const QJsonObject& track) {
    std::optional<std::string> title = NameOf(track, "title");
    std::optional<std::string> artist = NameOf(track, "artist");
    std::optional<std::string> recording = StringOf(track, "recording");
    if (!title || !artist || !IsRecordingId(recording)) return std::nullopt;
    return TrackNames{std::move(*title), std::move(*artist), std::move(*recording)};
}

}  // namespace

QByteArray DiscNamesToJson(const DiscNames& names) {
    QJsonArray tracks;
    for (const auto& [number, track] : names.tracks) {
        tracks.append(QJsonObject{{"number", number},
                                  {"title", Text(track.title)},
                                  {"artist", Text(track.artist)},
                                  {"recording", Text(track.recordingId)}});
    }
    const QJsonObject object{
        {"discId", Text(names.discId)},   {"release", Text(names.releaseId)},
        {"album", Text(names.album)},     {"albumArtist", Text(names.albumArtist)},
        {"cover", Text(names.coverFile)}, {"tracks", tracks}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<DiscNames> DiscNamesFromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    std::optional<std::string> discId = StringOf(object, "discId");
    std::optional<std::string> release = StringOf(object, "release");
    std::optional<std::string> album = NameOf(object, "album");
    std::optional<std::string> albumArtist = NameOf(object, "albumArtist");
    std::optional<std::string> cover = StringOf(object, "cover");
    const QJsonValue tracks = object.value(QLatin1String("tracks"));
    if (!discId || !IsDiscId(*discId) || !release || !IsMbid(*release) || !album || !albumArtist ||
        !cover || !tracks.isArray())
        return std::nullopt;
    DiscNames names{std::move(*discId),      std::move(*release), std::move(*album),
                    std::move(*albumArtist), std::move(*cover),   {}};
    for (const QJsonValue& value : tracks.toArray()) {
        const QJsonObject track = value.toObject();
        const QJsonValue number = track.value(QLatin1String("number"));
        const int n = number.toInt(0);
        std::optional<TrackNames> named = TrackOf(track);
        if (!value.isObject() || n < 1 || n > 99 || !named || names.tracks.count(n) > 0)
            return std::nullopt;
        names.tracks[n] = std::move(*named);
    }
    return names;
}

}  // namespace platform
