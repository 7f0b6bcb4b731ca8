#!/usr/bin/env python3
"""drivelog.py LOG [FROM_MARK [TO_MARK]]: the commands the emulated drive was
given, one line each, from the mark FROM_MARK (the log's start without it) to
TO_MARK (its end): the command's name, its decoded fields as NAME=VALUE and the
answer, e.g. "PLAY AUDIO MSF start=00:04:00 end=00:41:00 good".

drivelog.py --count LOG FROM_MARK [TO_MARK]: the same commands counted by name,
"COUNT NAME" per line, in the order they first came.

drivelog.py --during LOG MARK: the commands that the drive had taken and not yet
answered when the mark was written, as the first form prints them."""
import json
import sys

# Fields every line carries, which say nothing of the command itself.
PLUMBING = {"t_in", "t_out", "op", "cdb", "status", "alloc"}


def commands(path, first=None, last=None):
    inside = first is None
    with open(path, encoding="utf-8") as log:
        for line in log:
            entry = json.loads(line)
            if "mark" in entry:
                if entry["mark"] == first:
                    inside = True
                elif entry["mark"] == last and inside:
                    return
                continue
            if inside:
                yield entry


def described(entry):
    fields = " ".join(f"{key}={value}" for key, value in entry.items() if key not in PLUMBING)
    return " ".join(part for part in (entry["op"], fields, entry["status"]) if part)


def during(path, name):
    with open(path, encoding="utf-8") as log:
        entries = [json.loads(line) for line in log]
    (at,) = [entry["t"] for entry in entries if entry.get("mark") == name]
    return [entry for entry in entries if "op" in entry and entry["t_in"] < at < entry["t_out"]]


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--during"]:
        for entry in during(*arguments[1:]):
            print(described(entry))
        return
    counting = arguments[:1] == ["--count"]
    if counting:
        arguments = arguments[1:]
    found = list(commands(*arguments))
    if not counting:
        for entry in found:
            print(described(entry))
        return
    counts = {}
    for entry in found:
        counts[entry["op"]] = counts.get(entry["op"], 0) + 1
    for name, count in counts.items():
        print(count, name)


if __name__ == "__main__":
    main()
