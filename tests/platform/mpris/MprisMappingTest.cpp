// What the desktop's media controls read of a drive, and which of the panel's
// actions each of their requests comes down to.

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QStringList>

#include "platform/mpris/MprisMapping.h"

namespace {

using platform::CdStatus;
using platform::MprisMethod;
using platform::PanelAction;
using Mode = CdStatus::Mode;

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

TEST(MprisMapping, EachMethodComesDownToThePanelsActionForTheDrivesMode) {
    struct Case {
        MprisMethod method;
        Mode mode;
        PanelAction action;
    };
    const Case cases[] = {
        {MprisMethod::Play, Mode::Stopped, PanelAction::Play},
        {MprisMethod::Play, Mode::Paused, PanelAction::Play},
        {MprisMethod::Play, Mode::Playing, PanelAction::None},
        {MprisMethod::Play, Mode::NoDisc, PanelAction::Play},
        {MprisMethod::Pause, Mode::Playing, PanelAction::Pause},
        {MprisMethod::Pause, Mode::Paused, PanelAction::None},
        {MprisMethod::Pause, Mode::Stopped, PanelAction::None},
        {MprisMethod::PlayPause, Mode::Playing, PanelAction::Pause},
        {MprisMethod::PlayPause, Mode::Paused, PanelAction::Play},
        {MprisMethod::PlayPause, Mode::Stopped, PanelAction::Play},
        {MprisMethod::Stop, Mode::Playing, PanelAction::Stop},
        {MprisMethod::Stop, Mode::Stopped, PanelAction::Stop},
        {MprisMethod::Next, Mode::Paused, PanelAction::Next},
        {MprisMethod::Previous, Mode::Stopped, PanelAction::Previous},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PanelActionFor(c.method, c.mode), c.action)
            << "method " << static_cast<int>(c.method) << " mode " << static_cast<int>(c.mode);
}

TEST(MprisMapping, PlaybackStatusFollowsTheModeAndNoDiscIsStopped) {
    const std::pair<Mode, const char*> cases[] = {{Mode::Playing, "Playing"},
                                                  {Mode::Paused, "Paused"},
                                                  {Mode::Stopped, "Stopped"},
                                                  {Mode::NoDisc, "Stopped"}};
    for (const auto& [mode, name] : cases)
        EXPECT_EQ(platform::PlaybackStatusOf(DiscInTrack(2, mode)), QString(name));
}

TEST(MprisMapping, WithoutDiscTheMetadataNamesNoTrackAndNothingCanBeDone) {
    const CdStatus none;
    const QVariantMap metadata = platform::MetadataOf(none);
    EXPECT_EQ(metadata.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QString("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    EXPECT_FALSE(platform::CanDriveDisc(none));
    EXPECT_TRUE(platform::CanDriveDisc(DiscInTrack(1, Mode::Stopped)));
}

TEST(MprisMapping, MetadataOfADiscWithoutCdTextHasTheTrackAndItsLength) {
    const QVariantMap metadata = platform::MetadataOf(DiscInTrack(4));
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              QString("/org/example/Spindo/track/4"));
    EXPECT_EQ(metadata.value("xesam:trackNumber"), QVariant(4));
    EXPECT_EQ(metadata.value("mpris:length"), QVariant(qlonglong(245000000)));
    for (const char* key : {"xesam:title", "xesam:album", "xesam:artist", "xesam:albumArtist"})
        EXPECT_FALSE(metadata.contains(key)) << key;
}

TEST(MprisMapping, CdTextGivesTitleAlbumAndArtistsTheTracksPerformerFirst) {
    CdStatus status = DiscInTrack(2);
    status.album = {"Sampler", "The Testers"};
    status.trackText = {"Second Song", ""};
    QVariantMap metadata = platform::MetadataOf(status);
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Second Song")));
    EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString("Sampler")));
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"The Testers"});
    EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(), QStringList{"The Testers"});

    status.trackText.performer = "Guest";
    metadata = platform::MetadataOf(status);
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Guest"});
    EXPECT_EQ(metadata.value("xesam:albumArtist").toStringList(), QStringList{"The Testers"});
}

TEST(MprisMapping, PositionIsMicrosecondsIntoTheTrackNeverBeforeIt) {
    CdStatus status = DiscInTrack(3);
    EXPECT_EQ(platform::PositionOf(status), 1500000);
    status.positionMs = -13;
    EXPECT_EQ(platform::PositionOf(status), 0);
}

TEST(MprisMapping, OnlyThePositionMayChangeForTheSameShownStatus) {
    const CdStatus shown = DiscInTrack(2);
    CdStatus later = shown;
    later.positionMs += 1000;
    EXPECT_TRUE(shown.SameShown(later));
    for (auto change : std::initializer_list<void (*)(CdStatus&)>{
             [](CdStatus& s) { s.track = 3; },
             [](CdStatus& s) { s.mode = Mode::Paused; },
             [](CdStatus& s) { s.discLengthMs += 75; },
             [](CdStatus& s) { s.album.title = "Another"; },
         }) {
        CdStatus other = shown;
        change(other);
        EXPECT_FALSE(shown.SameShown(other));
    }
}

}  // namespace
