#!/usr/bin/env python3
"""makedisc.py OUTDIR: the emulated drive's two test discs, the same every
time: disc.cue/.bin/.json and other.cue/.bin/.json (see README.md).

Every stereo sample is the 32-bit little-endian word of its number XOR
0x80008000, so that none is silence and a recording shows which samples it
holds; the two discs number theirs from different starts."""
import json
import os
import sys
from array import array

from disc import FRAMES_PER_SECOND, load_cue

SAMPLES_PER_FRAME = 588
MARK = 0x80008000
# Below bit 15 the XOR with MARK adds a constant, so runs of 32768 numbers
# that agree above it are one range of words.
RUN = 1 << 15

DISCS = {
    "disc": {
        "first_sample": 0,
        "title": "Spindo Test Disc",
        "performer": "The Counters",
        # (seconds of pregap, seconds, title, performer, pre-emphasis)
        "tracks": [
            (0, 10, "Counting Up", "The Counters", False),
            (2, 12, "Second Count", "The Counters", False),
            (0, 8, "Pre-Emphasised", "Guest Counter", True),
            (0, 9, "Last Count", "The Counters", False),
        ],
    },
    "other": {
        "first_sample": 1 << 28,
        "title": "Another Disc",
        "performer": "Somebody Else",
        "tracks": [
            (0, 11, "Elsewhere", "Somebody Else", False),
            (0, 9, "Elsewhere Again", "Somebody Else", False),
            (0, 13, "Far Away", "Somebody Else", False),
        ],
    },
}


def sample_words(first, count):
    words = array("I")
    number, end = first, first + count
    while number < end:
        run_end = min(end, (number // RUN + 1) * RUN)
        words.extend(range(number ^ MARK, (run_end - 1 ^ MARK) + 1))
        number = run_end
    if sys.byteorder != "little":
        words.byteswap()
    return words.tobytes()


def cue_time(frames):
    return "%02d:%02d:%02d" % (frames // (60 * FRAMES_PER_SECOND), frames // FRAMES_PER_SECOND % 60, frames % 75)


def cue_sheet(name, layout):
    lines = [f'TITLE "{layout["title"]}"', f'PERFORMER "{layout["performer"]}"', f'FILE "{name}.bin" BINARY']
    frame = 0
    for number, (pregap, seconds, title, performer, pre) in enumerate(layout["tracks"], 1):
        lines += [f"  TRACK {number:02d} AUDIO", f'    TITLE "{title}"', f'    PERFORMER "{performer}"']
        if pre:
            lines.append("    FLAGS PRE")
        if pregap:
            lines.append(f"    INDEX 00 {cue_time(frame)}")
            frame += pregap * FRAMES_PER_SECOND
        lines.append(f"    INDEX 01 {cue_time(frame)}")
        frame += seconds * FRAMES_PER_SECOND
    return "\n".join(lines) + "\n", frame


def description(disc, first_sample):
    return {
        "title": disc.title,
        "performer": disc.performer,
        "leadout": disc.leadout,
        "first_sample": first_sample,
        "tracks": [
            {
                "number": track.number,
                "index0": track.index0,
                "index1": track.index1,
                "end": track.end,
                "title": track.title,
                "performer": track.performer,
                "pre": track.pre,
            }
            for track in disc.tracks
        ],
    }


def make(outdir, name, layout):
    sheet, frames = cue_sheet(name, layout)
    with open(os.path.join(outdir, f"{name}.bin"), "wb") as sectors:
        sectors.write(sample_words(layout["first_sample"], frames * SAMPLES_PER_FRAME))
    cue_path = os.path.join(outdir, f"{name}.cue")
    with open(cue_path, "w", encoding="latin-1") as cue:
        cue.write(sheet)
    with open(os.path.join(outdir, f"{name}.json"), "w") as described:
        json.dump(description(load_cue(cue_path), layout["first_sample"]), described, indent=1)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: makedisc.py OUTDIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, layout in DISCS.items():
        make(sys.argv[1], name, layout)


if __name__ == "__main__":
    main()
