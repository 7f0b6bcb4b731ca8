#pragma once
// Shared by the caption bar's tests: the application on Qt's offscreen
// platform, forms to put the bar on, the bar with its insides in reach, a
// message log in the window's procedure chain and pixel reading from the
// window's surface.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "components/radeCap.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/WinUser.h"
#include "platform/window/NativeWindow.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"
#include "support/WindowTestSupport.h"

namespace caption_tests {

// The buttons of an ordinary window's caption.
constexpr TBorderIcons kAllIcons{biSystemMenu, biMinimize, biMaximize};

// The middle of a rectangle, where a test points at a part of the bar.
inline POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The caption bar with the geometry and operations that its own code uses.
class TestCaption : public RUduzUvorazu {
public:
    using RUduzUvorazu::ButtonAt;
    using RUduzUvorazu::ButtonsRect;
    using RUduzUvorazu::CalcLayout;
    using RUduzUvorazu::CaptionHeight;
    using RUduzUvorazu::CaptionRect;
    using RUduzUvorazu::CloseButton;
    using RUduzUvorazu::FrameSide;
    using RUduzUvorazu::FrameTop;
    using RUduzUvorazu::HelpButton;
    using RUduzUvorazu::IconClickTime;
    using RUduzUvorazu::IconicDragging;
    using RUduzUvorazu::IconicPressed;
    using RUduzUvorazu::IconRect;
    using RUduzUvorazu::IsFormActive;
    using RUduzUvorazu::MaximizeButton;
    using RUduzUvorazu::MinimizeButton;
    using RUduzUvorazu::PaintCaption;
    using RUduzUvorazu::PrepareSystemMenu;
    using RUduzUvorazu::RightClickPending;
    using RUduzUvorazu::RUduzUvorazu;
    using RUduzUvorazu::SavedStyle;
    using RUduzUvorazu::TextRect;
    using RUduzUvorazu::VisibleButtons;
};

// Puts itself in front of the window's procedure and records what passes.
using window_tests::MessageLog;

// Runs the event loop until the messages posted so far are delivered.
void DeliverPostedMessages();

// The colour of one pixel of the window's surface, in window coordinates.
COLORREF WindowPixel(HWND window, int x, int y);
// A rectangle of the window's surface, row by row.
std::vector<COLORREF> WindowPixels(HWND window, const RECT& area);
// Fills a rectangle of the window's surface with one colour.
void FillWindow(HWND window, const RECT& area, COLORREF color);
// What DrawFrameControl paints into box (DFC_CAPTION with state) on a fresh bitmap.
std::vector<COLORREF> FrameControlPixels(const RECT& box, UINT state);
// What draw paints into box on a fresh bitmap.
std::vector<COLORREF> PixelsDrawn(const RECT& box, const std::function<void(HDC)>& draw);

class CaptionTest : public ::testing::Test {
protected:
    CaptionTest() { testing_support::EnsureQtApplication(); }

    // A hidden form at (100, 80) with the given frame; 106 pixels wide puts a
    // 100-pixel bar into a bsSingle frame.
    static std::unique_ptr<TForm> MakeForm(TFormBorderStyle style, TBorderIcons icons,
                                           int width = 106, int height = 60) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(style);
        form->SetBorderIcons(icons);
        form->SetBounds(100, 80, width, height);
        return form;
    }

    testing_support::ErrorReportRecorder reports;
};

// A shown form (bsSingle unless told) 200 pixels wide with the bar on it; the
// procedure behind the bar logs and keeps the system commands from acting.
class ShownCaptionTest : public CaptionTest {
protected:
    void Open(TBorderIcons icons, TFormBorderStyle style = bsSingle) {
        form = MakeForm(style, icons, 200, 100);
        behind = std::make_unique<MessageLog>(form->Handle());
        behind->onMessage = [](TMessage& m) { return m.Msg == WM_SYSCOMMAND; };
        caption = new TestCaption(form.get());
        form->Show();
        native = platform::NativeWindowOf(form->Handle());
        ASSERT_NE(native, nullptr);
    }

    std::unique_ptr<TForm> form;
    std::unique_ptr<MessageLog> behind;
    TestCaption* caption = nullptr;
    QWidget* native = nullptr;
};

}  // namespace caption_tests
