"""The log of every command the drive answered: JSON lines, flushed at once,
so that a test can read it while the drive runs."""
import json
import threading
import time

from commands import describe


class CommandLog:
    def __init__(self, path):
        self._file = open(path, "a", encoding="utf-8") if path else None
        self._lock = threading.Lock()

    def _write(self, entry):
        if self._file is None:
            return
        with self._lock:
            self._file.write(json.dumps(entry) + "\n")
            self._file.flush()

    def command(self, cdb, arrived, sense):
        """One answered command; sense is None for GOOD."""
        name, fields = describe(cdb)
        entry = {"t_in": round(arrived, 6), "t_out": round(time.monotonic(), 6), "op": name, "cdb": cdb.hex()}
        entry.update(fields)
        entry["status"] = "good" if sense is None else str(sense)
        self._write(entry)

    def mark(self, name):
        self._write({"t": round(time.monotonic(), 6), "mark": name})
