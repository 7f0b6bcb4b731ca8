#pragma once
// The settings dialog's layout: its window and its controls as designed.

#include <vector>

#include "platform/vcl/FormLayout.h"

class TForm3;

const FormProperties& Form3Properties();
// The controls, in the order the class declares them, each put in its field.
std::vector<ComponentLayout> Form3Components(TForm3& form);
