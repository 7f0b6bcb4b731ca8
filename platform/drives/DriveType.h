#pragma once
// GetDriveTypeA for the drive table's letters: each of them is a CD drive.

using UINT = unsigned int;
using LPCSTR = const char*;

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// DRIVE_CDROM for a root path "x:\" whose letter (either case) is in the drive
// table; DRIVE_NO_ROOT_DIR for any other path, and when the table cannot be read.
// With the same SPINDO_DRIVES, a table read less than a second ago is used again.
UINT GetDriveTypeA(LPCSTR lpRootPathName);
