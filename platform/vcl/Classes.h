#pragma once
// TComponent: the ownership tree of the component library. An owner releases
// the components it owns when it is released itself.

#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

class TPersistent : public TObject {};

// An event handler: the sender is passed as the component library does.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csDesigning = 1u << 1,
    csDestroying = 1u << 2,
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    unsigned ComponentState() const { return state_; }
    // Marks the component and what it owns as being edited in a designer: such
    // components only store their properties. A new component takes the mark
    // from its owner.
    void SetDesigning(bool designing);

    // Called once the component's stored properties have been applied.
    virtual void Loaded() { state_ &= ~csLoading; }
    // Called when the owner form is scaled to a screen of another density:
    // a component that keeps fonts of its own scales them by m / d.
    virtual void ChangeScale(int m, int d) {
        (void)m;
        (void)d;
    }
    virtual std::string ClassName() const { return "TComponent"; }

protected:
    void SetComponentState(unsigned state) { state_ = state; }
    // Releases every owned component, last created first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    unsigned state_ = 0;
};
