"""An audio CD as the drive sees it: its tracks, their addresses and CD-Text,
loaded from a cue sheet of one BIN of raw 2352-byte sectors."""
import os
import re
import shlex
from dataclasses import dataclass

SECTOR_BYTES = 2352
FRAMES_PER_SECOND = 75
# LBA 0 is MSF 00:02:00: the lead-in's two seconds come first.
MSF_OFFSET = 150


def frames_to_msf(frames):
    return frames // (60 * FRAMES_PER_SECOND), frames // FRAMES_PER_SECOND % 60, frames % FRAMES_PER_SECOND


def lba_to_msf(lba):
    return frames_to_msf(lba + MSF_OFFSET)


def msf_to_lba(minutes, seconds, frames):
    return (minutes * 60 + seconds) * FRAMES_PER_SECOND + frames - MSF_OFFSET


def msf_text(lba):
    return "%02d:%02d:%02d" % lba_to_msf(lba)


@dataclass
class Track:
    number: int
    index1: int
    index0: int | None = None
    end: int = 0
    pre: bool = False
    dcp: bool = False
    title: str = ""
    performer: str = ""

    @property
    def start(self):
        """Where the track's area begins: its pregap if it has one."""
        return self.index1 if self.index0 is None else self.index0

    @property
    def control(self):
        """The Q sub-channel's CONTROL nibble: two-channel audio, with its flags."""
        return (0x1 if self.pre else 0) | (0x2 if self.dcp else 0)


@dataclass
class Disc:
    name: str
    bin_path: str
    tracks: list[Track]
    leadout: int
    title: str = ""
    performer: str = ""

    @property
    def first_track(self):
        return self.tracks[0].number

    @property
    def last_track(self):
        return self.tracks[-1].number

    def track(self, number):
        return next((track for track in self.tracks if track.number == number), None)

    def track_at(self, lba):
        """The track whose area (pregap included) holds lba; the last past the end."""
        found = self.tracks[0]
        for track in self.tracks:
            if track.start <= lba:
                found = track
        return found

    def has_cdtext(self):
        return any((self.title, self.performer)) or any(t.title or t.performer for t in self.tracks)

    def read(self, lba, count):
        with open(self.bin_path, "rb") as sectors:
            sectors.seek(lba * SECTOR_BYTES)
            return sectors.read(count * SECTOR_BYTES)


class CueError(ValueError):
    pass


_TIME = re.compile(r"^(\d+):(\d\d):(\d\d)$")


def _cue_time(text):
    match = _TIME.match(text)
    if not match:
        raise CueError(f"not a cue sheet time: {text}")
    minutes, seconds, frames = map(int, match.groups())
    return (minutes * 60 + seconds) * FRAMES_PER_SECOND + frames


def load_cue(path):
    """The disc of a cue sheet with one BINARY file of AUDIO tracks."""
    bin_path, tracks = None, []
    disc_text = {"TITLE": "", "PERFORMER": ""}
    with open(path, encoding="latin-1") as sheet:
        for line_number, line in enumerate(sheet, 1):
            words = shlex.split(line)
            if not words:
                continue
            keyword, args = words[0].upper(), words[1:]
            try:
                if keyword == "FILE":
                    if bin_path or len(args) != 2 or args[1].upper() != "BINARY":
                        raise CueError("one FILE ... BINARY only")
                    bin_path = os.path.join(os.path.dirname(path), args[0])
                elif keyword == "TRACK":
                    if len(args) != 2 or args[1].upper() != "AUDIO":
                        raise CueError("AUDIO tracks only")
                    tracks.append(Track(number=int(args[0]), index1=-1))
                elif keyword == "INDEX":
                    number, time = int(args[0]), _cue_time(args[1])
                    if number == 0:
                        tracks[-1].index0 = time
                    elif number == 1:
                        tracks[-1].index1 = time
                elif keyword == "FLAGS":
                    flags = {flag.upper() for flag in args}
                    tracks[-1].pre, tracks[-1].dcp = "PRE" in flags, "DCP" in flags
                elif keyword in ("TITLE", "PERFORMER"):
                    if tracks:
                        setattr(tracks[-1], keyword.lower(), args[0])
                    else:
                        disc_text[keyword] = args[0]
            except (IndexError, ValueError) as error:
                raise CueError(f"{path}:{line_number}: {error}") from error
    if not bin_path or not tracks or any(track.index1 < 0 for track in tracks):
        raise CueError(f"{path}: needs a FILE and tracks with INDEX 01")
    leadout = os.path.getsize(bin_path) // SECTOR_BYTES
    for track, following in zip(tracks, tracks[1:] + [None]):
        track.end = following.start if following else leadout
    return Disc(
        name=os.path.basename(path),
        bin_path=bin_path,
        tracks=tracks,
        leadout=leadout,
        title=disc_text["TITLE"],
        performer=disc_text["PERFORMER"],
    )
