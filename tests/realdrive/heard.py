#!/usr/bin/env python3
"""heard.py RECORDING: what a recording of the emulated drive's discs (see
drive/README.md) holds, in the order heard: "FIRST COUNT" for each run of
consecutive disc samples (FIRST the first one's number, as the disc numbers
them) and "silence COUNT" for each stretch of silence. A sample that is
neither silence nor one of a disc's is an error."""
import array
import re
import sys

MARK = b"\x00\x80\x00\x80"  # the word 0x80008000, little-endian
SILENCE = re.compile(rb"(?:\0\0\0\0)+")
CHUNK = 1 << 16  # samples compared at once

# The recording is compared with the samples it should hold a chunk at a time,
# in the interpreter's own byte operations: a minute of sound is 2.6 million
# samples, too many to take one by one on an emulated machine.


def disc_samples(first, count):
    numbers = array.array("I", range(first, first + count))
    if sys.byteorder != "little":
        numbers.byteswap()
    size = 4 * count
    marked = int.from_bytes(numbers.tobytes(), "little") ^ int.from_bytes(MARK * count, "little")
    return marked.to_bytes(size, "little")


def run_length(data, at, first):
    """How many samples from byte `at` on are the disc's, from sample `first` on."""
    count = 0
    while at + 4 * count < len(data):
        chunk = min(CHUNK, (len(data) - at) // 4 - count)
        expected = disc_samples(first + count, chunk)
        heard = data[at + 4 * count : at + 4 * (count + chunk)]
        if heard == expected:
            count += chunk
            continue
        low, high = 0, chunk  # heard[:4 * low] matches, heard[:4 * high] does not
        while high - low > 1:
            middle = (low + high) // 2
            if heard[: 4 * middle] == expected[: 4 * middle]:
                low = middle
            else:
                high = middle
        return count + low
    return count


def pieces(data):
    data = data[: len(data) // 4 * 4]
    at, found = 0, []
    while at < len(data):
        silence = SILENCE.match(data, at)
        if silence:
            found.append(("silence", (silence.end() - at) // 4))
            at = silence.end()
            continue
        first = int.from_bytes(data[at : at + 4], "little") ^ 0x80008000
        if first >= 1 << 30:
            sys.exit(f"heard.py: the sample at byte {at} is no sample of a disc")
        count = run_length(data, at, first)
        found.append((first, count))
        at += 4 * count
    return found


def main():
    with open(sys.argv[1], "rb") as recording:
        for first, count in pieces(recording.read()):
            print(first, count)


if __name__ == "__main__":
    main()
