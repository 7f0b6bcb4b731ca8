#!/usr/bin/python3
"""A stand-in for the MusicBrainz web service and the Cover Art Archive, for
the disc names test.

  musicbrainz.py SHEET COVER REQUESTS

SHEET is a cue sheet of one BINARY file; the disc's table of contents is read
from its INDEX 01 lines and the size of its file, and its MusicBrainz disc ID is
computed as the MusicBrainz documentation describes it. The server answers
/ws/2/discid/<that ID> with a release in the web service's JSON format, and
/release/<its ID>/front-250 with a small PNG cover, which it also writes to
COVER; any other address is 404. Each request's path is appended to REQUESTS.
The server listens on a free port of 127.0.0.1 and prints the port.
"""

import base64
import hashlib
import http.server
import json
import os
import re
import struct
import sys
import zlib

LEAD_IN_FRAMES = 150
BYTES_PER_FRAME = 2352
RELEASE_ID = "5f1d8e4a-3c7b-4b8e-9a61-2d0c7e9b4f10"
ALBUM = "Sound of the Test Rooms"
ARTIST = "The Fixture Quartet"


def read_toc(sheet):
    """The disc's track offsets and lead-out, in frames from the disc's start."""
    text = open(sheet, encoding="utf-8").read()
    binary = re.search(r'FILE\s+"([^"]+)"\s+BINARY', text).group(1)
    offsets = []
    for minutes, seconds, frames in re.findall(r"INDEX\s+01\s+(\d+):(\d+):(\d+)", text):
        offsets.append(LEAD_IN_FRAMES + (int(minutes) * 60 + int(seconds)) * 75 + int(frames))
    size = os.path.getsize(os.path.join(os.path.dirname(sheet), binary))
    return offsets, LEAD_IN_FRAMES + size // BYTES_PER_FRAME


def disc_id(offsets, lead_out):
    """SHA-1 of the first and last track numbers and 100 offsets (the lead-out,
    each track's, zeros) in upper-case hex, in base64 with "._-" for "+/="."""
    table = [lead_out] + offsets + [0] * (99 - len(offsets))
    text = "%02X%02X" % (1, len(offsets)) + "".join("%08X" % offset for offset in table)
    digest = base64.b64encode(hashlib.sha1(text.encode("ascii")).digest()).decode("ascii")
    return digest.replace("+", ".").replace("/", "_").replace("=", "-")


def answer(identifier, offsets, lead_out):
    """The web service's answer for the disc: one release naming each track."""
    ends = offsets[1:] + [lead_out]
    tracks = [{
        "id": "track-%d" % n,
        "position": n,
        "number": str(n),
        "title": "Test Room %d" % n,
        "length": (end - start) * 1000 // 75,
        "artist-credit": [{"name": ARTIST, "joinphrase": ""}],
        "recording": {"id": "recording-%d" % n, "title": "Test Room %d" % n},
    } for n, (start, end) in enumerate(zip(offsets, ends), start=1)]
    medium = {"position": 1, "format": "CD", "track-count": len(tracks),
              "discs": [{"id": identifier, "sectors": lead_out}], "tracks": tracks}
    release = {"id": RELEASE_ID, "title": ALBUM, "date": "1999-05-17",
               "artist-credit": [{"name": ARTIST, "joinphrase": ""}], "media": [medium]}
    return {"id": identifier, "sectors": lead_out, "offset-count": len(offsets),
            "releases": [release]}


def png(width, height, rgb):
    """A PNG of one colour."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    row = b"\0" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def main():
    sheet, cover_file, requests_file = sys.argv[1:4]
    offsets, lead_out = read_toc(sheet)
    identifier = disc_id(offsets, lead_out)
    body = json.dumps(answer(identifier, offsets, lead_out)).encode("utf-8")
    cover = png(25, 25, (200, 40, 40))
    with open(cover_file, "wb") as out:
        out.write(cover)
    pages = {
        "/ws/2/discid/" + identifier: ("application/json", body),
        "/release/%s/front-250" % RELEASE_ID: ("image/png", cover),
    }

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with open(requests_file, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            page = pages.get(self.path.split("?")[0])
            if page is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", page[0])
            self.send_header("Content-Length", str(len(page[1])))
            self.end_headers()
            self.wfile.write(page[1])

        def log_message(self, *arguments):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
