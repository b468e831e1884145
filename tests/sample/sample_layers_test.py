"""The sample declares every layer that the system puts its own objects on by name."""

import shutil
import unittest

import harness


class Layers(unittest.TestCase):
    def test_the_sample_declares_the_layers_of_the_scene_contract(self):
        package = harness.scratch(self) / "package"
        package.mkdir()
        shutil.copy(harness.ROOT / "sample" / "Player.json", package / "Player.json")
        harness.run_cases(self, harness.ROOT / "tests" / "sample" / "sample_layers_cases.lua", package=package)


if __name__ == "__main__":
    unittest.main()
