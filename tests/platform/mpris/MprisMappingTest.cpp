// What the desktop's media controls read of a drive. What each of their
// requests does is checked through the panel, in tests/forms.

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QStringList>

#include "platform/mpris/MprisMapping.h"

namespace {

using platform::CdStatus;
using Mode = CdStatus::Mode;

// Checks how a drive's status, with or without looked-up names, becomes the playback status,
// metadata and position that a desktop reads. It needs neither a drive nor a bus: the tests fill a
// CdStatus by hand, pass it to the mapping functions and compare the results. The helper here
// gives a six-track disc, 1.5 s into the given track, with no CD text, and tests change single
// fields from there. Times go in as milliseconds and come out as microseconds.
CdStatus DiscInTrack(int track, Mode mode = Mode::Playing) {
    CdStatus status;
    status.mode = mode;
    status.track = track;
    status.trackCount = 6;
    status.positionMs = 1500;
    status.trackLengthMs = 245000;
    status.discLengthMs = 1200000;
    return status;
}

TEST(MprisMapping, PlaybackStatusFollowsTheModeAndNoDiscIsStopped) {
    // The status keeps track 2 in every row, even for NoDisc, so the mode alone decides the text.
    const std::pair<Mode, const char*> cases[] = {{Mode::Playing, "Playing"},
                                                  {Mode::Paused, "Paused"},
                                                  {Mode::Stopped, "Stopped"},
                                                  {Mode::NoDisc, "Stopped"}};
    for (const auto& [mode, name] : cases)
        EXPECT_EQ(platform::PlaybackStatusOf(DiscInTrack(2, mode)), QString(name));
}

TEST(MprisMapping, WithoutDiscTheMetadataNamesNoTrackAndNothingCanBeDone) {
    // A status nobody has filled in already means no disc.
    const CdStatus none;
    const QVariantMap metadata = platform::MetadataOf(none);
    // The whole key list is compared, so a length or title added for an empty drive would fail.
    // The track ID must be there even so, with the path MPRIS reserves for no track.
    EXPECT_EQ(metadata.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QString("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    EXPECT_FALSE(platform::CanDriveDisc(none));
    // A stopped disc can be driven, so the answer depends on a disc being there and not on it
    // playing.
    EXPECT_TRUE(platform::CanDriveDisc(DiscInTrack(1, Mode::Stopped)));
}

TEST(MprisMapping, ADiscNamedNowhereHasTheTrackItsLengthAndTheTitleTrackN) {
    const QVariantMap metadata = platform::MetadataOf(DiscInTrack(4));
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QString("/org/example/Spindo/track/4"));
    EXPECT_EQ(metadata.value("xesam:trackNumber"), QVariant(4));
    // 245000 ms times 1000 gives 245000000 microseconds.
    EXPECT_EQ(metadata.value("mpris:length"), QVariant(qlonglong(245000000)));
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Track 4")));
    // Unknown values must be left out altogether. An empty text under one of these keys would fail
    // too.
    for (const char* key : {"xesam:album", "xesam:artist", "xesam:albumArtist", "mpris:artUrl",
                            "xesam:musicBrainzTrackID", "xesam:musicBrainzAlbumID"})
        EXPECT_FALSE(metadata.contains(key)) << key;
}

platform::DiscNames LookedUpNames() {
    platform::DiscNames names;
    names.discId = "Wn8eRBtfLDfM0qjYPdxrz.Zjs_U-";
    names.releaseId = "76df3287-6cda-33eb-8e9a-044b5e15ffdd";
    names.album = "Looked-up Album";
    names.albumArtist = "Looked-up Band";
    // The space in the folder name is there to be escaped: the cover's address must contain %20 in
    // its place.
    names.coverFile = "/tmp/cache dir/front.cover";
    // Tracks are keyed by their number on the disc, counted from 1. Only track 2 has names, so any
    // other track tests the fallbacks.
    names.tracks[2] = {"Looked-up Song", "Looked-up Singer",
                       "0b9ffcc3-6a55-4c7a-a4c0-2f6a6d3bfd39"};
    return names;
}

TEST(MprisMapping, LookedUpNamesFillWhatTheCdTextLacksAndAddCoverAndIdentifiers) {
    const platform::DiscNames names = LookedUpNames();
    // The first two fields are the CD text of the disc and of the track, each a title and a
    // performer. The others are the values expected in the metadata.
    struct Case {
        platform::CdTextEntry album, track;
        const char *title, *album_, *artist, *albumArtist;
    };
    // Each field is chosen on its own, with CD text before the looked-up names and an empty text
    // counting as missing. In the third case the disc's performer is The Testers but the track has
    // none: the looked-up singer becomes the artist, ahead of the disc's performer, who is still
    // the album artist.
    const Case cases[] = {
        {{}, {}, "Looked-up Song", "Looked-up Album", "Looked-up Singer", "Looked-up Band"},
        {{"Sampler", ""},
         {"", ""},
         "Looked-up Song",
         "Sampler",
         "Looked-up Singer",
         "Looked-up Band"},
        {{"", "The Testers"},
         {"Second Song", ""},
         "Second Song",
         "Looked-up Album",
         "Looked-up Singer",
         "The Testers"},
        {{"Sampler", "The Testers"},
         {"Second Song", "Guest"},
         "Second Song",
         "Sampler",
         "Guest",
         "The Testers"},
    };
    for (const Case& c : cases) {
        CdStatus status = DiscInTrack(2);
        status.album = c.album;
        status.trackText = c.track;
        const QVariantMap metadata = platform::MetadataOf(status, &names);
        EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString(c.title)));
        EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString(c.album_)));
        EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{c.artist});
        EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(), QStringList{c.albumArtist});
        // The cover and both identifiers are the same in all cases, since CD text has nothing to
        // replace them with.
        EXPECT_EQ(metadata.value("mpris:artUrl"),
                  QVariant(QString("file:///tmp/cache%20dir/front.cover")));
        EXPECT_EQ(metadata.value("xesam:musicBrainzTrackID"),
                  QVariant(QString("0b9ffcc3-6a55-4c7a-a4c0-2f6a6d3bfd39")));
        EXPECT_EQ(metadata.value("xesam:musicBrainzAlbumID"),
                  QVariant(QString("76df3287-6cda-33eb-8e9a-044b5e15ffdd")));
    }
}

TEST(MprisMapping, ATrackTheNamesLeaveOutHasTheAlbumsArtistAndTheTitleTrackN) {
    const platform::DiscNames names = LookedUpNames();
    // Track 5 has no entry in the names, so the title falls back to its number and the artist to
    // the album's. The track identifier is left out, not borrowed from another track.
    const QVariantMap metadata = platform::MetadataOf(DiscInTrack(5), &names);
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Track 5")));
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Looked-up Band"});
    EXPECT_FALSE(metadata.contains("xesam:musicBrainzTrackID"));
}

TEST(MprisMapping, CdTextGivesTitleAlbumAndArtistsTheTracksPerformerFirst) {
    CdStatus status = DiscInTrack(2);
    status.album = {"Sampler", "The Testers"};
    // With no performer of its own and no looked-up names, the track takes the disc's performer as
    // its artist.
    status.trackText = {"Second Song", ""};
    QVariantMap metadata = platform::MetadataOf(status);
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Second Song")));
    EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString("Sampler")));
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"The Testers"});
    EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(), QStringList{"The Testers"});

    // Once the track has a performer, only the artist changes; the album artist stays with the
    // disc.
    status.trackText.performer = "Guest";
    metadata = platform::MetadataOf(status);
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Guest"});
    EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(), QStringList{"The Testers"});
}

TEST(MprisMapping, CdTextReachesTheBusCleanedOfControlsAndOverrides) {
    CdStatus status = DiscInTrack(2);
    status.album = {std::string("Sam\0pler", 8), "\x1b[2J\x1b[31mThe Testers\a"};
    status.trackText = {"Second\nSong \u202Egnos", ""};
    const QVariantMap metadata = platform::MetadataOf(status);
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Second Song gnos")));
    EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString("Sampler")));
    EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(),
              QStringList{"[2J[31mThe Testers"});
}

TEST(MprisMapping, PositionIsMicrosecondsIntoTheTrackNeverBeforeIt) {
    CdStatus status = DiscInTrack(3);
    EXPECT_EQ(platform::PositionOf(status), 1500000);
    // A position slightly before the track's start is held at 0, where plain conversion would give
    // -13000.
    status.positionMs = -13;
    EXPECT_EQ(platform::PositionOf(status), 0);
}

TEST(MprisMapping, OnlyThePositionMayChangeForTheSameShownStatus) {
    const CdStatus shown = DiscInTrack(2);
    CdStatus later = shown;
    // A playing disc's position moves all the time, so it must not count as a change in what is
    // shown.
    later.positionMs += 1000;
    EXPECT_TRUE(shown.SameShown(later));
    // Each function changes one field, and the lambdas capture nothing so that they convert to
    // plain function pointers.
    for (auto change : std::initializer_list<void (*)(CdStatus&)>{
             [](CdStatus& s) { s.track = 3; },
             [](CdStatus& s) { s.mode = Mode::Paused; },
             [](CdStatus& s) { s.discLengthMs += 75; },
             [](CdStatus& s) { s.album.title = "Another"; },
         }) {
        // Starting from a new copy each time keeps the changes apart, so every field must be
        // noticed by itself.
        CdStatus other = shown;
        change(other);
        EXPECT_FALSE(shown.SameShown(other));
    }
}

}  // namespace
