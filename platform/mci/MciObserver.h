#pragma once
// A view of the MCI traffic for tests: every request passes mciSendCommandA,
// where an observer can see it together with its answer.

#include <functional>

#include "platform/mci/MMSystem.h"

namespace platform {

struct MciRequest {
    MCIDEVICEID device;
    UINT message;
    DWORD_PTR flags;
    DWORD_PTR param;  // the caller's parameter record, holding the answer
    MCIERROR result;
};

using MciRequestObserver = std::function<void(const MciRequest&)>;

// Installs the observer that sees each request after it was answered, on the
// caller's thread; an empty function removes it.
void SetMciRequestObserver(MciRequestObserver observer);

// How many devices are open now.
int OpenMciDeviceCount();

}  // namespace platform
