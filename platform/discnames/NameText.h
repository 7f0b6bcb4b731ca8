#pragma once
// The texts of a disc's names as they may reach the desktop: each becomes a
// string in a D-Bus message, which the bus refuses whole when one string holds
// a NUL or is not valid UTF-8, and which an applet shows as it stands.

#include <QString>

namespace platform {

// The most characters (Unicode code points) a name keeps: far more than any
// real title, artist credit or album name, few enough that 99 tracks' names
// stay a small message and a small cache file.
inline constexpr int kLongestName = 1000;

// The text cleaned: tabs and line ends (and the other control characters that
// break a line) become blanks; every other control character and every
// bidirectional embedding, override and isolate is left out, so that no
// terminal escape, bell or right-to-left override reaches an applet; an
// unpaired surrogate becomes U+FFFD; blanks at either end go; the rest is
// cut after kLongestName characters.
QString CleanName(const QString& text);

}  // namespace platform
