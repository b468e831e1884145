"""The sample's three scenes, played again and again for 20,000 frames, leave behind nothing of theirs: the Lua heap
and the device's GL objects end where they stood after the first round, the native objects where they stood after
the second (which still adds a few that stay)."""

import os
import re
import subprocess
import sys
import unittest

import harness
from sample_test import PLAY, graphics_work

FRAMES = 20000


class Soak(unittest.TestCase):
    def test_scenes_repeated_leak_nothing(self):
        folder = harness.scratch(self)
        mode = "--headless" if os.environ.get("SAMPLE_SOAK_HEADLESS") and graphics_work(folder / "probe") \
            else "--no-graphics"
        result = subprocess.run([sys.executable, str(PLAY), "--build", str(harness.BUILD), "--work", str(folder / "work"),
                                 mode, "--rate", "0", "--timeout", "900"],
                                env={**os.environ, "SAMPLE_SOAK_FRAMES": str(FRAMES)}, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                                timeout=1000)
        self.assertEqual(result.returncode, 0, result.stdout[-4000:])
        summary = re.search(r"^\[info\] (soak: (\d+) rounds, (\d+) frames.*)$", result.stdout, re.MULTILINE)
        self.assertIsNotNone(summary, result.stdout[-4000:])
        print(summary.group(1))
        self.assertGreaterEqual(int(summary.group(3)), FRAMES)
        self.assertGreater(int(summary.group(2)), 3)


if __name__ == "__main__":
    unittest.main()
