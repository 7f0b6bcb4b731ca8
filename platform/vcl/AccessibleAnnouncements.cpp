/*
 * Passes each announcement to one program-wide subscriber directly, before the announcing call
 * returns; subscribing again replaces the previous one.
 */
#include "platform/vcl/AccessibleAnnouncements.h"

namespace platform {
namespace {

AccessibleChangeListener subscriber = nullptr;

}  // namespace

void SubscribeAccessibleChanges(AccessibleChangeListener listener) { subscriber = listener; }

void AnnounceAccessibleChange(const TControl& control, AccessibleChange change) {
    if (subscriber) subscriber(control, change);
}

}  // namespace platform
