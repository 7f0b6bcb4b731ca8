#!/usr/bin/env python3
"""The emulated audio-CD drive: an iSCSI target on 127.0.0.1 with the drive
as its LUN 0, a control channel for the test and a log of every command.
See README.md."""
import argparse
import os
import shlex
import signal
import sys
import threading

from commandlog import CommandLog
from controlserver import ControlServer
from faults import FaultError
from firmware import Firmware
from iscsi import Target


def arguments():
    parser = argparse.ArgumentParser(description="An emulated audio-CD drive on iSCSI.")
    parser.add_argument("--disc", help="cue sheet of the disc loaded at start")
    parser.add_argument("--port-file", required=True, help="gets the port once the drive listens")
    parser.add_argument("--control", required=True, help="the control channel's Unix socket")
    parser.add_argument("--log", help="JSON lines, one per command")
    parser.add_argument("--fault", action="append", default=[], help="as the control channel's fault command")
    parser.add_argument("--lock", action="store_true", help="start with the door locked by another program")
    return parser.parse_args()


def main():
    args = arguments()
    firmware = Firmware()
    try:
        if args.disc:
            firmware.insert(args.disc)
        for fault in args.fault:
            firmware.faults.set(shlex.split(fault))
    except (OSError, ValueError, FaultError) as error:
        sys.exit(f"cddrive.py: {error}")
    firmware.set_door_lock(args.lock)
    log = CommandLog(args.log)
    target = Target(firmware, log)
    control = ControlServer(args.control, firmware, log)

    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    signal.signal(signal.SIGINT, lambda *_: stopped.set())
    threading.Thread(target=target.serve_forever, daemon=True).start()
    threading.Thread(target=control.serve_forever, daemon=True).start()

    with open(args.port_file + ".tmp", "w") as port_file:
        port_file.write(f"{target.port}\n")
    os.rename(args.port_file + ".tmp", args.port_file)
    stopped.wait()
    os.unlink(args.control)


if __name__ == "__main__":
    main()
