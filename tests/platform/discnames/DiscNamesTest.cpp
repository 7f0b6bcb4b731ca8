// A disc's MusicBrainz identity and names: the audio session its disc ID is
// computed from, the release chosen from a web service answer, and the cache.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "CoverFixtures.h"
#include "DiscNamesFixtures.h"
#include "FakeWebService.h"
#include "platform/discnames/CoverImage.h"
#include "platform/discnames/DiscId.h"
#include "platform/discnames/MusicBrainzAnswer.h"
#include "platform/discnames/NameText.h"
#include "platform/discnames/NamesCache.h"
#include "platform/discnames/RequestTurns.h"
#include "support/TempHome.h"

namespace {

using namespace disc_names_fixtures;
using platform::AudioToc;
using platform::DiscToc;

TEST(DiscNames, TheAudioSessionLeavesOutTheDataThatEndsAnEnhancedCd) {
    struct Case {
        const char* name;
        DiscToc disc;
        std::optional<AudioToc> audio;
    };
    const Case cases[] = {
        {"audio only", {1, {0, 1000, 5000}, 9000, {}}, AudioToc{1, 3, 9150, {150, 1150, 5150}}},
        {"first track 3", {3, {0, 1000}, 9000, {}}, AudioToc{3, 4, 9150, {150, 1150}}},
        {"enhanced CD: audio ends 11400 before its data",
         {1, {0, 20000, 50000}, 90000, {{3, 50000}}},
         AudioToc{1, 2, 50000 - 11400 + 150, {150, 20150}}},
        {"two data tracks at the end",
         {1, {0, 40000, 60000, 70000}, 90000, {{3, 60000}, {4, 70000}}},
         AudioToc{1, 2, 60000 - 11400 + 150, {150, 40150}}},
        {"data first (mixed mode) stays in",
         {1, {0, 20000}, 40000, {{1, 0}}},
         AudioToc{1, 2, 40150, {150, 20150}}},
        {"data alone", {1, {0}, 40000, {{1, 0}}}, std::nullopt},
        {"the gap reaches back into the last audio track",
         {1, {0, 10000}, 40000, {{2, 10000}}},
         std::nullopt},
        {"no tracks", {1, {}, 40000, {}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::AudioTocOf(c.disc), c.audio) << c.name;
}

TEST(DiscNames, TheTocReadsBackAsWrittenAndAnythingElseIsRefused) {
    const AudioToc album = AlbumToc();
    EXPECT_EQ(platform::ParseAudioToc(platform::FormatAudioToc(album)), album);
    // The text holds the first track, the last track, the lead-out and then one offset per track.
    // Refused here are, among others, a missing offset ("1 2 9150 150"), offsets that go down, a
    // lead-out at or before the last track's start, an offset below 150, a number too large for an
    // int, and anything that is not plain digits separated by spaces, such as "1e3" or a trailing
    // comma.
    for (const char* wrong : {"", "1 2 3", "1 1 9150 x", "1 2 9150 150", "1 2 9150 1150 150",
                              "1 1 100 150", "0 1 9150 150", "1 1 150 150", "1 1 9150 149",
                              "1 1 9150 1e3", "1 1 99999999999 150", "1 1 9150 150,"}) {
        EXPECT_EQ(platform::ParseAudioToc(wrong), std::nullopt) << wrong;
    }
}

TEST(DiscNames, TheDiscIdIsTheOneTheDocumentedCalculationGives) {
    // Besides the album: a disc whose lead-out was moved by a data session, and one whose first
    // track is 3. In the reference calculation the latter leaves the slots for tracks 1 and 2 at
    // zero, so offsets packed from the first slot on would give another ID.
    const AudioToc tocs[] = {AlbumToc(), AudioToc{1, 2, 50000 - 11400 + 150, {150, 20150}},
                             AudioToc{3, 4, 9150, {150, 1150}}};
    for (const AudioToc& toc : tocs) {
        const std::string id = platform::DiscIdOf(toc);
        // A SHA-1 has 20 bytes, which base64 turns into seven groups of four characters, the last
        // one padded.
        EXPECT_EQ(id.size(), 28u);
        EXPECT_EQ(id, ReferenceDiscId(toc)) << platform::FormatAudioToc(toc);
    }
}

TEST(DiscNames, TheChosenReleaseFitsTheDiscThenIsTheEarliestThenHasTheSmallestId) {
    const std::string id = ReferenceDiscId(AlbumToc());
    struct Case {
        const char* name;
        std::vector<Release> releases;
        const char* chosen;  // nullptr: none fits
    };
    const Case cases[] = {
        {"one", {{"r1", "1999"}}, "r1"},
        {"another track count never fits", {{"r1", "1999", 12}}, nullptr},
        {"a medium without the disc ID never fits", {{"r1", "1999", 11, false}}, nullptr},
        {"the right count wins over an earlier wrong one",
         {{"r1", "1980", 10}, {"r2", "1999"}},
         "r2"},
        {"matching lengths win over an earlier release",
         {{"r1", "1980", 11, true, 9000}, {"r2", "1999"}},
         "r2"},
        {"lengths within tolerance count as matching",
         {{"r1", "1980", 11, true, 2000}, {"r2", "1999"}},
         "r1"},
        {"earliest date", {{"r2", "2001-05-01"}, {"r1", "1999-12-31"}}, "r1"},
        {"a date of the year alone", {{"r2", "1999-02"}, {"r1", "1999"}}, "r1"},
        {"a release without a date comes last", {{"r1", ""}, {"r2", "2020"}}, "r2"},
        {"same date: smallest MBID", {{"rb", "1999"}, {"ra", "1999"}}, "ra"},
    };
    for (const Case& c : cases) {
        const auto names = platform::NamesFromAnswer(AnswerFor(id, c.releases), AlbumToc(), id);
        if (!c.chosen) {
            EXPECT_EQ(names, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(names) << c.name;
        EXPECT_EQ(names->releaseId, Mbid(c.chosen).toStdString()) << c.name;
        // The order the answer lists them in does not matter.
        std::vector<Release> reversed(c.releases.rbegin(), c.releases.rend());
        const auto again = platform::NamesFromAnswer(AnswerFor(id, reversed), AlbumToc(), id);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->releaseId, Mbid(c.chosen).toStdString()) << c.name;
    }
}

TEST(DiscNames, TheReleasesNamesGoToTheDiscsTracks) {
    const std::string id = ReferenceDiscId(AlbumToc());
    const auto names = platform::NamesFromAnswer(AnswerFor(id, {{"r1", "1999"}}), AlbumToc(), id);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->discId, id);
    EXPECT_EQ(names->album, "Album r1");
    EXPECT_EQ(names->albumArtist, "Band");
    ASSERT_EQ(names->tracks.size(), 11u);
    EXPECT_EQ(names->tracks.at(1),
              (platform::TrackNames{"Song 1 of r1", "Band", Mbid("recording-1").toStdString()}));
    EXPECT_EQ(names->tracks.at(2), (platform::TrackNames{"Song 2 of r1", "Singer & Guest",
                                                         Mbid("recording-2").toStdString()}));
    // They travel to the panel unchanged.
    EXPECT_EQ(platform::DiscNamesFromJson(platform::DiscNamesToJson(*names)), names);
}

TEST(DiscNames, AnAnswerThatIsNoReleaseListNamesNothing) {
    const std::string id = ReferenceDiscId(AlbumToc());
    // From no JSON at all, through valid JSON of the wrong shape, to a good answer cut off after
    // 200 bytes. Each has to give no names rather than partly filled ones.
    for (const QByteArray& answer :
         {QByteArray(""), QByteArray("<html>busy</html>"), QByteArray("{}"), QByteArray("[]"),
          QByteArray("{\"releases\": 3}"), QByteArray("{\"releases\": [{\"media\": []}]}"),
          AnswerFor(id, {{"r1", "1999"}}).left(200)}) {
        EXPECT_EQ(platform::NamesFromAnswer(answer, AlbumToc(), id), std::nullopt) << answer.data();
    }
}

// The album's answer with its one release changed by `edit`.
QByteArray EditedAnswer(const std::string& id, const std::function<void(QJsonObject&)>& edit) {
    QJsonObject answer = QJsonDocument::fromJson(AnswerFor(id, {{"r1", "1999"}})).object();
    QJsonArray releases = answer["releases"].toArray();
    QJsonObject release = releases[0].toObject();
    edit(release);
    releases[0] = release;
    answer["releases"] = releases;
    return QJsonDocument(answer).toJson();
}

// Sets a field of every track of the release's medium.
void SetTracks(QJsonObject& release, const char* key, const QJsonValue& value) {
    QJsonArray media = release["media"].toArray();
    QJsonObject medium = media[0].toObject();
    QJsonArray tracks = medium["tracks"].toArray();
    for (qsizetype n = 0; n < tracks.size(); ++n) {
        QJsonObject track = tracks[n].toObject();
        track[key] = value;
        tracks[n] = track;
    }
    medium["tracks"] = tracks;
    media[0] = medium;
    release["media"] = media;
}

TEST(DiscNames, NamesAreCleanedOfControlsAndCutAtTheirLongest) {
    const QString longest(platform::kLongestName, QChar(0x00E9));
    struct Case {
        const char* name;
        QString text;
        QString clean;
    };
    const Case cases[] = {
        {"plain", "Blue Train", "Blue Train"},
        {"a terminal escape and a bell", "\x1b[31mRed\x07 Song", "[31mRed Song"},
        {"line ends and tabs become blanks", "Part 1\r\nPart\t2\u2028end", "Part 1  Part 2 end"},
        {"a NUL is left out", QString("a") + QChar(0) + "b", "ab"},
        {"C1 controls", "x\u0085y\u009bz", "x yz"},
        {"bidirectional overrides and isolates", "\u202eevil\u202c \u2066ok\u2069", "evil ok"},
        {"right-to-left text stays", "\u05e9\u05dc\u05d5\u05dd \u200f!",
         "\u05e9\u05dc\u05d5\u05dd \u200f!"},
        {"an unpaired surrogate", QString("a") + QChar(0xD800) + "b", "a\ufffdb"},
        {"blanks at the ends", "  \t Song \n", "Song"},
        {"cut at the longest", longest + "tail", longest},
        {"astral characters count once",
         QString::fromUcs4(std::u32string(1500, U'\U0001F3B5').c_str(), 1500),
         QString::fromUcs4(std::u32string(platform::kLongestName, U'\U0001F3B5').c_str(),
                           platform::kLongestName)},
        {"ten kilobytes of controls leave nothing", QString(10000, QChar(7)), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CleanName(c.text), c.clean) << c.name;
        EXPECT_EQ(platform::CleanName(c.clean), c.clean) << c.name << ": cleaned again";
    }
}

TEST(DiscNames, AnAnswersNamesAreCleanedAndTheirIdentifiersChecked) {
    const std::string id = ReferenceDiscId(AlbumToc());
    const QByteArray answer = EditedAnswer(id, [](QJsonObject& release) {
        release["title"] = QString("Album\x1b]0;owned\x07 \u202eemuS") + QString(20000, 'x');
        release["artist-credit"] = Credit(QString("Band") + QChar(0) + "Name");
        SetTracks(release, "title", "Song\nTitle");
        SetTracks(release, "recording", QJsonObject{{"id", "../../x"}, {"title", "R"}});
    });
    const auto names = platform::NamesFromAnswer(answer, AlbumToc(), id);
    ASSERT_TRUE(names);
    EXPECT_EQ(QString::fromStdString(names->album),
              (QString("Album]0;owned emuS") + QString(20000, 'x')).left(platform::kLongestName));
    EXPECT_EQ(names->albumArtist, "BandName");
    EXPECT_EQ(names->tracks.at(1).title, "Song Title");
    EXPECT_EQ(names->tracks.at(1).recordingId, "") << "a recording ID that is no MBID";
    // What the lookup finds is what the panel and the cache accept.
    EXPECT_EQ(platform::DiscNamesFromJson(platform::DiscNamesToJson(*names)), names);
}

TEST(DiscNames, AReleaseWhoseIdIsNoMbidIsNoRelease) {
    const std::string id = ReferenceDiscId(AlbumToc());
    for (const char* bad :
         {"../../x", "x?y#z", "", "5f1d8e4a-3c7b-4b8e-9a61-2d0c7e9b4f1",
          "5f1d8e4a-3c7b-4b8e-9a61-2d0c7e9b4f10/..", "5f1d8e4a_3c7b-4b8e-9a61-2d0c7e9b4f10",
          "5f1d8e4a-3c7b-4b8e-9a61-2d0c7e9b4fzz"}) {
        const QByteArray answer =
            EditedAnswer(id, [bad](QJsonObject& release) { release["id"] = bad; });
        EXPECT_EQ(platform::NamesFromAnswer(answer, AlbumToc(), id), std::nullopt) << bad;
    }
    EXPECT_TRUE(platform::IsMbid("5f1d8e4a-3c7b-4b8e-9a61-2d0c7e9b4f10"));
}

TEST(DiscNames, ALengthOfAnySizeOrTypeIsADifferentLength) {
    const std::string id = ReferenceDiscId(AlbumToc());
    for (const QJsonValue& length :
         {QJsonValue(-9223372036854775807.0 - 1), QJsonValue(9.2e18), QJsonValue(1e308),
          QJsonValue(-1e308), QJsonValue("200000"), QJsonValue(QJsonValue::Null)}) {
        // The earlier release with those lengths loses to the one whose lengths fit.
        QJsonObject answer =
            QJsonDocument::fromJson(AnswerFor(id, {{"r1", "1980"}, {"r2", "1999"}})).object();
        QJsonArray releases = answer["releases"].toArray();
        QJsonObject first = releases[0].toObject();
        SetTracks(first, "length", length);
        releases[0] = first;
        answer["releases"] = releases;
        const auto names =
            platform::NamesFromAnswer(QJsonDocument(answer).toJson(), AlbumToc(), id);
        ASSERT_TRUE(names) << length.toVariant().toString().toStdString();
        EXPECT_EQ(names->releaseId, Mbid("r2").toStdString())
            << length.toVariant().toString().toStdString();
    }
}

TEST(DiscNames, ACoverIsAWholePngOrJpegOfAtMost1200PixelsASide) {
    using namespace cover_fixtures;
    const QByteArray png = Encoded(25, 25, "PNG");
    const QByteArray jpeg = Encoded(250, 250, "JPEG");
    struct Case {
        const char* name;
        QByteArray image;
        bool accepted;
    };
    const Case cases[] = {
        {"a PNG", png, true},
        {"a JPEG", jpeg, true},
        {"a JPEG of 1200 by 1200", Encoded(1200, 1200, "JPEG"), true},
        {"a PNG declaring 1200 by 1200", PngDeclaring(1200, 1200), true},
        {"a PNG declaring 20000 by 20000", PngDeclaring(20000, 20000), false},
        {"a PNG declaring 1201 by 10", PngDeclaring(1201, 10), false},
        {"a PNG declaring 10 by 1201", PngDeclaring(10, 1201), false},
        {"a PNG declaring 0 by 10", PngDeclaring(0, 10), false},
        {"a JPEG of 1201 by 20", Encoded(1201, 20, "JPEG"), false},
        {"a JPEG of 20 by 1201", Encoded(20, 1201, "JPEG"), false},
        {"a truncated PNG", png.chopped(1), false},
        {"a PNG cut in its header", png.left(20), false},
        {"a PNG with bytes after its end", png + "x", false},
        {"a truncated JPEG", jpeg.chopped(2), false},
        {"a JPEG cut before its scan", jpeg.left(200), false},
        {"an SVG",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"file:///etc/passwd\"/></svg>",
         false},
        {"a GIF",
         QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c0000000001000"
                             "1000002024401003b"),
         false},
        {"HTML", "<html>not here</html>", false},
        {"nothing", "", false},
        {"larger than 4 MB", PaddedPng(static_cast<int>(platform::kLargestCover) + 1), false},
        {"4 MB", PaddedPng(static_cast<int>(platform::kLargestCover)), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsAcceptableCover(c.image), c.accepted) << c.name;
}

TEST(DiscNames, NamesOfAnyOtherShapeAreRefused) {
    const std::string id = ReferenceDiscId(AlbumToc());
    const QJsonObject good =
        QJsonDocument::fromJson(platform::DiscNamesToJson(*platform::NamesFromAnswer(
                                    AnswerFor(id, {{"r1", "1999"}}), AlbumToc(), id)))
            .object();
    ASSERT_TRUE(platform::DiscNamesFromJson(QJsonDocument(good).toJson()));
    const auto withTrack = [&](const char* key, const QJsonValue& value) {
        QJsonObject names = good;
        QJsonArray tracks = names["tracks"].toArray();
        QJsonObject track = tracks[0].toObject();
        track[key] = value;
        tracks[0] = track;
        names["tracks"] = tracks;
        return names;
    };
    const auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject names = good;
        names[key] = value;
        return names;
    };
    QJsonObject twice = good;
    QJsonArray doubled = twice["tracks"].toArray();
    doubled.append(doubled[0]);
    twice["tracks"] = doubled;
    QJsonObject withoutAlbum = good;
    withoutAlbum.remove("album");
    const std::pair<const char*, QJsonObject> cases[] = {
        {"an album that is a number", with("album", 5)},
        {"an artist that is null", with("albumArtist", QJsonValue::Null)},
        {"no album", withoutAlbum},
        {"a cover that is an array", with("cover", QJsonArray{})},
        {"tracks that are an object", with("tracks", QJsonObject{})},
        {"a release that is no MBID", with("release", "r1")},
        {"a disc ID that is no disc ID", with("discId", "../x")},
        {"an album with a control character", with("album", "a\x1b[2Jb")},
        {"an album with an override", with("album", "a\u202eb")},
        {"an album longer than names are", with("album", QString(platform::kLongestName + 1, 'a'))},
        {"a track number that is a string", withTrack("number", "3")},
        {"a track number that is a fraction", withTrack("number", 2.5)},
        {"a track number of 100", withTrack("number", 100)},
        {"a title that is an object", withTrack("title", QJsonObject{})},
        {"a recording that is no MBID", withTrack("recording", "recording-1")},
        {"a track twice", twice},
    };
    for (const auto& [name, names] : cases)
        EXPECT_EQ(platform::DiscNamesFromJson(QJsonDocument(names).toJson()), std::nullopt) << name;
    EXPECT_EQ(platform::DiscNamesFromJson("[{\"tracks\": 1}]"), std::nullopt);
}

// The one test of the real spacing: the others set none, not to wait.
TEST(DiscNames, EveryLookupsWebServiceRequestsAreASecondApart) {
    const QString folder = QString::fromStdString((testing_support::TestHome() / "turns").string());
    const auto started = std::chrono::steady_clock::now();
    platform::RequestTurns(folder).Take();
    platform::RequestTurns(folder).Take();  // another lookup's, as another program would
    platform::RequestTurns(folder).Take();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2 * 1000));
    // Turns are recorded in the folder, never in the cache's.
    EXPECT_TRUE(QFileInfo::exists(folder + "/lookup-turn"));
}

TEST(DiscNames, ATurnRecordedAtAnyTimeIsTakenAfterOneSpacingAtMost) {
    const QString folder = QString::fromStdString((testing_support::TestHome() / "turns").string());
    QDir().mkpath(folder);
    for (const char* recorded : {"9223372036854775807", "-9223372036854775808", "garbage", ""}) {
        QFile file(folder + "/lookup-turn");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(recorded);
        file.close();
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        platform::RequestTurns(folder, 10).Take();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const qint64 taken = file.readAll().trimmed().toLongLong();
        EXPECT_GE(taken, before) << recorded;
        EXPECT_LE(taken, QDateTime::currentMSecsSinceEpoch()) << recorded;
    }
}

// Works on a folder of its own below the test home, handed to the cache explicitly. An entry is a
// pair of files named after the disc ID, ".json" for the names and ".cover" for the image.
class NamesCacheTest : public ::testing::Test {
protected:
    QString folder_ = QString::fromStdString((testing_support::TestHome() / "cache").string());
    std::string id_ = ReferenceDiscId(AlbumToc());

    // Dereferenced without a check: the fixture's single release fits the album, as the tests
    // above establish.
    platform::DiscNames Names() {
        return *platform::NamesFromAnswer(AnswerFor(id_, {{"r1", "1999"}}), AlbumToc(), id_);
    }
    QString File(const char* suffix) const {
        return folder_ + "/" + QString::fromStdString(id_) + suffix;
    }
};

TEST_F(NamesCacheTest, AnEntryReadsBackWithItsCover) {
    platform::NamesCache cache(folder_);
    EXPECT_EQ(cache.Read(id_), std::nullopt);
    // The names go in without a cover file. Write returns them with the path of the image it
    // stored, and that completed version is what Read has to give back.
    const auto stored = cache.Write(Names(), testing_support::TinyJpeg());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coverFile, File(".cover").toStdString());
    QFile cover(File(".cover"));
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), testing_support::TinyJpeg());
    // Read through a second cache object, so the entry must come from the files and not from
    // anything the first object remembers.
    EXPECT_EQ(platform::NamesCache(folder_).Read(id_), stored);
}

TEST_F(NamesCacheTest, AnEntryThatCannotBeTrustedIsRemoved) {
    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"not JSON",
         [&] {
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("{\"discId\": \"");
         }},
        {"another disc's names",
         [&] {
             platform::DiscNames other = Names();
             other.discId = "Another.disc.id.of.28.chars-";
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(platform::DiscNamesToJson(other));
         }},
        {"its cover gone", [&] { ASSERT_TRUE(QFile::remove(File(".cover"))); }},
        {"a cover elsewhere",
         [&] {
             platform::DiscNames moved = Names();
             moved.coverFile = "/etc/passwd";
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(platform::DiscNamesToJson(moved));
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        platform::NamesCache cache(folder_);
        ASSERT_TRUE(cache.Write(Names(), testing_support::TinyJpeg())) << name;
        spoil();
        EXPECT_EQ(cache.Read(id_), std::nullopt) << name;
        EXPECT_FALSE(QFileInfo::exists(File(".json"))) << name;
        EXPECT_FALSE(QFileInfo::exists(File(".cover"))) << name;
    }
}

TEST_F(NamesCacheTest, TheCapRemovesTheEntriesWrittenLongestAgo) {
    const QByteArray cover = cover_fixtures::PaddedPng(10000);
    platform::NamesCache cache(folder_, 3 * 12000);
    std::vector<std::string> ids;
    for (char c : std::string("abcde")) {
        platform::DiscNames names = Names();
        names.discId = std::string(27, c) + "-";
        ids.push_back(names.discId);
        ASSERT_TRUE(cache.Write(names, cover));
        // File times tell the entries apart: wait for the clock to move on.
        const QDateTime written =
            QFileInfo(folder_ + "/" + QString::fromStdString(names.discId) + ".json")
                .lastModified();
        while (QDateTime::currentDateTime() <= written.addMSecs(10)) std::this_thread::yield();
    }
    qint64 total = 0;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files)) total += file.size();
    EXPECT_LE(total, 3 * 12000);
    EXPECT_EQ(cache.Read(ids.front()), std::nullopt);
    EXPECT_TRUE(cache.Read(ids.back()));
}

// Files of the user's, which no cache operation may touch.
struct UserFiles {
    std::filesystem::path folder;
    std::map<std::string, std::string> files;

    explicit UserFiles(const std::filesystem::path& where) : folder(where) {
        std::filesystem::create_directories(folder);
        files = {{"holiday2.mkv", std::string(40000, 'v')}, {"notes.txt", "remember"}};
        for (const auto& [name, content] : files) std::ofstream(folder / name) << content;
    }
    void ExpectIntact(const char* after) const {
        for (const auto& [name, content] : files) {
            std::ifstream file(folder / name);
            const std::string read((std::istreambuf_iterator<char>(file)), {});
            EXPECT_EQ(read, content) << name << " after " << after;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
                  static_cast<long>(files.size()))
            << "files written into the user's folder after " << after;
    }
};

TEST_F(NamesCacheTest, ACacheFolderThatIsALinkIsRefusedOnceAndWhatItPointsAtIsLeftAlone) {
    const UserFiles user(testing_support::TestHome() / "Videos");
    std::filesystem::create_directories(std::filesystem::path(folder_.toStdString()).parent_path());
    std::filesystem::create_directory_symlink(user.folder, folder_.toStdString());
    // A cap below the user's files: a trim would take them.
    platform::NamesCache cache(folder_, 1000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.Write(Names(), testing_support::TinyJpeg()), std::nullopt);
    EXPECT_EQ(cache.Read(id_), std::nullopt);
    EXPECT_EQ(cache.Write(Names(), {}), std::nullopt);
    const std::string errors = testing::internal::GetCapturedStderr();
    user.ExpectIntact("writing through a linked cache folder");
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.toStdString()));
    EXPECT_THAT(errors, testing::HasSubstr(folder_.toStdString() + " is a symbolic link"));
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "reported once: " << errors;
}

TEST_F(NamesCacheTest, TheCapRemovesOnlyTheCachesOwnFiles) {
    const UserFiles user(folder_.toStdString());
    const UserFiles outside(testing_support::TestHome() / "Documents");
    // A link named as an entry, to a file outside: neither it nor its target is counted or taken.
    std::filesystem::create_symlink(outside.folder / "holiday2.mkv",
                                    folder_.toStdString() + "/" + std::string(27, 'z') + "-.cover");
    platform::NamesCache cache(folder_, 12000);
    for (char c : std::string("abc")) {
        platform::DiscNames names = Names();
        names.discId = std::string(27, c) + "-";
        ASSERT_TRUE(cache.Write(names, cover_fixtures::PaddedPng(10000)));
    }
    for (const auto& [name, content] : user.files)
        EXPECT_TRUE(std::filesystem::exists(user.folder / name)) << name;
    outside.ExpectIntact("trimming a cache that links to it");
    EXPECT_TRUE(cache.Read(std::string(27, 'c') + "-"));
}

TEST_F(NamesCacheTest, AnEntryThatIsNoRegularFileOrTooLargeIsRemovedWithoutWaiting) {
    const UserFiles outside(testing_support::TestHome() / "Documents");
    const std::string names = File(".json").toStdString();
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(names.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", names); }},
        {"a link to a file of the user's",
         [&] { std::filesystem::create_symlink(outside.folder / "notes.txt", names); }},
        {"larger than a names file can be",
         [&] {
             std::ofstream file(names);
             file << std::string(platform::kLargestNamesFile + 1, ' ');
         }},
        {"a cover that is a link to /dev/zero",
         [&] {
             platform::NamesCache(folder_).Write(Names(), testing_support::TinyJpeg());
             std::filesystem::remove(File(".cover").toStdString());
             std::filesystem::create_symlink("/dev/zero", File(".cover").toStdString());
         }},
        {"a cover kept before covers were checked: an SVG",
         [&] {
             platform::NamesCache(folder_).Write(Names(), testing_support::TinyJpeg());
             std::ofstream(File(".cover").toStdString(), std::ios::trunc) << "<svg/>";
         }},
        {"a cover of 20000 by 20000",
         [&] {
             platform::NamesCache(folder_).Write(Names(), testing_support::TinyJpeg());
             std::ofstream(File(".cover").toStdString(), std::ios::trunc | std::ios::binary)
                 << cover_fixtures::PngDeclaring(20000, 20000).toStdString();
         }},
    };
    for (const auto& [name, make] : entries) {
        QDir(folder_).removeRecursively();
        std::filesystem::create_directories(folder_.toStdString());
        make();
        EXPECT_EQ(platform::NamesCache(folder_).Read(id_), std::nullopt) << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(names))) << name;
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(File(".cover").toStdString())))
            << name;
        // The next lookup's names are kept again.
        EXPECT_TRUE(platform::NamesCache(folder_).Write(Names(), testing_support::TinyJpeg()))
            << name;
        EXPECT_TRUE(platform::NamesCache(folder_).Read(id_)) << name;
    }
    outside.ExpectIntact("reading entries that link to it");
}

TEST_F(NamesCacheTest, EntriesWrittenOverLinksReplaceTheLinks) {
    const UserFiles outside(testing_support::TestHome() / "Documents");
    std::filesystem::create_directories(folder_.toStdString());
    std::filesystem::create_symlink(outside.folder / "notes.txt", File(".json").toStdString());
    std::filesystem::create_symlink(outside.folder / "holiday2.mkv", File(".cover").toStdString());
    ASSERT_TRUE(platform::NamesCache(folder_).Write(Names(), testing_support::TinyJpeg()));
    outside.ExpectIntact("writing an entry over links to it");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(File(".json").toStdString())));
    EXPECT_TRUE(platform::NamesCache(folder_).Read(id_));
}

TEST_F(NamesCacheTest, TheLongestNamesAreKeptAndReadBack) {
    // 99 tracks, each name as long as names are, of characters that take the most bytes.
    const std::string longest =
        QString::fromUcs4(std::u32string(platform::kLongestName, U'\U0001F3B5').c_str(),
                          platform::kLongestName)
            .toStdString();
    platform::DiscNames names = Names();
    names.album = names.albumArtist = longest;
    names.tracks.clear();
    for (int n = 1; n <= 99; ++n)
        names.tracks[n] = {longest, longest, Mbid("recording").toStdString()};
    platform::NamesCache cache(folder_);
    const auto stored = cache.Write(names, {});
    ASSERT_TRUE(stored);
    EXPECT_LE(QFileInfo(File(".json")).size(), platform::kLargestNamesFile);
    EXPECT_EQ(cache.Read(id_), stored);
}

TEST_F(NamesCacheTest, AnEntryOfTheWrongTypesIsRemoved) {
    for (const char* json : {R"({"discId": 5, "release": "x"})", R"({"album": []})", "[]", "7"}) {
        std::filesystem::create_directories(folder_.toStdString());
        std::ofstream(File(".json").toStdString(), std::ios::trunc) << json;
        EXPECT_EQ(platform::NamesCache(folder_).Read(id_), std::nullopt) << json;
        EXPECT_FALSE(QFileInfo::exists(File(".json"))) << json;
    }
}

}  // namespace
