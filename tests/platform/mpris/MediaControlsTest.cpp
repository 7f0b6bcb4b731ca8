// The media controls on a private session bus, asked as a desktop's client
// would ask, with the panel's actions recorded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/DesktopActivation.h"
#include "platform/discnames/DiscNamesFixtures.h"
#include "platform/discnames/FakeWebService.h"
#include "platform/discnames/MusicBrainzAnswer.h"
#include "platform/discnames/NamesCache.h"
#include "platform/mpris/MediaCommandQueue.h"
#include "platform/mpris/MediaControls.h"
#include "support/ErrorReportRecorder.h"
#include "support/Programs.h"
#include "support/QtApplication.h"
#include "support/SessionBus.h"
#include "support/SimulatedDrives.h"

namespace {

using testing_support::TestDisc;

// Runs the media controls and a D-Bus client in one process, on one thread, and checks replies,
// property changes and the panel actions that result. The fixture points the session bus variable
// at a private bus and connects the client; a test then sets a disc, starts the controls with
// Serve, and calls methods or reads properties. Requested actions are posted, not run within the
// call, and land in a shared list that Done empties. Names are looked up on a local web server or
// taken from the cache, and arrive later as announced metadata.
constexpr const char* kName = "org.mpris.MediaPlayer2.spindo";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";

// Hears the PropertiesChanged signals of the player interface.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    // The change maps in order of arrival. They fill only while the event loop runs, since the
    // signals reach the listener through it.
    std::vector<QVariantMap> changes;

public slots:
    // The signal belongs to the common Properties interface and names the changed interface in its
    // first argument, so changes of any other interface are dropped here.
    void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == kPlayer) changes.push_back(changed);
    }
};

class MediaControlsTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        testing_support::EnsureQtApplication();
        address_ = testing_support::PrivateSessionBusAddress();
        ASSERT_TRUE(testing_support::ProgramInstalled("dbus-daemon", "dbus"));
        ASSERT_FALSE(address_.empty()) << "dbus-daemon did not start";
        // The controls find the bus through this variable, so it must be set before Serve builds
        // them. The client connects to the address itself and keeps its connection when a test
        // unsets the variable.
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        client_ = QDBusConnection::connectToBus(QString::fromStdString(address_), "client");
        ASSERT_TRUE(client_.isConnected());
    }
    void TearDown() override {
        // The controls go first, while the bus address, the web addresses and the simulated drives
        // they may still use are in place.
        controls_.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("SPINDO_MUSICBRAINZ_URL");
        unsetenv("SPINDO_COVERART_URL");
        DriveTest::TearDown();
    }

    // Calling this again while the controls run changes the disc under them. They are not told,
    // and see the new state when they next read the drive.
    void UseDisc(const std::string& state) {
        const auto file = testing_support::WriteStateFile("d.state", state);
        testing_support::SetDrives("d=sim:" + file.string());
    }

    // Serves drive d with actions that record their names, or run `action`;
    // each disc is looked up, on `web` while `online` says so.
    void Serve(std::function<void()> action = {}, platform::MediaControlsTiming timing = {},
               const testing_support::FakeWebService* web = nullptr,
               std::function<bool()> online = {}) {
        // The web addresses are set before the controls are built at the end of this method, so
        // that even the first lookup goes to the test server.
        if (web) {
            setenv("SPINDO_MUSICBRAINZ_URL", web->Url().toUtf8().constData(), 1);
            setenv("SPINDO_COVERART_URL", web->Url().toUtf8().constData(), 1);
        }
        // An action the desktop's own controls ask for is noted so: Raise
        // asks the window manager as a task bar does.
        auto record = [this, action](const char* name) {
            // Each returned action keeps its own name and a copy of the extra action. Whether the
            // desktop asked is read when the action runs, not when it is made.
            return [this, action, name] {
                done_.push_back(std::string(name) +
                                (platform::ActivationFromDesktop() ? " for the desktop" : ""));
                // The name is noted before the extra action runs, so an action that throws is
                // still in the list.
                if (action) action();
            };
        };
        controls_ = std::make_unique<platform::MediaControls>(
            platform::MediaActions{record("play"), record("pause"), record("stop"), record("next"),
                                   record("previous"), record("raise"), record("quit")},
            [] { return 'd'; }, timing, std::move(online));
    }

    // Waits for the announced metadata that `wanted` accepts.
    std::optional<QVariantMap> AnnouncedMetadata(ChangeListener& listener,
                                                 std::function<bool(const QVariantMap&)> wanted) {
        // Each poll goes through all changes heard so far, and a later match replaces an earlier
        // one. The wait also runs the event loop that delivers the signals. After 60 seconds
        // without a match the result is empty, which callers must check before using it.
        std::optional<QVariantMap> found;
        const bool arrived = QTest::qWaitFor(
            [&] {
                for (const QVariantMap& changed : listener.changes) {
                    // A signal carries just the properties that changed, so many have no metadata.
                    if (!changed.contains("Metadata")) continue;
                    // A map nested in a D-Bus message arrives still marshalled, and qdbus_cast
                    // unpacks it.
                    const QVariantMap metadata = qdbus_cast<QVariantMap>(changed.value("Metadata"));
                    if (wanted(metadata)) found = metadata;
                }
                return found.has_value();
            },
            60000);
        return arrived ? found : std::nullopt;
    }

    // Call this before Serve, or the first announcements can be missed. A failed assertion here is
    // recorded but only leaves this helper, not the test that called it.
    void Listen(ChangeListener& listener) {
        ASSERT_TRUE(client_.connect(kName, kPath, "org.freedesktop.DBus.Properties",
                                    "PropertiesChanged", &listener,
                                    SLOT(Changed(QString, QVariantMap, QStringList))));
    }

    // The album whose names the test server knows, stopped in track 1.
    void UseAlbum() {
        UseDisc(disc_names_fixtures::AlbumTracksLine() +
                "mode=stopped\nposition=0\nrecorded_at_ms=" +
                std::to_string(testing_support::NowMs()) + "\n");
    }

    // Derived from the same table of contents that UseAlbum puts in the drive, so the server's
    // path and the cached names refer to the disc being played.
    std::string albumId_ = disc_names_fixtures::ReferenceDiscId(disc_names_fixtures::AlbumToc());

    QDBusMessage Call(const char* interface, const char* method,
                      const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, interface, method);
        call.setArguments(arguments);
        // The service answers from this thread's event loop.
        return client_.call(call, QDBus::BlockWithGui);
    }

    QVariant Property(const char* interface, const char* name) {
        // Get wraps its value in a D-Bus variant, which is unwrapped below. An error reply gives
        // an invalid QVariant, so a comparison with an expected value fails instead of passing by
        // chance. Metadata comes back still marshalled, and its callers cast it.
        const QDBusMessage reply =
            Call("org.freedesktop.DBus.Properties", "Get", {QString(interface), QString(name)});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The actions the requests came down to, once the event loop ran them.
    std::vector<std::string> Done() {
        // The calls have been answered, so their actions are posted.
        QCoreApplication::sendPostedEvents();
        // Taking the list also empties it, so each call shows just the actions since the one
        // before.
        return std::exchange(done_, {});
    }

    std::string address_;
    // Not connected until SetUp replaces it, as QDBusConnection has no default constructor.
    QDBusConnection client_{QString()};
    std::unique_ptr<platform::MediaControls> controls_;
    std::vector<std::string> done_;
};

TEST_F(MediaControlsTest, TheProgramIsNamedAndRaisedForTheDesktopAndQuitThroughThePanel) {
    UseDisc(TestDisc("stopped", 0));
    Serve();
    ASSERT_TRUE(controls_->Serving());
    EXPECT_EQ(Property(kRoot, "Identity"), QVariant(QString("Spindo")));
    EXPECT_EQ(Property(kRoot, "DesktopEntry"), QVariant(QString("org.example.Spindo")));
    EXPECT_EQ(Property(kRoot, "CanRaise"), QVariant(true));
    EXPECT_EQ(Property(kRoot, "CanQuit"), QVariant(true));
    Call(kRoot, "Raise");
    Call(kRoot, "Quit");
    // Raise carries the desktop's mark because the window manager is asked on its behalf; Quit
    // runs without it.
    EXPECT_EQ(Done(), (std::vector<std::string>{"raise for the desktop", "quit"}));
}

TEST_F(MediaControlsTest, EachMethodRunsThePanelsActionForTheDrivesMode) {
    UseDisc(TestDisc("playing", 100));
    Serve();
    Call(kPlayer, "Play");
    EXPECT_EQ(Done(), std::vector<std::string>{}) << "a playing disc is left alone";
    // On a playing disc both methods come down to the same action. On the paused disc further
    // down, PlayPause gives play and Pause gives nothing.
    for (const char* method : {"Pause", "PlayPause"}) {
        Call(kPlayer, method);
        EXPECT_EQ(Done(), std::vector<std::string>{"pause"}) << method;
    }
    // The controls stay the same while the drive's mode changes, so the requests that follow must
    // act on the new mode and not on the one read earlier.
    UseDisc(TestDisc("paused", 100));
    Call(kPlayer, "Pause");
    EXPECT_EQ(Done(), std::vector<std::string>{}) << "a paused disc stays paused";
    Call(kPlayer, "PlayPause");
    Call(kPlayer, "Stop");
    Call(kPlayer, "Next");
    Call(kPlayer, "Previous");
    EXPECT_EQ(Done(), (std::vector<std::string>{"play", "stop", "next", "previous"}));
}

TEST_F(MediaControlsTest, PropertiesComeFromTheDriveAndSeekingIsNotOffered) {
    // Two seconds into track 2, which lasts 240 s.
    UseDisc(TestDisc("paused", 13500 + 150, "disc_title=Sampler\ntrack_titles=One|Two\n"));
    // Every property read looks at the drive.
    Serve({}, platform::MediaControlsTiming{.statusFreshMs = 0});
    EXPECT_EQ(Property(kPlayer, "PlaybackStatus"), QVariant(QString("Paused")));
    // The position is in microseconds: 150 frames at 75 a second are 2 s, or 2000000. The length
    // below follows the same rule, 240 s giving 240000000.
    EXPECT_EQ(Property(kPlayer, "Position"), QVariant(qlonglong(2000000)));
    const QVariantMap metadata = qdbus_cast<QVariantMap>(Property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:trackNumber"), QVariant(2));
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Two")));
    EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString("Sampler")));
    EXPECT_EQ(metadata.value("mpris:length"), QVariant(qlonglong(240000000)));
    for (const char* can : {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious", "CanControl"})
        EXPECT_EQ(Property(kPlayer, can), QVariant(true)) << can;
    EXPECT_EQ(Property(kPlayer, "CanSeek"), QVariant(false));

    // An open door has no status of its own on the bus: it reads as Stopped, and CanPlay turning
    // false is what tells it from a stopped disc.
    UseDisc(TestDisc("open", 0));
    EXPECT_EQ(Property(kPlayer, "PlaybackStatus"), QVariant(QString("Stopped")));
    EXPECT_EQ(Property(kPlayer, "CanPlay"), QVariant(false));
}

TEST_F(MediaControlsTest, SeekSetPositionAndOpenUriAnswerAndChangeNothingWhileSeekingIsOff) {
    UseDisc(TestDisc("paused", 13500 + 150));
    Serve({}, platform::MediaControlsTiming{.statusFreshMs = 0});
    const QVariant track =
        QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/example/Spindo/track/2")));
    const struct {
        const char* method;
        QVariantList arguments;
    } calls[] = {
        {"Seek", {qlonglong(10000000)}},
        {"Seek", {qlonglong(-10000000)}},
        {"SetPosition", {track, qlonglong(0)}},
        {"OpenUri", {QString("file:///music/album.cue")}},
    };
    for (const auto& call : calls) {
        const QDBusMessage reply = Call(kPlayer, call.method, call.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << call.method << ": " << reply.errorMessage().toStdString();
        EXPECT_EQ(Done(), std::vector<std::string>{}) << call.method;
        EXPECT_EQ(Property(kPlayer, "Position"), QVariant(qlonglong(2000000))) << call.method;
        EXPECT_EQ(Property(kPlayer, "PlaybackStatus"), QVariant(QString("Paused")));
    }
    const QDBusMessage introspection = Call("org.freedesktop.DBus.Introspectable", "Introspect");
    EXPECT_TRUE(introspection.arguments().value(0).toString().contains("<signal name=\"Seeked\">"));
}

TEST_F(MediaControlsTest, AFloodOfCallsWithoutAnswersLeavesFewCommandsWaiting) {
    UseDisc(TestDisc("stopped", 100));
    Serve();
    // A client that asks for no answers and never waits: far more than the
    // drive can follow.
    for (int call = 0; call < 20000; ++call)
        client_.send(
            QDBusMessage::createMethodCall(kName, kPath, kPlayer, call % 2 ? "Next" : "Play"));
    // A call answered after them: by then every one of them has been read.
    EXPECT_EQ(Property(kPlayer, "CanPlay"), QVariant(true));
    const size_t before = done_.size();
    for (size_t turn = 0; turn < 3 * platform::MediaCommandQueue::kMostWaiting; ++turn)
        QCoreApplication::sendPostedEvents();
    EXPECT_LE(done_.size() - before, platform::MediaCommandQueue::kMostWaiting)
        << "commands still waiting after the flood";
    EXPECT_LT(done_.size(), 20000u);
}

TEST_F(MediaControlsTest, ADiscThatEndsWhilePlayingIsAnnouncedStopped) {
    // Half a second before the end of the disc.
    UseDisc(TestDisc("playing", testing_support::kTestLeadOut - 38));
    // The listener is connected before the controls start, because the disc ends about half a
    // second later and the change is announced once.
    ChangeListener listener;
    ASSERT_TRUE(client_.connect(kName, kPath, "org.freedesktop.DBus.Properties",
                                "PropertiesChanged", &listener,
                                SLOT(Changed(QString, QVariantMap, QStringList))));
    // A short poll while playing lets the controls notice the end of the disc soon after it comes.
    // No request from the client prompts them.
    Serve({}, platform::MediaControlsTiming{.playingPollMs = 20});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QVariantMap& changed : listener.changes)
                if (changed.value("PlaybackStatus") == QVariant(QString("Stopped"))) return true;
            return false;
        },
        60000));
}

TEST_F(MediaControlsTest, ANameHeldByAnotherProgramLeavesTheBusAlone) {
    UseDisc(TestDisc("stopped", 0));
    // The client takes the service name first, so the controls find it held when they start.
    ASSERT_TRUE(client_.registerService(kName));
    Serve();
    EXPECT_FALSE(controls_->Serving());
    // The controls end before the name is released, so they have no chance to take it. Qt keeps a
    // connection under its own name until it is disconnected, so the service name is given back
    // here for later tests.
    controls_.reset();
    client_.unregisterService(kName);
}

TEST_F(MediaControlsTest, WithoutASessionBusNothingIsServed) {
    UseDisc(TestDisc("stopped", 0));
    // SetUp has set the variable, so it is removed again before the controls look for a bus.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Serve();
    EXPECT_FALSE(controls_->Serving());
}

TEST_F(MediaControlsTest, AnActionsErrorGoesToTheErrorReport) {
    UseDisc(TestDisc("stopped", 0));
    testing_support::ErrorReportRecorder recorder;
    Serve([] { throw std::runtime_error("There is no CD drive"); });
    // The reply is a normal one although the action will throw, because the action has only been
    // posted at this point.
    const QDBusMessage reply = Call(kPlayer, "Stop");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << "the caller is not held";
    // Done is what runs the posted action, so the error report can be checked only after it. The
    // recorded text has gained a full stop that the exception's message lacks.
    EXPECT_EQ(Done(), std::vector<std::string>{"stop"});
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "There is no CD drive.");
}

QVariant Text(const char* text) { return QVariant(QString(text)); }

testing_support::WebAnswer AlbumAnswers(const testing_support::WebRequest& request,
                                        const std::string& albumId) {
    if (request.path.startsWith(QByteArray("/ws/2/discid/") + albumId.c_str() + "?"))
        return {200, disc_names_fixtures::AnswerFor(albumId, {{"r1", "1999"}})};
    if (request.path == "/release/" + disc_names_fixtures::Mbid("r1").toUtf8() + "/front-250")
        return {200, testing_support::TinyJpeg(), "image/jpeg"};
    return {404, "{\"error\": \"Not Found\"}"};
}

TEST_F(MediaControlsTest, LookedUpNamesArriveAndAnotherDiscForgetsThemAtOnce) {
    UseAlbum();
    testing_support::FakeWebService web([this](const testing_support::WebRequest& request) {
        return AlbumAnswers(request, albumId_);
    });
    ChangeListener listener;
    Listen(listener);
    Serve({}, {}, &web, [] { return true; });
    const auto named = AnnouncedMetadata(
        listener, [](const QVariantMap& m) { return m.value("xesam:album") == Text("Album r1"); });
    ASSERT_TRUE(named) << "the names never arrived";
    EXPECT_EQ(named->value("xesam:title"), Text("Song 1 of r1"));
    EXPECT_EQ(named->value("xesam:artist").toStringList(), QStringList{"Band"});
    EXPECT_EQ(named->value("xesam:musicBrainzAlbumID"), QVariant(disc_names_fixtures::Mbid("r1")));
    EXPECT_EQ(named->value("xesam:musicBrainzTrackID"),
              QVariant(disc_names_fixtures::Mbid("recording-1")));
    const QString art = named->value("mpris:artUrl").toString();
    ASSERT_TRUE(art.startsWith("file:///")) << art.toStdString();
    QFile cover(QUrl(art).toLocalFile());
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), testing_support::TinyJpeg());
    const QVariantMap read = qdbus_cast<QVariantMap>(Property(kPlayer, "Metadata"));
    EXPECT_EQ(read.value("xesam:album"), Text("Album r1"));

    // Another disc: its first metadata carries none of the album's names.
    listener.changes.clear();
    UseDisc(TestDisc("stopped", 0));
    controls_->Refresh();
    const auto next = AnnouncedMetadata(listener, [](const QVariantMap&) { return true; });
    ASSERT_TRUE(next);
    EXPECT_EQ(next->value("xesam:title"), Text("Track 1"));
    for (const char* key :
         {"xesam:album", "xesam:albumArtist", "mpris:artUrl", "xesam:musicBrainzAlbumID"})
        EXPECT_FALSE(next->contains(key)) << key;
}

TEST_F(MediaControlsTest, AServerThatNeverAnswersHoldsNeitherTheControlsNorTheKeys) {
    UseAlbum();
    testing_support::FakeWebService web(
        [](const testing_support::WebRequest&) { return testing_support::WebAnswer::Never(); });
    Serve({}, {}, &web, [] { return true; });
    // The lookup has reached the server, which keeps it waiting from now on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !web.Requests().empty(); }, 60000));
    // With the lookup still open, the read must return at once with the fallback title.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(Property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title"), Text("Track 1"));
    Call(kPlayer, "Play");
    EXPECT_EQ(Done(), std::vector<std::string>{"play"});
    // Still one request: neither the property read nor Play has started another lookup.
    ASSERT_EQ(web.Requests().size(), 1u);
    // The controls end while their request is unanswered and the server, a local of this test,
    // still exists.
    controls_.reset();
}

TEST_F(MediaControlsTest, WithLookupsOffNothingIsSentAndTheCacheStillNames) {
    UseAlbum();
    const platform::AudioToc toc = disc_names_fixtures::AlbumToc();
    const auto names = platform::NamesFromAnswer(
        disc_names_fixtures::AnswerFor(albumId_, {{"r1", "1999"}}), toc, albumId_);
    ASSERT_TRUE(names);
    // The names go into the default cache folder before the controls start, since that is where
    // they look them up. The empty second argument stands for no cover picture.
    ASSERT_TRUE(platform::NamesCache(platform::NamesCache::DefaultFolder()).Write(*names, {}));
    testing_support::FakeWebService web([this](const testing_support::WebRequest& request) {
        return AlbumAnswers(request, albumId_);
    });
    ChangeListener listener;
    Listen(listener);
    // Counts how often the controls ask whether lookups are allowed. The answer is always no, and
    // the count shows that the names did not come without the setting being read.
    int asked = 0;
    Serve({}, {}, &web, [&] {
        ++asked;
        return false;
    });
    const auto named = AnnouncedMetadata(
        listener, [](const QVariantMap& m) { return m.value("xesam:album") == Text("Album r1"); });
    ASSERT_TRUE(named) << "the cached names never arrived";
    EXPECT_GE(asked, 1) << "the setting was read";
    // Connections are counted, not requests, so even one opened without sending anything would
    // fail the test.
    EXPECT_EQ(web.Connections(), 0);
}

}  // namespace

#include "MediaControlsTest.moc"
