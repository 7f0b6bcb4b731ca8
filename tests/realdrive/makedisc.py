#!/usr/bin/env python3
"""makedisc.py BIN SECONDS...: a disc of raw 2352-byte audio sectors whose
samples number themselves, one track of each length given, and prints the
tracks' starts and the lead-out in frames ("0,750,1500 2250").

Each stereo sample is the 32-bit little-endian word of its place on the disc
(samples from the disc's first) with bits 15 and 31 flipped, so that no sample
is silence: a recording then shows exactly which samples were played, and in
which order, whatever silence the output added around or between them."""
import sys

SAMPLES_PER_FRAME = 588
MARK = 0x80008000


def sample_words(first, count):
    return b"".join(((n ^ MARK).to_bytes(4, "little") for n in range(first, first + count)))


def main():
    path, lengths = sys.argv[1], [int(seconds) for seconds in sys.argv[2:]]
    starts, frame = [], 0
    with open(path, "wb") as disc:
        for seconds in lengths:
            starts.append(frame)
            frames = seconds * 75
            disc.write(sample_words(frame * SAMPLES_PER_FRAME, frames * SAMPLES_PER_FRAME))
            frame += frames
    print(",".join(map(str, starts)), frame)


if __name__ == "__main__":
    main()
