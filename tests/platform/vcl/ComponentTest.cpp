/*
 * Checks the ownership tree of TComponent: deleting an owner deletes what it owns, a deleted child
 * leaves its owner's count, and csDesigning spreads from an owner to everything below it.
 */
#include <gtest/gtest.h>

#include "platform/vcl/Classes.h"

namespace {

// Counts its own releases so a test can see who released it.
class CountedComponent : public TComponent {
public:
    CountedComponent(TComponent* owner, int* released) : TComponent(owner), released_(released) {}
    ~CountedComponent() override { ++*released_; }

private:
    // Not owned. The int has to outlive the component, whose destructor writes through this
    // pointer.
    int* released_;
};

TEST(ComponentTest, OwnerReleasesWhatItOwnsAndForgetsReleasedChildren) {
    int released = 0;
    auto* owner = new TComponent(nullptr);
    auto* first = new CountedComponent(owner, &released);
    // Owned by first, so it is missing from owner's count of 2 and is released together with
    // first, which makes 2 releases.
    new CountedComponent(first, &released);
    new CountedComponent(owner, &released);
    ASSERT_EQ(owner->ComponentCount(), 2);

    delete first;
    EXPECT_EQ(released, 2);
    EXPECT_EQ(owner->ComponentCount(), 1);

    delete owner;
    EXPECT_EQ(released, 3);
}

}  // namespace

namespace {

TEST(ComponentTest, DesigningMarksWhatTheOwnerHoldsAndWhatItCreatesLater) {
    TComponent owner(nullptr);
    auto* before = new TComponent(&owner);
    auto* grandchild = new TComponent(before);
    owner.SetDesigning(true);
    // Created after the flag was set, so it has to pick the flag up from its owner during
    // construction.
    auto* after = new TComponent(&owner);
    for (TComponent* c : {&owner, before, grandchild, after})
        EXPECT_TRUE(c->ComponentState() & csDesigning);
    owner.SetDesigning(false);
    for (TComponent* c : {&owner, before, grandchild, after})
        EXPECT_FALSE(c->ComponentState() & csDesigning);
}

}  // namespace
