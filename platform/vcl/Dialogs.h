#pragma once
// The component library's simple dialogs.

#include <string>

// Shows Msg in a modal box with an OK button, captioned with the application
// title; returns when the user has closed it.
void ShowMessage(const std::string& Msg);
