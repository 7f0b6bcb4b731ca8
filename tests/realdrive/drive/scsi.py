"""SCSI status: the sense a command fails with, and its fixed-format bytes."""
from dataclasses import dataclass

GOOD, CHECK_CONDITION = 0x00, 0x02


@dataclass(frozen=True)
class Sense:
    key: int
    asc: int
    ascq: int

    def __str__(self):
        return "%X/%02X/%02X" % (self.key, self.asc, self.ascq)


NO_SENSE = Sense(0x0, 0x00, 0x00)
PLAY_IN_PROGRESS = Sense(0x0, 0x00, 0x11)
NO_MEDIUM_TRAY_CLOSED = Sense(0x2, 0x3A, 0x01)
NO_MEDIUM_TRAY_OPEN = Sense(0x2, 0x3A, 0x02)
UNRECOVERED_READ_ERROR = Sense(0x3, 0x11, 0x00)
INVALID_COMMAND = Sense(0x5, 0x20, 0x00)
LBA_OUT_OF_RANGE = Sense(0x5, 0x21, 0x00)
INVALID_FIELD_IN_CDB = Sense(0x5, 0x24, 0x00)
COMMAND_SEQUENCE_ERROR = Sense(0x5, 0x2C, 0x00)
SAVING_NOT_SUPPORTED = Sense(0x5, 0x39, 0x00)
MEDIUM_REMOVAL_PREVENTED = Sense(0x5, 0x53, 0x02)
ILLEGAL_MODE_FOR_TRACK = Sense(0x5, 0x64, 0x00)
MEDIUM_MAY_HAVE_CHANGED = Sense(0x6, 0x28, 0x00)


class CheckCondition(Exception):
    """A command ends with CHECK CONDITION and this sense; information is the
    LBA a read failed at, if any."""

    def __init__(self, sense, information=None):
        super().__init__(str(sense))
        self.sense = sense
        self.information = information


def fixed_sense(sense, information=None):
    """Sense data in the fixed format (response code 70h), 18 bytes."""
    data = bytearray(18)
    data[0] = 0x70 | (0x80 if information is not None else 0)
    data[2] = sense.key
    if information is not None:
        data[3:7] = information.to_bytes(4, "big")
    data[7] = len(data) - 8
    data[12], data[13] = sense.asc, sense.ascq
    return bytes(data)
