// A disc's MusicBrainz identity and names: the audio session its disc ID is
// computed from, the release chosen from a web service answer, and the cache.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "DiscNamesFixtures.h"
#include "platform/discnames/DiscId.h"
#include "platform/discnames/MusicBrainzAnswer.h"
#include "platform/discnames/NamesCache.h"
#include "FakeWebService.h"
#include "support/TempHome.h"

namespace {

using namespace disc_names_fixtures;
using platform::AudioToc;
using platform::DiscToc;

// Track starts go in counted from the program area and come out as absolute sectors, 150 higher.
// Data tracks at the end are cut off together with the 11400 sectors before the first of them,
// which moves the lead-out forward.
TEST(DiscNames, TheAudioSessionLeavesOutTheDataThatEndsAnEnhancedCd) {
    struct Case {
        const char* name;
        DiscToc disc;
        std::optional<AudioToc> audio;
    };
    // For the enhanced CD, track 3 is data from 50000, so the audio's lead-out is 50000 - 11400 +
    // 150 = 38750 and two tracks remain. With two data tracks at the end the first one counts:
    // 60000 gives 48750. In the gap case 10000 - 11400 is -1400, before the only audio track's
    // start at 0, so there is no usable audio session.
    const Case cases[] = {
        {"audio only", {1, {0, 1000, 5000}, 9000, {}}, AudioToc{1, 3, 9150, {150, 1150, 5150}}},
        {"first track 3", {3, {0, 1000}, 9000, {}}, AudioToc{3, 4, 9150, {150, 1150}}},
        {"enhanced CD: audio ends 11400 before its data",
         {1, {0, 20000, 50000}, 90000, {{3, 50000}}},
         AudioToc{1, 2, 50000 - 11400 + 150, {150, 20150}}},
        {"two data tracks at the end", {1, {0, 40000, 60000, 70000}, 90000, {{3, 60000}, {4, 70000}}},
         AudioToc{1, 2, 60000 - 11400 + 150, {150, 40150}}},
        {"data first (mixed mode) stays in", {1, {0, 20000}, 40000, {{1, 0}}},
         AudioToc{1, 2, 40150, {150, 20150}}},
        {"data alone", {1, {0}, 40000, {{1, 0}}}, std::nullopt},
        {"the gap reaches back into the last audio track", {1, {0, 10000}, 40000, {{2, 10000}}},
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

// Track count and disc ID decide whether a release can be chosen at all. Among those that fit,
// matching track lengths come first, then the date, then the ID.
TEST(DiscNames, TheChosenReleaseFitsTheDiscThenIsTheEarliestThenHasTheSmallestId) {
    const std::string id = ReferenceDiscId(AlbumToc());
    struct Case {
        const char* name;
        std::vector<Release> releases;
        const char* chosen;  // nullptr: none fits
    };
    // Each release gives its ID, date, track count, whether it lists the disc, and a shift in ms
    // added to every track length. A shift of 9000 loses to exact lengths despite the earlier
    // 1980, while 2000 still counts as a match, so there the date decides. "1999" goes before
    // "1999-02" as in a plain text comparison, but an empty date, which would sort first that way,
    // has to come last.
    const Case cases[] = {
        {"one", {{"r1", "1999"}}, "r1"},
        {"another track count never fits", {{"r1", "1999", 12}}, nullptr},
        {"a medium without the disc ID never fits", {{"r1", "1999", 11, false}}, nullptr},
        {"the right count wins over an earlier wrong one", {{"r1", "1980", 10}, {"r2", "1999"}}, "r2"},
        {"matching lengths win over an earlier release",
         {{"r1", "1980", 11, true, 9000}, {"r2", "1999"}}, "r2"},
        {"lengths within tolerance count as matching", {{"r1", "1980", 11, true, 2000}, {"r2", "1999"}}, "r1"},
        {"earliest date", {{"r2", "2001-05-01"}, {"r1", "1999-12-31"}}, "r1"},
        {"a date of the year alone", {{"r2", "1999-02"}, {"r1", "1999"}}, "r1"},
        {"a release without a date comes last", {{"r1", ""}, {"r2", "2020"}}, "r2"},
        {"same date: smallest MBID", {{"rb", "1999"}, {"ra", "1999"}}, "ra"},
    };
    for (const Case& c : cases) {
        const auto names = platform::NamesFromAnswer(AnswerFor(id, c.releases), AlbumToc(), id);
        // A case that expects no release ends here, since there are no names to look into.
        if (!c.chosen) {
            EXPECT_EQ(names, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(names) << c.name;
        EXPECT_EQ(names->releaseId, c.chosen) << c.name;
        // The order the answer lists them in does not matter.
        std::vector<Release> reversed(c.releases.rbegin(), c.releases.rend());
        const auto again = platform::NamesFromAnswer(AnswerFor(id, reversed), AlbumToc(), id);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->releaseId, c.chosen) << c.name;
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
    // Tracks are looked up by their number on the disc, from 1. The title is the track's own,
    // "Song 1 of r1", not the recording's "Recording 1", while the ID kept is the recording's.
    EXPECT_EQ(names->tracks.at(1), (platform::TrackNames{"Song 1 of r1", "Band", "recording-1"}));
    // The fixture credits track 2 to two artists, and the first one's join phrase " & " has to end
    // up between the names.
    EXPECT_EQ(names->tracks.at(2), (platform::TrackNames{"Song 2 of r1", "Singer & Guest", "recording-2"}));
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
    // Each function damages a freshly written entry in one way. An ASSERT inside returns from that
    // function only, so the checks in the loop below still run after it fails.
    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"not JSON", [&] {
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("{\"discId\": \"");
         }},
        {"another disc's names", [&] {
             platform::DiscNames other = Names();
             // Has the 28 characters of a real disc ID, so only the mismatch with the file's name
             // gives it away.
             other.discId = "Another.disc.id.of.28.chars-";
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(platform::DiscNamesToJson(other));
         }},
        {"its cover gone", [&] { ASSERT_TRUE(QFile::remove(File(".cover"))); }},
        {"a cover elsewhere", [&] {
             platform::DiscNames moved = Names();
             // The path lies outside the cache folder. The names file is otherwise valid and the
             // entry's real cover is still in place, so the entry has to be refused for this path
             // alone.
             moved.coverFile = "/etc/passwd";
             QFile file(File(".json"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(platform::DiscNamesToJson(moved));
         }},
    };
    // A refused entry is deleted whole, so every round has to write a new one before spoiling it.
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
    // Padded to 10000 bytes, so covers make up most of an entry's size. Four of them alone would
    // take 40000 bytes, more than the cap of 36000, so at most three of the five entries can stay.
    const QByteArray cover = testing_support::TinyJpeg().leftJustified(10000, '\0');
    platform::NamesCache cache(folder_, 3 * 12000);
    std::vector<std::string> ids;
    for (char c : std::string("abcde")) {
        platform::DiscNames names = Names();
        // 27 equal letters and a "-" make 28 characters, the length of a real disc ID, and a
        // different entry for each letter.
        names.discId = std::string(27, c) + "-";
        ids.push_back(names.discId);
        ASSERT_TRUE(cache.Write(names, cover));
        // File times tell the entries apart: wait for the clock to move on.
        const QDateTime written = QFileInfo(folder_ + "/" + QString::fromStdString(names.discId) + ".json").lastModified();
        while (QDateTime::currentDateTime() <= written.addMSecs(10)) std::this_thread::yield();
    }
    // Adds up names and covers alike, since the cap covers both.
    qint64 total = 0;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files)) total += file.size();
    EXPECT_LE(total, 3 * 12000);
    // Only the two ends are checked, the oldest entry gone and the newest kept. How many in
    // between survive depends on the size of the names files.
    EXPECT_EQ(cache.Read(ids.front()), std::nullopt);
    EXPECT_TRUE(cache.Read(ids.back()));
}

}  // namespace
