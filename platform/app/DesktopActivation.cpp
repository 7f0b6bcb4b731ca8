/*
 * Counts the living scopes, so that they may nest and the last one ends it.
 */
#include "platform/app/DesktopActivation.h"

namespace platform {
namespace {

int liveScopes = 0;

}  // namespace

DesktopActivation::DesktopActivation() { ++liveScopes; }

DesktopActivation::~DesktopActivation() { --liveScopes; }

bool ActivationFromDesktop() { return liveScopes > 0; }

}  // namespace platform
