#pragma once
// Who the program is to the desktop: the names it runs, is launched, keeps its
// settings and serves the media controls under. Each service uses one or two
// of them, but they belong together: a renamed program changes them at once.

namespace platform {

// Its command, Qt's application name and the window class of its windows.
inline constexpr char kProgramName[] = "spindo";
// The launcher's name without ".desktop", as the desktop knows the program.
inline constexpr char kDesktopId[] = "org.example.Spindo";
// The player's name in the desktop's media controls.
inline constexpr char kPlayerName[] = "Spindo";
// Its name on the session bus for the media controls.
inline constexpr char kMediaControlsBusName[] = "org.mpris.MediaPlayer2.spindo";
// The folder of its settings under the desktop's configuration folder.
inline constexpr char kConfigFolderName[] = "spindo2";
// The digital CD player program it starts, installed beside it.
inline constexpr char kCdPlayerProgramName[] = "spindo-cdplayer";

}  // namespace platform
