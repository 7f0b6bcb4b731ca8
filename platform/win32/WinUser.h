#pragma once
// Windows and their procedures: the user32 calls the program makes, with their
// documented numbers and meanings.

#include <functional>
#include <string>

#include "platform/win32/Messages.h"
#include "platform/win32/Types.h"

using LONG_PTR = std::intptr_t;
using SHORT = std::int16_t;

// A window procedure. It is an opaque entry point rather than a code address:
// GetWindowLongA(GWL_WNDPROC) hands it out and CallWindowProcA calls it.
struct WindowProcedure;
using WNDPROC = WindowProcedure*;

// A method that handles a message record, as components write their procedures.
using TWndMethod = std::function<void(TMessage& Message)>;

// Makes a window procedure that calls method with each message it receives.
WNDPROC MakeObjectInstance(TWndMethod method);
// Releases a procedure made by MakeObjectInstance; nullptr is ignored.
void FreeObjectInstance(WNDPROC procedure);

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXSMSIZE = 52;
constexpr int SM_CYSMSIZE = 53;
constexpr int SM_CXMINIMIZED = 57;
constexpr int SM_CYMINIMIZED = 58;

// What GetMonitorInfoA fills in; cbSize must be set to the record's length.
struct MONITORINFO {
    DWORD cbSize = 0;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
using LPMONITORINFO = MONITORINFO*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

// The screen that shows most of the rectangle; when none shows any of it,
// what dwFlags asks for: nullptr, the primary screen or the nearest screen.
HMONITOR MonitorFromRect(const RECT* lprc, DWORD dwFlags);
// The same for the window's rectangle; a window that does not exist is shown
// by no screen.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
// The screen's rectangle and work area in screen coordinates, and whether it is
// the primary. A handle stays valid until the screens change; FALSE for one
// that no longer names a screen.
BOOL GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi);

// What WM_WINDOWPOSCHANGED points to in its LParam.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Calls the window's current procedure and returns its result; 0 for a window
// that no longer exists.
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Queues the message; the message loop delivers it later. FALSE when the window
// does not exist.
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls the given procedure with the message; 0 when it is null.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The platform's own handling of a message: frame painting, hit-testing, the
// move loop, system commands, activation.
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// GWL_WNDPROC (the procedure), GWL_STYLE or GWL_EXSTYLE; 0 for an unknown index
// or a window that no longer exists.
LONG_PTR GetWindowLongA(HWND hWnd, int nIndex);
// Replaces the value and returns the previous one (0 on failure). A new style
// takes effect at the next SetWindowPos with SWP_FRAMECHANGED.
LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

// Moves, sizes, orders, shows or hides the window. A change of position sends
// WM_MOVE, a change of size WM_SIZE, both before the call returns;
// SWP_FRAMECHANGED repaints the frame through WM_NCPAINT. FALSE when the window
// does not exist.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
// Shows, hides, minimizes, maximizes or restores; returns whether the window
// was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL DestroyWindow(HWND hWnd);

// The outer rectangle in screen coordinates.
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
// The client area in client coordinates: its top-left corner is (0, 0).
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
BOOL ClientToScreen(HWND hWnd, POINT* lpPoint);
BOOL ScreenToClient(HWND hWnd, POINT* lpPoint);
// The parent window of a child window (an MDI child's is its MDI form's
// window); nullptr for a top-level window.
HWND GetParent(HWND hWnd);
// Makes hWndChild a child of hWndNewParent (nullptr: top-level again), keeping
// its position numerically: screen coordinates become the parent's client
// coordinates and back. Returns the previous parent.
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
// Puts the window above its siblings (a top-level window above the others).
BOOL BringWindowToTop(HWND hWnd);

BOOL SetWindowTextA(HWND hWnd, const char* lpString);
int GetWindowTextA(HWND hWnd, char* lpString, int nMaxCount);

// The window of this program that is active, or nullptr.
HWND GetActiveWindow();
// Activates the window; returns the previously active one.
HWND SetActiveWindow(HWND hWnd);

// Mouse capture: the window that gets every mouse message until released.
HWND GetCapture();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();

// A device context over the whole window (frame included) at window
// coordinates; what is drawn shows once it is released. nullptr for a window
// that does not exist.
HDC GetWindowDC(HWND hWnd);
// Releases a context from GetWindowDC; 0 when it is not one.
int ReleaseDC(HWND hWnd, HDC hDC);

// Marks the client area for repainting; the message loop sends WM_PAINT.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// Sends a pending WM_PAINT at once.
BOOL UpdateWindow(HWND hWnd);

// Whether a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) was down at the latest
// input: the high bit is set when it was.
SHORT GetKeyState(int nVirtKey);

// Whether pt lies in the rectangle: left and top edges inside, right and
// bottom edges outside.
BOOL PtInRect(const RECT* lprc, POINT pt);
// Moves the rectangle by dx and dy.
BOOL OffsetRect(RECT* lprc, int dx, int dy);

// Classic metrics for frames and captions; the screen size of the primary screen.
int GetSystemMetrics(int nIndex);
