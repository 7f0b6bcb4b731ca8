#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/access/Accessibility.h"
#include "support/TempHome.h"

namespace testing_support {
namespace {

std::filesystem::path currentHome;

void SetEnv(const char* name, const std::filesystem::path& value) {
    std::filesystem::create_directories(value);
    setenv(name, value.c_str(), 1);
}

class TempHomeListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "spindo-test-XXXXXX").string();
        currentHome = mkdtemp(pattern.data());
        SetEnv("HOME", currentHome);
        SetEnv("XDG_CONFIG_HOME", currentHome / ".config");
        SetEnv("XDG_DATA_HOME", currentHome / ".local/share");
        SetEnv("XDG_CACHE_HOME", currentHome / ".cache");
        SetEnv("XDG_RUNTIME_DIR", currentHome / "run");
        std::filesystem::permissions(currentHome / "run", std::filesystem::perms::owner_all);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(currentHome, ignored);
    }
};

}  // namespace

std::filesystem::path TestHome() { return currentHome; }

}  // namespace testing_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // As in the program: assistive technologies may see every form a test makes.
    platform::InstallAccessibility();
    // The panel serves the desktop's media controls on the session bus; tests
    // must not reach the user's own bus.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::TempHomeListener);
    return RUN_ALL_TESTS();
}
