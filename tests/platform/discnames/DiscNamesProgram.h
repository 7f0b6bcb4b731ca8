#pragma once
// Runs the disc names lookup program against a web server of the test's own,
// with the test's HOME, as the media controls start it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <iostream>
#include <map>
#include <memory>

#include "DiscNamesFixtures.h"
#include "FakeWebService.h"
#include "platform/discnames/NamesCache.h"
#include "platform/drives/PrivateFiles.h"
#include "support/QtApplication.h"

namespace disc_names_fixtures {

struct Outcome {
    int exitCode = -1;
    std::optional<platform::DiscNames> names;
    QByteArray errors;  // its standard error
};

class DiscNamesProgramTest : public ::testing::Test {
protected:
    using Environment = std::map<QString, QString>;

    void SetUp() override {
        testing_support::EnsureQtApplication();
        program_ = QString::fromStdString(platform::PrivateFile("spindo-discnames", X_OK));
        ASSERT_FALSE(program_.isEmpty()) << "spindo-discnames is not built beside the tests";
    }

    QString NamesPath() const {
        return "/ws/2/discid/" + QString::fromStdString(id_) +
               "?inc=artist-credits+recordings&fmt=json";
    }
    static QByteArray CoverPath() { return "/release/" + Mbid("r1").toUtf8() + "/front-250"; }

    // Answers the album's lookup with `names` and its cover with `cover`.
    std::function<testing_support::WebAnswer(const testing_support::WebRequest&)> Serving(
        std::function<testing_support::WebAnswer()> names,
        std::function<testing_support::WebAnswer()> cover) {
        return [=, this](const testing_support::WebRequest& request) {
            if (request.path == NamesPath().toUtf8()) return names();
            if (request.path == CoverPath()) return cover();
            return testing_support::WebAnswer{404, "{\"error\": \"Not Found\"}"};
        };
    }

    // The program started on `web` for `toc`; the requests are not spaced
    // unless `environment` says so.
    std::unique_ptr<QProcess> Start(const testing_support::FakeWebService& web,
                                    QStringList arguments, const Environment& environment,
                                    const platform::AudioToc& toc = AlbumToc()) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("SPINDO_MUSICBRAINZ_URL", web.Url());
        variables.insert("SPINDO_COVERART_URL", web.Url());
        variables.insert("SPINDO_LOOKUP_SPACING_MS", "0");
        for (const auto& [name, value] : environment) variables.insert(name, value);
        process->setProcessEnvironment(variables);
        arguments << QString::fromStdString(platform::FormatAudioToc(toc));
        process->start(program_, arguments);
        return process;
    }

    // Waits for the program's end; the server answers from this thread's
    // event loop meanwhile.
    static Outcome Finish(QProcess& process) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000));
        Outcome outcome;
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.names = platform::DiscNamesFromJson(process.readAllStandardOutput());
        outcome.errors = process.readAllStandardError();
        std::cerr << outcome.errors.constData();
        return outcome;
    }

    Outcome Run(const testing_support::FakeWebService& web, QStringList arguments = {},
                const Environment& environment = {}) {
        return Finish(*Start(web, std::move(arguments), environment));
    }

    // The names files in the cache.
    QStringList CachedNames() const {
        return QDir(platform::NamesCache::DefaultFolder()).entryList({"*.json"}, QDir::Files);
    }

    QString program_;
    std::string id_ = ReferenceDiscId(AlbumToc());
};

inline testing_support::WebAnswer Jpeg() {
    return {200, testing_support::TinyJpeg(), "image/jpeg"};
}

}  // namespace disc_names_fixtures
