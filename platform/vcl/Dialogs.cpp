/*
 * Forwards to the platform's dialog; Application must exist, since its title is read.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/app/MessageDialog.h"
#include "platform/vcl/Forms.h"

void ShowMessage(const std::string& Msg) { platform::ShowMessageDialog(Application->Title(), Msg); }
