"""The drive's commands by opcode: their names and the fields of their CDBs,
decoded for the command log and for the firmware."""
from disc import msf_to_lba


def be(data, start, length):
    return int.from_bytes(data[start : start + length], "big")


def msf_field(cdb, start):
    return "%02d:%02d:%02d" % tuple(cdb[start : start + 3])


def msf_lba(cdb, start):
    return msf_to_lba(*cdb[start : start + 3])


def _alloc(start, length):
    return lambda cdb: {"alloc": be(cdb, start, length)}


def _none(cdb):
    return {}


def _inquiry(cdb):
    return {"evpd": cdb[1] & 1, "page": cdb[2], "alloc": be(cdb, 3, 2)}


def _mode_sense(cdb, alloc_at, alloc_length):
    return {
        "page": cdb[2] & 0x3F,
        "pc": cdb[2] >> 6,
        "subpage": cdb[3],
        "dbd": cdb[1] >> 3 & 1,
        "alloc": be(cdb, alloc_at, alloc_length),
    }


def _start_stop(cdb):
    return {"loej": cdb[4] >> 1 & 1, "start": cdb[4] & 1}


def _read_toc(cdb):
    # Format in byte 2; drives before MMC took it from the top of byte 9.
    fmt = cdb[2] & 0x0F or cdb[9] >> 6
    return {"format": fmt, "msf": cdb[1] >> 1 & 1, "track": cdb[6], "alloc": be(cdb, 7, 2)}


def _read_subchannel(cdb):
    return {
        "format": cdb[3],
        "msf": cdb[1] >> 1 & 1,
        "subq": cdb[2] >> 6 & 1,
        "track": cdb[6],
        "alloc": be(cdb, 7, 2),
    }


def _read_cd(cdb):
    return {
        "lba": be(cdb, 2, 4),
        "count": be(cdb, 6, 3),
        "sector_type": cdb[1] >> 2 & 7,
        "flags": "%02x" % cdb[9],
        "c2": cdb[9] >> 1 & 3,
        "subchannel": cdb[10] & 7,
    }


def _lba_count(count_at, count_length):
    return lambda cdb: {"lba": be(cdb, 2, 4), "count": be(cdb, count_at, count_length)}


def _play_msf(cdb):
    return {"start": msf_field(cdb, 3), "end": msf_field(cdb, 6)}


def _set_speed(cdb):
    return {"read_kbs": be(cdb, 2, 2), "write_kbs": be(cdb, 4, 2)}


def _event_status(cdb):
    return {"polled": cdb[1] & 1, "classes": "%02x" % cdb[4], "alloc": be(cdb, 7, 2)}


def _configuration(cdb):
    return {"rt": cdb[1] & 3, "feature": be(cdb, 2, 2), "alloc": be(cdb, 7, 2)}


def _track_information(cdb):
    return {"address_type": cdb[1] & 3, "address": be(cdb, 2, 4), "alloc": be(cdb, 7, 2)}


COMMANDS = {
    0x00: ("TEST UNIT READY", _none),
    0x03: ("REQUEST SENSE", _alloc(4, 1)),
    0x12: ("INQUIRY", _inquiry),
    0x15: ("MODE SELECT(6)", _alloc(4, 1)),
    0x1A: ("MODE SENSE(6)", lambda cdb: _mode_sense(cdb, 4, 1)),
    0x1B: ("START STOP UNIT", _start_stop),
    0x1E: ("PREVENT ALLOW MEDIUM REMOVAL", lambda cdb: {"prevent": cdb[4] & 3}),
    0x25: ("READ CAPACITY(10)", _none),
    0x28: ("READ(10)", _lba_count(7, 2)),
    0x2B: ("SEEK(10)", lambda cdb: {"lba": be(cdb, 2, 4)}),
    0x42: ("READ SUB-CHANNEL", _read_subchannel),
    0x43: ("READ TOC/PMA/ATIP", _read_toc),
    0x45: ("PLAY AUDIO(10)", _lba_count(7, 2)),
    0x46: ("GET CONFIGURATION", _configuration),
    0x47: ("PLAY AUDIO MSF", _play_msf),
    0x4A: ("GET EVENT STATUS NOTIFICATION", _event_status),
    0x4B: ("PAUSE/RESUME", lambda cdb: {"resume": cdb[8] & 1}),
    0x4E: ("STOP PLAY/SCAN", _none),
    0x51: ("READ DISC INFORMATION", _alloc(7, 2)),
    0x52: ("READ TRACK INFORMATION", _track_information),
    0x55: ("MODE SELECT(10)", _alloc(7, 2)),
    0x5A: ("MODE SENSE(10)", lambda cdb: _mode_sense(cdb, 7, 2)),
    0xA0: ("REPORT LUNS", _alloc(6, 4)),
    0xA5: ("PLAY AUDIO(12)", _lba_count(6, 4)),
    0xA8: ("READ(12)", _lba_count(6, 4)),
    0xBB: ("SET CD SPEED", _set_speed),
    0xBE: ("READ CD", _read_cd),
}


def describe(cdb):
    """The command's name and decoded fields, for the log."""
    name, decode = COMMANDS.get(cdb[0], ("UNKNOWN", lambda cdb: {"opcode": "%02x" % cdb[0]}))
    return name, decode(cdb)
