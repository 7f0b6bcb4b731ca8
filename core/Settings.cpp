#include "core/Settings.h"

#include "core/KeepOnScreen.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Registry.h"

const std::string RegistryKey = "\\Software\\Zubo\\Spindo2";
const std::string WindowRegistryKey = "\\Software\\Zubo\\Spindo2\\Window";
const std::string AutoStartName = "Spindo2";

namespace {

const std::string kRunKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// A stored flag: any non-zero number is true.
bool ReadFlag(TRegistry& registry, const std::string& name, bool missing) {
    return registry.ValueExists(name) ? registry.ReadInteger(name) != 0 : missing;
}

}  // namespace

TUstawienia LoadSettings(const std::string& key) {
    TUstawienia settings;
    TRegistry registry;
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
    if (registry.ValueExists("LastDrive")) settings.LastDrive = registry.ReadString("LastDrive");
    registry.CloseKey();
    return settings;
}

void SaveSettings(const std::string& key, TUstawienia settings) {
    TRegistry registry;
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
}

void LoadWindowPosition(TControl* control, const std::string& key) {
    TRegistry registry;
    if (!registry.KeyExists(key) || !registry.OpenKey(key, false)) return;
    const bool hasLeft = registry.ValueExists("Left");
    if (hasLeft) control->SetLeft(registry.ReadInteger("Left"));
    const bool hasTop = registry.ValueExists("Top");
    if (hasTop) control->SetTop(registry.ReadInteger("Top"));
    registry.CloseKey();
    // Stored places are kept as they are, unless no screen shows them any more.
    if (hasLeft || hasTop) KeepOnScreen(control);
}

void SaveWindowPosition(TControl* control, const std::string& key) {
    TRegistry registry;
    if (!registry.OpenKey(key, true)) return;
    registry.WriteInteger("Left", control->Left());
    registry.WriteInteger("Top", control->Top());
    registry.CloseKey();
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
            registry.DeleteValue(name);
            break;
        default:
            break;
    }
    registry.CloseKey();
    return result;
}

bool DeleteRegistryKey(const std::string& key) {
    TRegistry registry;
    return registry.KeyExists(key) && registry.DeleteKey(key);
}
