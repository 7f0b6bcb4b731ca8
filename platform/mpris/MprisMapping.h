#pragma once
// How a drive's status reads in MPRIS 2 terms, and which of the panel's
// actions a method of org.mpris.MediaPlayer2.Player comes down to.

#include <QString>
#include <QVariantMap>

#include "platform/discnames/DiscNames.h"
#include "platform/mpris/CdStatus.h"

namespace platform {

// "Playing", "Paused" or "Stopped"; a drive without a disc is stopped.
QString PlaybackStatusOf(const CdStatus& status);

// mpris:trackid, and with a disc xesam:trackNumber, mpris:length and the
// disc's names: xesam:title, xesam:album, xesam:artist (the track's, else the
// disc's) and xesam:albumArtist. The CD-Text that the disc carries comes
// first; `names` (the disc's MusicBrainz names, when known) fills in what it
// lacks and adds mpris:artUrl and the MusicBrainz identifiers. A track named
// nowhere is titled "Track N".
QVariantMap MetadataOf(const CdStatus& status, const DiscNames* names = nullptr);

// The position into the current track in microseconds.
qlonglong PositionOf(const CdStatus& status);

// Play, pause, stop and the track buttons work on any disc.
bool CanDriveDisc(const CdStatus& status);

enum class MprisMethod { Play, Pause, PlayPause, Stop, Next, Previous };
enum class PanelAction { None, Play, Pause, Stop, Next, Previous };

// The panel's action for the method, given the drive's mode: Play leaves a
// playing disc alone, Pause acts only on a playing one, PlayPause pauses a
// playing disc and plays any other.
PanelAction PanelActionFor(MprisMethod method, CdStatus::Mode mode);

}  // namespace platform
