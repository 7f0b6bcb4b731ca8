// A report about the settings file is shown with the file's lock given up:
// its box runs the event loop, whose handlers may save settings and would
// otherwise wait for the lock for good.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/app/ErrorReport.h"
#include "platform/vcl/Registry.h"
#include "support/RegistryFiles.h"

namespace {

using testing_support::HiveFilePath;

// Shows each report as a box would: with a handler that saves meanwhile.
class SavingReportSink : public platform::ErrorReportSink {
public:
    SavingReportSink() { platform::SetErrorReportSink(this); }
    ~SavingReportSink() override { platform::SetErrorReportSink(nullptr); }

    void Show(const std::string&, const std::string& text) override {
        texts.push_back(text);
        const int fd = open((HiveFilePath().string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
        lockFree = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) close(fd);
        if (!lockFree) return;
        TRegistry registry;
        saved = registry.OpenKey("\\Saved", true);
        if (saved) registry.WriteInteger("during the box", 1);
    }

    std::vector<std::string> texts;
    bool lockFree = false;
    bool saved = false;
};

TEST(HiveReportLockTest, TheSetAsideReportIsShownWithTheLockGivenUp) {
    const std::string garbage = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\" +
                                std::string(300, 'x') + "]\n";
    testing_support::WriteWholeFile(HiveFilePath(), garbage);
    SavingReportSink box;
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists("\\A"));
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_TRUE(box.lockFree) << "the report was shown with the settings file locked";
    EXPECT_TRUE(box.saved);
    EXPECT_TRUE(registry.KeyExists("\\Saved"));
}

}  // namespace
