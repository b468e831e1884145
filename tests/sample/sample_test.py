"""The sample from packing to its last scene, against its own servers: a first run downloads the stores, a second
downloads nothing, and after one script is edited only the script package comes again."""

import re
import shutil
import subprocess
import sys
import unittest

import harness

PLAY = harness.ROOT / "sample" / "servers" / "play.py"


def downloads(output):
    match = re.search(r"^downloaded (\d+) files, (\d+) bytes$", output, re.MULTILINE)
    assert match, output
    files = re.findall(r"^  (/AssetBundles/\S+) \(\d+ bytes\)$", output, re.MULTILINE)
    return int(match.group(1)), files


class Sample(unittest.TestCase):
    def play(self, work, content):
        mode = "--headless" if self.graphics else "--no-graphics"
        result = subprocess.run([sys.executable, str(PLAY), "--build", str(harness.BUILD), "--work", str(work),
                                 "--content", str(content), mode, "--timeout", str(harness.seconds(400))],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, errors="replace", timeout=harness.seconds(500))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("the sample ran to its end", result.stdout)
        self.assertNotIn("[error]", result.stdout)
        return result.stdout

    def test_plays_to_the_end_and_updates_only_what_changed(self):
        folder = harness.scratch(self)
        self.graphics = harness.graphics_work(folder / "probe")
        content = folder / "sample"
        shutil.copytree(harness.ROOT / "sample", content, ignore=shutil.ignore_patterns("__pycache__"))

        first = self.play(folder / "work", content)
        count, files = downloads(first)
        self.assertEqual(sorted(files), ["/AssetBundles/NetFiles/Lua", "/AssetBundles/NetFiles/Proto/game.pb"])
        self.assertIn("base patch: the boot tip is renamed", first)
        self.assertRegex(first, r"logins 1, hits reported [1-9]")
        if self.graphics:
            shots = sorted(path.name for path in (folder / "work" / "screenshots").glob("*.png"))
            self.assertEqual([re.sub(r"^\d+-", "", name) for name in shots],
                             ["logo.png", "agreement.png", "download.png", "progress.png", "menu.png", "battle.png",
                              "battle-plain.png", "land.png", "home.png", "home-plain.png", "map.png"])

        self.assertEqual(downloads(self.play(folder / "work", content)), (0, []))

        hud = content / "NetFiles" / "Lua" / "Hud.lua"
        hud.write_text(hud.read_text().replace("Hud.__index = Hud", "Hud.__index = Hud -- edited"))
        self.assertEqual(downloads(self.play(folder / "work", content))[1], ["/AssetBundles/NetFiles/Lua"])


if __name__ == "__main__":
    unittest.main()
