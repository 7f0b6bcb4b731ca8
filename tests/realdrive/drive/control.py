#!/usr/bin/env python3
"""control.py SOCKET COMMAND [ARG]...: sends one command to the emulated
drive's control channel and prints its answer. Exit 0 on "ok", 1 on
"error", 2 if the drive cannot be reached."""
import shlex
import socket
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: control.py SOCKET COMMAND [ARG]...")
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as channel:
            channel.connect(sys.argv[1])
            channel.sendall(shlex.join(sys.argv[2:]).encode() + b"\n")
            answer = channel.makefile("rb").readline().decode().strip()
    except OSError as error:
        print(f"control.py: {sys.argv[1]}: {error}", file=sys.stderr)
        return 2
    print(answer)
    return 0 if answer == "ok" or answer.startswith("ok ") else 1


if __name__ == "__main__":
    sys.exit(main())
