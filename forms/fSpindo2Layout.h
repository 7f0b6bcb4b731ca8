#pragma once
// The main panel's stored layout: the form's properties and its buttons.

#include <vector>

#include "platform/vcl/FormLayout.h"

class TForm1;

const FormProperties& Form1Properties();
std::vector<ComponentLayout> Form1Components(TForm1& form);
