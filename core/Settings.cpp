#include "core/Settings.h"

#include <optional>

#include "core/KeepOnScreen.h"
#include "platform/app/ErrorReport.h"
#include "platform/registry/WinReg.h"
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

}  // namespace

TUstawienia LoadSettings(const std::string& key) {
    TUstawienia settings;
    TRegistry registry;
    // One view of the file: a save by another program meanwhile cannot mix its
    // values with the ones read before it.
    registry.BeginUpdate();
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) {
        settings.PlayFromDefaultCDAudio = true;
        settings.SettingsAdvanced = true;
        return settings;
    }
    settings.PlayFromDefaultCDAudio = ReadFlag(registry, "PlayFromDefaultCDAudio", false);
    settings.RememberWindowPosition = ReadFlag(registry, "RememberWindowPosition", false);
    settings.MainPanelAlwaysOnTop = ReadFlag(registry, "MainPanelAlwaysOnTop", false);
    settings.DockMainPanelToDesktopBorders =
        ReadFlag(registry, "DockMainPanelToDesktopBorders", false);
    settings.RemoveApplicationFromTaskbar =
        ReadFlag(registry, "RemoveApplicationFromTaskbar", false);
    settings.RestoreLastDrive = ReadFlag(registry, "RestoreLastDrive", false);
    settings.PlayAfterLaunch = ReadFlag(registry, "PlayAfterLaunch", false);
    settings.StopBeforeExit = ReadFlag(registry, "StopBeforeExit", false);
    settings.SettingsAdvanced = ReadFlag(registry, "SettingsAdvanced", true);
    settings.LastDrive = ReadStoredText(registry, "LastDrive");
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
    registry.WriteInteger("PlayFromDefaultCDAudio", settings.PlayFromDefaultCDAudio);
    registry.WriteInteger("RememberWindowPosition", settings.RememberWindowPosition);
    registry.WriteInteger("MainPanelAlwaysOnTop", settings.MainPanelAlwaysOnTop);
    registry.WriteInteger("DockMainPanelToDesktopBorders", settings.DockMainPanelToDesktopBorders);
    registry.WriteInteger("RemoveApplicationFromTaskbar", settings.RemoveApplicationFromTaskbar);
    registry.WriteInteger("RestoreLastDrive", settings.RestoreLastDrive);
    registry.WriteInteger("PlayAfterLaunch", settings.PlayAfterLaunch);
    registry.WriteInteger("StopBeforeExit", settings.StopBeforeExit);
    registry.WriteInteger("SettingsAdvanced", settings.SettingsAdvanced);
    registry.WriteString("LastDrive", settings.LastDrive);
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
        case 0:
            result = registry.ValueExists(name);
            break;
        case 1:
            registry.WriteString(name, data);
            break;
        case 2:
            // An entry that stays goes on starting the program at every log-on.
            if (!registry.DeleteValue(name) && registry.ValueExists(name)) {
                const platform::RegistryFileError failure = platform::LastRegistryFileError();
                throw ERegistryException("Failed to remove the log-on start entry \"" +
                                         failure.file.string() + "\" (" + failure.reason.message() +
                                         ")");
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
