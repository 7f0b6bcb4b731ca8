"""The control channel: a Unix socket on which the test, one command line per
connection, works the drive's tray, disc, door lock and faults."""
import shlex
import socketserver

from disc import CueError
from faults import FaultError
from firmware import LockedError


def run_command(firmware, log, line):
    """One command line's answer: "ok ..." or "error ..."."""
    try:
        words = shlex.split(line)
    except ValueError as error:
        return f"error {error}"
    name, args = (words[0], words[1:]) if words else ("", [])
    try:
        if name == "insert" and len(args) == 1:
            firmware.insert(args[0])
        elif name == "remove" and not args:
            firmware.remove()
        elif name == "open" and not args:
            firmware.open()
        elif name == "close" and not args:
            firmware.close()
        elif name in ("lock", "unlock") and not args:
            firmware.set_door_lock(name == "lock")
        elif name == "status" and not args:
            return "ok " + " ".join(f"{key}={value}" for key, value in firmware.status().items())
        elif name == "fault":
            with firmware.lock:
                firmware.faults.set(args)
        elif name == "release-reads" and not args:
            firmware.faults.release_reads()
        elif name == "clear-faults" and not args:
            with firmware.lock:
                firmware.faults.clear()
        elif name == "mark" and len(args) == 1:
            log.mark(args[0])
        else:
            return f"error unknown command: {line.strip()}"
    except (CueError, OSError, FaultError, LockedError) as error:
        return f"error {error}"
    return "ok"


class ControlServer(socketserver.ThreadingUnixStreamServer):
    daemon_threads = True

    def __init__(self, path, firmware, log):
        self.firmware, self.log = firmware, log

        class Handler(socketserver.StreamRequestHandler):
            def handle(handler):
                line = handler.rfile.readline().decode("utf-8", "replace")
                answer = run_command(self.firmware, self.log, line)
                handler.wfile.write(answer.encode() + b"\n")

        super().__init__(path, Handler)
