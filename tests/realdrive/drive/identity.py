"""What the drive says about itself: INQUIRY and its VPD pages, REPORT LUNS,
GET CONFIGURATION's features and the mode pages."""
from dataclasses import dataclass

from scsi import INVALID_FIELD_IN_CDB, SAVING_NOT_SUPPORTED, CheckCondition

VENDOR, PRODUCT, REVISION = b"SPINDO  ", b"EMULATED CD-ROM ", b"1.00"
SERIAL = b"SPINDO-CD-0001"
CD_ROM_DEVICE = 0x05
MAX_SPEED_KBS = 7056  # 40x
PROFILE_CD_ROM = 0x0008


@dataclass
class Abilities:
    """What the drive can do now, as its faults leave it."""

    cdda: bool = True
    play_audio: bool = True
    medium: bool = True
    locked: bool = False
    speed_kbs: int = MAX_SPEED_KBS


def inquiry(evpd, page):
    if not evpd:
        if page:
            raise CheckCondition(INVALID_FIELD_IN_CDB)
        # SPC-3, removable, response data format 2.
        head = bytes([CD_ROM_DEVICE, 0x80, 0x05, 0x02, 31, 0, 0, 0])
        return head + VENDOR + PRODUCT + REVISION
    if page == 0x00:
        body = bytes([0x00, 0x80, 0x83])
    elif page == 0x80:
        body = SERIAL
    elif page == 0x83:
        vendor_id = VENDOR + SERIAL
        # One designator: T10 vendor ID (type 1), ASCII, of the logical unit.
        body = bytes([0x02, 0x01, 0x00, len(vendor_id)]) + vendor_id
    else:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    return bytes([CD_ROM_DEVICE, page]) + len(body).to_bytes(2, "big") + body


def report_luns():
    return (8).to_bytes(4, "big") + bytes(4) + bytes(8)


def _feature(code, version, current, data):
    flags = version << 2 | 0x02 * (code in (0x0000, 0x0001, 0x0002, 0x0003)) | int(current)
    return code.to_bytes(2, "big") + bytes([flags, len(data)]) + data


def _features(abilities):
    """(code, feature bytes) in ascending order."""
    medium = abilities.medium
    found = [
        (0x0000, _feature(0x0000, 0, True, PROFILE_CD_ROM.to_bytes(2, "big") + bytes([int(medium), 0]))),
        # Core: SCSI family interface; Morphing: operational change events.
        (0x0001, _feature(0x0001, 2, True, (1).to_bytes(4, "big") + bytes(4))),
        (0x0002, _feature(0x0002, 1, True, bytes([0x02, 0, 0, 0]))),
        # Removable medium: a tray that ejects, loads and locks.
        (0x0003, _feature(0x0003, 0, True, bytes([0x39, 0, 0, 0]))),
        # CD Read: CD-Text, no C2 pointers.
        (0x001E, _feature(0x001E, 2, medium, bytes([0x01, 0, 0, 0]))),
    ]
    if abilities.play_audio:
        # CD External Audio Play: separate volume and mute, 256 levels.
        found.append((0x0103, _feature(0x0103, 0, medium, bytes([0x03, 0, 0x01, 0x00]))))
    return found


def configuration(abilities, fields):
    rt, start = fields["rt"], fields["feature"]
    if rt == 3:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    chosen = []
    for code, feature in _features(abilities):
        current = feature[2] & 1
        if (rt == 0 and code >= start) or (rt == 1 and code >= start and current) or (rt == 2 and code == start):
            chosen.append(feature)
    profile = PROFILE_CD_ROM if abilities.medium else 0
    body = bytes(2) + profile.to_bytes(2, "big") + b"".join(chosen)
    return len(body).to_bytes(4, "big") + body


def _audio_control_page(changeable):
    if changeable:
        # The channel selections and volumes are what can be set.
        return bytes([0x0E, 14, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF, 0x0F, 0xFF, 0, 0, 0, 0])
    # Immed set: PLAY answers at once; port 0 left, port 1 right, full volume.
    return bytes([0x0E, 14, 0x04, 0, 0, 0, 0, 0, 0x01, 0xFF, 0x02, 0xFF, 0, 0, 0, 0])


def _capabilities_page(abilities, changeable):
    page = bytearray(32)
    page[0], page[1] = 0x2A, len(page) - 2
    if changeable:
        return bytes(page)
    page[4] = 0x70 | int(abilities.play_audio)  # Mode 2 forms, multi-session; audio play
    page[5] = 0x03 if abilities.cdda else 0  # CD-DA commands, CD-DA stream accurate
    page[6] = 0x20 | 0x08 | int(abilities.locked) << 1 | 0x01  # tray, eject, lock state, lock
    page[7] = 0x03  # separate channel volume and mute
    page[8:10] = MAX_SPEED_KBS.to_bytes(2, "big")
    page[10:12] = (256).to_bytes(2, "big")
    page[12:14] = (2048).to_bytes(2, "big")  # buffer, kB
    page[14:16] = abilities.speed_kbs.to_bytes(2, "big")
    return bytes(page)


def mode_pages(abilities, fields):
    page, pc = fields["page"], fields["pc"]
    if pc == 3:
        raise CheckCondition(SAVING_NOT_SUPPORTED)
    if fields["subpage"] not in (0, 0xFF if page == 0x3F else 0):
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    pages = {
        0x0E: _audio_control_page(pc == 1),
        0x2A: _capabilities_page(abilities, pc == 1),
    }
    if page == 0x3F:
        return b"".join(pages[code] for code in sorted(pages))
    if page not in pages:
        raise CheckCondition(INVALID_FIELD_IN_CDB)
    return pages[page]


def mode_sense6(abilities, fields):
    pages = mode_pages(abilities, fields)
    return bytes([len(pages) + 3, 0, 0, 0]) + pages


def mode_sense10(abilities, fields):
    pages = mode_pages(abilities, fields)
    return (len(pages) + 6).to_bytes(2, "big") + bytes(6) + pages
