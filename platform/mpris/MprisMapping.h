#pragma once
// How a drive's status reads in MPRIS 2 terms, and which of the panel's
// actions a method of org.mpris.MediaPlayer2.Player comes down to.

#include <QString>
#include <QVariantMap>

#include "platform/mpris/CdStatus.h"

namespace platform {

// "Playing", "Paused" or "Stopped"; a drive without a disc is stopped.
QString PlaybackStatusOf(const CdStatus& status);

// mpris:trackid, and with a disc xesam:trackNumber, mpris:length and the
// CD-Text that the disc carries: xesam:title, xesam:album, xesam:artist (the
// track's performer, else the disc's) and xesam:albumArtist.
QVariantMap MetadataOf(const CdStatus& status);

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
