"""The drive's own audio play (its line-out), in real time: 75 frames a
second from the PLAY command's start until its end."""
from disc import FRAMES_PER_SECOND
from scsi import COMMAND_SEQUENCE_ERROR, CheckCondition

PLAYING, PAUSED, COMPLETED, NO_STATUS = 0x11, 0x12, 0x13, 0x15
NAMES = {PLAYING: "playing", PAUSED: "paused", COMPLETED: "completed", NO_STATUS: "none"}


class AudioPlay:
    def __init__(self, clock):
        self._clock = clock
        self._status = NO_STATUS
        self._head = 0  # where the head is while not playing
        self._origin = 0  # the frame play went on from, at _since
        self._since = 0.0
        self._end = 0  # the frame after the last to play

    def _update(self):
        if self._status != PLAYING:
            return
        self._head = self._origin + int((self._clock() - self._since) * FRAMES_PER_SECOND)
        if self._head >= self._end:
            # Done: the head rests on the last frame it played.
            self._head = self._end - 1
            self._status = COMPLETED

    def play(self, start, end):
        """Plays frames start..end-1; nothing at all when they are equal."""
        self._update()
        if start == end:
            return
        self._status, self._origin, self._since, self._end = PLAYING, start, self._clock(), end
        self._head = start

    def pause(self):
        self._update()
        if self._status == PLAYING:
            self._status = PAUSED
        elif self._status != PAUSED:
            raise CheckCondition(COMMAND_SEQUENCE_ERROR)

    def resume(self):
        self._update()
        if self._status == PAUSED:
            self._status, self._origin, self._since = PLAYING, self._head, self._clock()
        elif self._status != PLAYING:
            raise CheckCondition(COMMAND_SEQUENCE_ERROR)

    def stop(self):
        self._update()
        self._status = NO_STATUS

    def seek(self, lba):
        self.stop()
        self._head = lba

    def head(self):
        self._update()
        return self._head

    def status(self):
        """The audio status, without using it up."""
        self._update()
        return self._status

    def report_status(self):
        """The audio status as READ SUB-CHANNEL reports it: "completed" is
        reported once, then there is no status, as drives do."""
        status = self.status()
        if status == COMPLETED:
            self._status = NO_STATUS
        return status

    def playing(self):
        return self.status() == PLAYING
