#pragma once
// Error codes that carry a text of their own: a driver that fails for a reason
// the standard codes cannot tell (which file, which drive) gets a code above
// MCIERR_CUSTOM_DRIVER_BASE whose text mciGetErrorStringA then gives.

#include <string>

#include "platform/mci/MMSystem.h"

namespace platform {

// A code whose text is `text`; the same text always gets the same code. When
// too many texts were registered it returns `fallback` instead.
MCIERROR ErrorCodeWithText(const std::string& text, MCIERROR fallback);

}  // namespace platform
