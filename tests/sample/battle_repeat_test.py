"""Two plays of the sample at a fixed frame time give the same battle: the same hits, at the same places, for the
same damage, whether or not the player renders."""

import re
import subprocess
import sys
import unittest

import harness
from sample_test import PLAY

HIT = re.compile(r"^\[info\] ((?:hit|damage) .*)$", re.MULTILINE)


def start(work, mode):
    return subprocess.Popen([sys.executable, str(PLAY), "--build", str(harness.BUILD), "--work", str(work), mode,
                             "--timeout", "400"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")


class BattleRepeats(unittest.TestCase):
    def test_two_runs_give_the_same_hit_log(self):
        folder = harness.scratch(self)
        modes = ["--no-graphics"] + (["--headless"] if harness.graphics_work(folder / "probe") else [])
        # The two runs of a mode play side by side, so that they also differ in how the machine's time falls.
        runs = [(mode, start(folder / f"{mode.strip('-')}-{index}", mode)) for mode in modes for index in (1, 2)]
        logs = {}
        for mode, run in runs:
            output, _ = run.communicate(timeout=500)
            self.assertEqual(run.returncode, 0, output)
            hits = HIT.findall(output)
            self.assertGreater(len(hits), 10, output)
            logs.setdefault(mode, []).append(hits)
        for mode, (first, second) in logs.items():
            self.assertEqual(first, second, mode)
        self.assertEqual(logs["--no-graphics"][0], logs.get("--headless", logs["--no-graphics"])[0])


if __name__ == "__main__":
    unittest.main()
