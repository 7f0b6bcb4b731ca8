#pragma once
// Edge docking. A TMagnet makes its form magnetic: when a move or size of the
// form ends, the form jumps flush against near edges of the desktop (the
// primary screen less the panels' reserved strips) and of other visible forms of the program
// that carry an active magnet. On request it drags touching magnet forms along
// (Glue) and lets the form be dragged by its client area (Moveable). It attaches
// itself: it takes over the form's OnShow and, from there, the window procedure.

#include <memory>
#include <string>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Forms.h"

// Which axis is resolved first.
enum TGravPriority : unsigned char { pVertical = 0, pHorizontal = 1 };

// How the form snaps to the desktop.
class TMagnetDesktop : public TPersistent {
public:
    // Cut the taskbar, and every other reserved strip, off the desktop rectangle.
    bool SeeTrayWindow() const { return seeTrayWindow_; }
    void SetSeeTrayWindow(bool value) { seeTrayWindow_ = value; }
    // Snap distance to the desktop edges, pixels.
    BYTE DesktopPower() const { return desktopPower_; }
    void SetDesktopPower(BYTE value) { desktopPower_ = value; }
    // Which of the form's edges snap to the same desktop edge.
    bool Top() const { return top_; }
    void SetTop(bool value) { top_ = value; }
    bool Bottom() const { return bottom_; }
    void SetBottom(bool value) { bottom_ = value; }
    bool Left() const { return left_; }
    void SetLeft(bool value) { left_ = value; }
    bool Right() const { return right_; }
    void SetRight(bool value) { right_ = value; }

private:
    bool seeTrayWindow_ = true;
    BYTE desktopPower_ = 15;
    bool top_ = true;
    bool bottom_ = true;
    bool left_ = true;
    bool right_ = true;
};

class TMagnet : public TComponent {
public:
    // AOwner is the form the magnet serves; with any other owner the magnet
    // does nothing. Unless designing, it hooks the form's OnShow and snaps the
    // form to the desktop once.
    explicit TMagnet(TComponent* AOwner);
    // Takes the magnet out of the form's OnShow and window procedure; where a
    // later procedure still passes messages to it, a pass-through stays behind.
    ~TMagnet() override;

    std::string ClassName() const override { return "TMagnet"; }

    bool Active() const { return active_; }
    // Switching snapping on snaps at once; an unchanged value does nothing.
    void SetActive(bool Value);
    bool Glue() const { return glue_; }
    void SetGlue(bool value) { glue_ = value; }
    TMagnetDesktop* MagnetDesktop() const { return magnetDesktop_.get(); }
    // Replaces the desktop settings; the magnet owns the new ones. Null is ignored.
    void SetMagnetDesktop(std::unique_ptr<TMagnetDesktop> value);
    bool Moveable() const { return moveable_; }
    void SetMoveable(bool value) { moveable_ = value; }
    BYTE Power() const { return power_; }
    void SetPower(BYTE value) { power_ = value; }
    TGravPriority Priority() const { return priority_; }
    void SetPriority(TGravPriority value) { priority_ = value; }

private:
    struct Axis;
    struct Route;
    struct ShowHook;

    static void Dispatch(const std::shared_ptr<Route>& route, TMessage& Message);
    void OwnerShow(TObject* Sender);
    void OwnerWindowProc(TMessage& Message);
    bool ChainLeadsHere(HWND window, WNDPROC procedure);
    void Unhook();

    void Snap();
    template <class Action>
    void ForEachMagnet(TComponent* Node, const Action& action);
    TForm* OtherMagnetForm(TComponent& Node, const TMagnet& X) const;
    template <class Vertical, class Horizontal>
    void InPriorityOrder(const Vertical& vertical, const Horizontal& horizontal) const;

    void SnapToWindowVertical(TForm& O);
    void SnapToWindowHorizontal(TForm& O);
    void SnapToWindow(const Axis& axis, TForm& O);
    void TakeDesktopLimits();
    void SnapToDesktopVertical();
    void SnapToDesktopHorizontal();
    void SnapToDesktop(const Axis& axis);

    void MoveGlued();
    bool TouchesVertical(const TForm& O) const;
    bool TouchesHorizontal(const TForm& O) const;
    bool Touches(const Axis& axis, const TForm& O) const;
    void ResetGlue();

    static const Axis Vertical;
    static const Axis Horizontal;
    // The other axis: the one along which the forms must overlap.
    static const Axis& Across(const Axis& axis);

    bool active_ = true;
    bool glue_ = false;
    std::unique_ptr<TMagnetDesktop> magnetDesktop_;
    bool moveable_ = true;
    BYTE power_ = 20;
    TGravPriority priority_ = pVertical;

    std::shared_ptr<Route> route_;
    WNDPROC WindowProcStub = nullptr;
    WNDPROC OldWindowProc = nullptr;
    TNotifyEvent OldOnShow;
    HWND hookedWindow_ = nullptr;
    bool probeAnswered_ = false;
    int LastLeft = 0;
    int LastTop = 0;
    bool Moved = false;
    TForm* OwnerForm = nullptr;

    bool SnappedToWindow = false;
    int DesktopTop = 0;
    int DesktopBottom = 0;
    int DesktopLeft = 0;
    int DesktopRight = 0;

    // The offset by which the leader of the current glue move has moved.
    static inline int GlueOffsetX = 0;
    static inline int GlueOffsetY = 0;
};
