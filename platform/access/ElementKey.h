#pragma once
// Names one element of a form for assistive technologies: a control, an item
// of a list box, or a box of the default caption bar.

#include <compare>

namespace platform {

struct ElementKey {
    const void* owner = nullptr;  // the control; nullptr for a caption box
    int part = -1;                // -1: the control itself; an item's index; a box's hit code
    auto operator<=>(const ElementKey&) const = default;
};

}  // namespace platform
