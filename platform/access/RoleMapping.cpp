/*
 * Translates the layer's descriptions into the roles and state flags that the form and element
 * interfaces report to Qt, keeping nothing between calls.
 */
#include "platform/access/RoleMapping.h"

namespace platform {

// Client, and any value without a case, leaves the switch and becomes Qt's Client. Leaving out a
// default label lets the compiler warn when a new role has no case.
QAccessible::Role QtRole(TAccessibleRole role) {
    switch (role) {
        case TAccessibleRole::Frame:
            return QAccessible::Window;
        case TAccessibleRole::Dialog:
            return QAccessible::Dialog;
        case TAccessibleRole::PushButton:
            return QAccessible::PushButton;
        case TAccessibleRole::CheckBox:
            return QAccessible::CheckBox;
        case TAccessibleRole::StaticText:
            return QAccessible::StaticText;
        case TAccessibleRole::Link:
            return QAccessible::Link;
        case TAccessibleRole::List:
            return QAccessible::List;
        case TAccessibleRole::ListItem:
            return QAccessible::ListItem;
        case TAccessibleRole::Panel:
            return QAccessible::Pane;
        case TAccessibleRole::Client:
            break;
    }
    return QAccessible::Client;
}

// Flags not set here stay off, as Qt's State starts cleared. The linked and readOnly flags follow
// from the role alone.
QAccessible::State QtState(const TAccessibleDescription& d) {
    QAccessible::State state;
    state.invisible = !d.Visible;
    state.offscreen = !d.Visible;
    state.disabled = !d.Enabled;
    state.focusable = d.Focusable;
    state.focused = d.Focused;
    state.checkable = d.Checkable;
    state.checked = d.Checked;
    state.pressed = d.Pressed;
    state.selectable = d.Selectable;
    state.selected = d.Selected;
    state.linked = d.Role == TAccessibleRole::Link;
    state.readOnly = d.Role == TAccessibleRole::StaticText;
    return state;
}

}  // namespace platform
