"""What a pressed audio CD's structure reads as: READ TOC/PMA/ATIP,
READ CAPACITY, READ DISC INFORMATION and READ TRACK INFORMATION answers."""
from cdtext import cdtext_packs
from disc import lba_to_msf
from scsi import INVALID_FIELD_IN_CDB, CheckCondition

LEADOUT = 0xAA
ADR_POSITION = 0x10  # ADR 1: the Q sub-channel's position


def address(lba, msf):
    if msf:
        return bytes((0,) + lba_to_msf(lba))
    return lba.to_bytes(4, "big", signed=True)


def _with_length(body, head=b""):
    """A response with its two-byte length of what follows the length."""
    data = head + body
    return len(data).to_bytes(2, "big") + data


def _descriptor(number, control, lba, msf):
    return bytes([0, ADR_POSITION | control, number, 0]) + address(lba, msf)


def toc_tracks(disc, msf, first):
    """Format 0: the tracks from first on, and the lead-out."""
    if first > disc.last_track and first != LEADOUT:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    body = b"".join(
        _descriptor(track.number, track.control, track.index1, msf)
        for track in disc.tracks
        if track.number >= first and first != LEADOUT
    )
    body += _descriptor(LEADOUT, disc.tracks[-1].control, disc.leadout, msf)
    return _with_length(body, bytes([disc.first_track, disc.last_track]))


def toc_session(disc, msf):
    """Format 1: one session, which starts with the first track."""
    first = disc.tracks[0]
    return _with_length(_descriptor(first.number, first.control, first.index1, msf), bytes([1, 1]))


def _point(control, point, minutes, seconds, frames):
    return bytes([1, ADR_POSITION | control, 0, point, 0, 0, 0, 0, minutes, seconds, frames])


def toc_full(disc, session):
    """Format 2: the raw Q entries of the lead-in, A0-A2 then the tracks."""
    if session > 1:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    first, last = disc.tracks[0], disc.tracks[-1]
    body = _point(first.control, 0xA0, first.number, 0x00, 0)  # 00: CD-DA disc
    body += _point(last.control, 0xA1, last.number, 0, 0)
    body += _point(last.control, 0xA2, *lba_to_msf(disc.leadout))
    body += b"".join(_point(t.control, t.number, *lba_to_msf(t.index1)) for t in disc.tracks)
    return _with_length(body, bytes([1, 1]))


def toc_cdtext(disc):
    """Format 5: the CD-Text packs; only the header when the disc has none."""
    return _with_length(cdtext_packs(disc), bytes(2))


def read_toc(disc, fields):
    fmt, msf, track = fields["format"], fields["msf"], fields["track"]
    if fmt == 0:
        return toc_tracks(disc, msf, track)
    if fmt == 1:
        return toc_session(disc, msf)
    if fmt == 2:
        return toc_full(disc, track)
    if fmt == 5:
        return toc_cdtext(disc)
    # PMA and ATIP are recordable discs' only.
    raise CheckCondition(INVALID_FIELD_IN_CDB)


def capacity(disc):
    return (disc.leadout - 1).to_bytes(4, "big") + (2048).to_bytes(4, "big")


def disc_information(disc, cdb):
    if cdb[1] & 7:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    body = bytearray(32)
    body[0] = 0x0E  # last session complete, disc complete, not erasable
    body[1] = disc.first_track
    body[2] = 1  # sessions
    body[3] = disc.first_track  # first track of the last session
    body[4] = disc.last_track
    body[5] = 0x20  # unrestricted use
    body[6] = 0x00  # CD-DA or CD-ROM
    body[14:22] = b"\xff" * 8  # no lead-in, no lead-out to record: a pressed disc
    return _with_length(bytes(body))


def _track_by_address(disc, address_type, value):
    if address_type == 0 and 0 <= value < disc.leadout:
        return disc.track_at(value)
    if address_type == 1:
        return disc.track(value)  # 0 (lead-in) and FFh (invisible) are no track here
    if address_type == 2 and value == 1:
        return disc.tracks[0]
    return None


def track_information(disc, fields):
    track = _track_by_address(disc, fields["address_type"], fields["address"])
    if track is None:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    following = disc.track(track.number + 1)
    size = (following.index1 if following else disc.leadout) - track.index1
    body = bytearray(34)
    body[0] = track.number
    body[1] = 1  # session
    body[3] = track.control
    body[4] = 0x0F  # no data mode: audio
    body[6:10] = track.index1.to_bytes(4, "big")
    body[22:26] = size.to_bytes(4, "big")
    body[26:30] = (track.index1 + size - 1).to_bytes(4, "big")
    return _with_length(bytes(body))
