// The magnet's attachment to its form: construction, OnShow, the window
// procedure in front of the form's, and detaching again.

#include <functional>
#include <vector>

#include "components/MagnetInternal.h"

namespace {

// Asks a procedure chain whether it leads to a given magnet. The number comes
// from the range of registered messages, which no fixed message uses.
constexpr UINT kChainProbe = 0xC1D7;

// A stub that a later procedure still passes messages to, kept until its
// window is gone. The list is never freed: the stubs must outlive every window.
struct KeptStub {
    WNDPROC stub;
    // Whether the window is gone and the stub no longer running.
    std::function<bool()> done;
};

std::vector<KeptStub>& KeptStubs() {
    static auto* stubs = new std::vector<KeptStub>;
    return *stubs;
}

}  // namespace

// The form's OnShow while the magnet is attached.
struct TMagnet::ShowHook {
    std::shared_ptr<Route> route;
    void operator()(TObject* Sender) const {
        if (route->magnet)
            route->magnet->OwnerShow(Sender);
        else if (route->oldOnShow)
            route->oldOnShow(Sender);
    }
};

TMagnet::TMagnet(TComponent* AOwner)
    : TComponent(AOwner),
      magnetDesktop_(std::make_unique<TMagnetDesktop>()),
      route_(std::make_shared<Route>()) {
    OwnerForm = dynamic_cast<TForm*>(AOwner);
    route_->magnet = this;
    WindowProcStub =
        MakeObjectInstance([route = route_](TMessage& Message) { Dispatch(route, Message); });
    if ((ComponentState() & csDesigning) || !OwnerForm) return;
    OldOnShow = OwnerForm->OnShow();
    OwnerForm->SetOnShow(ShowHook{route_});
    Snap();
}

TMagnet::~TMagnet() { Unhook(); }

void TMagnet::SetActive(bool Value) {
    if (Value == active_) return;
    active_ = Value;
    Snap();
}

void TMagnet::SetMagnetDesktop(std::unique_ptr<TMagnetDesktop> value) {
    if (value) magnetDesktop_ = std::move(value);
}

void TMagnet::OwnerShow(TObject* Sender) {
    if (OldOnShow) OldOnShow(Sender);
    if (ComponentState() & csDesigning) return;
    HWND window = OwnerForm->Handle();
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
    if (current == WindowProcStub) return;
    // A procedure installed after ours that passes its messages on to ours
    // already brings them here; going in front of it would close a loop.
    if (window == hookedWindow_ && ChainLeadsHere(window, current)) return;
    OldWindowProc = current;
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcStub));
    hookedWindow_ = window;
}

bool TMagnet::ChainLeadsHere(HWND window, WNDPROC procedure) {
    probeAnswered_ = false;
    CallWindowProcA(procedure, window, kChainProbe, 0, reinterpret_cast<LPARAM>(this));
    return probeAnswered_;
}

void TMagnet::Dispatch(const std::shared_ptr<Route>& route, TMessage& Message) {
    const std::shared_ptr<Route> keep = route;
    struct Depth {
        Route& route;
        explicit Depth(Route& r) : route(r) { ++route.depth; }
        ~Depth() { --route.depth; }
    } depth(*keep);
    if (keep->magnet)
        keep->magnet->OwnerWindowProc(Message);
    else
        Message.Result =
            CallWindowProcA(keep->next, keep->window, Message.Msg, Message.WParam, Message.LParam);
}

void TMagnet::OwnerWindowProc(TMessage& Message) {
    if (Message.Msg == kChainProbe && Message.LParam == reinterpret_cast<LPARAM>(this)) {
        probeAnswered_ = true;
        return;
    }
    const std::shared_ptr<Route> route = route_;
    if (Message.Msg == WM_EXITSIZEMOVE) Snap();
    if (Message.Msg == WM_MOVE && glue_) {
        LeaderCapture capture(hookedWindow_);
        MoveGlued();
    }
    Message.Result =
        CallWindowProcA(OldWindowProc, hookedWindow_, Message.Msg, Message.WParam, Message.LParam);
    // A handler further down may have released the magnet.
    if (route->magnet != this) return;
    if (moveable_ && Message.Msg == WM_NCHITTEST && Message.Result == HTCLIENT)
        Message.Result = HTCAPTION;
}

void TMagnet::Unhook() {
    route_->magnet = nullptr;
    route_->next = OldWindowProc;
    route_->window = hookedWindow_;
    route_->oldOnShow = OldOnShow;

    // An owner that is being released has already lost its form part and its window.
    const bool formLives = OwnerForm && !(Owner()->ComponentState() & csDestroying);
    if (formLives) {
        const ShowHook* hook = OwnerForm->OnShow().target<ShowHook>();
        if (hook && hook->route == route_) OwnerForm->SetOnShow(OldOnShow);
    }

    bool stillCalled = route_->depth > 0;
    if (IsWindow(hookedWindow_)) {
        if (GetWindowLongA(hookedWindow_, GWL_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(WindowProcStub))
            SetWindowLongA(hookedWindow_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
        else
            stillCalled = true;
    }
    std::vector<KeptStub>& kept = KeptStubs();
    std::erase_if(kept, [](const KeptStub& k) {
        if (!k.done()) return false;
        FreeObjectInstance(k.stub);
        return true;
    });
    if (stillCalled)
        kept.push_back({WindowProcStub, [route = route_] {
                            return !IsWindow(route->window) && route->depth == 0;
                        }});
    else
        FreeObjectInstance(WindowProcStub);
}
