#include "platform/menu/QtPopupMenuRunner.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <optional>

#include "platform/window/InputState.h"
#include "platform/window/MouseHooks.h"
#include "platform/window/NativeWindow.h"

namespace platform {
namespace {

UINT MessageFor(QEvent::Type type, Qt::MouseButton button) {
    const UINT offset = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 6 : 0;
    switch (type) {
        case QEvent::MouseButtonPress:
            return WM_LBUTTONDOWN + offset;
        case QEvent::MouseButtonRelease:
            return WM_LBUTTONUP + offset;
        case QEvent::MouseButtonDblClick:
            return WM_LBUTTONDBLCLK + offset;
        default:
            return WM_MOUSEMOVE;
    }
}

// The thread's mouse hooks see the input of an open menu, as they see the
// windows' own; a hook can drop it. The pointer's place is noted as the
// windows' input notes it.
class MenuInputToHooks : public QObject {
public:
    explicit MenuInputToHooks(HWND owner) : owner_(owner) {}

    // A press outside the menu closes it, and is the windows' input after that.
    struct ClosingPress {
        QPoint screen;
        Qt::MouseButton button;
    };
    std::optional<ClosingPress> closingPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint p = mouse->globalPosition().toPoint();
                // A command chosen with the mouse carries where it was chosen.
                NotePointer(p);
                if (MouseHooksDrop(MessageFor(event->type(), mouse->button()), POINT{p.x(), p.y()},
                                   owner_, HTNOWHERE))
                    return true;
                auto* menu = static_cast<QWidget*>(watched);
                // The open menu takes a quick second click as a double click.
                const bool press = event->type() == QEvent::MouseButtonPress ||
                                   event->type() == QEvent::MouseButtonDblClick;
                if (press && !menu->rect().contains(mouse->position().toPoint()))
                    closingPress = ClosingPress{p, mouse->button()};
                return false;
            }
            default:
                return false;
        }
    }

private:
    HWND owner_;
};

// Where the menu goes: at the point, moved back onto the screen. A vertical
// menu that does not fit below goes above the exclusion rectangle instead.
QPoint PlaceMenu(const PopupMenuRequest& request, QSize size) {
    QPoint at(request.at.x, request.at.y);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return at;
    const QRect area = screen->availableGeometry();
    if (at.y() + size.height() > area.bottom() + 1) {
        const int above =
            (request.excludes && (request.flags & TPM_VERTICAL)) ? request.exclusion.top : at.y();
        at.setY(above - size.height());
    }
    if (at.x() + size.width() > area.right() + 1) at.setX(area.right() + 1 - size.width());
    at.setX(std::max(at.x(), area.left()));
    at.setY(std::max(at.y(), area.top()));
    return at;
}

}  // namespace

UINT QtPopupMenuRunner::Run(const PopupMenuRequest& request) {
    if (!qGuiApp) return 0;
    QMenu menu;
    for (const PopupMenuEntry& entry : request.entries) {
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(entry.text.c_str()));
        action->setData(entry.command);
        action->setEnabled(!entry.grayed);
        if (entry.isDefault) menu.setDefaultAction(action);
    }
    MenuInputToHooks toHooks(request.owner);
    menu.installEventFilter(&toHooks);
    // Qt would hand the press that closes the menu to the window under it
    // later, behind the program's back; the layer queues it itself instead.
    menu.setAttribute(Qt::WA_NoMouseReplay);
    QAction* chosen = menu.exec(PlaceMenu(request, menu.sizeHint()));
    if (toHooks.closingPress)
        QueuePressThatClosedAMenu(toHooks.closingPress->screen, toHooks.closingPress->button);
    return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace platform
