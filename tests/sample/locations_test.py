"""Each location of the sample plays from the start-up to its last scene, with the texts, logo and publisher steps
of its region. The location of the sample's own settings is played by sample_test.py; the others play here,
without graphics, at the same time."""

import json
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

import harness

PLAY = harness.ROOT / "sample" / "servers" / "play.py"
LOCATIONS = ("CN", "JP", "TW", "KR", "EN")


class Locations(unittest.TestCase):
    def play(self, folder, location):
        return subprocess.run([sys.executable, str(PLAY), "--build", str(harness.BUILD), "--work", str(folder / location),
                               "--no-graphics", "--location", location, "--timeout", str(harness.seconds(400))],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", timeout=harness.seconds(500))

    def test_every_location_plays_to_its_end(self):
        folder = harness.scratch(self)
        own = json.loads((harness.ROOT / "sample" / "Player.json").read_text())["location"]
        others = [location for location in LOCATIONS if location != own]
        self.assertEqual(len(others), len(LOCATIONS) - 1)
        with ThreadPoolExecutor(len(others)) as pool:
            results = dict(zip(others, pool.map(lambda location: self.play(folder, location), others)))
        for location, result in results.items():
            with self.subTest(location=location):
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertIn("the sample ran to its end", result.stdout)
                self.assertNotIn("[error]", result.stdout)
                self.assertRegex(result.stdout, r"logins 1, hits reported [1-9]")


if __name__ == "__main__":
    unittest.main()
