"""The drive's firmware: an MMC audio-CD drive with a tray, over the disc in
it. Commands come in as CDBs from an initiator (a "nexus"); the mechanism is
also worked from outside, by the control channel."""
import threading
import time

import identity
import toc
from audioplay import NAMES as AUDIO_NAMES
from audioplay import AudioPlay
from commands import describe, msf_lba
from disc import SECTOR_BYTES, frames_to_msf, load_cue, msf_text
from faults import Faults
from scsi import (
    ILLEGAL_MODE_FOR_TRACK,
    INVALID_COMMAND,
    INVALID_FIELD_IN_CDB,
    LBA_OUT_OF_RANGE,
    MEDIUM_MAY_HAVE_CHANGED,
    MEDIUM_REMOVAL_PREVENTED,
    NO_MEDIUM_TRAY_CLOSED,
    NO_MEDIUM_TRAY_OPEN,
    NO_SENSE,
    PLAY_IN_PROGRESS,
    UNRECOVERED_READ_ERROR,
    CheckCondition,
    fixed_sense,
)

READ_CD = 0xBE
# Media events, as GET EVENT STATUS NOTIFICATION codes them.
EJECT_REQUEST, NEW_MEDIA, MEDIA_REMOVAL = 1, 2, 3
OPERATIONAL_CLASS, MEDIA_CLASS = 1, 4
SUPPORTED_CLASSES = 1 << OPERATIONAL_CLASS | 1 << MEDIA_CLASS
# Commands a pending unit attention does not fail.
ATTENTION_EXEMPT = {0x03, 0x12, 0x46, 0x4A, 0xA0}
CURRENT_POSITION = 0xFFFFFFFF


class LockedError(Exception):
    pass


class Firmware:
    def __init__(self, clock=time.monotonic):
        self.lock = threading.RLock()
        self.faults = Faults()
        self._clock = clock
        self.play = AudioPlay(clock)
        self.disc = None
        self.tray_open = False
        self.prevent = False  # the initiator's PREVENT ALLOW MEDIUM REMOVAL
        self.door_locked = False  # another program's, from the control channel
        self.speed_kbs = identity.MAX_SPEED_KBS
        self._events = []
        self._nexuses = set()
        self._attention = set()
        self._handlers = {
            0x00: self._test_unit_ready,
            0x03: self._request_sense,
            0x12: lambda cdb, f, n: identity.inquiry(f["evpd"], f["page"]),
            0x15: self._mode_select,
            0x1A: lambda cdb, f, n: identity.mode_sense6(self._abilities(), f),
            0x1B: self._start_stop,
            0x1E: self._prevent_allow,
            0x25: lambda cdb, f, n: toc.capacity(self._medium()),
            0x28: self._read_data,
            0x2B: self._seek,
            0x42: self._read_subchannel,
            0x43: lambda cdb, f, n: toc.read_toc(self._medium(), f),
            0x45: self._play_lba,
            0x46: lambda cdb, f, n: identity.configuration(self._abilities(), f),
            0x47: self._play_msf,
            0x4A: self._event_status,
            0x4B: self._pause_resume,
            0x4E: self._stop_play,
            0x51: lambda cdb, f, n: toc.disc_information(self._medium(), cdb),
            0x52: lambda cdb, f, n: toc.track_information(self._medium(), f),
            0x55: self._mode_select,
            0x5A: lambda cdb, f, n: identity.mode_sense10(self._abilities(), f),
            0xA0: lambda cdb, f, n: identity.report_luns(),
            0xA5: self._play_lba,
            0xA8: self._read_data,
            0xBB: self._set_speed,
            0xBE: self._read_cd,
        }

    # The initiator's side.

    def must_wait(self, cdb):
        """True if the command is to be held before execute (a slow or held READ CD)."""
        return cdb[0] == READ_CD and self.faults.read_delay()

    def wait(self):
        self.faults.wait_before_read()

    def execute(self, cdb, nexus="host"):
        """Runs one command: its data in, or CheckCondition."""
        with self.lock:
            if nexus not in self._nexuses:
                self._nexuses.add(nexus)
            handler = self._handlers.get(cdb[0])
            if handler is None:
                raise CheckCondition(INVALID_COMMAND)
            if cdb[0] not in ATTENTION_EXEMPT and nexus in self._attention:
                self._attention.discard(nexus)
                raise CheckCondition(MEDIUM_MAY_HAVE_CHANGED)
            _, fields = describe(cdb)
            data = handler(cdb, fields, nexus)
            return data[: fields["alloc"]] if "alloc" in fields else data

    def _no_medium(self):
        return NO_MEDIUM_TRAY_OPEN if self.tray_open else NO_MEDIUM_TRAY_CLOSED

    def _medium(self):
        if self.disc is None or self.tray_open:
            raise CheckCondition(self._no_medium())
        return self.disc

    def _abilities(self):
        return identity.Abilities(
            cdda=not self.faults.no_cdda,
            play_audio=not self.faults.no_play_audio,
            medium=self.disc is not None and not self.tray_open,
            locked=self.prevent or self.door_locked,
            speed_kbs=self.speed_kbs,
        )

    def _test_unit_ready(self, cdb, fields, nexus):
        self._medium()
        return b""

    def _request_sense(self, cdb, fields, nexus):
        if nexus in self._attention:
            self._attention.discard(nexus)
            sense = MEDIUM_MAY_HAVE_CHANGED
        elif self.disc is None or self.tray_open:
            sense = self._no_medium()
        else:
            sense = PLAY_IN_PROGRESS if self.play.playing() else NO_SENSE
        return fixed_sense(sense)

    def _mode_select(self, cdb, fields, nexus):
        # No page here can be changed; an empty parameter list changes nothing.
        if fields["alloc"]:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        return b""

    def _start_stop(self, cdb, fields, nexus):
        if not fields["loej"]:
            if fields["start"]:
                self._medium()
            else:
                self.play.stop()
        elif fields["start"]:
            self._close_tray()
        elif self.prevent or self.door_locked:
            raise CheckCondition(MEDIUM_REMOVAL_PREVENTED)
        else:
            self._open_tray()
        return b""

    def _prevent_allow(self, cdb, fields, nexus):
        self.prevent = bool(fields["prevent"] & 1)
        return b""

    def _read_data(self, cdb, fields, nexus):
        disc = self._medium()
        if fields["lba"] + fields["count"] > disc.leadout:
            raise CheckCondition(LBA_OUT_OF_RANGE)
        if fields["count"]:
            # Every track is audio: there is no user data of 2048 bytes.
            raise CheckCondition(ILLEGAL_MODE_FOR_TRACK)
        return b""

    def _seek(self, cdb, fields, nexus):
        if fields["lba"] >= self._medium().leadout:
            raise CheckCondition(LBA_OUT_OF_RANGE)
        self.play.seek(fields["lba"])
        return b""

    def _read_subchannel(self, cdb, fields, nexus):
        disc = self._medium()
        status = self.play.report_status()
        fmt, msf = fields["format"], fields["msf"]
        if not fields["subq"]:
            data = b""
        elif fmt == 1:
            head = self.play.head()
            track = disc.track_at(head)
            index = 1 if head >= track.index1 else 0
            relative = head - track.index1
            if msf:
                # In a pregap the track's time counts down to its start.
                relative_address = bytes((0,) + frames_to_msf(abs(relative)))
            else:
                relative_address = relative.to_bytes(4, "big", signed=True)
            data = bytes([1, toc.ADR_POSITION | track.control, track.number, index])
            data += toc.address(head, msf) + relative_address
        elif fmt == 2:
            data = bytes([2]) + bytes(19)  # no media catalogue number
        elif fmt == 3 and disc.track(fields["track"]):
            track = disc.track(fields["track"])
            data = bytes([3, toc.ADR_POSITION | track.control, track.number]) + bytes(17)  # no ISRC
        else:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        return bytes([0, status]) + len(data).to_bytes(2, "big") + data

    def _start_play(self, start, end):
        disc = self._medium()
        if self.faults.no_play_audio:
            raise CheckCondition(INVALID_COMMAND)
        if start > end:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        if start < 0 or end > disc.leadout:
            raise CheckCondition(LBA_OUT_OF_RANGE)
        self.play.play(start, end)
        return b""

    def _play_lba(self, cdb, fields, nexus):
        start = self.play.head() if fields["lba"] == CURRENT_POSITION else fields["lba"]
        return self._start_play(start, start + fields["count"])

    def _play_msf(self, cdb, fields, nexus):
        start = self.play.head() if cdb[3:6] == b"\xff\xff\xff" else msf_lba(cdb, 3)
        return self._start_play(start, msf_lba(cdb, 6))

    def _event_status(self, cdb, fields, nexus):
        if not fields["polled"]:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        requested = cdb[4] & SUPPORTED_CLASSES
        if not requested:
            return bytes([0, 2, 0x80, SUPPORTED_CLASSES])
        if requested & 1 << MEDIA_CLASS:
            code = self._events.pop(0) if self._events else 0
            present = self.disc is not None and not self.tray_open
            descriptor = bytes([code, int(present) << 1 | int(self.tray_open), 0, 0])
            event_class = MEDIA_CLASS
        else:
            # Operational change: available, nothing changed.
            descriptor, event_class = bytes(4), OPERATIONAL_CLASS
        return bytes([0, 6, event_class, SUPPORTED_CLASSES]) + descriptor

    def _pause_resume(self, cdb, fields, nexus):
        self._medium()
        if fields["resume"]:
            self.play.resume()
        else:
            self.play.pause()
        return b""

    def _stop_play(self, cdb, fields, nexus):
        self._medium()
        self.play.stop()
        return b""

    def _set_speed(self, cdb, fields, nexus):
        if not self.faults.ignore_speed:
            wanted = fields["read_kbs"]
            self.speed_kbs = max(176, min(wanted, identity.MAX_SPEED_KBS))
        return b""

    def _read_cd(self, cdb, fields, nexus):
        disc = self._medium()
        lba, count = fields["lba"], fields["count"]
        if fields["sector_type"] not in (0, 1):
            raise CheckCondition(ILLEGAL_MODE_FOR_TRACK)
        if self.faults.no_cdda or fields["c2"] or fields["subchannel"]:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        if lba + count > disc.leadout:
            raise CheckCondition(LBA_OUT_OF_RANGE)
        if not cdb[9] & 0xF8:
            return b""  # no fields asked for: nothing to send
        failing = self.faults.failing_sector(lba, count)
        if failing is not None:
            raise CheckCondition(UNRECOVERED_READ_ERROR, information=failing)
        data = disc.read(lba, count)
        return data + bytes(count * SECTOR_BYTES - len(data))

    # The mechanism, worked by hand.

    def _medium_arrived(self):
        self._events.append(NEW_MEDIA)
        self._attention = set(self._nexuses)

    def _open_tray(self):
        if self.tray_open:
            return
        self.play.stop()
        self.tray_open = True
        if self.disc is not None:
            self._events.append(MEDIA_REMOVAL)

    def _close_tray(self):
        if not self.tray_open:
            return
        self.tray_open = False
        if self.disc is not None:
            self._medium_arrived()

    def insert(self, path):
        disc = load_cue(path)
        with self.lock:
            if self.disc is not None and not self.tray_open:
                self._events.append(MEDIA_REMOVAL)
            self.play = AudioPlay(self._clock)
            self.disc, self.tray_open = disc, False
            self._medium_arrived()

    def remove(self):
        with self.lock:
            if self.disc is not None and not self.tray_open:
                self._events.append(MEDIA_REMOVAL)
            self.play.stop()
            self.disc = None

    def open(self):
        """The tray's button: refused while the door is locked, which the
        drive reports to the initiator as an eject request."""
        with self.lock:
            if self.prevent or self.door_locked:
                self._events.append(EJECT_REQUEST)
                raise LockedError("locked")
            self._open_tray()

    def close(self):
        with self.lock:
            self._close_tray()

    def set_door_lock(self, locked):
        with self.lock:
            self.door_locked = locked

    def status(self):
        with self.lock:
            head = self.play.head()
            return {
                "tray": "open" if self.tray_open else "closed",
                "disc": self.disc.name if self.disc else "none",
                "lock": int(self.door_locked),
                "prevent": int(self.prevent),
                "audio": AUDIO_NAMES[self.play.status()],
                "pos": msf_text(head),
                "lba": head,
                "speed": self.speed_kbs,
                "held": self.faults.held(),
            }
