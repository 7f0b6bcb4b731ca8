#pragma once
// Lets Qt describe the layer's forms and their controls when an assistive
// technology asks; Qt builds no description before that.

namespace platform {

// Installs the factory once; later calls do nothing.
void InstallAccessibleFactory();

}  // namespace platform
