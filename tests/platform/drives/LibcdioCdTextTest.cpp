// CD-Text that libcdio reads: a cue sheet's TITLE and PERFORMER lines stand
// for the text a real disc carries.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/drives/LibcdioDrive.h"
#include "platform/mpris/CdStatus.h"
#include "support/DiscImage.h"
#include "support/SimulatedDrives.h"

namespace {

using platform::CdTextEntry;

// A three-track image whose cue sheet names the album and track 2, in
// ISO-8859-1 as CD-Text and the cue sheets of CD tools carry it.
std::filesystem::path ImageWithCdText() {
    const std::filesystem::path cue =
        testing_support::WriteImage({{0, 300, 440}, {0, 300, 523.25}, {0, 300, 659.25}});
    std::string text = "TITLE \"Caf\xe9 Sampler\"\nPERFORMER \"The Testers\"\n";
    std::ifstream in(cue);
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        if (line.find("TRACK 02") != std::string::npos)
            text += "    TITLE \"Two\"\n    PERFORMER \"Guest\"\n";
    }
    in.close();
    std::ofstream(cue) << text;
    return cue;
}

class LibcdioCdTextTest : public testing_support::DriveTest {};

TEST_F(LibcdioCdTextTest, TheAlbumAndTheTracksThatHaveTextReadInUtf8) {
    const auto drive = platform::OpenLibcdioDrive(ImageWithCdText().string());
    const platform::DiscText text = drive->ReadCdText();
    EXPECT_EQ(text.album, (CdTextEntry{"Caf\u00e9 Sampler", "The Testers"}));
    const std::map<int, CdTextEntry> tracks{{2, {"Two", "Guest"}}};
    EXPECT_EQ(text.tracks, tracks);
}

TEST_F(LibcdioCdTextTest, AnImageWithoutCdTextHasNone) {
    const auto cue = testing_support::WriteImage({{0, 300, 440}, {0, 300, 523.25}});
    EXPECT_EQ(platform::OpenLibcdioDrive(cue.string())->ReadCdText(), platform::DiscText{});
}

TEST_F(LibcdioCdTextTest, AnImagePlayedDigitallyShowsItsTextThroughTheCdAudioDevice) {
    testing_support::SetDrives("f=" + ImageWithCdText().string());
    const platform::CdStatus status = platform::ReadCdStatus('f');
    ASSERT_EQ(status.mode, platform::CdStatus::Mode::Stopped);
    EXPECT_EQ(status.album.title, "Caf\u00e9 Sampler");
}

}  // namespace
