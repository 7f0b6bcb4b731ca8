// The disc names lookup program against servers that misbehave: slow, huge or
// strange answers cost it neither time past its deadline, nor memory past its
// limits, nor a file of the user's.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <fstream>

#include "CoverFixtures.h"
#include "DiscNamesProgram.h"
#include "support/TempHome.h"

namespace {

using namespace disc_names_fixtures;
using testing_support::FakeWebService;
using testing_support::WebAnswer;
using testing_support::WebRequest;

constexpr qint64 kMegabyte = 1024 * 1024;

class DiscNamesHostileTest : public DiscNamesProgramTest {
protected:
    QByteArray Answer() const { return AnswerFor(id_, {{"r1", "1999"}}); }
    WebAnswer Names() const { return {200, Answer()}; }
};

TEST_F(DiscNamesHostileTest, AServerThatTricklesIsGivenUpAtTheDeadlineOfTheWholeRequest) {
    FakeWebService web([](const WebRequest&) { return WebAnswer::Trickle(100); });
    const Outcome outcome = Run(web, {}, {{"SPINDO_LOOKUP_TIMEOUT_MS", "1500"}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(web.Requests().size(), 1u);
    EXPECT_GT(web.BodyBytesSent(), 0) << "the answer had begun";
    EXPECT_EQ(CachedNames(), QStringList{});
}

TEST_F(DiscNamesHostileTest, ACoverThatTricklesLeavesTheNamesWithoutCoverAndUncached) {
    FakeWebService web(Serving([this] { return Names(); }, [] { return WebAnswer::Trickle(100); }));
    const Outcome outcome = Run(web, {}, {{"SPINDO_LOOKUP_TIMEOUT_MS", "1500"}});
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_TRUE(outcome.names);
    EXPECT_EQ(outcome.names->album, "Album r1");
    EXPECT_EQ(outcome.names->coverFile, "");
    EXPECT_EQ(CachedNames(), QStringList{}) << "a lookup whose cover may come later is not kept";
}

TEST_F(DiscNamesHostileTest, AnswersLargerThanTheirLimitAreNotReadOn) {
    struct Case {
        const char* name;
        bool cover;  // else the names
        qint64 bytes;
        bool announced;
    };
    // Far less than the flood reaches the program: its limit (16 MB for the
    // names, 4 MB for the cover) and what the system's buffers hold.
    constexpr qint64 kMostRead = 48 * kMegabyte;
    const Case cases[] = {
        {"names of 200 MB, announced", false, 200 * kMegabyte, true},
        {"names of 200 MB, unannounced", false, 200 * kMegabyte, false},
        {"a cover of 300 MB, announced", true, 300 * kMegabyte, true},
        {"a cover of 300 MB, unannounced", true, 300 * kMegabyte, false},
    };
    for (const Case& c : cases) {
        QDir(platform::NamesCache::DefaultFolder()).removeRecursively();
        const WebAnswer flood = WebAnswer::Flood(c.bytes, c.announced);
        FakeWebService web(Serving([&] { return c.cover ? Names() : flood; },
                                   [&] { return c.cover ? flood : Jpeg(); }));
        const Outcome outcome = Run(web);
        EXPECT_LT(web.BodyBytesSent(), kMostRead) << c.name;
        if (c.cover) {
            ASSERT_EQ(outcome.exitCode, 0) << c.name;
            ASSERT_TRUE(outcome.names) << c.name;
            EXPECT_EQ(outcome.names->coverFile, "") << c.name;
        } else {
            EXPECT_EQ(outcome.exitCode, 1) << c.name;
            EXPECT_EQ(web.Requests().size(), 1u) << c.name;
        }
    }
}

TEST_F(DiscNamesHostileTest, OnlyASmallWholePngOrJpegIsKeptAsTheCover) {
    using namespace cover_fixtures;
    struct Case {
        const char* name;
        WebAnswer cover;
        bool kept;
    };
    const QByteArray png = Encoded(25, 25, "PNG");
    const Case cases[] = {
        {"a PNG", {200, png, "image/png"}, true},
        {"a PNG said to be a JPEG", {200, png, "image/jpeg"}, true},
        {"a PNG of 20000 by 20000", {200, PngDeclaring(20000, 20000), "image/png"}, false},
        {"a truncated PNG", {200, png.chopped(5), "image/png"}, false},
        {"an SVG naming a file",
         {200,
          "<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"file:///etc/passwd\"/></svg>",
          "image/svg+xml"},
         false},
        {"a GIF",
         {200,
          QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c000000000100"
                              "01000002024401003b"),
          "image/gif"},
         false},
    };
    for (const Case& c : cases) {
        QDir(platform::NamesCache::DefaultFolder()).removeRecursively();
        FakeWebService web(Serving([this] { return Names(); }, [&] { return c.cover; }));
        const Outcome outcome = Run(web);
        ASSERT_EQ(outcome.exitCode, 0) << c.name;
        ASSERT_TRUE(outcome.names) << c.name;
        EXPECT_EQ(outcome.names->coverFile.empty(), !c.kept) << c.name;
        EXPECT_EQ(
            QDir(platform::NamesCache::DefaultFolder()).entryList({"*.cover"}, QDir::Files).size(),
            c.kept ? 1 : 0)
            << c.name;
        EXPECT_EQ(CachedNames().size(), 1) << c.name << ": the names are kept either way";
    }
}

TEST_F(DiscNamesHostileTest, ACoverSentOnIsFollowedAFewStepsAtMost) {
    struct Case {
        const char* name;
        QByteArray location;
        bool kept;
    };
    // The Cover Art Archive sends each cover on to the Internet Archive.
    const Case cases[] = {
        {"to another address", "/moved", true},
        {"round in a circle", CoverPath(), false},
    };
    for (const Case& c : cases) {
        QDir(platform::NamesCache::DefaultFolder()).removeRecursively();
        FakeWebService web([&](const WebRequest& request) {
            if (request.path == NamesPath().toUtf8()) return Names();
            if (request.path == CoverPath())
                return WebAnswer{307, "", "text/plain", "Location: " + c.location + "\r\n"};
            if (request.path == "/moved") return Jpeg();
            return WebAnswer{404, ""};
        });
        const Outcome outcome = Run(web);
        ASSERT_EQ(outcome.exitCode, 0) << c.name;
        ASSERT_TRUE(outcome.names) << c.name;
        EXPECT_EQ(outcome.names->coverFile.empty(), !c.kept) << c.name;
        // The names, the cover and at most five steps on.
        EXPECT_LE(web.Requests().size(), 7u) << c.name;
    }
}

TEST_F(DiscNamesHostileTest, AReleaseIdThatIsNoMbidNeverReachesAnAddress) {
    for (const char* id : {"../../x", "x?y#z"}) {
        const QByteArray answer = Answer().replace(Mbid("r1").toUtf8(), id);
        FakeWebService web([&](const WebRequest&) { return WebAnswer{200, answer}; });
        const Outcome outcome = Run(web);
        EXPECT_EQ(outcome.exitCode, 1) << id;
        ASSERT_EQ(web.Requests().size(), 1u) << id << ": no cover asked for";
        EXPECT_EQ(web.Requests()[0].path, NamesPath().toUtf8()) << id;
    }
}

TEST_F(DiscNamesHostileTest, ASecondLookupIsNotHeldByASlowOne) {
    FakeWebService slow([](const WebRequest&) { return WebAnswer::Trickle(100); });
    FakeWebService healthy(Serving([this] { return Names(); }, Jpeg));
    // Another disc's lookup, on a server that never finishes its answer.
    const auto first = Start(slow, {}, {{"SPINDO_LOOKUP_TIMEOUT_MS", "600000"}},
                             platform::AudioToc{1, 2, 50000, {150, 20150}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.Requests().size() == 1; }, 60000));
    const Outcome second = Run(healthy);
    EXPECT_EQ(second.exitCode, 0);
    ASSERT_TRUE(second.names);
    EXPECT_EQ(second.names->album, "Album r1");
    EXPECT_EQ(first->state(), QProcess::Running) << "the slow lookup is still in its transfer";
    first->kill();
    first->waitForFinished(60000);
}

TEST_F(DiscNamesHostileTest, ARequestCarriesNothingButItsUserAgentAndWhatItAccepts) {
    FakeWebService web(Serving([this] { return Names(); }, Jpeg));
    const Outcome outcome =
        Run(web, {}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "de"}});
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_EQ(web.Requests().size(), 2u);
    for (const WebRequest& request : web.Requests()) {
        const QList<QByteArray> lines = request.head.split('\n');
        for (const QByteArray& line : lines.mid(1)) {
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            EXPECT_TRUE(name == "host" || name == "user-agent" || name == "accept")
                << request.path.constData() << " carries " << line.constData();
        }
    }
}

TEST_F(DiscNamesHostileTest, ACacheFolderThatIsALinkIsRefusedAndTheNamesStillCome) {
    const std::filesystem::path user = testing_support::TestHome() / "Videos";
    std::filesystem::create_directories(user);
    std::ofstream(user / "holiday2.mkv") << "a holiday";
    const std::filesystem::path discs = platform::NamesCache::DefaultFolder().toStdString();
    std::filesystem::create_directories(discs.parent_path());
    std::filesystem::create_directory_symlink(user, discs);
    FakeWebService web(Serving([this] { return Names(); }, Jpeg));
    const Outcome outcome = Run(web);
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_TRUE(outcome.names);
    EXPECT_EQ(outcome.names->coverFile, "") << "no cover file outside the cache";
    EXPECT_EQ(QDir(QString::fromStdString(user.string())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"holiday2.mkv"});
    EXPECT_EQ(outcome.errors.count("is a symbolic link"), 1) << outcome.errors.constData();
}

}  // namespace
