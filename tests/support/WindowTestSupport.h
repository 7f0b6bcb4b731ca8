#pragma once
// Shared by the window tests: Qt on its offscreen platform, a recorder for the
// error report, and a message log that subclasses a window like a component.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win32/WinUser.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"

namespace window_tests {

// Puts itself in front of the window's procedure, records every message and
// passes it on, as a component's replacement procedure does.
class MessageLog {
public:
    explicit MessageLog(HWND window) : window_(window) {
        stub_ = MakeObjectInstance([this](TMessage& message) {
            messages.push_back(message);
            if (onMessage && onMessage(message)) return;
            message.Result =
                CallWindowProcA(previous_, window_, message.Msg, message.WParam, message.LParam);
        });
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(stub_)));
    }
    ~MessageLog() {
        SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        FreeObjectInstance(stub_);
    }

    // The numbers of the logged messages that are among wanted, in order.
    std::vector<UINT> Only(std::initializer_list<UINT> wanted) const {
        std::vector<UINT> result;
        for (const TMessage& m : messages)
            if (std::find(wanted.begin(), wanted.end(), m.Msg) != wanted.end())
                result.push_back(m.Msg);
        return result;
    }
    // The logged messages with this number, in order.
    std::vector<TMessage> Of(UINT msg) const {
        std::vector<TMessage> result;
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(result),
                     [msg](const TMessage& m) { return m.Msg == msg; });
        return result;
    }
    int Count(UINT msg) const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [msg](const TMessage& m) { return m.Msg == msg; }));
    }

    std::vector<TMessage> messages;
    // Sees each message first; returning true consumes it.
    std::function<bool(TMessage&)> onMessage;

private:
    HWND window_;
    WNDPROC stub_ = nullptr;
    WNDPROC previous_ = nullptr;
};

// The frame's layout for the window's styles at a size.
inline platform::FrameLayout LayoutFor(HWND window, int width, int height) {
    return platform::LayoutFrame(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)), width,
                                 height);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { testing_support::EnsureQtApplication(); }

    // A form at a known place, bsSingle with every border icon.
    std::unique_ptr<TForm> MakeForm(int left = 100, int top = 80) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(bsSingle);
        form->SetBounds(left, top, 200, 100);
        return form;
    }

    testing_support::ErrorReportRecorder reports;
};

// A shown form at (100, 80), its messages logged.
class ShownFormTest : public WindowTest {
protected:
    ShownFormTest() {
        form = MakeForm(100, 80);
        form->Show();
        window = form->Handle();
        native = platform::NativeWindowOf(window);
        log = std::make_unique<MessageLog>(window);
    }
    // The move's bracket messages so far.
    std::vector<UINT> Bracket() const { return log->Only({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}); }

    std::unique_ptr<TForm> form;
    HWND window = nullptr;
    QWidget* native = nullptr;
    std::unique_ptr<MessageLog> log;
};

}  // namespace window_tests
