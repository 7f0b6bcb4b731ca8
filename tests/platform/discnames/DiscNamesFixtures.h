#pragma once
// A real album's table of contents, its disc ID computed here as the
// MusicBrainz documentation describes it (independently of libdiscid), and
// answers written in the web service's JSON format for it.

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "platform/discnames/AudioToc.h"

namespace disc_names_fixtures {

// Eleven tracks, as a drive reports them (absolute sectors).
inline platform::AudioToc AlbumToc() {
    return {1,
            11,
            242457,
            {150, 44942, 61305, 72755, 96360, 130485, 147315, 164275, 190702, 205412, 220437}};
}

// The same disc as the drive's track table: starts from the program area.
inline std::string AlbumTracksLine() {
    std::string line = "tracks=";
    for (int offset : AlbumToc().trackOffsets)
        line += std::to_string(offset - platform::kLeadInFrames) + (offset == 220437 ? "" : ",");
    return line + "\nleadout=" + std::to_string(AlbumToc().leadOut - platform::kLeadInFrames) +
           "\n";
}

// SHA-1 of the first and last track numbers (two hex digits each) and 100
// offsets (eight hex digits each: the lead-out, each track's, zeros), in
// base64 with "._-" for "+/=".
inline std::string ReferenceDiscId(const platform::AudioToc& toc) {
    QByteArray text = QByteArray::number(toc.firstTrack, 16).rightJustified(2, '0') +
                      QByteArray::number(toc.lastTrack, 16).rightJustified(2, '0');
    std::vector<int> offsets(100, 0);
    offsets[0] = toc.leadOut;
    for (int track = toc.firstTrack; track <= toc.lastTrack; ++track)
        offsets[static_cast<size_t>(track)] =
            toc.trackOffsets[static_cast<size_t>(track - toc.firstTrack)];
    for (int offset : offsets) text += QByteArray::number(offset, 16).rightJustified(8, '0');
    QByteArray id = QCryptographicHash::hash(text.toUpper(), QCryptographicHash::Sha1).toBase64();
    return id.replace('+', '.').replace('/', '_').replace('=', '-').toStdString();
}

// An MBID made from a short label (at most 16 characters), in the order of
// the labels: "ra" < "rb" as MBIDs too.
inline QString Mbid(const QString& label) {
    const QString hex = QString::fromLatin1(label.toLatin1().toHex()).leftJustified(32, '0');
    return hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
           hex.mid(20, 12);
}

struct Release {
    QString id;    // a label: the release's MBID is Mbid(id)
    QString date;  // may be empty
    int trackCount = 11;
    bool listsDisc = true;
    long long lengthShiftMs = 0;  // added to every track's true length
};

inline QJsonArray Credit(const QString& name, const QString& join = {}) {
    return {QJsonObject{{"name", name}, {"joinphrase", join}}};
}

// The answer to a disc ID lookup for the album, with the given releases.
inline QByteArray AnswerFor(const std::string& discId, const std::vector<Release>& releases) {
    const platform::AudioToc toc = AlbumToc();
    QJsonArray releaseArray;
    for (const Release& release : releases) {
        QJsonArray tracks;
        for (int n = 1; n <= release.trackCount; ++n) {
            const long long length =
                (n <= toc.TrackCount() ? toc.TrackLengthMs(n) : 200000) + release.lengthShiftMs;
            tracks.append(
                QJsonObject{{"id", QString("track-%1-%2").arg(release.id).arg(n)},
                            {"position", n},
                            {"number", QString::number(n)},
                            {"title", QString("Song %1 of %2").arg(n).arg(release.id)},
                            {"length", length},
                            {"artist-credit", n == 2 ? Credit("Singer", " & ") + Credit("Guest")[0]
                                                     : Credit("Band")},
                            {"recording", QJsonObject{{"id", Mbid(QString("recording-%1").arg(n))},
                                                      {"title", QString("Recording %1").arg(n)},
                                                      {"length", length}}}});
        }
        QJsonArray discs;
        discs.append(
            QJsonObject{{"id", QString::fromStdString(release.listsDisc ? discId : "other")},
                        {"sectors", toc.leadOut}});
        QJsonObject medium{{"position", 1},
                           {"format", "CD"},
                           {"track-count", release.trackCount},
                           {"discs", discs},
                           {"tracks", tracks}};
        QJsonObject object{{"id", Mbid(release.id)},
                           {"title", QString("Album %1").arg(release.id)},
                           {"artist-credit", Credit("Band")},
                           {"media", QJsonArray{medium}}};
        if (!release.date.isEmpty()) object.insert("date", release.date);
        releaseArray.append(object);
    }
    const QJsonObject answer{{"id", QString::fromStdString(discId)},
                             {"sectors", toc.leadOut},
                             {"offset-count", toc.TrackCount()},
                             {"releases", releaseArray}};
    return QJsonDocument(answer).toJson();
}

}  // namespace disc_names_fixtures
