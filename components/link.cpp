/*
 * Labels that pass an address to the desktop shell when clicked and change font colour while a
 * mouse button is down. TLink_base binds the label's click and mouse events to its own handlers,
 * and the derived constructors then fill in text, address and hint. The shown text and the opened
 * address are separate strings, so changing one later leaves the other alone. SetAddress adds a
 * missing scheme prefix before it stores a value.
 */
#include "components/link.h"

#include "platform/shell/ShellAPI.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ScreenObject.h"
#include "platform/win32/ProgramInstance.h"
#include "platform/win32/WinUser.h"
#include "platform/window/Cursors.h"

namespace {

const char* const DefaultWebAddress = "http://www.example.org/zubo/";
const char* const DefaultMailAddress = "zubo@example.org";

// Value with prefix in front, unless it begins with exactly that prefix.
std::string WithPrefix(const std::string& Value, const std::string& Prefix) {
    // The comparison is case-sensitive, and a Value shorter than the prefix counts as unprefixed:
    // with "mailto:", "Mailto:a@b" becomes "mailto:Mailto:a@b", and an empty Value becomes the
    // bare prefix.
    if (Value.compare(0, Prefix.size(), Prefix) == 0) return Value;
    return Prefix + Value;
}

}  // namespace

// ---- TLink_base

void TLink_base::DescribeAccessible(TAccessibleDescription& description) const {
    TCustomLabel::DescribeAccessible(description);
    description.Role = TAccessibleRole::Link;
    description.Description = address_;
    description.Action = TAccessibleAction::Press;
}

TLink_base::TLink_base(TComponent* AOwner) : TCustomLabel(AOwner) {
    Font().SetColor(clNavy);
    Font().SetStyle({fsUnderline});
    SetOnClick([this](TObject* Sender) { LinkClick(Sender); });
    SetOnMouseDown([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        LinkMouseDown(Sender, Button, Shift, X, Y);
    });
    SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        LinkMouseUp(Sender, Button, Shift, X, Y);
    });
    // The module carries no "LINK" cursor, so this leaves the number without a
    // cursor and the label shows the default arrow.
    Screen->SetCursors(crLink, LoadCursorA(HInstance, "LINK"));
    SetCursor(crLink);
    SetShowAccelChar(false);
    SetWordWrap(false);
}

void TLink_base::SetInactiveColor(TColor Value) {
    inactiveColor_ = Value;
    Font().SetColor(Value);
}

void TLink_base::SetDescription(const std::string& Value) {
    description_ = Value;
    SetCaption(description_);
}

void TLink_base::LinkClick(TObject*) {
    ShellExecuteA(nullptr, "open", address_.c_str(), "", "", SW_SHOWNORMAL);
}

void TLink_base::LinkMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    Font().SetColor(activeColor_);
}

void TLink_base::LinkMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    Font().SetColor(inactiveColor_);
}

// ---- TLink

TLink::TLink(TComponent* AOwner) : TLink_base(AOwner) {
    // The address is copied from description_, so the text has to be set first; the default
    // already carries its scheme and bypasses SetAddress.
    SetDescription(DefaultWebAddress);
    address_ = description_;
    SetHint("Link to " + address_);
    SetShowHint(true);
}

void TLink::SetAddress(const std::string& Value) { address_ = WithPrefix(Value, "http://"); }

// ---- TMail

TMail::TMail(TComponent* AOwner) : TLink_base(AOwner) {
    SetDescription(DefaultMailAddress);
    address_ = "mailto:" + description_;
    SetHint("Send a message to " + description_);
    SetShowHint(true);
}

void TMail::SetAddress(const std::string& Value) {
    const std::string s = WithPrefix(Value, "mailto:");
    // The prefix holds no at sign, so testing the prefixed string gives the same answer as testing
    // Value; returning here keeps the old address_.
    if (s.find('@') == std::string::npos) {
        ShowMessage("E-mail adress should include '@'.");
        return;
    }
    address_ = s;
}
