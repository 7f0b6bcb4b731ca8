#pragma once
// TPanel: a raised area with a centred caption. A panel a few pixels high
// serves as a separator rule between groups of controls.

#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TGraphicControl {
public:
    explicit TPanel(TComponent* owner);
    std::string ClassName() const override { return "TPanel"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    const TFont& Font() const { return font_; }
    TFont& Font() { return font_; }
    // Copies font.
    void SetFont(const TFont& font) { font_.Assign(font); }

    // A panel named by its caption.
    void DescribeAccessible(TAccessibleDescription& description) const override;

protected:
    void Paint(platform::ClientCanvas& canvas) override;

private:
    std::string caption_;
    TPanelBevel bevelOuter_ = bvRaised;
    TFont font_;
};
