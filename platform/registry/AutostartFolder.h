#pragma once
// The user's log-on start entries: the XDG autostart folder, where the entry
// called Name is the Desktop Entry file "Name.desktop". Names compare like
// registry names, without regard to ASCII case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

class AutostartFolder {
public:
    explicit AutostartFolder(std::filesystem::path folder);

    // <config home>/autostart.
    static AutostartFolder ForCurrentUser();

    // Whether name can name an entry: a file name without '/'.
    static bool IsEntryName(std::string_view name);

    // Whether the folder opens, or is missing and can be created by a write;
    // creates nothing.
    bool Open() const;

    // The program the enabled entry called name starts (ProgramOfExec, or the
    // whole Exec when that finds none); nullopt when there is no such entry or
    // the desktop has disabled it (Hidden=true, X-GNOME-Autostart-enabled=false,
    // or 1 and 0).
    std::optional<std::string> Command(std::string_view name) const;

    // The names of the enabled entries, in name order.
    std::vector<std::string> Names() const;

    // Replaces the entry called name, saved atomically, with an enabled one that
    // starts the program at path, creating the folder; false when it cannot be
    // saved, or when path is not absolute or names a program file that was
    // deleted while it ran ("... (deleted)").
    bool Write(std::string_view name, std::string_view path) const;

    // Removes the enabled entry called name; the reason when there is none
    // (no such file) or it stays.
    std::error_code Remove(std::string_view name) const;

    // The file of the entry called name, whichever case its file name has;
    // nullopt when there is none.
    std::optional<std::filesystem::path> Find(std::string_view name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace platform
