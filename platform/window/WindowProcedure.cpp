// Window procedures, the window records they serve and message delivery.

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <unordered_set>

#include "platform/app/ErrorReport.h"
#include "platform/app/GuiThread.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowSurface.h"

struct WindowProcedure {
    TWndMethod method;
};

namespace platform {
namespace {

std::unordered_set<WindowRecord*>& LiveRecords() {
    static std::unordered_set<WindowRecord*> records;
    return records;
}

// Creation order, so that children are listed as they were made.
std::vector<WindowRecord*>& RecordsInOrder() {
    static std::vector<WindowRecord*> records;
    return records;
}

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
    drainScheduled = false;
    while (!postedMessages.empty()) {
        PostedMessage m = postedMessages.front();
        postedMessages.pop_front();
        DeliverReportingErrors([&] { SendMessageA(m.window, m.msg, m.wParam, m.lParam); });
    }
}

HWND captureWindow = nullptr;

}  // namespace

HWND CreateWindowRecord(const WindowCreation& creation) {
    AssertGuiThread();
    auto* record = new WindowRecord;
    record->style = creation.style & ~WS_VISIBLE;
    record->exStyle = creation.exStyle;
    record->rect = creation.rect;
    record->text = creation.text;
    record->procedure = creation.procedure;
    record->windowManagerPlaces = creation.windowManagerPlaces;
    record->hintAt = creation.hintAt;
    record->cursorAt = creation.cursorAt;
    record->control = creation.control;
    record->showsWithoutNativeWindow = creation.showsWithoutNativeWindow;
    record->visible = creation.showsWithoutNativeWindow && creation.visible;
    if (record->visible) record->style |= WS_VISIBLE;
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

void SetWindowManagerPlaces(HWND window, bool places) {
    if (WindowRecord* record = LiveWindow(window)) record->windowManagerPlaces = places;
}

MenuRecord* WindowSystemMenu(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record ? record->systemMenu.get() : nullptr;
}

void SetWindowSystemMenu(HWND window, std::shared_ptr<MenuRecord> menu) {
    if (WindowRecord* record = LiveWindow(window)) record->systemMenu = std::move(menu);
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    if (!parent) return children;
    for (WindowRecord* record : RecordsInOrder())
        if (record->parent == parent) children.push_back(record);
    return children;
}

POINT ParentClientOrigin(HWND window) {
    POINT origin{0, 0};
    WindowRecord* record = LiveWindow(window);
    if (record && record->parent) ClientToScreen(record->parent, &origin);
    return origin;
}

void DeliverReportingErrors(const std::function<void()>& delivery) {
    try {
        delivery();
    } catch (const std::exception& e) {
        ShowErrorReport(e.what());
    }
}

}  // namespace platform

WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

WNDPROC MakeObjectInstance(TWndMethod method) { return new WindowProcedure{std::move(method)}; }

void FreeObjectInstance(WNDPROC procedure) { delete procedure; }

// An object instance knows its window, so the handle only matters to the caller.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc || !lpPrevWndFunc->method) return 0;
    TMessage message{Msg, wParam, lParam, 0};
    lpPrevWndFunc->method(message);
    return message.Result;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return 0;
    return CallWindowProcA(window->procedure, hWnd, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    if (!LiveWindow(hWnd)) return FALSE;
    POINT cursor;
    GetCursorPos(&cursor);
    postedMessages.push_back({hWnd, Msg, wParam, lParam, GetTickCount(), cursor});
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
            return reinterpret_cast<LONG_PTR>(window->procedure);
        case GWL_STYLE:
            return window->style;
        case GWL_EXSTYLE:
            return window->exStyle;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return 0;
    LONG_PTR previous = GetWindowLongA(hWnd, nIndex);
    switch (nIndex) {
        case GWL_WNDPROC:
            window->procedure = reinterpret_cast<WNDPROC>(dwNewLong);
            break;
        case GWL_STYLE: {
            // Visibility is not the style's to change; ShowWindow owns it.
            const DWORD visible = window->style & WS_VISIBLE;
            window->style = (static_cast<DWORD>(dwNewLong) & ~WS_VISIBLE) | visible;
            break;
        }
        case GWL_EXSTYLE:
            window->exStyle = static_cast<DWORD>(dwNewLong);
            break;
        default:
            return 0;
    }
    return previous;
}

BOOL IsWindow(HWND hWnd) { return platform::LiveWindow(hWnd) ? TRUE : FALSE; }

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    auto& queue = platform::postedMessages;
    const bool anyNumber = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (hWnd && it->window != hWnd) continue;
        if (!anyNumber && (it->msg < wMsgFilterMin || it->msg > wMsgFilterMax)) continue;
        if (lpMsg) *lpMsg = MSG{it->window, it->msg, it->wParam, it->lParam, it->time, it->cursor};
        if (wRemoveMsg & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return FALSE;
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    if (!platform::LiveWindow(hWnd)) return TRUE;
    if (platform::captureWindow == hWnd) platform::captureWindow = nullptr;
    platform::ForgetActivation(hWnd);
    // Children outlive the parent as hidden top-level windows; their Qt
    // windows go first, since Qt would take them down with the parent's.
    for (HWND child : platform::ChildWindows(hWnd)) {
        child->native.reset();
        child->visible = false;
        child->style &= ~WS_VISIBLE;
        child->parent = nullptr;
    }
    platform::LiveRecords().erase(window);
    auto& ordered = platform::RecordsInOrder();
    ordered.erase(std::remove(ordered.begin(), ordered.end(), window), ordered.end());
    delete window;
    return TRUE;
}

HWND GetParent(HWND hWnd) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    return window ? window->parent : nullptr;
}

BOOL SetWindowTextA(HWND hWnd, const char* lpString) {
    if (!platform::LiveWindow(hWnd)) return FALSE;
    return static_cast<BOOL>(
        SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

int GetWindowTextA(HWND hWnd, char* lpString, int nMaxCount) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpString || nMaxCount <= 0) return 0;
    const int length = std::min<int>(static_cast<int>(window->text.size()), nMaxCount - 1);
    window->text.copy(lpString, length);
    lpString[length] = '\0';
    return length;
}

HWND GetCapture() { return platform::captureWindow; }

HWND SetCapture(HWND hWnd) {
    HWND previous = platform::captureWindow;
    platform::captureWindow = platform::LiveWindow(hWnd) ? hWnd : nullptr;
    return previous;
}

BOOL ReleaseCapture() {
    platform::captureWindow = nullptr;
    return TRUE;
}
