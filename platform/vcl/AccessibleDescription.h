#pragma once
// What assistive technologies (screen readers and the like) are told about a
// form or a control: what kind of thing it is, its name, its states, where it
// is and what it can be asked to do. Each control describes itself.

#include <string>
#include <vector>

#include "platform/win32/Types.h"

enum class TAccessibleRole {
    Frame,       // a main window
    Dialog,      // any other form
    PushButton,  // also a toggle button, which is checkable
    CheckBox,
    StaticText,
    Link,
    List,
    ListItem,
    Panel,
    Client,  // a control of no kind above
};

// The one thing a control can be asked to do, as a user's click does it.
enum class TAccessibleAction { None, Press, Toggle };

struct TAccessibleDescription {
    TAccessibleRole Role = TAccessibleRole::Client;
    std::string Name;
    // More about the control: the address a link opens.
    std::string Description;
    // In window coordinates of the form's window: (0, 0) is its outer corner.
    RECT Bounds{};
    bool Visible = true;
    bool Enabled = true;
    bool Focusable = false;
    bool Focused = false;
    bool Checkable = false;
    bool Checked = false;
    bool Pressed = false;
    bool Selectable = false;
    bool Selected = false;
    TAccessibleAction Action = TAccessibleAction::None;
    // A list's items, the selected one and the bounds of each (empty while
    // scrolled out of view), in the same coordinates as Bounds.
    std::vector<std::string> Items;
    int SelectedItem = -1;
    std::vector<RECT> ItemBounds;
};

// The text of a caption whose "&" marks an accelerator: "&&" reads as "&".
std::string WithoutAccelerators(const std::string& caption);
