#pragma once
// The Qt window behind a shown window: a frameless top-level widget covering
// the whole window rectangle. It shows the window's surface and turns Qt's
// input into the window's messages; it decides nothing itself.

#include <QWidget>

#include "platform/win32/WinUser.h"

namespace platform {

class NativeWindow : public QWidget {
public:
    explicit NativeWindow(HWND window);

    HWND Window() const { return window_; }

    // Puts the Qt window where the record says, at the record's size.
    void SyncGeometry();
    // Keeps the Qt window above others or lets it go.
    void SetStaysOnTop(bool onTop);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class ButtonEdge { Down, Up, DoubleClick };
    void SendMouseButton(QMouseEvent* event, ButtonEdge edge);
    void SendKey(QKeyEvent* event, bool down);
    void ShowHint(QEvent* event);

    HWND window_;
};

// The Qt window of a shown window; nullptr before its first showing.
NativeWindow* NativeWindowOf(HWND window);

}  // namespace platform
