// The Run key as the user's autostart folder: each value is one entry there,
// holding a program's command; the key has no subkeys and cannot be deleted.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/registry/AutostartFolder.h"
#include "platform/registry/RegistryStore.h"

namespace platform {
namespace {

// Set when DeleteValue finds an entry but cannot remove it. Later successes do not clear it, so it
// has meaning only right after such a failure, on the same thread.
thread_local RegistryFileError lastFileError;

// The data is the text alone, with no closing zero: "/bin/a" becomes 6 bytes.
HiveValue CommandValue(const std::string& command) {
    return HiveValue{REG_SZ, Bytes(command.begin(), command.end())};
}

// Has no fields: the methods that need the folder build it anew, and the key they are given is
// ignored because there is just one.
class AutostartStore final : public RegistryStore {
public:
    LONG Open(const ResolvedKey&, bool, bool&) override {
        return AutostartFolder::ForCurrentUser().Open() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }

    LONG Read(const std::string&, KeyContents& contents) override {
        AutostartFolder folder = AutostartFolder::ForCurrentUser();
        for (const std::string& name : folder.Names()) {
            // The entry is read a second time here and may have been removed or disabled since
            // Names listed it; it is then left out.
            if (auto command = folder.Command(name)) contents.values[name] = CommandValue(*command);
        }
        return ERROR_SUCCESS;
    }

    LONG QueryValue(const std::string&, std::string_view name, HiveValue& value) override {
        auto command = AutostartFolder::ForCurrentUser().Command(name);
        if (!command) return ERROR_FILE_NOT_FOUND;
        value = CommandValue(*command);
        return ERROR_SUCCESS;
    }

    LONG SetValue(const std::string&, std::string_view name, const HiveValue& value) override {
        // An entry holds a program path: text, which ends at its first zero.
        bool isText = value.type == REG_SZ || value.type == REG_EXPAND_SZ;
        if (!isText || !AutostartFolder::IsEntryName(name)) return ERROR_INVALID_PARAMETER;
        // The bytes of "/a", a zero and "b" give "/a"; data without a zero is taken whole.
        std::string text(value.data.begin(), std::find(value.data.begin(), value.data.end(), 0));
        // A path that Write refuses, such as a relative one, also ends as ERROR_CANTWRITE, not as
        // an invalid parameter.
        return AutostartFolder::ForCurrentUser().Write(name, text) ? ERROR_SUCCESS
                                                                   : ERROR_CANTWRITE;
    }

    LONG DeleteValue(const std::string&, std::string_view name) override {
        AutostartFolder folder = AutostartFolder::ForCurrentUser();
        // Command gives nothing for a disabled entry either, so that case ends here and leaves
        // lastFileError as it was.
        if (!folder.Command(name)) return ERROR_FILE_NOT_FOUND;
        // The path is looked up before the removal so that a failure can name the file. It may be
        // gone by now, and the error then carries an empty path.
        std::optional<std::filesystem::path> file = folder.Find(name);
        std::error_code error = folder.Remove(name);
        if (!error) return ERROR_SUCCESS;
        lastFileError = {file.value_or(std::filesystem::path()), error};
        return ERROR_ACCESS_DENIED;
    }

    LONG DeleteKey(const ResolvedKey&) override { return ERROR_ACCESS_DENIED; }
};

}  // namespace

RegistryFileError LastRegistryFileError() { return lastFileError; }

RegistryStore& AutostartRegistryStore() {
    // Built on the first call and shared by all callers; the language makes this first
    // construction happen once even with several threads.
    static AutostartStore store;
    return store;
}

}  // namespace platform
