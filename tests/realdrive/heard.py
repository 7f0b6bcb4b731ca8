#!/usr/bin/env python3
"""heard.py RECORDING: the disc's samples that a recording of a disc made by
makedisc.py holds, as runs of consecutive samples, one "FIRST COUNT" line per
run in the order heard (samples counted from the disc's first). Silence is
left out; a sample that is neither silence nor one of the disc's is an error."""
import struct
import sys

MARK = 0x80008000


def runs(data):
    found = []
    for (word,) in struct.iter_unpack("<I", data[: len(data) // 4 * 4]):
        if word == 0:
            continue
        sample = word ^ MARK
        if sample >= 1 << 30:
            sys.exit(f"heard.py: {word:#010x} is no sample of the disc")
        if found and found[-1][0] + found[-1][1] == sample:
            found[-1][1] += 1
        else:
            found.append([sample, 1])
    return found


def main():
    with open(sys.argv[1], "rb") as recording:
        for first, count in runs(recording.read()):
            print(first, count)


if __name__ == "__main__":
    main()
