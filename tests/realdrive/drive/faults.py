"""The faults the test can give the drive, as the control channel names them."""
import threading
import time


class FaultError(ValueError):
    pass


class Faults:
    def __init__(self):
        self._released = threading.Event()
        self._held_lock = threading.Lock()
        self._held = 0
        self.clear()

    def clear(self):
        """No faults; reads held until now go on."""
        self.medium_errors = []  # [first, count, always, sectors already failed once]
        self.no_cdda = False
        self.no_play_audio = False
        self.slow_ms = 0
        self.ignore_speed = False
        self._released.set()

    def set(self, words):
        """One fault from its words, e.g. ["medium-error", "100", "5", "once"]."""
        name, args = (words[0], words[1:]) if words else ("", [])
        try:
            if name == "medium-error" and len(args) == 3 and args[2] in ("once", "always"):
                first, count = int(args[0]), int(args[1])
                if first < 0 or count <= 0:
                    raise ValueError
                self.medium_errors.append([first, count, args[2] == "always", set()])
            elif name in ("no-cdda", "no-play-audio", "ignore-speed") and not args:
                setattr(self, name.replace("-", "_"), True)
            elif name == "slow" and len(args) == 1 and int(args[0]) >= 0:
                self.slow_ms = int(args[0])
            elif name == "hold-reads" and not args:
                self._released.clear()
            else:
                raise FaultError(f"unknown fault: {' '.join(words)}")
        except ValueError as error:
            if isinstance(error, FaultError):
                raise
            raise FaultError(f"bad fault arguments: {' '.join(words)}") from error

    def release_reads(self):
        self._released.set()

    def read_delay(self):
        """True if a READ CD must wait before it is answered."""
        return self.slow_ms > 0 or not self._released.is_set()

    def held(self):
        """How many READ CDs wait for their release now."""
        with self._held_lock:
            return self._held

    def wait_before_read(self):
        """Holds a READ CD as the faults say: held until released, then slow."""
        with self._held_lock:
            self._held += 1
        self._released.wait()
        with self._held_lock:
            self._held -= 1
        if self.slow_ms:
            time.sleep(self.slow_ms / 1000)

    def failing_sector(self, lba, count):
        """The first sector of lba..lba+count-1 whose read fails, or None. A
        failed read uses up the single failure of every "once" sector it
        covered, so the same read then succeeds."""
        failing = None
        for first, length, always, failed in self.medium_errors:
            low, high = max(first, lba), min(first + length, lba + count)
            sectors = [sector for sector in range(low, high) if always or sector not in failed]
            if sectors and (failing is None or sectors[0] < failing):
                failing = sectors[0]
        if failing is not None:
            for first, length, always, failed in self.medium_errors:
                if not always:
                    failed.update(range(max(first, lba), min(first + length, lba + count)))
        return failing
