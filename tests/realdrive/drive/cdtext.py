"""A disc's CD-Text as the lead-in holds it: 18-byte packs of one block in
ISO 8859-1, English, with their CRCs, as READ TOC format 5 returns them."""

TITLE, PERFORMER, SIZE_INFO = 0x80, 0x81, 0x8F
TEXT_BYTES = 12
ENGLISH = 0x09
ISO_8859_1 = 0x00


def crc16(data):
    """CRC-16/CCITT (x^16 + x^12 + x^5 + 1, starting at 0), which packs store
    inverted."""
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc


def _pack(pack_type, track, sequence, position, text):
    body = bytes([pack_type, track, sequence, min(position, 15)]) + text
    return body + (crc16(body) ^ 0xFFFF).to_bytes(2, "big")


def _text_packs(pack_type, strings, first_sequence):
    """The packs of one type: the strings (disc first, then each track's) each
    ended by a zero, cut into 12-byte pieces. A pack names the track its first
    byte belongs to, and how many of that string's characters came before."""
    owners, data = [], b""
    for track, text in strings:
        encoded = text.encode("latin-1", "replace") + b"\0"
        owners += [(track, position) for position in range(len(encoded))]
        data += encoded
    data += b"\0" * (-len(data) % TEXT_BYTES)
    owners += [owners[-1]] * (len(data) - len(owners))
    packs = []
    for offset in range(0, len(data), TEXT_BYTES):
        track, position = owners[offset]
        sequence = first_sequence + len(packs)
        packs.append(_pack(pack_type, track, sequence, position, data[offset : offset + TEXT_BYTES]))
    return packs


def cdtext_packs(disc):
    """All of the disc's packs, or b"" when it has no CD-Text."""
    if not disc.has_cdtext():
        return b""
    packs, counts = [], [0] * 16
    for pack_type, attribute in ((TITLE, "title"), (PERFORMER, "performer")):
        strings = [(0, getattr(disc, attribute))]
        strings += [(track.number, getattr(track, attribute)) for track in disc.tracks]
        if not any(text for _, text in strings):
            continue
        typed = _text_packs(pack_type, strings, len(packs))
        counts[pack_type - 0x80] = len(typed)
        packs += typed
    size_packs = 3
    counts[SIZE_INFO - 0x80] = size_packs
    last_sequence = len(packs) + size_packs - 1
    info = bytes([ISO_8859_1, disc.first_track, disc.last_track, 0]) + bytes(counts)
    info += bytes([last_sequence] + [0] * 7) + bytes([ENGLISH] + [0] * 7)
    for index in range(size_packs):
        piece = info[index * TEXT_BYTES : (index + 1) * TEXT_BYTES]
        packs.append(_pack(SIZE_INFO, index, len(packs), 0, piece))
    return b"".join(packs)
