#pragma once
// Outside programs that tests run. Each comes from a Debian package that
// scripts/install-deps.sh installs; a test that cannot find one fails, naming
// the package, instead of skipping what it checks.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Success when program is found on PATH; otherwise a failure that names the
// package which brings it.
::testing::AssertionResult ProgramInstalled(const std::string& program, const std::string& package);

}  // namespace testing_support
