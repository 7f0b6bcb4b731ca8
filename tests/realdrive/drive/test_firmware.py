"""The drive's firmware over its command interface: CDBs in, data or sense out."""
import binascii
import os
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from firmware import Firmware, LockedError  # noqa: E402
from scsi import CheckCondition  # noqa: E402

MARK = 0x80008000


class Clock:
    def __init__(self):
        self.now = 100.0

    def __call__(self):
        return self.now


def cdb(*fields):
    """A 12-byte CDB from (offset, value, length) fields after the opcode."""
    opcode, rest = fields[0], fields[1:]
    data = bytearray(12)
    data[0] = opcode
    for offset, value, length in rest:
        data[offset : offset + length] = value.to_bytes(length, "big")
    return bytes(data)


def read_toc(fmt, msf=0, track=0, alloc=2048):
    return cdb(0x43, (1, msf << 1, 1), (2, fmt, 1), (6, track, 1), (7, alloc, 2))


def read_cd(lba, count, flags=0x10, sector_type=1, subchannel=0):
    return cdb(0xBE, (1, sector_type << 2, 1), (2, lba, 4), (6, count, 3), (9, flags, 1), (10, subchannel, 1))


def play_msf(start, end):
    return bytes([0x47, 0, 0, *start, *end, 0, 0, 0])


def subchannel(fmt=1, msf=0, track=0):
    return cdb(0x42, (1, msf << 1, 1), (2, 0x40, 1), (3, fmt, 1), (6, track, 1), (7, 64, 2))


def start_stop(loej, start):
    return cdb(0x1B, (4, loej << 1 | start, 1))


TEST_UNIT_READY = bytes(6)
PREVENT = cdb(0x1E, (4, 1, 1))
MODE_SENSE_2A = cdb(0x5A, (2, 0x2A, 1), (7, 255, 2))
GESN_MEDIA = cdb(0x4A, (1, 1, 1), (4, 0x10, 1), (7, 8, 2))
PAUSE, RESUME = cdb(0x4B), cdb(0x4B, (8, 1, 1))


class DiscFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, os.path.join(HERE, "makedisc.py"), cls.folder.name], check=True)
        cls.disc = os.path.join(cls.folder.name, "disc.cue")
        cls.other = os.path.join(cls.folder.name, "other.cue")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def setUp(self):
        self.clock = Clock()
        self.drive = Firmware(clock=self.clock)
        self.drive.insert(self.disc)
        self.drive.execute(TEST_UNIT_READY, "first")  # meets the drive before any change

    def run_cdb(self, command):
        """(data, None) or (None, sense as "K/AA/QQ")."""
        try:
            return self.drive.execute(command, "first"), None
        except CheckCondition as failure:
            return None, str(failure.sense)

    def good(self, command):
        data, sense = self.run_cdb(command)
        self.assertIsNone(sense, f"{command.hex()} failed")
        return data

    def sense(self, command):
        return self.run_cdb(command)[1]


class RefusalsTest(DiscFixture):
    def test_commands_refused_with_the_drives_sense(self):
        cases = [
            ("unknown opcode", bytes([0xFF]) + bytes(11), [], "5/20/00"),
            ("READ(10) of audio", cdb(0x28, (2, 0, 4), (7, 1, 2)), [], "5/64/00"),
            ("READ(12) past the end", cdb(0xA8, (2, 3075, 4), (6, 1, 4)), [], "5/21/00"),
            ("VPD page not there", cdb(0x12, (1, 1, 1), (2, 0xB0, 1), (4, 255, 1)), [], "5/24/00"),
            ("page without EVPD", cdb(0x12, (2, 0x80, 1), (4, 255, 1)), [], "5/24/00"),
            ("TOC of a track past the last", read_toc(0, track=5), [], "5/24/00"),
            ("ATIP of a pressed disc", read_toc(4), [], "5/24/00"),
            ("track information of track 5", cdb(0x52, (1, 1, 1), (2, 5, 4), (7, 40, 2)), [], "5/24/00"),
            ("asynchronous events", cdb(0x4A, (4, 0x10, 1), (7, 8, 2)), [], "5/24/00"),
            ("saved mode pages", cdb(0x5A, (2, 0xC0 | 0x2A, 1), (7, 255, 2)), [], "5/39/00"),
            ("mode page not there", cdb(0x5A, (2, 0x05, 1), (7, 255, 2)), [], "5/24/00"),
            ("MODE SELECT with parameters", cdb(0x55, (7, 24, 2)), [], "5/24/00"),
            ("READ CD with C2 pointers", read_cd(0, 1, flags=0x12), [], "5/24/00"),
            ("READ CD with sub-channel", read_cd(0, 1, subchannel=2), [], "5/24/00"),
            ("READ CD of mode 1 sectors", read_cd(0, 1, sector_type=2), [], "5/64/00"),
            ("READ CD past the lead-out", read_cd(3074, 2), [], "5/21/00"),
            ("READ CD without CD-DA", read_cd(0, 1), [["no-cdda"]], "5/24/00"),
            ("PLAY without an audio path", play_msf((0, 2, 0), (0, 4, 0)), [["no-play-audio"]], "5/20/00"),
            ("PLAY(10) without an audio path", cdb(0x45, (2, 0, 4), (7, 75, 2)), [["no-play-audio"]], "5/20/00"),
            ("PLAY past the lead-out", play_msf((0, 2, 0), (0, 44, 0)), [], "5/21/00"),
            ("PLAY backwards", play_msf((0, 4, 0), (0, 2, 0)), [], "5/24/00"),
            ("PLAY in the lead-in", play_msf((0, 1, 0), (0, 4, 0)), [], "5/21/00"),
            ("PAUSE with nothing playing", PAUSE, [], "5/2C/00"),
            ("RESUME with nothing paused", RESUME, [], "5/2C/00"),
            ("SEEK past the end", cdb(0x2B, (2, 3075, 4)), [], "5/21/00"),
        ]
        for name, command, faults, expected in cases:
            with self.subTest(name):
                self.setUp()
                for fault in faults:
                    self.drive.faults.set(fault)
                self.assertEqual(self.sense(command), expected)

    def test_no_medium_is_not_ready_with_the_trays_state(self):
        needing_medium = [
            TEST_UNIT_READY,
            read_toc(0),
            cdb(0x25),
            read_cd(0, 1),
            subchannel(),
            play_msf((0, 2, 0), (0, 4, 0)),
            cdb(0x51, (7, 34, 2)),
        ]
        self.drive.remove()
        for command in needing_medium:
            self.assertEqual(self.sense(command), "2/3A/01", command.hex())
        self.good(start_stop(loej=1, start=0))
        for command in needing_medium:
            self.assertEqual(self.sense(command), "2/3A/02", command.hex())
        # What the drive says of itself needs no disc.
        self.assertEqual(self.good(cdb(0x12, (4, 36, 1)))[0], 0x05)
        self.assertEqual(self.good(cdb(0x46, (7, 8, 2)))[6:8], b"\0\0")  # no current profile


class DiscStructureTest(DiscFixture):
    def test_toc_lists_the_tracks_and_the_leadout(self):
        data = self.good(read_toc(0))
        self.assertEqual(struct.unpack(">HBB", data[:4]), (2 + 5 * 8, 1, 4))
        entries = [struct.unpack(">xBBxi", data[i : i + 8]) for i in range(4, len(data), 8)]
        # (ADR and CONTROL, track, LBA): track 3 has pre-emphasis.
        self.assertEqual(entries, [(0x10, 1, 0), (0x10, 2, 900), (0x11, 3, 1800), (0x10, 4, 2400), (0x10, 0xAA, 3075)])
        msf = self.good(read_toc(0, msf=1))
        self.assertEqual(msf[4 + 8 + 4 : 4 + 8 + 8], bytes([0, 0, 14, 0]))  # track 2 at 00:14:00
        self.assertEqual(msf[-4:], bytes([0, 0, 43, 0]))  # the lead-out at 00:43:00
        self.assertEqual([data[6] for data in [self.good(read_toc(0, track=3))]], [3])
        leadout_only = self.good(read_toc(0, track=0xAA))
        self.assertEqual((len(leadout_only), leadout_only[6]), (12, 0xAA))
        # The allocation length cuts the answer, never its length field.
        self.assertEqual(self.good(read_toc(0, alloc=4)), data[:4])

    def test_session_and_full_toc(self):
        self.assertEqual(self.good(read_toc(1)), bytes([0, 10, 1, 1, 0, 0x10, 1, 0, 0, 0, 0, 0]))
        full = self.good(read_toc(2))
        points = {full[i + 3]: full[i : i + 11] for i in range(4, len(full), 11)}
        self.assertEqual(sorted(points), [1, 2, 3, 4, 0xA0, 0xA1, 0xA2])
        self.assertEqual(points[0xA0][8], 1)
        self.assertEqual(points[0xA1][8], 4)
        self.assertEqual(tuple(points[0xA2][8:11]), (0, 43, 0))
        self.assertEqual((points[3][1], tuple(points[3][8:11])), (0x11, (0, 26, 0)))

    def test_cdtext_packs_carry_the_names_with_their_crcs(self):
        data = self.good(read_toc(5))
        self.assertEqual(int.from_bytes(data[:2], "big"), len(data) - 2)
        packs = [data[i : i + 18] for i in range(4, len(data), 18)]
        texts = {}
        for sequence, pack in enumerate(packs):
            self.assertEqual(pack[2], sequence)
            # binascii's CRC-CCITT is another's code: the pack stores it inverted.
            self.assertEqual(int.from_bytes(pack[16:], "big"), binascii.crc_hqx(pack[:16], 0) ^ 0xFFFF)
            if pack[0] in (0x80, 0x81):
                texts[pack[0]] = texts.get(pack[0], b"") + pack[4:16]
        # Each pack names the track its first character belongs to and how
        # many of that string's characters came before it (at most 15).
        title_packs = [pack for pack in packs if pack[0] == 0x80]
        for number, pack in enumerate(title_packs):
            before = texts[0x80][: number * 12]
            owner = before.count(b"\0")
            position = len(before) - (before.rfind(b"\0") + 1)
            self.assertEqual((pack[1], pack[3] & 0x0F), (owner, min(position, 15)), number)
        titles = texts[0x80].split(b"\0")[:5]
        performers = texts[0x81].split(b"\0")[:5]
        self.assertEqual(titles, [b"Spindo Test Disc", b"Counting Up", b"Second Count", b"Pre-Emphasised", b"Last Count"])
        self.assertEqual(performers[0], b"The Counters")
        self.assertEqual(performers[3], b"Guest Counter")
        size_info = b"".join(pack[4:16] for pack in packs if pack[0] == 0x8F)
        self.assertEqual(size_info[1:3], bytes([1, 4]))  # first and last track
        self.assertEqual(size_info[4:6], bytes([texts[0x80].__len__() // 12, len(texts[0x81]) // 12]))
        self.assertEqual(size_info[20], len(packs) - 1)

    def test_capacity_disc_and_track_information(self):
        self.assertEqual(self.good(cdb(0x25)), struct.pack(">II", 3074, 2048))
        disc = self.good(cdb(0x51, (7, 34, 2)))
        self.assertEqual((len(disc), disc[2], disc[3], disc[6]), (34, 0x0E, 1, 4))
        for address_type, address in ((1, 2), (0, 800), (0, 1799)):
            track = self.good(cdb(0x52, (1, address_type, 1), (2, address, 4), (7, 36, 2)))
            self.assertEqual((track[2], struct.unpack(">I", track[8:12])[0]), (2, 900), (address_type, address))
            self.assertEqual(struct.unpack(">I", track[24:28])[0], 900)


class ModeAndFeaturesTest(DiscFixture):
    def capabilities(self):
        data = self.good(MODE_SENSE_2A)
        page = data[8:]
        self.assertEqual(page[0] & 0x3F, 0x2A)
        return page

    def test_capabilities_follow_the_faults(self):
        page = self.capabilities()
        self.assertEqual((page[4] & 1, page[5] & 1, page[6] & 0x09), (1, 1, 0x09))
        self.drive.faults.set(["no-cdda"])
        self.assertEqual((self.capabilities()[4] & 1, self.capabilities()[5] & 1), (1, 0))
        self.drive.faults.set(["no-play-audio"])
        self.assertEqual(self.capabilities()[4] & 1, 0)
        self.drive.faults.clear()
        self.assertEqual((self.capabilities()[4] & 1, self.capabilities()[5] & 1), (1, 1))

    def test_all_pages_in_order_in_both_mode_senses(self):
        six = self.good(cdb(0x1A, (2, 0x3F, 1), (4, 255, 1)))
        self.assertEqual(six[0], len(six) - 1)
        self.assertEqual((six[4], six[4 + 16]), (0x0E, 0x2A))
        ten = self.good(cdb(0x5A, (2, 0x3F, 1), (7, 255, 2)))
        self.assertEqual(int.from_bytes(ten[:2], "big"), len(ten) - 2)
        self.assertEqual(ten[8:], six[4:])

    def test_speed_is_set_unless_ignored(self):
        for faults, asked, current in (([], 706, 706), ([], 0xFFFF, 7056), ([], 1, 176), ([["ignore-speed"]], 706, 7056)):
            self.setUp()
            for fault in faults:
                self.drive.faults.set(fault)
            self.good(cdb(0xBB, (2, asked, 2), (4, 0xFFFF, 2)))
            self.assertEqual(int.from_bytes(self.capabilities()[14:16], "big"), current, (faults, asked))

    def test_configuration(self):
        data = self.good(cdb(0x46, (7, 512, 2)))
        self.assertEqual(int.from_bytes(data[:4], "big"), len(data) - 4)
        self.assertEqual(data[6:8], b"\x00\x08")
        codes, offset = [], 8
        while offset < len(data):
            codes.append(int.from_bytes(data[offset : offset + 2], "big"))
            offset += 4 + data[offset + 3]
        self.assertEqual(codes, [0x0000, 0x0001, 0x0002, 0x0003, 0x001E, 0x0103])
        one = self.good(cdb(0x46, (1, 2, 1), (2, 0x001E, 2), (7, 512, 2)))
        self.assertEqual((len(one), one[8:10]), (8 + 8, b"\x00\x1e"))


class MechanismTest(DiscFixture):
    def test_eject_close_and_the_medium_change(self):
        self.good(start_stop(loej=1, start=0))
        self.assertEqual(self.drive.status()["tray"], "open")
        self.good(start_stop(loej=1, start=1))
        # The medium may have changed: said once, to each initiator, by the
        # next command that is not exempt.
        self.assertEqual(self.good(cdb(0x12, (4, 36, 1)))[0], 0x05)
        self.assertEqual(self.sense(TEST_UNIT_READY), "6/28/00")
        self.good(TEST_UNIT_READY)

    def test_request_sense_reports_the_attention_and_the_play(self):
        request_sense = cdb(0x03, (4, 18, 1))
        self.drive.insert(self.other)
        sense = self.good(request_sense)
        self.assertEqual((sense[0], sense[2], sense[12], sense[13]), (0x70, 6, 0x28, 0))
        self.good(TEST_UNIT_READY)
        self.good(play_msf((0, 2, 0), (0, 10, 0)))
        self.assertEqual(self.good(request_sense)[12:14], b"\x00\x11")

    def test_locks_refuse_the_eject(self):
        for lock in ("prevent", "control"):
            with self.subTest(lock):
                self.setUp()
                if lock == "prevent":
                    self.good(PREVENT)
                else:
                    self.drive.set_door_lock(True)
                self.assertEqual(self.sense(start_stop(loej=1, start=0)), "5/53/02")
                self.assertEqual(self.drive.status()["tray"], "closed")
                self.assertRaises(LockedError, self.drive.open)
                self.assertEqual(self.capabilities_lock_state(), 1)

    def capabilities_lock_state(self):
        return self.good(MODE_SENSE_2A)[8 + 6] >> 1 & 1

    def test_media_events(self):
        def event():
            data = self.good(GESN_MEDIA)
            self.assertEqual((data[2], data[3]), (4, 0x12))
            return data[4] & 0x0F, data[5]

        # (event code, media status): the disc loaded at start, then nothing.
        self.assertEqual(event(), (2, 0x02))
        self.assertEqual(event(), (0, 0x02))
        self.drive.open()
        self.assertEqual(event(), (3, 0x01))
        self.drive.close()
        self.assertEqual(event(), (2, 0x02))
        self.drive.set_door_lock(True)
        self.assertRaises(LockedError, self.drive.open)
        self.assertEqual(event(), (1, 0x02))
        self.drive.remove()
        self.assertEqual(event(), (3, 0x00))
        self.drive.insert(self.other)
        self.assertEqual(event(), (2, 0x02))


class AudioPlayTest(DiscFixture):
    def position(self, msf=0):
        data = self.good(subchannel(msf=msf))
        self.assertEqual((data[3], data[4]), (12, 1))
        if msf:
            return data[1], data[6], data[7], tuple(data[9:12]), tuple(data[13:16])
        absolute, relative = struct.unpack(">ii", data[8:16])
        return data[1], data[6], data[7], absolute, relative

    def test_play_runs_in_real_time_pauses_and_completes_once(self):
        self.good(play_msf((0, 14, 0), (0, 20, 0)))  # track 2 from its INDEX 01, 6 s
        self.clock.now += 2
        # (audio status, track, index, absolute, relative)
        self.assertEqual(self.position(), (0x11, 2, 1, 1050, 150))
        self.assertEqual(self.position(msf=1), (0x11, 2, 1, (0, 16, 0), (0, 2, 0)))
        self.good(PAUSE)
        self.clock.now += 3
        self.assertEqual(self.position(), (0x12, 2, 1, 1050, 150))
        self.good(RESUME)
        self.clock.now += 1.5
        self.assertEqual(self.position()[3], 1050 + 112)
        self.clock.now += 10
        self.assertEqual(self.position(), (0x13, 2, 1, 1349, 449))
        self.assertEqual(self.position()[0], 0x15)

    def test_stop_and_the_lba_plays(self):
        self.good(cdb(0x45, (2, 750, 4), (7, 300, 2)))  # PLAY AUDIO(10) from track 2's pregap
        self.clock.now += 1
        self.assertEqual(self.position(), (0x11, 2, 0, 825, -75))
        self.assertEqual(self.position(msf=1)[4], (0, 1, 0))  # counting down to the track
        self.good(cdb(0x4E))
        self.clock.now += 1
        self.assertEqual(self.position(), (0x15, 2, 0, 825, -75))
        self.good(cdb(0xA5, (2, 0xFFFFFFFF, 4), (6, 75, 4)))  # PLAY AUDIO(12) from where it is
        self.clock.now += 5
        self.assertEqual(self.position()[:4], (0x13, 2, 0, 899))

    def test_eject_and_seek_end_the_play(self):
        self.good(play_msf((0, 2, 0), (0, 10, 0)))
        self.good(cdb(0x2B, (2, 2400, 4)))
        self.clock.now += 1
        self.assertEqual(self.position(), (0x15, 4, 1, 2400, 0))
        self.good(play_msf((0, 2, 0), (0, 10, 0)))
        self.good(start_stop(loej=1, start=0))
        self.assertEqual(self.drive.status()["audio"], "none")

    def test_other_subchannel_formats(self):
        self.assertEqual(self.good(subchannel(fmt=2))[2:5], bytes([0, 20, 2]))
        isrc = self.good(subchannel(fmt=3, track=3))
        self.assertEqual((isrc[3], isrc[4], isrc[5], isrc[6]), (20, 3, 0x11, 3))
        self.assertEqual(self.sense(subchannel(fmt=3, track=9)), "5/24/00")


class ReadCdTest(DiscFixture):
    def test_reads_the_discs_samples(self):
        data = self.good(read_cd(900, 2))
        self.assertEqual(len(data), 2 * 2352)
        words = struct.unpack("<%dI" % (len(data) // 4), data)
        self.assertEqual([word ^ MARK for word in words], list(range(900 * 588, 902 * 588)))
        self.assertEqual(self.good(read_cd(900, 1, flags=0xF8)), data[:2352])
        self.assertEqual(self.good(read_cd(900, 3, flags=0)), b"")

    def test_medium_errors_once_and_always(self):
        for mode, second in (("once", None), ("always", "3/11/00")):
            with self.subTest(mode):
                self.setUp()
                self.drive.faults.set(["medium-error", "1000", "5", mode])
                try:
                    self.drive.execute(read_cd(998, 4), "first")
                    self.fail("the read of a bad sector succeeded")
                except CheckCondition as failure:
                    self.assertEqual((str(failure.sense), failure.information), ("3/11/00", 1000))
                self.assertEqual(self.sense(read_cd(998, 4)), second)
                self.good(read_cd(990, 10))  # the sectors before are sound
                self.assertEqual(self.sense(read_cd(1002, 4)), "3/11/00")  # not read yet, or always bad

    def test_held_reads_wait_for_their_release(self):
        self.assertFalse(self.drive.must_wait(read_cd(0, 1)))
        self.drive.faults.set(["hold-reads"])
        self.assertTrue(self.drive.must_wait(read_cd(0, 1)))
        self.assertFalse(self.drive.must_wait(TEST_UNIT_READY))
        self.drive.faults.release_reads()
        self.assertFalse(self.drive.must_wait(read_cd(0, 1)))
        self.drive.faults.set(["slow", "30"])
        self.assertTrue(self.drive.must_wait(read_cd(0, 1)))

    def test_status_counts_the_held_reads(self):
        self.drive.faults.set(["hold-reads"])
        reader = threading.Thread(target=self.drive.wait)
        reader.start()
        while self.drive.status()["held"] != 1:  # the reader reaches its wait
            reader.join(0.01)
        self.assertTrue(reader.is_alive())
        self.drive.faults.release_reads()
        reader.join()
        self.assertEqual(self.drive.status()["held"], 0)


if __name__ == "__main__":
    unittest.main()
