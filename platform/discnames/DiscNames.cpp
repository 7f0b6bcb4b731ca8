/*
 * Turns names into compact JSON and back under the same keys, so that what one function writes the
 * other can read. Reading is strict about the two IDs and the track numbers and lenient about the
 * rest, where missing text becomes "".
 */
#include "platform/discnames/DiscNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A missing key and a value that is not a string both give "", so callers need no check of their
// own.
std::string Text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().toStdString();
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
    const QJsonObject object{{"discId", Text(names.discId)},  {"release", Text(names.releaseId)},
                             {"album", Text(names.album)},    {"albumArtist", Text(names.albumArtist)},
                             {"cover", Text(names.coverFile)}, {"tracks", tracks}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<DiscNames> DiscNamesFromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    DiscNames names;
    names.discId = Text(object, "discId");
    names.releaseId = Text(object, "release");
    if (names.discId.empty() || names.releaseId.empty()) return std::nullopt;
    names.album = Text(object, "album");
    names.albumArtist = Text(object, "albumArtist");
    names.coverFile = Text(object, "cover");
    for (const QJsonValue& value : object.value(QLatin1String("tracks")).toArray()) {
        const QJsonObject track = value.toObject();
        // A number that is missing or not whole reads as 0 and fails the range check. One bad
        // track discards the whole object, not just that track.
        const int number = track.value(QLatin1String("number")).toInt();
        if (number < 1 || number > 99) return std::nullopt;
        // When a number occurs twice, the later track replaces the earlier one.
        names.tracks[number] = {Text(track, "title"), Text(track, "artist"), Text(track, "recording")};
    }
    return names;
}

}  // namespace platform
