"""The sample's three scenes, played again and again for 20,000 frames with a real GL device, leave behind nothing
of theirs: after every round the Lua heap, the native objects and the device's GL objects stand where they stood
after the first (driver.lua makes the comparison, and says what it allows)."""

import os
import re
import subprocess
import sys
import unittest

import harness
from sample_test import PLAY

FRAMES = 20000


class Soak(unittest.TestCase):
    def test_scenes_repeated_leak_nothing(self):
        folder = harness.scratch(self)
        # A small screen keeps the software rasteriser quick; the device makes the same objects at any size.
        result = subprocess.run([sys.executable, str(PLAY), "--build", str(harness.BUILD), "--work", str(folder / "work"),
                                 "--headless", "--screen", "320x180", "--rate", "0", "--timeout", "1500"],
                                env={**os.environ, "SAMPLE_SOAK_FRAMES": str(FRAMES)},
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                errors="replace", timeout=1600)
        self.assertEqual(result.returncode, 0, result.stdout[-6000:])
        rounds = re.findall(r"^\[info\] (soak: round .*)$", result.stdout, re.MULTILINE)
        summary = re.search(r"^\[info\] (soak: (\d+) rounds, (\d+) frames.*)$", result.stdout, re.MULTILINE)
        self.assertIsNotNone(summary, result.stdout[-6000:])
        print("\n".join(rounds + [summary.group(1)]))
        self.assertGreaterEqual(int(summary.group(3)), FRAMES)
        self.assertGreater(int(summary.group(2)), 3)
        self.assertEqual(len(rounds), int(summary.group(2)))
        self.assertRegex(rounds[0], r"GL objects [1-9]", "the device was real")


if __name__ == "__main__":
    unittest.main()
