#pragma once
// The CD command channel: every command opens the CD audio device, sends one
// request and closes it again. The drive keeps playing, paused or stopped on
// its own between commands.

using TCDCommand = int;

constexpr TCDCommand cdStop = 0;
constexpr TCDCommand cdPlay = 1;
constexpr TCDCommand cdNext = 2;
constexpr TCDCommand cdPrevious = 3;
constexpr TCDCommand cdPause = 4;
constexpr TCDCommand cdResume = 5;
constexpr TCDCommand cdEject = -1;

// Gives the drive one command. Drive 0 is the default CD audio device, any
// other character a drive letter. A device that does not open raises
// EMCIDeviceError with its error text; errors after the open are ignored. Any
// code outside the list above just opens and closes the device.
void CDCommand(TCDCommand Command, char Drive);
