// Window procedures, the window records they serve and message delivery.

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <unordered_set>

#include "WindowRecord.h"
#include "platform/app/ErrorReport.h"
#include "platform/app/GuiThread.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"

// Keeps the live windows and carries messages to them. A handle is the address of its record and
// counts only while that address is in the live set, so the functions here look it up before using
// it. Sent messages run the window's procedure at once; posted ones wait in a queue until a queued
// Qt call sends them in order or PeekMessageA takes them out. Procedure, text and base styles are
// stored here, while the visible, minimized and maximized bits are merged in from the window's
// place on reading. The tables, queue and capture are unlocked globals for the GUI thread alone.
struct WindowProcedure {
    TWndMethod method;
};

namespace platform {

// What the platform's calls set and read of a window besides its place.
struct WindowAttributes {
    WNDPROC procedure = nullptr;
    // Without the bits the window's state decides (WindowPlace::StateStyle).
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    // Made on first use by the menus, which own its type: shared ownership
    // destroys it without the window needing to know it.
    std::shared_ptr<MenuRecord> systemMenu;
};

namespace {

// These bits are stripped from every style stored here, so a stale copy can never contradict the
// window's place when StyleOf merges the two.
constexpr DWORD kStateStyle = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;

// Handles are looked up by address without being dereferenced, so a handle whose record is already
// freed can still be tested.
std::unordered_set<WindowRecord*>& LiveRecords() {
    static std::unordered_set<WindowRecord*> records;
    return records;
}

// Creation order, so that children are listed as they were made.
std::vector<WindowRecord*>& RecordsInOrder() {
    static std::vector<WindowRecord*> records;
    return records;
}

// Time and cursor are those of the posting, for PeekMessageA to report; draining passes on only
// the first four fields.
struct PostedMessage {
    HWND window;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT cursor;
};

std::deque<PostedMessage> postedMessages;
bool drainScheduled = false;

void DrainPostedMessages() {
    // Cleared before the loop so that a handler which posts and then runs its own event loop gets
    // a new drain there. Without such a loop, this one also takes the new message and the extra
    // drain finds the queue empty.
    drainScheduled = false;
    while (!postedMessages.empty()) {
        // Copied and removed before delivery, because the handler may post, peek or drain and so
        // change the queue.
        PostedMessage m = postedMessages.front();
        postedMessages.pop_front();
        // A message whose window has gone since posting is dropped by SendMessageA. A reported
        // error ends only its own delivery, and the loop goes on.
        DeliverReportingErrors([&] { SendMessageA(m.window, m.msg, m.wParam, m.lParam); });
    }
}

HWND captureWindow = nullptr;

}  // namespace

// The record belongs to the two tables until DestroyWindow deletes it. No message is sent during
// creation, so the procedure first runs on a later send.
HWND CreateWindowRecord(const WindowCreation& creation) {
    AssertGuiThread();
    auto* record = new WindowRecord(creation);
    WindowAttributes& attributes = record->attributes.Get();
    attributes.procedure = creation.procedure;
    attributes.style = creation.style & ~kStateStyle;
    attributes.exStyle = creation.exStyle;
    attributes.text = creation.text;
    LiveRecords().insert(record);
    RecordsInOrder().push_back(record);
    return record;
}

WindowRecord* LiveWindow(HWND window) {
    // Every call on a window passes here.
    AssertGuiThread();
    return LiveRecords().count(window) ? window : nullptr;
}

TWinControl* WindowControl(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record ? record->control : nullptr;
}

std::string WindowHintAt(HWND window, POINT client) {
    WindowRecord* record = LiveWindow(window);
    return record && record->hintAt ? record->hintAt(client) : std::string();
}

bool WindowManagerPlaces(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record && record->place.WindowManagerPlaces();
}

void SetWindowManagerPlaces(HWND window, bool places) {
    if (WindowRecord* record = LiveWindow(window)) record->place.SetWindowManagerPlaces(places);
}

MenuRecord* WindowSystemMenu(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record ? record->attributes.Get().systemMenu.get() : nullptr;
}

void SetWindowSystemMenu(HWND window, std::shared_ptr<MenuRecord> menu) {
    if (WindowRecord* record = LiveWindow(window))
        record->attributes.Get().systemMenu = std::move(menu);
}

namespace {
void (*systemMenuFromKeyboard)(HWND window) = nullptr;
}  // namespace

void SetSystemMenuFromKeyboard(void (*open)(HWND window)) { systemMenuFromKeyboard = open; }

void OpenSystemMenuFromKeyboard(HWND window) {
    // A child window's key opens the menu of the top-level window it is in.
    while (WindowRecord* record = LiveWindow(window)) {
        if (!LiveWindow(record->place.Parent())) break;
        window = record->place.Parent();
    }
    if (LiveWindow(window) && systemMenuFromKeyboard) systemMenuFromKeyboard(window);
}

DWORD StyleOf(WindowRecord& window) {
    return window.attributes.Get().style | window.place.StateStyle();
}

DWORD ExStyleOf(WindowRecord& window) { return window.attributes.Get().exStyle; }

const std::string& TextOf(WindowRecord& window) { return window.attributes.Get().text; }

// The text must not be null, since it is assigned to a std::string; SetWindowTextA turns null into
// an empty text before sending.
void KeepText(WindowRecord& window, const char* text) { window.attributes.Get().text = text; }

FrameLayout LayoutOf(WindowRecord& window) {
    const RECT& r = window.place.Rect();
    return LayoutFrame(StyleOf(window), ExStyleOf(window), r.right - r.left, r.bottom - r.top);
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    // Top-level windows have a null parent, so without this check they would all be listed as
    // children of null.
    if (!parent) return children;
    for (WindowRecord* record : RecordsInOrder())
        if (record->place.Parent() == parent) children.push_back(record);
    // The list is a copy, so a caller may reparent the windows while walking it, as DestroyWindow
    // does.
    return children;
}

POINT ParentClientOrigin(HWND window) {
    POINT origin{0, 0};
    WindowRecord* record = LiveWindow(window);
    if (record && record->place.Parent()) ClientToScreen(record->place.Parent(), &origin);
    return origin;
}

// Catches only errors derived from std::exception; anything else passes on to the caller.
void DeliverReportingErrors(const std::function<void()>& delivery) {
    try {
        delivery();
    } catch (const std::exception& e) {
        ShowErrorReport(e.what());
    }
}

}  // namespace platform

WindowRecord::WindowRecord(const platform::WindowCreation& creation)
    : hintAt(creation.hintAt),
      cursorAt(creation.cursorAt),
      control(creation.control),
      showsWithoutNativeWindow(creation.showsWithoutNativeWindow),
      place(creation) {}
WindowRecord::~WindowRecord() = default;

// The caller owns the instance and frees it with FreeObjectInstance. Windows keep just the pointer
// and DestroyWindow does not free it, so it must outlive its use by a window.
WNDPROC MakeObjectInstance(TWndMethod method) { return new WindowProcedure{std::move(method)}; }

void FreeObjectInstance(WNDPROC procedure) { delete procedure; }

// An object instance knows its window, so the handle only matters to the caller.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc || !lpPrevWndFunc->method) return 0;
    // The result starts at 0, which is the answer when the method leaves it alone.
    TMessage message{Msg, wParam, lParam, 0};
    lpPrevWndFunc->method(message);
    return message.Result;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return 0;
    return CallWindowProcA(window->attributes.Get().procedure, hWnd, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    if (!LiveWindow(hWnd)) return FALSE;
    POINT cursor;
    GetCursorPos(&cursor);
    postedMessages.push_back({hWnd, Msg, wParam, lParam, GetTickCount(), cursor});
    // One pending drain serves any number of posts. Before the application object exists messages
    // only collect; the first post after that schedules a drain for all of them.
    if (!drainScheduled && QCoreApplication::instance()) {
        drainScheduled = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &DrainPostedMessages,
                                  Qt::QueuedConnection);
    }
    return TRUE;
}

LONG_PTR GetWindowLongA(HWND hWnd, int nIndex) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return 0;
    switch (nIndex) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->attributes.Get().procedure);
        case GWL_STYLE:
            return platform::StyleOf(*window);
        case GWL_EXSTYLE:
            return platform::ExStyleOf(*window);
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return 0;
    // Read through GetWindowLongA so that the old style includes the state bits, although a write
    // ignores them: setting WS_VISIBLE on a hidden window leaves it hidden, and the next read
    // lacks the bit.
    LONG_PTR previous = GetWindowLongA(hWnd, nIndex);
    platform::WindowAttributes& attributes = window->attributes.Get();
    switch (nIndex) {
        case GWL_WNDPROC:
            attributes.procedure = reinterpret_cast<WNDPROC>(dwNewLong);
            break;
        case GWL_STYLE:
            // Visibility, minimizing and maximizing are not the style's to
            // change; ShowWindow owns them.
            attributes.style = static_cast<DWORD>(dwNewLong) & ~platform::kStateStyle;
            break;
        case GWL_EXSTYLE:
            attributes.exStyle = static_cast<DWORD>(dwNewLong);
            break;
        default:
            return 0;
    }
    return previous;
}

BOOL IsWindow(HWND hWnd) { return platform::LiveWindow(hWnd) ? TRUE : FALSE; }

// Finds the oldest posted message that fits, without running Qt's event loop. A null window
// matches messages for any window, and limits of 0 and 0 match any number; with limits 10 and 20,
// message 15 fits and 25 is passed over.
BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    auto& queue = platform::postedMessages;
    const bool anyNumber = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (hWnd && it->window != hWnd) continue;
        if (!anyNumber && (it->msg < wMsgFilterMin || it->msg > wMsgFilterMax)) continue;
        if (lpMsg) *lpMsg = MSG{it->window, it->msg, it->wParam, it->lParam, it->time, it->cursor};
        // A removed message will not be delivered by the drain; handling it is then up to the
        // caller. Erasing invalidates the iterator, so the function returns straight after.
        if (wRemoveMsg & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return FALSE;
    // Sent while the record is still live, so the procedure can use its handle as usual.
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    // The handler may itself have destroyed the window; the record pointer is then dangling and
    // nothing is left to do.
    if (!platform::LiveWindow(hWnd)) return TRUE;
    if (platform::captureWindow == hWnd) platform::captureWindow = nullptr;
    platform::ForgetActivation(hWnd);
    // Children outlive the parent as hidden top-level windows; their Qt
    // windows go first, since Qt would take them down with the parent's.
    for (HWND child : platform::ChildWindows(hWnd)) platform::Reparent(*child, nullptr);
    // Both tables drop the record before it is deleted, so a lookup of the handle during the
    // teardown finds nothing. Messages still queued for it are dropped when drained.
    platform::LiveRecords().erase(window);
    auto& ordered = platform::RecordsInOrder();
    ordered.erase(std::remove(ordered.begin(), ordered.end(), window), ordered.end());
    delete window;
    return TRUE;
}

HWND GetParent(HWND hWnd) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    return window ? window->place.Parent() : nullptr;
}

// The text goes through the window's procedure, which decides whether it is kept; the return value
// is its answer to WM_SETTEXT.
BOOL SetWindowTextA(HWND hWnd, const char* lpString) {
    if (!platform::LiveWindow(hWnd)) return FALSE;
    return static_cast<BOOL>(
        SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

int GetWindowTextA(HWND hWnd, char* lpString, int nMaxCount) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpString || nMaxCount <= 0) return 0;
    const std::string& text = platform::TextOf(*window);
    // One place is kept for the terminator, which copy does not write: "Options" with nMaxCount 5
    // gives "Opti", a terminator and the result 4.
    const int length = std::min<int>(static_cast<int>(text.size()), nMaxCount - 1);
    text.copy(lpString, length);
    lpString[length] = '\0';
    return length;
}

HWND GetCapture() { return platform::captureWindow; }

HWND SetCapture(HWND hWnd) {
    HWND previous = platform::captureWindow;
    // A null or destroyed window clears the capture. The window that loses it gets no message.
    platform::captureWindow = platform::LiveWindow(hWnd) ? hWnd : nullptr;
    return previous;
}

BOOL ReleaseCapture() {
    platform::captureWindow = nullptr;
    return TRUE;
}
