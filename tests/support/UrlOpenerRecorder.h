#pragma once
// Records the addresses the shell would hand to the desktop, opening nothing.

#include <string>
#include <vector>

#include "platform/shell/UrlOpener.h"

namespace testing_support {

class UrlOpenerRecorder : public platform::UrlOpener {
public:
    UrlOpenerRecorder() { platform::SetUrlOpener(this); }
    ~UrlOpenerRecorder() override { platform::SetUrlOpener(nullptr); }

    bool Open(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }

    std::vector<std::string> opened;
    // What the desktop answers.
    bool opens = true;
};

}  // namespace testing_support
