#pragma once
// Every test runs with its own temporary HOME, XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_CACHE_HOME and XDG_RUNTIME_DIR, so no test touches the user's files.

#include <filesystem>

namespace testing_support {

// The current test's temporary HOME folder.
std::filesystem::path TestHome();

}  // namespace testing_support
