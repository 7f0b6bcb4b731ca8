#pragma once
// TCustomLabel: a windowless text in its parent's client area, drawn in its
// font. With AutoSize (on unless turned off) it takes the size of its text
// whenever the text, the font or the wrapping changes, keeping its left edge. A left press and
// release over it is a click: OnClick runs before OnMouseUp. Every button raises OnMouseDown and
// OnMouseUp; the release of a press reaches the label wherever the pointer is by then. A disabled
// label gets no mouse events.

#include <functional>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);

    std::string ClassName() const override { return "TCustomLabel"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Changes of the font show at once.
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    // Copies font.
    void SetFont(const TFont& font) { font_.Assign(font); }
    // The colour behind the text, unless the label is transparent.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Whether "&" marks the next character as the accelerator (underlined;
    // "&&" shows one "&") or is shown as it is.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    // Whether the text breaks into lines at word boundaries to fit the width.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Static text named by the caption.
    void DescribeAccessible(TAccessibleDescription& description) const override;

    const TMouseEvent& OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    const TMouseEvent& OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(platform::ClientCanvas& canvas) override;

private:
    template <typename T>
    void Change(T& field, const T& value);
    bool Inside(int x, int y) const;
    // Fits the bounds to the text when AutoSize is on.
    void AdjustBounds();
    unsigned TextFormat() const;

    std::string caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    // A single left press went down on the label; its release may click.
    bool clickPending_ = false;
    TMouseEvent onMouseDown_;
    TMouseEvent onMouseUp_;
};
