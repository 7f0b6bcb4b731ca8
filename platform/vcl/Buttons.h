#pragma once
// TSpeedButton: a windowless button with a glyph. With a GroupIndex it is a
// toggle that stays down; AllowAllUp lets a pressed toggle come up again.

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Controls.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);

    std::string ClassName() const override { return "TSpeedButton"; }

    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& glyph);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow);
    bool Down() const { return down_; }
    // Only a grouped button stays down; a down button without AllowAllUp comes
    // up only when another of its group goes down.
    void SetDown(bool down);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

    // Whether the button is drawn pressed.
    bool Pressed() const { return pressed_ || down_; }

    // A push button named by its hint; a grouped one is a toggle, checked while down.
    void DescribeAccessible(TAccessibleDescription& description) const override;
    void DoAccessibleAction() override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(platform::ClientCanvas& canvas) override;

private:
    bool Inside(int x, int y) const;
    void ReleaseOthersInGroup();
    // What a click does: a toggle changes state, then the click handler runs.
    void ClickAsUser();

    TBitmap glyph_;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool flat_ = false;
    bool pressed_ = false;   // drawn down while the mouse holds it
    bool tracking_ = false;  // the left button went down on it
};
