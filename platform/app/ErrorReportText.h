#pragma once
// The text of an error report as the desktop's box shows it.

#include <QString>
#include <string>

namespace platform {

// Reports carry file names, which are UTF-8 here; bytes that are not show as
// Latin-1 rather than vanish. A text longer than a box can show keeps its
// start and its end around an ellipsis.
QString ErrorReportText(const std::string& text);

}  // namespace platform
