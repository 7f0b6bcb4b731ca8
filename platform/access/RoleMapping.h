#pragma once
// Our descriptions in Qt's accessibility terms.

#include <QAccessible>

#include "platform/vcl/AccessibleDescription.h"

namespace platform {

QAccessible::Role QtRole(TAccessibleRole role);
QAccessible::State QtState(const TAccessibleDescription& description);

}  // namespace platform
