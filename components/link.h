#pragma once
// Hyperlink labels: a text underlined in navy that, when clicked, hands its
// address to the desktop to open. TLink opens web pages, TMail a new message.

#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Labels.h"

// The screen cursor number the labels show: the module's "LINK" cursor.
constexpr TCursor crLink = 1;

class TLink_base : public TCustomLabel {
public:
    // Navy, underlined, ampersands shown as they are, one line; the label's
    // OnClick, OnMouseDown and OnMouseUp are bound to this instance.
    explicit TLink_base(TComponent* AOwner);

    std::string ClassName() const override { return "TLink_base"; }

    // What the desktop is asked to open.
    const std::string& Address() const { return address_; }
    // Normalises Value into the address as the kind requires.
    virtual void SetAddress(const std::string& Value) = 0;
    // The font colour at rest; it shows at once.
    TColor InactiveColor() const { return inactiveColor_; }
    virtual void SetInactiveColor(TColor Value);
    // The text shown; it becomes the label's caption.
    const std::string& Description() const { return description_; }
    virtual void SetDescription(const std::string& Value);
    // The font colour while a mouse button holds the label; from the next press.
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor Value) { activeColor_ = Value; }

    // A link with its address; pressing it opens the address as a click does.
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    // Opens the address; a failure of the desktop goes unreported.
    void LinkClick(TObject* Sender);
    void LinkMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LinkMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    std::string address_;
    std::string description_;
    TColor inactiveColor_ = clNavy;
    TColor activeColor_ = clBlack;
};

// A web page: the address always begins "http://".
class TLink : public TLink_base {
public:
    // Shows and opens the default web address, with the hint "Link to " and it.
    explicit TLink(TComponent* AOwner);

    std::string ClassName() const override { return "TLink"; }

    // Puts "http://" in front of a value that does not begin with exactly it
    // (another scheme included, so no other kind of address is ever opened).
    // The text shown and the hint stay.
    void SetAddress(const std::string& Value) override;
};

// A mail address: the address always begins "mailto:" and holds an at sign.
class TMail : public TLink_base {
public:
    // Shows the default mail address, opens "mailto:" and it, with the hint
    // "Send a message to " and it.
    explicit TMail(TComponent* AOwner);

    std::string ClassName() const override { return "TMail"; }

    // Puts "mailto:" in front of a value that does not begin with exactly it.
    // A value without an at sign is refused with a message and the address
    // stays as it was. The text shown and the hint stay.
    void SetAddress(const std::string& Value) override;
};
