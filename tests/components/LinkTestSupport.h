#pragma once
// Shared by the hyperlink label tests: a form on Qt's offscreen platform, the
// desktop's URL opener and the message dialog replaced by recorders, and mouse
// input on a label through the form's window.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "components/link.h"
#include "platform/vcl/Forms.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"
#include "support/ErrorReportRecorder.h"
#include "support/MessageDialogRecorder.h"
#include "support/QtApplication.h"
#include "support/UrlOpenerRecorder.h"

namespace link_tests {

// Records the opened addresses and lets a test look at the label while the
// desktop is being asked.
class DesktopRecorder : public testing_support::UrlOpenerRecorder {
public:
    bool Open(const std::string& url) override {
        if (onOpen) onOpen();
        return UrlOpenerRecorder::Open(url);
    }
    std::function<void()> onOpen;
};

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        testing_support::EnsureQtApplication();
        form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(bsSingle);
        form->SetBorderIcons({});
        form->SetBounds(100, 80, 360, 100);
    }

    // Puts label on the form at (10, 10), 142 by 16.
    template <class T>
    T* Place(T* label) {
        label->SetBounds(10, 10, 142, 16);
        label->SetParent(form.get());
        return label;
    }

    // A point of label, in the coordinates of the form's native window.
    QPoint At(const TControl& label, int x, int y) {
        POINT p{x + label.Left(), y + label.Top()};
        ClientToScreen(form->Handle(), &p);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        return QPoint(p.x - r.left, p.y - r.top);
    }
    QWidget* Native() { return platform::NativeWindowOf(form->Handle()); }

    void Press(const TControl& label, Qt::MouseButton button) {
        QTest::mousePress(Native(), button, Qt::NoModifier, At(label, 5, 5));
    }
    // Releases at x of the label (beyond its width: outside it).
    void Release(const TControl& label, Qt::MouseButton button, int x = 6) {
        QTest::mouseMove(Native(), At(label, x, 5));
        QTest::mouseRelease(Native(), button, Qt::NoModifier, At(label, x, 5));
    }

    std::unique_ptr<TForm> form;
    DesktopRecorder desktop;
    testing_support::MessageDialogRecorder dialogs;
    testing_support::ErrorReportRecorder reports;
};

}  // namespace link_tests
