// How the layer's forms and controls describe themselves to assistive
// technologies, each as a native control of its kind is described.

#include "platform/vcl/AccessibleDescription.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Where the parent's client origin lies in its window, whose outer corner is (0, 0).
POINT ClientOriginInWindow(TWinControl& parent) {
    // Handle() creates the parent's window if there is none yet. A client origin at (108, 130) on
    // screen in a window at (100, 100) gives (8, 30), the space taken by the frame and title.
    POINT origin{0, 0};
    ClientToScreen(parent.Handle(), &origin);
    RECT window;
    GetWindowRect(parent.Handle(), &window);
    return POINT{origin.x - window.left, origin.y - window.top};
}

RECT Offset(const RECT& r, POINT by) {
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace

std::string WithoutAccelerators(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Drops an ampersand and copies the next character unexamined, so "&Save" gives "Save" and
        // "A && B" gives "A & B". One at the very end has nothing to mark and stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

void TControl::DescribeAccessible(TAccessibleDescription& description) const {
    description.Visible = Visible();
    description.Enabled = Enabled();
    // BoundsRect is in the parent's client coordinates, hence the offset into window coordinates.
    // Without a parent, Bounds stays as the caller passed it.
    if (parent_) description.Bounds = Offset(BoundsRect(), ClientOriginInWindow(*parent_));
}

void TControl::DoAccessibleAction() {
    if (Enabled()) Click();
}

void TForm::DescribeAccessible(TAccessibleDescription& description) const {
    TControl::DescribeAccessible(description);
    description.Role =
        Application->MainForm() == this ? TAccessibleRole::Frame : TAccessibleRole::Dialog;
    description.Name = caption_;
}

void TSpeedButton::DescribeAccessible(TAccessibleDescription& description) const {
    TControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::PushButton;
    // SetHint accordingly announces a changed hint as a change of name.
    description.Name = Hint();
    // Pressed() also covers down_, so a toggle that is down is reported as both pressed and
    // checked.
    description.Pressed = Pressed();
    description.Checkable = groupIndex_ != 0;
    description.Checked = down_;
    description.Action = TAccessibleAction::Press;
}

void TSpeedButton::DoAccessibleAction() {
    // Goes through ClickAsUser because the inherited action calls Click alone, which would run the
    // handler without toggling a grouped button.
    if (Enabled()) ClickAsUser();
}

void TButtonControl::DescribeAccessible(TAccessibleDescription& description) const {
    // Role and Action are left to the derived classes, which call this first and then add their
    // own.
    TControl::DescribeAccessible(description);
    description.Name = WithoutAccelerators(caption_);
    description.Focusable = true;
    description.Focused = Focused();
    description.Pressed = held_;
}

void TButtonControl::DoAccessibleAction() {
    if (Enabled()) Pressed();
}

void TButton::DescribeAccessible(TAccessibleDescription& description) const {
    TButtonControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::PushButton;
    description.Action = TAccessibleAction::Press;
}

void TCheckBox::DescribeAccessible(TAccessibleDescription& description) const {
    TButtonControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::CheckBox;
    description.Checkable = true;
    description.Checked = checked_;
    description.Action = TAccessibleAction::Toggle;
}

void TListBox::DescribeAccessible(TAccessibleDescription& description) const {
    TControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::List;
    description.Focusable = true;
    description.Focused = Focused();
    // Relies on the base call above having filled in Bounds: item rectangles are relative to the
    // list box and need its corner added.
    const POINT origin{description.Bounds.left, description.Bounds.top};
    for (int i = 0; i < items_.Count(); ++i) {
        description.Items.push_back(items_.Strings(i));
        const RECT item = ItemRect(i);
        // An item without width still gets an entry, an empty rectangle, so that Items and
        // ItemBounds share their indexes.
        description.ItemBounds.push_back(item.right > item.left ? Offset(item, origin) : RECT{});
    }
    description.SelectedItem = itemIndex_;
}

void TCustomLabel::DescribeAccessible(TAccessibleDescription& description) const {
    TControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::StaticText;
    // With showAccelChar_ off an ampersand is ordinary text, so it must remain in the name.
    description.Name = showAccelChar_ ? WithoutAccelerators(caption_) : caption_;
}

void TPanel::DescribeAccessible(TAccessibleDescription& description) const {
    TControl::DescribeAccessible(description);
    description.Role = TAccessibleRole::Panel;
    description.Name = caption_;
}
