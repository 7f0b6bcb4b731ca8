#pragma once
// Lets assistive technologies see the layer's forms: Qt asks the forms for
// their descriptions, and the controls' announcements of changes reach the
// desktop. The program and each test program install it once, before any form
// shows; later calls do nothing.

namespace platform {

void InstallAccessibility();

}  // namespace platform
