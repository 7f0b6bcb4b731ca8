#pragma once
// Forms: top-level windows. A form gets its native window only when it is
// first shown, so an invisible helper form costs next to nothing.

#include "platform/vcl/Controls.h"

class TForm : public TWinControl {
public:
    using TWinControl::TWinControl;
};
