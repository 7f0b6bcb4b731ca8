// Opening a drive's tray: only the kernel's 0 is an open tray. A drive that
// refuses (a door another program locked) makes CDROMEJECT answer with the
// refusal's SCSI status, 2, not -1.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/drives/CdDrive.h"
#include "platform/drives/TrayEject.h"

namespace {

TEST(TrayEjectTest, OnlyAnAnswerOfZeroIsAnOpenTray) {
    const struct {
        int result;
        int error;
        bool opened;
    } rows[] = {
        {.result = 0, .error = 0, .opened = true},
        {.result = 2, .error = 0, .opened = false},  // CHECK CONDITION: the drive said no
        {.result = -1, .error = EBUSY, .opened = false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(!platform::EjectRefusal(row.result, row.error).has_value(), row.opened)
            << row.result;
    }
}

TEST(TrayEjectTest, RefusalSaysWhy) {
    EXPECT_EQ(platform::EjectRefusal(2, 0),
              "the CD drive refused to open its tray (SCSI status 2); another program may "
              "have locked its door");
    EXPECT_EQ(platform::EjectRefusal(-1, EBUSY),
              std::string("the CD drive's tray could not be opened: ") + std::strerror(EBUSY));
}

TEST(TrayEjectTest, DeviceThatIsNoDriveIsRefusedWithTheKernelsReason) {
    try {
        platform::EjectTray("/dev/null");
        FAIL() << "/dev/null opened a tray";
    } catch (const platform::DriveError& error) {
        EXPECT_EQ(error.Fault(), platform::DriveFault::Hardware);
        EXPECT_EQ(error.what(),
                  std::string("the CD drive's tray could not be opened: ") + std::strerror(ENOTTY));
    }
}

}  // namespace
