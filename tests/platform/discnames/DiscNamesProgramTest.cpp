// The disc names lookup program against a web server of the test's own: what
// it prints, what it asks, and what it keeps in its cache.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "DiscNamesProgram.h"

namespace {

using namespace disc_names_fixtures;
using testing_support::FakeWebService;
using testing_support::WebAnswer;
using testing_support::WebRequest;

TEST_F(DiscNamesProgramTest, FoundNamesAndCoverArePrintedCachedAndThenAnsweredOffline) {
    const QByteArray answer = AnswerFor(id_, {{"r1", "1999"}});
    FakeWebService web(Serving([&] { return WebAnswer{200, answer}; }, Jpeg));
    const Outcome found = Run(web);
    ASSERT_EQ(found.exitCode, 0);
    ASSERT_TRUE(found.names);
    EXPECT_EQ(found.names->album, "Album r1");
    EXPECT_EQ(found.names->tracks.at(3).title, "Song 3 of r1");
    QFile cover(QString::fromStdString(found.names->coverFile));
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly)) << found.names->coverFile;
    EXPECT_EQ(cover.readAll(), testing_support::TinyJpeg());
    EXPECT_TRUE(cover.fileName().startsWith(platform::NamesCache::DefaultFolder()));

    ASSERT_EQ(web.Requests().size(), 2u);
    EXPECT_EQ(web.Requests()[0].path, NamesPath().toUtf8());
    EXPECT_EQ(web.Requests()[1].path, CoverPath());
    for (const WebRequest& request : web.Requests())
        EXPECT_TRUE(QRegularExpression(R"(^Spindo/\d+\.\d+\.\d+ \( https?://\S+ \)$)")
                        .match(QString::fromUtf8(request.userAgent))
                        .hasMatch())
            << request.userAgent.data();

    // Later, and offline too: from the cache, without a request.
    EXPECT_EQ(Run(web).names, found.names);
    EXPECT_EQ(Run(web, {"--offline"}).names, found.names);
    EXPECT_EQ(web.Connections(), 2);
}

TEST_F(DiscNamesProgramTest, AnAnswerWithoutTheDiscsNamesPrintsAndCachesNothing) {
    struct Case {
        const char* name;
        WebAnswer answer;
    };
    // Every case has to end the same way, whether the service failed (500), knew nothing (404) or
    // sent a well-formed answer that does not fit: the release has 12 tracks, the disc 11. As
    // nothing may be cached, no case can be answered from an earlier one.
    const Case cases[] = {
        {"not JSON", {200, "<html><body>Welcome</body></html>", "text/html"}},
        {"empty", {200, ""}},
        {"not found", {404, "{\"error\": \"Not found\"}"}},
        {"a release of another track count", {200, AnswerFor(id_, {{"r1", "1999", 12}})}},
        {"a server error", {500, "oops", "text/plain"}},
    };
    for (const Case& c : cases) {
        // A new server for each case, so the request count below starts from zero.
        FakeWebService web(Serving([&] { return c.answer; }, Jpeg));
        const Outcome outcome = Run(web);
        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        EXPECT_EQ(outcome.names, std::nullopt) << c.name;
        EXPECT_EQ(CachedNames(), QStringList{}) << c.name;
        EXPECT_EQ(web.Requests().size(), 1u) << c.name << ": no cover for no names";
    }
}

TEST_F(DiscNamesProgramTest, ACoverThatIsNoImageLeavesTheNamesWithoutCover) {
    const QByteArray answer = AnswerFor(id_, {{"r1", "1999"}});
    const WebAnswer covers[] = {{200, "<html>not here</html>", "image/jpeg"},
                                {404, "", "text/plain"}};
    for (const WebAnswer& coverAnswer : covers) {
        QDir(platform::NamesCache::DefaultFolder()).removeRecursively();
        FakeWebService web(Serving(
            [&] {
                return WebAnswer{200, answer};
            },
            [&] { return coverAnswer; }));
        const Outcome outcome = Run(web);
        ASSERT_EQ(outcome.exitCode, 0) << coverAnswer.status;
        ASSERT_TRUE(outcome.names);
        EXPECT_EQ(outcome.names->album, "Album r1");
        EXPECT_EQ(outcome.names->coverFile, "") << coverAnswer.status;
        EXPECT_EQ(QDir(platform::NamesCache::DefaultFolder()).entryList({"*.cover"}, QDir::Files),
                  QStringList{});
        // What is cached is right: the names, without a cover.
        EXPECT_EQ(Run(web, {"--offline"}).names, outcome.names);
    }
}

TEST_F(DiscNamesProgramTest, ABusyServiceIsAskedAgainAfterTheTimeItNames) {
    const QByteArray answer = AnswerFor(id_, {{"r1", "1999"}});
    int asked = 0;
    FakeWebService web(Serving(
        [&] {
            return ++asked == 1 ? WebAnswer{503, "", "text/plain", "Retry-After: 1\r\n"}
                                : WebAnswer{200, answer};
        },
        Jpeg));
    const Outcome outcome = Run(web);
    ASSERT_EQ(outcome.exitCode, 0);
    ASSERT_TRUE(outcome.names);
    EXPECT_EQ(outcome.names->releaseId, Mbid("r1").toStdString());
    ASSERT_EQ(asked, 2);
    ASSERT_GE(web.Requests().size(), 2u);
    EXPECT_GE(web.Requests()[1].atMs - web.Requests()[0].atMs, 1000) << "Retry-After was honoured";
}

TEST_F(DiscNamesProgramTest, OfflineNothingIsSent) {
    FakeWebService web(Serving([] { return WebAnswer{200, "{}"}; }, Jpeg));
    const Outcome outcome = Run(web, {"--offline"});
    EXPECT_EQ(outcome.exitCode, 1);
    // Counts connections rather than requests, so that even one opened without sending anything
    // would show.
    EXPECT_EQ(web.Connections(), 0);
}

TEST_F(DiscNamesProgramTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeout) {
    FakeWebService web([](const WebRequest&) { return WebAnswer::Never(); });
    const Outcome outcome = Run(web, {}, {{"SPINDO_LOOKUP_TIMEOUT_MS", "300"}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(web.Requests().size(), 1u);
    EXPECT_EQ(CachedNames(), QStringList{});
}

TEST_F(DiscNamesProgramTest, AWrongCallIsRefused) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"1 2 3"}, QStringList{"a", "b"}}) {
        QProcess process;
        process.start(program_, arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

}  // namespace
