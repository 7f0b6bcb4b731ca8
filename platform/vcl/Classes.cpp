/*
 * Keeps the ownership tree in step from both ends: constructing a component enters it in its
 * owner's list, and destroying it first deletes what it owns, then takes it off that list.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (!owner_) return;
    owner_->InsertComponent(this);
    state_ |= owner_->state_ & csDesigning;
}

TComponent::~TComponent() {
    state_ |= csDestroying;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetDesigning(bool designing) {
    state_ = designing ? (state_ | csDesigning) : (state_ & ~csDesigning);
    for (TComponent* component : components_) component->SetDesigning(designing);
}

void TComponent::InsertComponent(TComponent* component) { components_.push_back(component); }

void TComponent::RemoveComponent(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
}

// Each deleted component removes itself from components_ in its destructor, which is what ends the
// loop.
void TComponent::DestroyComponents() {
    // Owned components go last-created first, as they were built on each other.
    while (!components_.empty()) delete components_.back();
}
