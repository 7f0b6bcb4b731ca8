#include "platform/registry/AutostartFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/registry/AtomicFile.h"
#include "platform/registry/DesktopEntry.h"
#include "platform/registry/Hive.h"
#include "platform/text/AsciiText.h"
#include "platform/xdg/ConfigHome.h"

namespace platform {
namespace {

constexpr std::string_view kSuffix = ".desktop";

// The entry's name when file is a desktop entry file.
std::optional<std::string> EntryName(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // A file called just ".desktop" would leave an empty name, so it is no entry. "Player.desktop"
    // gives "Player".
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
    name.resize(name.size() - kSuffix.size());
    return name;
}

// The keys of an enabled entry; nullopt when the file cannot be read or the
// desktop has disabled the entry.
std::optional<std::map<std::string, std::string>> EnabledEntry(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) return std::nullopt;
    auto read = ReadDesktopEntryGroup(text);
    if (!read) return std::nullopt;
    std::map<std::string, std::string>& keys = *read;
    // Booleans as GLib reads them: "true" or "1", "false" or "0", blanks after
    // them ignored; anything else is no boolean and leaves the default.
    auto is = [&](const char* key, bool value) {
        auto found = keys.find(key);
        if (found == keys.end()) return false;
        const std::string_view text = Trim(found->second, "", " \t\n\r\f\v");
        return text == (value ? "true" : "false") || text == (value ? "1" : "0");
    };
    if (is("Hidden", true) || is("X-GNOME-Autostart-enabled", false)) return std::nullopt;
    return read;
}

// Whether path can start a program at log-on: absolute, and not the name the
// kernel gives a program file that was removed or replaced while it ran.
bool IsProgramPath(std::string_view path) {
    if (!path.starts_with('/')) return false;
    std::error_code error;
    // The ending alone does not rule a path out: a file may really be called "player (deleted)",
    // and then it exists.
    return !path.ends_with(" (deleted)") || std::filesystem::exists(path, error);
}

}  // namespace

AutostartFolder::AutostartFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

AutostartFolder AutostartFolder::ForCurrentUser() {
    return AutostartFolder(ConfigHome() / "autostart");
}

bool AutostartFolder::IsEntryName(std::string_view name) {
    // A '/' would let the name lead to a file outside the folder.
    return !name.empty() && name.find('/') == std::string_view::npos;
}

bool AutostartFolder::Open() const {
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Any other error, such as a plain file in the folder's place or a missing right to read it,
    // means that the folder cannot be used.
    if (errno != ENOENT) return false;
    // A missing folder is an empty one, as long as a write can create it.
    std::filesystem::path existing = folder_.parent_path();
    std::error_code error;
    // Climbs to the nearest ancestor that exists. If only /home/u is there,
    // /home/u/.config/autostart leads to /home/u. The second condition ends the climb at the root
    // or at an empty path.
    while (!std::filesystem::exists(existing, error) && existing.has_relative_path()) {
        existing = existing.parent_path();
    }
    return std::filesystem::is_directory(existing, error) &&
           ::access(existing.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::filesystem::path> AutostartFolder::Find(std::string_view name) const {
    if (!IsEntryName(name)) return std::nullopt;
    std::filesystem::path exact = folder_ / (std::string(name) + std::string(kSuffix));
    std::error_code error;
    // The exact spelling wins over a file whose name differs only in case, and it saves reading
    // the folder.
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        auto itemName = EntryName(item.path());
        if (itemName && SameName(*itemName, name) && item.is_regular_file(error)) {
            return item.path();
        }
    }
    return std::nullopt;
}

std::optional<std::string> AutostartFolder::Command(std::string_view name) const {
    auto file = Find(name);
    auto entry = file ? EnabledEntry(*file) : std::nullopt;
    if (!entry) return std::nullopt;
    // Without an Exec key this is empty text, so the result is an empty command and not nullopt,
    // which is kept for absent or disabled entries.
    std::string exec = (*entry)["Exec"];
    auto program = ProgramOfExec(exec);
    return program ? *program : exec;
}

std::vector<std::string> AutostartFolder::Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        auto name = EntryName(item.path());
        if (name && item.is_regular_file(error) && EnabledEntry(item.path())) {
            names.push_back(*name);
        }
    }
    // A directory is read in no particular order, so the names are sorted here.
    std::sort(names.begin(), names.end(), NameLess{});
    return names;
}

bool AutostartFolder::Write(std::string_view name, std::string_view path) const {
    if (!IsEntryName(name) || !IsProgramPath(path)) return false;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return false;
    // An existing file is reused whatever its case: writing "player" replaces Player.desktop and
    // adds no second file. The new text has no Hidden key, so the entry ends up enabled.
    std::filesystem::path file =
        Find(name).value_or(folder_ / (std::string(name) + std::string(kSuffix)));
    // An error code converts to true when it holds an error, hence the negation.
    return !ReplaceFileAtomically(file, FormatAutostartEntry(name, path));
}

std::error_code AutostartFolder::Remove(std::string_view name) const {
    auto file = Find(name);
    // The file of a disabled entry stays where it is, and the caller is told that there is no such
    // entry.
    if (!file || !EnabledEntry(*file))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (::unlink(file->c_str()) != 0) return {errno, std::generic_category()};
    return {};
}

}  // namespace platform
