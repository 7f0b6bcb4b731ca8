"""The drive as a program: libiscsi's own tools log in to its target and ask
it what it is; the control client works it; the log records what it was
asked."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
IQN = "iqn.2027-01.org.spindo:cddrive"
DEADLINE = 60


class TargetTest(unittest.TestCase):
    def setUp(self):
        for tool in ("iscsi-inq", "iscsi-ls"):
            self.assertIsNotNone(shutil.which(tool), f"{tool} missing: scripts/install-deps.sh test installs libiscsi-bin")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        subprocess.run([sys.executable, os.path.join(HERE, "makedisc.py"), self.folder], check=True)
        self.socket = os.path.join(self.folder, "control")
        self.log = os.path.join(self.folder, "drive.log")
        port_file = os.path.join(self.folder, "port")
        self.drive = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "cddrive.py"), "--disc", os.path.join(self.folder, "disc.cue")]
            + ["--port-file", port_file, "--control", self.socket, "--log", self.log]
        )
        self.addCleanup(self.stop)
        # The port file appears once the drive listens, whole.
        started = time.monotonic()
        while not os.path.exists(port_file):
            self.assertIsNone(self.drive.poll(), "the drive ended before it listened")
            self.assertLess(time.monotonic() - started, DEADLINE, "the drive never listened")
            time.sleep(0.01)
        with open(port_file) as port:
            self.portal = f"127.0.0.1:{int(port.read())}"
        self.url = f"iscsi://{self.portal}/{IQN}/0"

    def stop(self):
        if self.drive.poll() is None:
            self.drive.terminate()
            self.assertEqual(self.drive.wait(DEADLINE), 0)

    def tool(self, *command):
        done = subprocess.run(command, capture_output=True, text=True, timeout=DEADLINE)
        return done.returncode, done.stdout

    def control(self, *command):
        return self.tool(sys.executable, os.path.join(HERE, "control.py"), self.socket, *command)

    def log_entries(self):
        with open(self.log) as log:
            return [json.loads(line) for line in log]

    def test_libiscsi_sees_a_removable_cd_drive(self):
        status, inquiry = self.tool("iscsi-inq", self.url)
        self.assertEqual(status, 0, inquiry)
        for line in ("Peripheral Device Type:MMC", "Removable:1", "Vendor:SPINDO", "Product:EMULATED CD-ROM"):
            self.assertIn(line, inquiry)
        status, pages = self.tool("iscsi-inq", "-e", "1", "-c", "0", self.url)
        self.assertEqual(status, 0, pages)
        for line in ("0x00 SUPPORTED_VPD_PAGES", "0x80 UNIT_SERIAL_NUMBER", "0x83 DEVICE_IDENTIFICATION"):
            self.assertIn(line, pages)
        status, listing = self.tool("iscsi-ls", "-s", f"iscsi://{self.portal}")
        self.assertEqual(status, 0, listing)
        self.assertIn(f"Target:{IQN} Portal:{self.portal},1", listing)
        self.assertIn("Lun:0    Type:MMC", listing)
        # A target of another name is not there.
        self.assertNotEqual(self.tool("iscsi-inq", f"iscsi://{self.portal}/iqn.2027-01.org.spindo:other/0")[0], 0)

        entries = self.log_entries()
        commands = [(entry["op"], entry.get("evpd"), entry["status"]) for entry in entries]
        self.assertIn(("INQUIRY", 0, "good"), commands)
        self.assertIn(("INQUIRY", 1, "good"), commands)
        self.assertIn(("REPORT LUNS", None, "good"), commands)
        for entry in entries:
            self.assertLessEqual(entry["t_in"], entry["t_out"])
            self.assertEqual(bytes.fromhex(entry["cdb"])[0] == 0x12, entry["op"] == "INQUIRY")

    def test_control_channel(self):
        self.assertEqual(self.control("status"), (0, "ok tray=closed disc=disc.cue lock=0 prevent=0 audio=none pos=00:02:00 lba=0 speed=7056 held=0\n"))
        self.assertEqual(self.control("lock"), (0, "ok\n"))
        self.assertEqual(self.control("open"), (1, "error locked\n"))
        self.assertEqual(self.control("unlock"), (0, "ok\n"))
        self.assertEqual(self.control("open"), (0, "ok\n"))
        self.assertEqual(self.control("insert", os.path.join(self.folder, "other.cue")), (0, "ok\n"))
        self.assertIn(" tray=closed disc=other.cue ", self.control("status")[1])
        self.assertEqual(self.control("insert", os.path.join(self.folder, "missing.cue"))[0], 1)
        self.assertEqual(self.control("fault", "slow", "soon")[0], 1)
        self.assertEqual(self.control("fault", "medium-error", "10", "2", "always"), (0, "ok\n"))
        self.assertEqual(self.control("eject")[0], 1)
        self.assertEqual(self.control("mark", "before play"), (0, "ok\n"))
        self.assertEqual(self.log_entries()[-1]["mark"], "before play")
        self.stop()
        self.assertEqual(self.control("status")[0], 2)  # the drive is gone, and its socket

    def test_a_bad_fault_at_start_is_refused(self):
        started = subprocess.run(
            [sys.executable, os.path.join(HERE, "cddrive.py"), "--port-file", os.path.join(self.folder, "p2")]
            + ["--control", os.path.join(self.folder, "c2"), "--fault", "medium-error 5 x once"],
            capture_output=True,
            text=True,
            timeout=DEADLINE,
        )
        self.assertNotEqual(started.returncode, 0)
        self.assertIn("bad fault arguments: medium-error 5 x once", started.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "p2")))


if __name__ == "__main__":
    unittest.main()
