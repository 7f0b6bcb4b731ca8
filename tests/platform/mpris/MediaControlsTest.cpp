// The media controls on a private session bus, asked as a desktop's client
// would ask, with the panel's actions recorded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mpris/MediaControls.h"
#include "support/ErrorReportRecorder.h"
#include "support/Programs.h"
#include "support/QtApplication.h"
#include "support/SessionBus.h"
#include "support/SimulatedDrives.h"

namespace {

using testing_support::TestDisc;

constexpr const char* kName = "org.mpris.MediaPlayer2.spindo";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";

// Hears the PropertiesChanged signals of the player interface.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    std::vector<QVariantMap> changes;

public slots:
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
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        client_ = QDBusConnection::connectToBus(QString::fromStdString(address_), "client");
        ASSERT_TRUE(client_.isConnected());
    }
    void TearDown() override {
        controls_.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        DriveTest::TearDown();
    }

    void UseDisc(const std::string& state) {
        const auto file = testing_support::WriteStateFile("d.state", state);
        testing_support::SetDrives("d=sim:" + file.string());
    }

    // Serves drive d with actions that record their names, or run `action`.
    void Serve(std::function<void()> action = {}, platform::MediaControlsTiming timing = {}) {
        auto record = [this, action](const char* name) {
            return [this, action, name] {
                done_.push_back(name);
                if (action) action();
            };
        };
        controls_ = std::make_unique<platform::MediaControls>(
            platform::MediaActions{record("play"), record("pause"), record("stop"), record("next"),
                                   record("previous"), record("raise"), record("quit")},
            [] { return 'd'; }, timing);
    }

    QDBusMessage Call(const char* interface, const char* method,
                      const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, interface, method);
        call.setArguments(arguments);
        // The service answers from this thread's event loop.
        return client_.call(call, QDBus::BlockWithGui);
    }

    QVariant Property(const char* interface, const char* name) {
        const QDBusMessage reply =
            Call("org.freedesktop.DBus.Properties", "Get", {QString(interface), QString(name)});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The actions the requests came down to, once the event loop ran them.
    std::vector<std::string> Done() {
        // The calls have been answered, so their actions are posted.
        QCoreApplication::sendPostedEvents();
        return std::exchange(done_, {});
    }

    std::string address_;
    QDBusConnection client_{QString()};
    std::unique_ptr<platform::MediaControls> controls_;
    std::vector<std::string> done_;
};

TEST_F(MediaControlsTest, TheProgramIsNamedAndRaisedAndQuitThroughThePanel) {
    UseDisc(TestDisc("stopped", 0));
    Serve();
    ASSERT_TRUE(controls_->Serving());
    EXPECT_EQ(Property(kRoot, "Identity"), QVariant(QString("Spindo")));
    EXPECT_EQ(Property(kRoot, "DesktopEntry"), QVariant(QString("org.example.Spindo")));
    EXPECT_EQ(Property(kRoot, "CanRaise"), QVariant(true));
    EXPECT_EQ(Property(kRoot, "CanQuit"), QVariant(true));
    Call(kRoot, "Raise");
    Call(kRoot, "Quit");
    EXPECT_EQ(Done(), (std::vector<std::string>{"raise", "quit"}));
}

TEST_F(MediaControlsTest, EachMethodRunsThePanelsActionForTheDrivesMode) {
    UseDisc(TestDisc("playing", 100));
    Serve();
    Call(kPlayer, "Play");
    EXPECT_EQ(Done(), std::vector<std::string>{}) << "a playing disc is left alone";
    for (const char* method : {"Pause", "PlayPause"}) {
        Call(kPlayer, method);
        EXPECT_EQ(Done(), std::vector<std::string>{"pause"}) << method;
    }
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
    EXPECT_EQ(Property(kPlayer, "Position"), QVariant(qlonglong(2000000)));
    const QVariantMap metadata = qdbus_cast<QVariantMap>(Property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:trackNumber"), QVariant(2));
    EXPECT_EQ(metadata.value("xesam:title"), QVariant(QString("Two")));
    EXPECT_EQ(metadata.value("xesam:album"), QVariant(QString("Sampler")));
    EXPECT_EQ(metadata.value("mpris:length"), QVariant(qlonglong(240000000)));
    for (const char* can : {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious", "CanControl"})
        EXPECT_EQ(Property(kPlayer, can), QVariant(true)) << can;
    EXPECT_EQ(Property(kPlayer, "CanSeek"), QVariant(false));

    UseDisc(TestDisc("open", 0));
    EXPECT_EQ(Property(kPlayer, "PlaybackStatus"), QVariant(QString("Stopped")));
    EXPECT_EQ(Property(kPlayer, "CanPlay"), QVariant(false));
}

TEST_F(MediaControlsTest, ADiscThatEndsWhilePlayingIsAnnouncedStopped) {
    // Half a second before the end of the disc.
    UseDisc(TestDisc("playing", testing_support::kTestLeadOut - 38));
    ChangeListener listener;
    ASSERT_TRUE(client_.connect(kName, kPath, "org.freedesktop.DBus.Properties",
                                "PropertiesChanged", &listener,
                                SLOT(Changed(QString, QVariantMap, QStringList))));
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
    ASSERT_TRUE(client_.registerService(kName));
    Serve();
    EXPECT_FALSE(controls_->Serving());
    controls_.reset();
    client_.unregisterService(kName);
}

TEST_F(MediaControlsTest, WithoutASessionBusNothingIsServed) {
    UseDisc(TestDisc("stopped", 0));
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Serve();
    EXPECT_FALSE(controls_->Serving());
}

TEST_F(MediaControlsTest, AnActionsErrorGoesToTheErrorReport) {
    UseDisc(TestDisc("stopped", 0));
    testing_support::ErrorReportRecorder recorder;
    Serve([] { throw std::runtime_error("There is no CD drive"); });
    const QDBusMessage reply = Call(kPlayer, "Stop");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << "the caller is not held";
    EXPECT_EQ(Done(), std::vector<std::string>{"stop"});
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].text, "There is no CD drive.");
}

}  // namespace

#include "MediaControlsTest.moc"
