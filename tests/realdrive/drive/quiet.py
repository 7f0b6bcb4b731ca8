#!/usr/bin/env python3
"""quiet.py LOG FROM_MARK TO_MARK MAX_PER_SECOND: checks that between the two
marks of the drive's log (a disc playing) the drive was asked only what
playing needs: no READ TOC/PMA/ATIP and no MODE SENSE (what a disc and a
drive say of themselves does not change while it plays), and at most
MAX_PER_SECOND commands a second besides the player's READ CDs. Prints the
figures; exits 1, saying what was too much, when the drive was asked more."""
import json
import sys

NEEDLESS = ("READ TOC/PMA/ATIP", "MODE SENSE(6)", "MODE SENSE(10)")


def between(path, first, last):
    """The commands between the marks, and the seconds between them."""
    with open(path, encoding="utf-8") as log:
        entries = [json.loads(line) for line in log]
    marks = {entry["mark"]: entry["t"] for entry in entries if "mark" in entry}
    start, end = marks[first], marks[last]
    inside = [entry for entry in entries if "op" in entry and start <= entry["t_in"] < end]
    return inside, end - start


def verdict(commands, seconds, most):
    """The figures, and what was too much (empty when nothing was)."""
    counts = {}
    for entry in commands:
        counts[entry["op"]] = counts.get(entry["op"], 0) + 1
    others = sum(count for op, count in counts.items() if op != "READ CD")
    rate = others / seconds
    figures = f"{others} commands besides READ CD in {seconds:.1f} s ({rate:.1f} a second): " + ", ".join(
        f"{count} {op}" for op, count in sorted(counts.items())
    )
    faults = [f"{counts[op]} {op}" for op in NEEDLESS if op in counts]
    if rate > most:
        faults.append(f"{rate:.1f} commands a second, more than {most}")
    return figures, faults


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: quiet.py LOG FROM_MARK TO_MARK MAX_PER_SECOND")
    commands, seconds = between(*sys.argv[1:4])
    figures, faults = verdict(commands, seconds, float(sys.argv[4]))
    print(figures)
    if faults:
        print("too much asked of the drive while it played: " + "; ".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
