#include "platform/win32/ProgramInstance.h"

// The program is one module; its handle only has to be distinct from null,
// which names the system's own resources.
struct ModuleRecord {};

namespace {
ModuleRecord programModule;
}

const HINSTANCE HInstance = &programModule;
