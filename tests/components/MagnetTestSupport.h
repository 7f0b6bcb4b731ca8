#pragma once
// Shared by the magnet tests: a 1024 by 768 primary screen whose work area, and
// whose fellow screens, each test sets, forms owned by the application as the program's are, and
// the user's caption drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/Magnet.h"
#include "platform/window/MoveLoop.h"
#include "platform/window/Screen.h"
#include "support/ErrorReportRecorder.h"
#include "support/FixedScreens.h"
#include "support/QtApplication.h"

namespace magnet_tests {

constexpr RECT kScreen = testing_support::kClassicScreen;
// What a desktop panel along the bottom, 30 pixels high, leaves.
constexpr RECT kAboveBottomPanel{0, 0, 1024, 738};

struct Place {
    int left;
    int top;
    bool operator==(const Place&) const = default;
};

inline void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.left << ", " << p.top << ")";
}

inline Place PlaceOf(const TControl& control) { return Place{control.Left(), control.Top()}; }

// Puts itself in front of a window's procedure, writes down the messages that
// reach it and passes them on, as a component's replacement procedure does.
class ChainedProcedure {
public:
    explicit ChainedProcedure(HWND window) : window_(window) {
        stub_ = MakeObjectInstance([this](TMessage& message) {
            messages.push_back(message.Msg);
            if (onMessage) onMessage(message);
            message.Result =
                CallWindowProcA(previous_, window_, message.Msg, message.WParam, message.LParam);
            results.push_back(message.Result);
        });
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(stub_)));
    }
    // Lives until its window is gone (see MagnetTest::Chain), unless it is in front.
    ~ChainedProcedure() {
        if (IsWindow(window_)) {
            if (GetWindowLongA(window_, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(stub_))
                SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        }
        FreeObjectInstance(stub_);
    }
    WNDPROC Stub() const { return stub_; }
    WNDPROC Previous() const { return previous_; }
    std::vector<UINT> Only(std::initializer_list<UINT> wanted) const {
        std::vector<UINT> result;
        for (UINT m : messages)
            if (std::find(wanted.begin(), wanted.end(), m) != wanted.end()) result.push_back(m);
        return result;
    }

    std::vector<UINT> messages;
    std::vector<LRESULT> results;
    // Sees each message before it is passed on.
    std::function<void(TMessage&)> onMessage;

private:
    HWND window_;
    WNDPROC stub_ = nullptr;
    WNDPROC previous_ = nullptr;
};

struct MagnetForm {
    TForm* form;
    TMagnet* magnet;
};

class MagnetTest : public ::testing::Test {
protected:
    MagnetTest() = default;
    ~MagnetTest() override {
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    }

    // The 1024 by 768 primary screen at the origin, less what panels reserve.
    void SetWorkArea(RECT work) { screens_.monitors = {{kScreen, work}}; }
    void SetMonitors(std::vector<platform::MonitorArea> monitors) {
        screens_.monitors = std::move(monitors);
    }

    // A form of the application built as a form file builds it: the form's
    // place first, then its magnet, whose first snap records that place (and
    // moves a form that starts near the desktop's edges), then the magnet's
    // stored properties (set by configure) and its name. Then it is shown.
    MagnetForm AddForm(const std::string& name, int left, int top, int width = 200,
                       int height = 100, const std::function<void(TMagnet&)>& configure = nullptr) {
        TForm* form = NewForm();
        form->SetBounds(left, top, width, height);
        auto* magnet = new TMagnet(form);
        if (configure) configure(*magnet);
        magnet->SetName(name);
        form->Show();
        return MagnetForm{form, magnet};
    }

    TForm* NewForm() {
        auto* form = new TForm(Application);
        forms_.push_back(form);
        return form;
    }

    // Puts a procedure in front of the form's current one. It outlives the
    // test's forms, as procedures behind others must.
    ChainedProcedure& Chain(TForm& form) {
        chained_.push_back(std::make_unique<ChainedProcedure>(form.Handle()));
        return *chained_.back();
    }

    // Releases a form before the test ends.
    void Release(TForm* form) {
        forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
        delete form;
    }

    // The user drags the form's caption by each step in turn, then lets go.
    static void Drag(TForm& form, std::initializer_list<POINT> steps) {
        HWND window = form.Handle();
        const POINT anchor{form.Left() + 20, form.Top() + 5};
        platform::StartMoveLoop(window, anchor);
        for (POINT step : steps)
            platform::FollowMoveLoop(window, POINT{anchor.x + step.x, anchor.y + step.y});
        platform::EndMoveLoop(window);
    }
    // Drags the form so that it is released at place.
    static void DragTo(TForm& form, Place place) {
        Drag(form, {POINT{place.left - form.Left(), place.top - form.Top()}});
    }

private:
    bool qtStarted_ = (testing_support::EnsureQtApplication(), true);
    testing_support::ErrorReportRecorder reports_;
    testing_support::FixedScreens screens_;
    std::vector<std::unique_ptr<ChainedProcedure>> chained_;
    std::vector<TForm*> forms_;
};

// The program's own stored settings for the desktop.
inline void ProgramDesktop(TMagnet& magnet) { magnet.MagnetDesktop()->SetDesktopPower(30); }

}  // namespace magnet_tests
