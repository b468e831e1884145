"""Saves a home in one player and loads it in another, which finds the same bytes and the same records."""

import unittest
from pathlib import Path

import harness


class HomeFiles(unittest.TestCase):
    def test_a_home_survives_a_new_process(self):
        folder = harness.scratch(self)
        cases = Path(__file__).with_name("home_cases.lua")
        (folder / "package").mkdir()
        for stage in ("save", "load"):
            harness.run_cases(self, cases, package=folder / "package", data=folder / f"data-{stage}",
                              HOME_ROOT=str(folder / "home"), STAGE=stage)


if __name__ == "__main__":
    unittest.main()
