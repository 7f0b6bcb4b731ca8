#include "cdplayer/link/PlayerFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/text/TextEncoding.h"

namespace cdplayer {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return platform::QuotedName(path.string());
}

// FNV-1a: a stable short name for a source path of any length, since socket
// paths are limited to about a hundred bytes.
std::string NameFor(const std::string& source) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : source) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("player-") + text;
}

}  // namespace

void CheckPrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    // lstat does not follow a link, so a link to a folder fails the next test instead of being
    // judged by its target.
    if (lstat(folder.c_str(), &info) != 0)
        throw PlayerFolderError("The folder " + Quoted(folder) +
                                " cannot be used: " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        throw PlayerFolderError("The folder " + Quoted(folder) + " is not a folder");
    if (info.st_uid != geteuid())
        throw PlayerFolderError("The folder " + Quoted(folder) + " belongs to another user");
    // Any single bit for group or others is enough to refuse: 0700 passes, 0750 does not.
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        throw PlayerFolderError("The folder " + Quoted(folder) + " can be reached by other users");
}

std::filesystem::path PlayerFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder;
    // A relative value is treated like a missing one; the user id in the fallback's name keeps
    // users apart in the shared /tmp.
    if (runtime && runtime[0] == '/')
        folder = std::filesystem::path(runtime) / "spindo";
    else
        folder = "/tmp/spindo-" + std::to_string(geteuid());
    // A folder that already exists is no error here; whether it may be used is decided by the
    // check that follows.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw PlayerFolderError("The folder " + Quoted(folder) +
                                " cannot be created: " + std::strerror(errno));
    CheckPrivateFolder(folder);
    return folder;
}

PlayerPaths PlayerPathsFor(const std::filesystem::path& folder, const std::string& source) {
    std::error_code ignored;
    // Links are resolved first, so a link to a drive and the drive itself get the same name. If
    // that fails the result is empty, and the source is hashed as given.
    const std::string canonical = std::filesystem::weakly_canonical(source, ignored).string();
    const std::string name = NameFor(canonical.empty() ? source : canonical);
    return {folder / (name + ".sock"), folder / (name + ".lock"), folder / (name + ".start"),
            folder / (name + ".record")};
}

}  // namespace cdplayer
