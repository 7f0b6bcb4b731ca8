#pragma once
// The settings record and its store in the current user's registry. Every
// operation opens its own registry accessor and releases it before returning.

#include <string>

class TControl;

struct TUstawienia {
    bool PlayFromDefaultCDAudio = false;
    bool RememberWindowPosition = false;
    bool MainPanelAlwaysOnTop = false;
    bool DockMainPanelToDesktopBorders = false;
    bool RemoveApplicationFromTaskbar = false;
    bool RestoreLastDrive = false;
    bool PlayAfterLaunch = false;
    bool StopBeforeExit = false;
    std::string LastDrive;
    bool SettingsAdvanced = false;

    // Every field compares, so a new setting is compared without a word here.
    bool operator==(const TUstawienia&) const = default;
};

// "\Software\Zubo\Spindo2": the settings.
extern const std::string RegistryKey;
// "\Software\Zubo\Spindo2\Window": the main panel's position.
extern const std::string WindowRegistryKey;
// "Spindo2": the program's value under the log-on start key.
extern const std::string AutoStartName;

// The settings stored under key. With no key: PlayFromDefaultCDAudio and
// SettingsAdvanced set, the rest clear. A missing value is false, or true for
// SettingsAdvanced. A value of the wrong type or size is reported through the
// application's error report and counts as missing.
TUstawienia LoadSettings(const std::string& key);

// The dword "LookUpDiscNames" under key, kept apart from the settings record
// and its dialog: whether the media controls may look a disc's names up on
// the network. A missing value (or key) is true; a wrong one is reported and
// counts as missing.
bool LoadLookUpDiscNames(const std::string& key);

// Stores every setting under key, creating it, as one change of the store: all
// of them or none. Writes nothing when the key cannot be created; raises
// ERegistryException, naming the settings file and the reason, when the
// settings cannot be saved.
void SaveSettings(const std::string& key, TUstawienia settings);

// Moves control to the stored "Left", then to the stored "Top"; a missing key or
// value leaves that coordinate alone; a wrong one is reported and left alone too.
void LoadWindowPosition(TControl* control, const std::string& key);

// Stores control's position as "Left" and "Top" under key, creating it, as one
// change of the store; nothing when the key cannot be created. Raises
// ERegistryException, naming the settings file and the reason, when it cannot
// be saved.
void SaveWindowPosition(TControl* control, const std::string& key);

// What AutoStartEntry does with the value: the numbers are its mode argument's.
enum AutoStartMode : int { AutoStartQuery = 0, AutoStartWrite = 1, AutoStartDelete = 2 };

// The log-on start value called name: AutoStartQuery tells whether it exists,
// AutoStartWrite stores data in it, AutoStartDelete deletes it (a missing value
// is no error), any other mode does nothing. False when the log-on start key
// cannot be opened, true otherwise except for the query's answer. Writing
// raises ERegistryException when it fails; so does deleting when the value
// stays, naming its file and the reason.
bool AutoStartEntry(const std::string& name, const std::string& data, int mode);

// The program that the log-on start value called name starts; "" when there is
// none or it cannot be read.
std::string AutoStartCommand(const std::string& name);

// Deletes key with all its subkeys as one change of the store; false when it
// does not exist. Raises ERegistryException, naming the settings file and the
// reason, when the deletion cannot be saved: the key then stays.
bool DeleteRegistryKey(const std::string& key);
