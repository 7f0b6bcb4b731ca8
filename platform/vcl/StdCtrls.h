#pragma once
// The standard controls: labels, push buttons, check boxes and list boxes.
// They are windowless, drawn in their form's client area in the desktop's
// style; buttons, check boxes and list boxes take the keyboard focus.

#include <string>

#include "platform/vcl/FocusControl.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Labels.h"
#include "platform/vcl/Strings.h"

// A line of text.
class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
    std::string ClassName() const override { return "TLabel"; }
};

// What buttons and check boxes share: a caption, a font and the press that
// the mouse holds.
class TButtonControl : public TFocusControl {
public:
    explicit TButtonControl(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    // Copies font.
    void SetFont(const TFont& font) { font_.Assign(font); }

    // Named by the caption, focusable; the action is the press.
    void DescribeAccessible(TAccessibleDescription& description) const override;
    void DoAccessibleAction() override;

protected:
    // A left press and release inside the control; also the Space key.
    virtual void Pressed() = 0;
    // Drawn pressed while the mouse holds the control down inside it.
    bool HeldDown() const { return held_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Inside(int x, int y) const;

    std::string caption_;
    TFont font_;
    bool tracking_ = false;
    bool held_ = false;
};

// A push button: a click, Space or Enter runs OnClick.
class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);
    std::string ClassName() const override { return "TButton"; }

    bool FocusKeyDown(WORD key, TShiftState shift) override;
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    void Pressed() override { Click(); }
    void Paint(platform::ClientCanvas& canvas) override;
};

// A check box. Its state changes by a click, by Space while it has the focus,
// or by SetChecked; each change runs OnClick before it returns.
class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);
    std::string ClassName() const override { return "TCheckBox"; }

    bool Checked() const { return checked_; }
    // Stores the state; when it differs from the old one, runs OnClick.
    void SetChecked(bool checked);

    bool FocusKeyDown(WORD key, TShiftState shift) override;
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    void Pressed() override { SetChecked(!checked_); }
    void Paint(platform::ClientCanvas& canvas) override;

private:
    bool checked_ = false;
};

// A list of texts with at most one selected. Only the user's own selection, by
// the mouse or the keys, runs OnClick; selecting from code and changing the
// items run nothing.
class TListBox : public TFocusControl {
public:
    explicit TListBox(TComponent* owner);
    std::string ClassName() const override { return "TListBox"; }

    TStrings* Items() { return &items_; }
    const TStrings* Items() const { return &items_; }
    // The selected item, or -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // Selects index (-1 or an index out of range: nothing) and scrolls it into
    // view; runs no handler.
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // The first item shown.
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    // Copies font.
    void SetFont(const TFont& font) { font_.Assign(font); }

    // The item at a point of the control, or -1.
    int ItemAtPos(POINT point) const;
    // How many items the list shows at once.
    int VisibleItemCount() const;
    // Where an item is drawn in the control; empty while scrolled out of view.
    RECT ItemRect(int index) const;

    // A list with its items and the selected one.
    void DescribeAccessible(TAccessibleDescription& description) const override;

    bool FocusKeyDown(WORD key, TShiftState shift) override;
    bool FocusKeyPress(char key) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(platform::ClientCanvas& canvas) override;

private:
    void ItemsChanged();
    // The user chose index: it is selected, scrolled into view and announced.
    void SelectByUser(int index);
    void ScrollIntoView(int index);
    bool NeedsScrollBar() const;
    RECT ScrollBarRect() const;
    void ScrollBarPressed(int y);

    TStrings items_;
    TFont font_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    int topIndex_ = 0;
    bool tracking_ = false;
};
