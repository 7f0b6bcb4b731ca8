// The magnet's geometry: snapping to other magnet forms and to the desktop,
// and dragging glued forms along.

#include <cstdlib>

#include "components/MagnetInternal.h"

namespace {

// Both forms reach past each other's start along the axis: edges that only
// meet do not overlap.
bool Overlap(int position, int extent, int otherPosition, int otherExtent) {
    return position + extent > otherPosition && otherPosition + otherExtent > position;
}

// A window edge snaps when it is near but does not already meet.
bool Attracts(int edge, int target, int power) {
    const int distance = std::abs(edge - target);
    return distance > 0 && distance < power;
}

// A desktop edge snaps when it is near, meeting included.
bool Near(int edge, int limit, int power) { return std::abs(edge - limit) < power; }

}  // namespace

const TMagnet::Axis TMagnet::Vertical{
    &TControl::Top,       &TControl::Height,       &TControl::SetTop,    &TMagnet::LastTop,
    &TMagnet::DesktopTop, &TMagnet::DesktopBottom, &TMagnetDesktop::Top, &TMagnetDesktop::Bottom,
};

const TMagnet::Axis TMagnet::Horizontal{
    &TControl::Left,       &TControl::Width,       &TControl::SetLeft,    &TMagnet::LastLeft,
    &TMagnet::DesktopLeft, &TMagnet::DesktopRight, &TMagnetDesktop::Left, &TMagnetDesktop::Right,
};

const TMagnet::Axis& TMagnet::Across(const Axis& axis) {
    return &axis == &Vertical ? Horizontal : Vertical;
}

template <class Action>
void TMagnet::ForEachMagnet(TComponent* Node, const Action& action) {
    for (int i = 0; i < Node->ComponentCount(); ++i) {
        TComponent* X = Node->Components(i);
        // Exactly this class counts, by name, as in the component library.
        if (X->ClassName() == ClassName())
            if (auto* magnet = dynamic_cast<TMagnet*>(X)) action(*Node, *magnet);
        if (!Name().empty()) ForEachMagnet(X, action);
    }
}

TForm* TMagnet::OtherMagnetForm(TComponent& Node, const TMagnet& X) const {
    auto* O = dynamic_cast<TForm*>(&Node);
    if (!O || O == OwnerForm || O->Parent() != OwnerForm->Parent() || !O->Visible() || !X.Active())
        return nullptr;
    return O;
}

template <class VerticalStep, class HorizontalStep>
void TMagnet::InPriorityOrder(const VerticalStep& vertical,
                              const HorizontalStep& horizontal) const {
    if (priority_ == pVertical) {
        vertical();
        horizontal();
    } else {
        horizontal();
        vertical();
    }
}

void TMagnet::Snap() {
    if (!active_ || !OwnerForm) return;
    TForm& F = *OwnerForm;
    SnappedToWindow = false;
    ForEachMagnet(Application, [this](TComponent& Node, TMagnet& X) {
        TForm* O = OtherMagnetForm(Node, X);
        if (!O) return;
        InPriorityOrder([&] { SnapToWindowVertical(*O); }, [&] { SnapToWindowHorizontal(*O); });
    });
    if (!SnappedToWindow || glue_) {
        TakeDesktopLimits();
        LeaderCapture capture(F.Handle());
        InPriorityOrder([this] { SnapToDesktopVertical(); }, [this] { SnapToDesktopHorizontal(); });
    }
    if (F.Parent()) F.Parent()->Realign();
    LastLeft = F.Left();
    LastTop = F.Top();
}

void TMagnet::SnapToWindowVertical(TForm& O) { SnapToWindow(Vertical, O); }

void TMagnet::SnapToWindowHorizontal(TForm& O) { SnapToWindow(Horizontal, O); }

void TMagnet::SnapToWindow(const Axis& axis, TForm& O) {
    TForm& F = *OwnerForm;
    const Axis& across = Across(axis);
    if (!Overlap((F.*across.position)(), (F.*across.extent)(), (O.*across.position)(),
                 (O.*across.extent)()))
        return;
    // F's far edge against O's near edge: F comes to rest against O.
    const int otherStart = (O.*axis.position)();
    if (Attracts((F.*axis.position)() + (F.*axis.extent)(), otherStart, power_)) {
        (F.*axis.setPosition)(otherStart - (F.*axis.extent)());
        SnappedToWindow = true;
    }
    // F's near edge against O's far edge, from where F now is.
    const int otherEnd = otherStart + (O.*axis.extent)();
    if (Attracts((F.*axis.position)(), otherEnd, power_)) {
        (F.*axis.setPosition)(otherEnd);
        SnappedToWindow = true;
    }
}

void TMagnet::TakeDesktopLimits() {
    TForm& F = *OwnerForm;
    if (TWinControl* parent = F.Parent()) {
        DesktopTop = 0;
        DesktopBottom = parent->Height();
        DesktopLeft = 0;
        DesktopRight = parent->Width();
        return;
    }
    // The primary screen wherever it stands among the monitors; seeing the
    // taskbar cuts off every strip that the desktop's panels and docks reserve.
    MONITORINFO primary;
    primary.cbSize = sizeof(MONITORINFO);
    GetMonitorInfoA(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &primary);
    const RECT& desktop = magnetDesktop_->SeeTrayWindow() ? primary.rcWork : primary.rcMonitor;
    DesktopTop = desktop.top;
    DesktopBottom = desktop.bottom;
    DesktopLeft = desktop.left;
    DesktopRight = desktop.right;
}

void TMagnet::SnapToDesktopVertical() { SnapToDesktop(Vertical); }

void TMagnet::SnapToDesktopHorizontal() { SnapToDesktop(Horizontal); }

void TMagnet::SnapToDesktop(const Axis& axis) {
    TForm& F = *OwnerForm;
    const TMagnetDesktop& D = *magnetDesktop_;
    const int DP = D.DesktopPower();
    const int low = this->*axis.desktopLow;
    const int high = this->*axis.desktopHigh;
    if ((D.*axis.snapLow)() && Near((F.*axis.position)(), low, DP)) (F.*axis.setPosition)(low);
    if ((D.*axis.snapHigh)() && Near((F.*axis.position)() + (F.*axis.extent)(), high, DP))
        (F.*axis.setPosition)(high - (F.*axis.extent)());
}

void TMagnet::MoveGlued() {
    TForm& F = *OwnerForm;
    HWND window = F.Handle();
    // The form whose window holds the capture moves by itself: it leads.
    if (GetCapture() == window) {
        GlueOffsetX = F.Left() - LastLeft;
        GlueOffsetY = F.Top() - LastTop;
    }
    ForEachMagnet(Application, [this](TComponent& Node, TMagnet& X) {
        TForm* O = OtherMagnetForm(Node, X);
        if (!O) return;
        bool touching = false;
        InPriorityOrder([&] { touching = TouchesVertical(*O) || touching; },
                        [&] { touching = TouchesHorizontal(*O) || touching; });
        if (!touching || X.Moved) return;
        // Each form moves once per move of the leader; moving it runs its own
        // magnet's glue as a follower before the setter returns.
        X.Moved = true;
        O->SetLeft(X.LastLeft + GlueOffsetX);
        O->SetTop(X.LastTop + GlueOffsetY);
    });
    if (GetCapture() == window) ResetGlue();
}

bool TMagnet::TouchesVertical(const TForm& O) const { return Touches(Vertical, O); }

bool TMagnet::TouchesHorizontal(const TForm& O) const { return Touches(Horizontal, O); }

bool TMagnet::Touches(const Axis& axis, const TForm& O) const {
    const TForm& F = *OwnerForm;
    const Axis& across = Across(axis);
    // F's rectangle as it was before this move.
    if (!Overlap(this->*across.last, (F.*across.extent)(), (O.*across.position)(),
                 (O.*across.extent)()))
        return false;
    const int last = this->*axis.last;
    const int otherStart = (O.*axis.position)();
    return last + (F.*axis.extent)() == otherStart || otherStart + (O.*axis.extent)() == last;
}

void TMagnet::ResetGlue() {
    ForEachMagnet(Application, [](TComponent&, TMagnet& X) {
        X.Moved = false;
        if (!X.OwnerForm) return;
        X.LastLeft = X.OwnerForm->Left();
        X.LastTop = X.OwnerForm->Top();
    });
}
