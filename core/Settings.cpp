#include "core/Settings.h"

#include <optional>
#include <variant>

#include "core/KeepOnScreen.h"
#include "platform/app/ErrorReport.h"
#include "platform/registry/WinReg.h"
#include "platform/text/TextEncoding.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Registry.h"
#include "platform/vcl/SysUtils.h"

const std::string RegistryKey = "\\Software\\Zubo\\Spindo2";
const std::string WindowRegistryKey = "\\Software\\Zubo\\Spindo2\\Window";
const std::string AutoStartName = "Spindo2";

namespace {

const std::string kRunKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// A value that cannot be read is reported and counts as missing, so that one
// bad value costs only itself: the others still load, and the next save
// rewrites it with its right type.
template <typename Read>
auto ReadReported(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const ERegistryException& error) {
        platform::ShowErrorReport(error.Message());
        return std::nullopt;
    }
}

// A stored integer; nothing when it is missing or cannot be read.
std::optional<int> ReadStoredInteger(TRegistry& registry, const std::string& name) {
    if (!registry.ValueExists(name)) return std::nullopt;
    return ReadReported([&] { return registry.ReadInteger(name); });
}

// A stored flag: any non-zero number is true.
bool ReadFlag(TRegistry& registry, const std::string& name, bool missing) {
    std::optional<int> stored = ReadStoredInteger(registry, name);
    return stored ? *stored != 0 : missing;
}

// A stored text; empty when it is missing or cannot be read.
std::string ReadStoredText(TRegistry& registry, const std::string& name) {
    return ReadReported([&] { return registry.ReadString(name); }).value_or("");
}

using FlagField = bool TUstawienia::*;
using TextField = std::string TUstawienia::*;

// One setting as it is stored under the settings key: a flag is a number
// (any non-zero number is true), a text a string, missing text is empty.
struct StoredSetting {
    const char* name;
    std::variant<FlagField, TextField> field;
    bool missing = false;     // a flag's value when its value is not stored
    bool withoutKey = false;  // a flag's value when the settings key is not stored
};

// Every setting, in the order they are read and written.
constexpr StoredSetting kStoredSettings[] = {
    {"PlayFromDefaultCDAudio", &TUstawienia::PlayFromDefaultCDAudio, false, true},
    {"RememberWindowPosition", &TUstawienia::RememberWindowPosition},
    {"MainPanelAlwaysOnTop", &TUstawienia::MainPanelAlwaysOnTop},
    {"DockMainPanelToDesktopBorders", &TUstawienia::DockMainPanelToDesktopBorders},
    {"RemoveApplicationFromTaskbar", &TUstawienia::RemoveApplicationFromTaskbar},
    {"RestoreLastDrive", &TUstawienia::RestoreLastDrive},
    {"PlayAfterLaunch", &TUstawienia::PlayAfterLaunch},
    {"StopBeforeExit", &TUstawienia::StopBeforeExit},
    {"SettingsAdvanced", &TUstawienia::SettingsAdvanced, true, true},
    {"LastDrive", &TUstawienia::LastDrive},
};

}  // namespace

TUstawienia LoadSettings(const std::string& key) {
    TUstawienia settings;
    TRegistry registry;
    // One view of the file: a save by another program meanwhile cannot mix its
    // values with the ones read before it.
    registry.BeginUpdate();
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) {
        for (const StoredSetting& setting : kStoredSettings)
            if (const FlagField* flag = std::get_if<FlagField>(&setting.field))
                settings.** flag = setting.withoutKey;
        return settings;
    }
    for (const StoredSetting& setting : kStoredSettings) {
        if (const FlagField* flag = std::get_if<FlagField>(&setting.field))
            settings.** flag = ReadFlag(registry, setting.name, setting.missing);
        else
            settings.*std::get<TextField>(setting.field) = ReadStoredText(registry, setting.name);
    }
    registry.CloseKey();
    registry.EndUpdate();
    return settings;
}

bool LoadLookUpDiscNames(const std::string& key) {
    TRegistry registry;
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) return true;
    const bool lookUp = ReadFlag(registry, "LookUpDiscNames", true);
    registry.CloseKey();
    return lookUp;
}

void SaveSettings(const std::string& key, TUstawienia settings) {
    TRegistry registry;
    // One change of the store: a crash, or another panel closing at the same
    // moment, never leaves some of these settings old and some new.
    registry.BeginUpdate();
    if (!registry.OpenKey(key, true)) return;
    for (const StoredSetting& setting : kStoredSettings) {
        if (const FlagField* flag = std::get_if<FlagField>(&setting.field))
            registry.WriteInteger(setting.name, settings.**flag);
        else
            registry.WriteString(setting.name, settings.*std::get<TextField>(setting.field));
    }
    registry.CloseKey();
    registry.EndUpdate();
}

void LoadWindowPosition(TControl* control, const std::string& key) {
    TRegistry registry;
    // One view of the file, so that Left and Top come from the same save.
    registry.BeginUpdate();
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) return;
    const std::optional<int> left = ReadStoredInteger(registry, "Left");
    const std::optional<int> top = ReadStoredInteger(registry, "Top");
    registry.CloseKey();
    registry.EndUpdate();
    if (left) control->SetLeft(*left);
    if (top) control->SetTop(*top);
    // Stored places are kept as they are, unless no screen shows them any more.
    if (left || top) KeepOnScreen(control);
}

void SaveWindowPosition(TControl* control, const std::string& key) {
    TRegistry registry;
    // Left and Top are saved together, so they always come from the same panel.
    registry.BeginUpdate();
    if (!registry.OpenKey(key, true)) return;
    registry.WriteInteger("Left", control->Left());
    registry.WriteInteger("Top", control->Top());
    registry.CloseKey();
    registry.EndUpdate();
}

bool AutoStartEntry(const std::string& name, const std::string& data, int mode) {
    TRegistry registry;
    if (!registry.OpenKey(kRunKey, false)) return false;
    bool result = true;
    switch (mode) {
        case AutoStartQuery:
            result = registry.ValueExists(name);
            break;
        case AutoStartWrite:
            registry.WriteString(name, data);
            break;
        case AutoStartDelete:
            // An entry that stays goes on starting the program at every log-on.
            if (!registry.DeleteValue(name) && registry.ValueExists(name)) {
                const platform::RegistryFileError failure = platform::LastRegistryFileError();
                throw ERegistryException("Failed to remove the log-on start entry " +
                                         platform::QuotedName(failure.file.string()) + " (" +
                                         failure.reason.message() + ")");
            }
            break;
        default:
            break;
    }
    registry.CloseKey();
    return result;
}

std::string AutoStartCommand(const std::string& name) {
    TRegistry registry;
    if (!registry.OpenKey(kRunKey, false)) return {};
    return ReadStoredText(registry, name);
}

bool DeleteRegistryKey(const std::string& key) {
    TRegistry registry;
    // Subkeys and key go together, and a store that cannot be written says so.
    registry.BeginUpdate();
    const bool deleted = registry.KeyExists(key) && registry.DeleteKey(key);
    registry.EndUpdate();
    return deleted;
}
