// The player opens the files that stand for discs as the panel does: a FIFO
// or a device in their place is refused at once, and a sheet that has not
// changed is not read again.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cdplayer/SheetSectorSource.h"
#include "cdplayer/link/SourceFile.h"
#include "support/TempHome.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(SourceFileTest, ThePlayerRefusesAFifoOrADeviceAsItsDiscNamingTheFile) {
    const fs::path fifo = testing_support::TestHome() / "fifo.cue";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = testing_support::TestHome() / "zero.toc";
    fs::create_symlink("/dev/zero", device);
    const struct {
        fs::path source;
        std::string why;
    } cases[] = {
        {fifo, "it is a FIFO, not a regular file"},
        {device, "it is a character device, not a regular file"},
    };
    for (const auto& source : cases) {
        alarm(60);  // an open that blocks ends the test run instead of hanging it
        try {
            cdplayer::OpenSectorSource(source.source.string());
            ADD_FAILURE() << "opened " << source.source;
        } catch (const cdplayer::SourceError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The file \"" + source.source.string() + "\" cannot be used: " + source.why);
        }
        alarm(0);
    }
}

TEST(SourceFileTest, ATextIsReadOnceWhileTheFileStaysTheSameAndAgainOnceItChanges) {
    const fs::path sheet = testing_support::TestHome() / "album.cue";
    Write(sheet, "FILE \"a.wav\" WAVE\n");
    const auto first = cdplayer::ReadSourceTextOnce(sheet);
    ASSERT_TRUE(first);
    EXPECT_EQ(cdplayer::ReadSourceTextOnce(sheet).get(), first.get());

    Write(sheet, "FILE \"b.flac\" WAVE\n  TRACK 01 AUDIO\n");
    const auto changed = cdplayer::ReadSourceTextOnce(sheet);
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, "FILE \"b.flac\" WAVE\n  TRACK 01 AUDIO\n");
    EXPECT_EQ(*first, "FILE \"a.wav\" WAVE\n");
    EXPECT_EQ(cdplayer::ReadSourceTextOnce(testing_support::TestHome() / "gone.cue"), nullptr);
}

}  // namespace
