#include "platform/discnames/MusicBrainzAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <tuple>

#include "platform/discnames/Identifiers.h"
#include "platform/discnames/NameText.h"

namespace platform {
namespace {

QJsonArray ArrayOf(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toArray();
}

QString StringOf(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

std::string NameOf(const QJsonObject& object, const char* key) {
    return CleanName(StringOf(object, key)).toStdString();
}

// An identifier only when it is an MBID, as it goes into file names and addresses.
std::string MbidOf(const QJsonObject& object) {
    const std::string id = StringOf(object, "id").toStdString();
    return IsMbid(id) ? id : std::string();
}

// An artist credit as MusicBrainz shows it: each name followed by its join
// phrase ("Artist A feat. Artist B").
std::string CreditOf(const QJsonObject& object) {
    QString credit;
    for (const QJsonValue& value : ArrayOf(object, "artist-credit")) {
        const QJsonObject name = value.toObject();
        credit += StringOf(name, "name") + StringOf(name, "joinphrase");
    }
    return CleanName(credit).toStdString();
}

bool ListsDisc(const QJsonObject& medium, const QString& discId) {
    for (const QJsonValue& disc : ArrayOf(medium, "discs"))
        if (StringOf(disc.toObject(), "id") == discId) return true;
    return false;
}

int LengthMismatches(const QJsonArray& tracks, const AudioToc& toc) {
    int mismatches = 0;
    for (int index = 0; index < tracks.size(); ++index) {
        const QJsonValue length = tracks[index].toObject().value(QLatin1String("length"));
        const double expected = static_cast<double>(toc.TrackLengthMs(toc.firstTrack + index));
        // In floating point, so that no length however large or small overflows;
        // one that is no number, infinite or NaN differs.
        if (!length.isDouble() ||
            !(std::fabs(length.toDouble() - expected) <= static_cast<double>(kLengthToleranceMs)))
            ++mismatches;
    }
    return mismatches;
}

struct Candidate {
    QJsonObject release;
    QJsonObject medium;
    int mismatches = 0;

    // Smaller is better.
    auto Rank() const {
        // Dates are text with the year first, so they sort as strings: "1997", "1997-05", "1998".
        // An empty string would sort before them all, so the isEmpty flag is compared first, and
        // false comes before true.
        const QString date = StringOf(release, "date");
        return std::make_tuple(mismatches, date.isEmpty(), date, StringOf(release, "id"));
    }
};

DiscNames NamesOf(const Candidate& chosen, const AudioToc& toc, const std::string& discId) {
    DiscNames names;
    names.discId = discId;
    names.releaseId = MbidOf(chosen.release);
    names.album = NameOf(chosen.release, "title");
    names.albumArtist = CreditOf(chosen.release);
    const QJsonArray tracks = ArrayOf(chosen.medium, "tracks");
    for (int index = 0; index < tracks.size(); ++index) {
        const QJsonObject track = tracks[index].toObject();
        const QJsonObject recording = track.value(QLatin1String("recording")).toObject();
        TrackNames& named = names.tracks[toc.firstTrack + index];
        named.title = NameOf(track, "title");
        if (named.title.empty()) named.title = NameOf(recording, "title");
        named.artist = CreditOf(track);
        if (named.artist.empty()) named.artist = CreditOf(recording);
        named.recordingId = MbidOf(recording);
    }
    return names;
}

}  // namespace

std::optional<DiscNames> NamesFromAnswer(const QByteArray& answer, const AudioToc& toc,
                                         const std::string& discId) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QString id = QString::fromStdString(discId);
    std::optional<Candidate> best;
    for (const QJsonValue& releaseValue : ArrayOf(document.object(), "releases")) {
        const QJsonObject release = releaseValue.toObject();
        // The release MBID names the cover's address: anything else is no release.
        if (MbidOf(release).empty()) continue;
        for (const QJsonValue& mediumValue : ArrayOf(release, "media")) {
            const QJsonObject medium = mediumValue.toObject();
            const QJsonArray tracks = ArrayOf(medium, "tracks");
            if (!ListsDisc(medium, id) || tracks.size() != toc.TrackCount()) continue;
            Candidate candidate{release, medium, LengthMismatches(tracks, toc)};
            if (!best || candidate.Rank() < best->Rank()) best = candidate;
        }
    }
    if (!best) return std::nullopt;
    return NamesOf(*best, toc, discId);
}

}  // namespace platform
