#pragma once
// Desktop Entry files (freedesktop.org Desktop Entry Specification), as far as
// the log-on start entries need them.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Exec value that starts exactly the program file at path, with no
// arguments: the path as one quoted argument, with `"`, '`', '$' and '\' escaped
// inside the quotes and '%' doubled. GLib looks for the program named by the
// first argument before it undoes "%%", so a path holding '%' is handed to
// /usr/bin/env as its argument instead.
std::string ExecForProgram(std::string_view path);

// The program that ExecForProgram's value starts: its one argument, or
// /usr/bin/env's one; nullopt for any other Exec.
std::optional<std::string> ProgramOfExec(std::string_view exec);

// The arguments of an Exec value, quotes removed and "%%" read as '%'; nullopt
// when a quote is not closed.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

// The text of an autostart entry called name that starts the program at path.
std::string FormatAutostartEntry(std::string_view name, std::string_view path);

// The keys of the file's "Desktop Entry" group with their values unescaped,
// as GLib reads them: of a key given twice the last; nullopt when GLib refuses
// the file (a line that is no group, key or comment, a key before any group),
// which the desktop then ignores.
std::optional<std::map<std::string, std::string>> ReadDesktopEntryGroup(std::string_view file);

}  // namespace platform
