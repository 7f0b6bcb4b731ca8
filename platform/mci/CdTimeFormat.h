#pragma once
// Positions and lengths of a CD in the MCI time formats the CD-audio driver
// speaks: TMSF (a track and the time into it), MSF (disc time, on which the
// first track of a disc starts at 00:02:00, as the disc's own time codes
// count) and milliseconds of that disc time.

#include "platform/drives/CdDrive.h"
#include "platform/mci/MMSystem.h"

namespace platform {

// Whether the driver speaks the format.
bool IsCdTimeFormat(DWORD format);

// A frame address as a position in the format.
DWORD EncodePosition(DWORD format, const DiscToc& toc, int frame);

// The frame address of a position; throws DriveError (OutOfRange) when the
// position names no place on the disc.
int DecodePosition(DWORD format, const DiscToc& toc, DWORD position);

// A track's length. In TMSF it is that track with the time it lasts; in the
// other formats a duration.
DWORD EncodeTrackLength(DWORD format, const DiscToc& toc, int track);

// The disc's length. In TMSF it is the position of the disc's end (its last
// track with the time that track lasts), so a drive standing at the end of the
// disc reports a position equal to the length.
DWORD EncodeDiscLength(DWORD format, const DiscToc& toc);

}  // namespace platform
