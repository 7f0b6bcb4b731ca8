#include "platform/drives/DriveType.h"

#include <string_view>

#include "platform/drives/DriveTable.h"

UINT GetDriveTypeA(LPCSTR lpRootPathName) {
    if (!lpRootPathName) return DRIVE_NO_ROOT_DIR;
    const std::string_view root = lpRootPathName;
    if (root.size() != 3 || root[1] != ':' || root[2] != '\\') return DRIVE_NO_ROOT_DIR;
    try {
        return platform::FindDrive(platform::CurrentDriveTable(), root[0]) ? DRIVE_CDROM
                                                                           : DRIVE_NO_ROOT_DIR;
    } catch (const platform::DriveTableError&) {
        return DRIVE_NO_ROOT_DIR;
    }
}
