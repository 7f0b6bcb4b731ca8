#pragma once
// Controls: components with a place on a parent window. Property getters carry
// the property's name, writers a Set prefix, as the component library's do.

#include "platform/vcl/Classes.h"

class TWinControl;

class TControl : public TComponent {
public:
    using TComponent::TComponent;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent) { parent_ = parent; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible) { visible_ = visible; }

    // Position in pixels: on the screen for a form, in the parent otherwise.
    int Left() const { return left_; }
    virtual void SetLeft(int left) { left_ = left; }
    int Top() const { return top_; }
    virtual void SetTop(int top) { top_ = top; }

private:
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    int left_ = 0;
    int top_ = 0;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
};
