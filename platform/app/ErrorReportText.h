#pragma once
// The text of an error report as the desktop's box shows it.

#include <QString>
#include <string>

namespace platform {

// Reports carry file names, which may hold any byte: control characters and
// bytes that are no UTF-8 show escaped ("\x1B"), as a file's text does in a
// message, everything else as it is. A text longer than a box can show keeps
// its start and its end around an ellipsis.
QString ErrorReportText(const std::string& text);

}  // namespace platform
