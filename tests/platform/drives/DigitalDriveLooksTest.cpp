// What a digital drive's state is read from: its player while one answers,
// its device only without one. Each open and ioctl of a real drive waits for
// the kernel's lock on the device while the player's read holds it, so a look
// that asked the device would wait for as long as a slow drive reads.

#include <gtest/gtest.h>

#include <memory>

#include "platform/drives/CueSheetDrive.h"
#include "platform/drives/DigitalDrive.h"
#include "support/DigitalPlaybackFixture.h"

namespace {

using platform::CdDrive;
using platform::DriveMode;

// The image's drive, counting the looks at its device's state.
class CountedLooks : public CdDrive {
public:
    CountedLooks(std::unique_ptr<CdDrive> disc, int& looks)
        : disc_(std::move(disc)), looks_(looks) {}

    bool CanEject() override { return disc_->CanEject(); }
    platform::DiscToc ReadToc() override { return disc_->ReadToc(); }
    // A drive at rest with its door shut, as a drive busy reading still is.
    platform::DriveState ReadState() override {
        ++looks_;
        return {DriveMode::Stopped, 0};
    }
    platform::DiscText ReadCdText() override { return disc_->ReadCdText(); }
    void Play(int from, int to) override { disc_->Play(from, to); }
    void Seek(int frame) override { disc_->Seek(frame); }
    void Stop() override { disc_->Stop(); }
    void Pause() override { disc_->Pause(); }
    void Resume() override { disc_->Resume(); }
    void Eject() override { disc_->Eject(); }
    void CloseDoor() override { disc_->CloseDoor(); }

private:
    std::unique_ptr<CdDrive> disc_;
    int& looks_;
};

class DigitalDriveLooksTest : public digital_playback::DigitalPlaybackTest {
protected:
    // A new object for every use, as every command opens the device anew.
    platform::DigitalDrive Drive() {
        return platform::DigitalDrive(
            cue_.string(),
            std::make_unique<CountedLooks>(platform::OpenCueSheetDrive(cue_.string()), looks_),
            true);
    }

    int looks_ = 0;
};

TEST_F(DigitalDriveLooksTest, AnsweringPlayer_IsAskedInsteadOfTheDevice) {
    Drive().Play(digital_playback::kStarts[1], digital_playback::kLeadOut);
    Drive().Pause();
    EXPECT_EQ(Drive().ReadState().mode, DriveMode::Paused);
    EXPECT_EQ(looks_, 0) << "the device was asked while the player answered";

    Drive().Stop();
    ASSERT_TRUE(WaitForNoPlayer());
    EXPECT_EQ(Drive().ReadState().mode, DriveMode::Stopped);
    EXPECT_EQ(looks_, 1) << "without a player only the device tells an open door";
}

}  // namespace
