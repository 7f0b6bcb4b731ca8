"""The check that a playing drive is asked only what playing needs."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def command(op, t):
    return {"t_in": t, "t_out": t + 0.001, "op": op, "cdb": "00", "status": "good"}


class QuietTest(unittest.TestCase):
    def check(self, entries, most="5"):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "drive.log")
            with open(log, "w") as out:
                for entry in entries:
                    out.write(json.dumps(entry) + "\n")
            done = subprocess.run(
                [sys.executable, os.path.join(HERE, "quiet.py"), log, "from", "to", most],
                capture_output=True,
                text=True,
            )
            return done.returncode, done.stdout

    def playing(self, extra=()):
        """Ten seconds between the marks: a sub-channel read and three READ CDs
        a second, and commands before and after them that do not count."""
        entries = [command("READ TOC/PMA/ATIP", 0.5), {"t": 1.0, "mark": "from"}]
        for second in range(10):
            entries.append(command("READ SUB-CHANNEL", 1.1 + second))
            entries += [command("READ CD", 1.2 + second + n / 10) for n in range(3)]
        entries += list(extra)
        entries += [{"t": 11.0, "mark": "to"}, command("MODE SENSE(10)", 11.5)]
        return sorted(entries, key=lambda entry: entry.get("t", entry.get("t_in")))

    def test_a_quiet_play_passes_with_its_figures(self):
        status, output = self.check(self.playing())
        self.assertEqual(status, 0, output)
        self.assertIn("10 commands besides READ CD in 10.0 s (1.0 a second)", output)

    def test_what_is_too_much_fails(self):
        cases = [
            ("a table read", [command("READ TOC/PMA/ATIP", 5.0)], "5", "1 READ TOC/PMA/ATIP"),
            ("a mode page", [command("MODE SENSE(6)", 5.0)], "5", "1 MODE SENSE(6)"),
            ("too many", [command("TEST UNIT READY", 2 + n / 10) for n in range(50)], "5", "6.0 commands a second"),
            ("a lower bound", [], "0.5", "1.0 commands a second, more than 0.5"),
        ]
        for name, extra, most, said in cases:
            with self.subTest(name):
                status, output = self.check(self.playing(extra), most)
                self.assertEqual(status, 1, output)
                self.assertIn(said, output)


if __name__ == "__main__":
    unittest.main()
