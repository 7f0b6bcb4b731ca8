#pragma once
// Shared by the standard control tests: a shown form, and the mouse and the
// keyboard driven through its native window as a user drives them.

#include <QTest>

#include "platform/window/NativeWindow.h"
#include "platform/window/WindowSurface.h"
#include "support/WindowTestSupport.h"

namespace window_tests {

class ControlTest : public WindowTest {
protected:
    ControlTest() : form(MakeForm(100, 80)) { form->SetBounds(100, 80, 360, 260); }

    // Makes a control of type T on the form at the given place.
    template <class T>
    T* Place(int left, int top, int width, int height) {
        auto* control = new T(form.get());
        control->SetBounds(left, top, width, height);
        control->SetParent(form.get());
        return control;
    }

    // A point of a control in the native window's coordinates.
    QPoint At(const TControl& control, int x, int y) {
        POINT p{x + control.Left(), y + control.Top()};
        ClientToScreen(form->Handle(), &p);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        return QPoint(p.x - r.left, p.y - r.top);
    }
    QWidget* Native() { return platform::NativeWindowOf(form->Handle()); }

    void Click(const TControl& control, int x = 4, int y = 4) {
        QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, At(control, x, y));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Native(), key, modifiers);
    }
    void Type(char character) { QTest::keyClicks(Native(), QString(QChar::fromLatin1(character))); }

    // The form's client area as last painted.
    QImage ClientImage() {
        UpdateWindow(form->Handle());
        const QImage& whole = platform::WindowImage(form->Handle());
        POINT origin{0, 0};
        ClientToScreen(form->Handle(), &origin);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        RECT client;
        GetClientRect(form->Handle(), &client);
        return whole.copy(origin.x - r.left, origin.y - r.top, client.right, client.bottom);
    }
    // The part of the client area that a control covers.
    QImage ImageOf(const TControl& control) {
        return ClientImage().copy(control.Left(), control.Top(), control.Width(), control.Height());
    }

    std::unique_ptr<TForm> form;
};

}  // namespace window_tests
