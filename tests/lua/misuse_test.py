"""No script can crash the player: runs misuse.lua over every module of the generated API reference.

MISUSE=engine-scene limits it to the modules whose names contain that.
"""

import os
import shutil
import subprocess
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import harness

NOBODY = 65534


class Misuse(unittest.TestCase):
    def setUp(self):
        # The calls get arbitrary paths, so root runs them as a user who can write nowhere else.
        self.folder = harness.scratch(self)
        self.folder.chmod(0o755)
        self.account = {"user": NOBODY, "group": NOBODY, "extra_groups": []} if os.geteuid() == 0 else {}
        shutil.copy(harness.PLAYER, self.folder)
        shutil.copytree(harness.BUILD / "api", self.folder / "api")
        for script in Path(__file__).parent.glob("misuse*.lua"):
            shutil.copy(script, self.folder)
        self.references = sorted((self.folder / "api").iterdir())

    def misuse(self, reference):
        """None when the player came through."""
        work = self.folder / reference.stem
        (work / "package").mkdir(parents=True)
        work.chmod(0o777)
        device = ["--headless", "--screen", "16x16"] if "graphics" in reference.stem else ["--no-graphics"]
        command = [self.folder / "morvane", "--package", "package", "--data", "data", "--no-boot", *device,
                   "--fixed-dt", "0.02", "--script", self.folder / "misuse.lua"]
        environment = harness.player_environment(
            REFERENCES="\n".join(map(str, self.references)), TARGET=str(reference), PROGRESS="progress", HOME=str(work))
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        with open(work / "log", "w+", errors="replace") as log:
            try:
                outcome = subprocess.run(command, cwd=work, env=environment, stdin=subprocess.DEVNULL, stdout=log,
                                         stderr=log, timeout=int(os.environ.get("MISUSE_SECONDS", 600)),
                                         **self.account).returncode
            except subprocess.TimeoutExpired:
                outcome = "a hang"
            if outcome == 0:
                return None
            log.seek(max(0, log.seek(0, os.SEEK_END) - 6000))
            progress = work / "progress"
            doing = progress.read_text(errors="replace").strip() if progress.exists() else "the start"
            return f"{log.read()}\n{reference.stem} ended with {outcome} at: {doing}"

    def test_every_member_returns_or_raises(self):
        chosen = [reference for reference in self.references if os.environ.get("MISUSE", "") in reference.stem]
        self.assertTrue(chosen)
        with ThreadPoolExecutor(4) as pool:
            failures = [failure for failure in pool.map(self.misuse, chosen) if failure]
        self.assertFalse(bool(failures), "\n\n".join(failures))
