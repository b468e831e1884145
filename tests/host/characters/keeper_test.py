"""Packs the sample's keeper, a skinned glTF figure that sample/art/keeper.py writes, and runs keeper_cases.lua on it
with the sample's own assembly of the figure."""

import unittest
from pathlib import Path

import harness

SAMPLE = Path(__file__).resolve().parents[3] / "sample"


class Keeper(unittest.TestCase):
    def test_cases(self):
        folder = harness.scratch(self)
        model = (SAMPLE / "Resources/Characters/Keeper_skin.gltf").read_bytes()
        harness.pack(harness.write_files(folder / "content", {"Resources/Characters/Keeper_skin.gltf": model}),
                     folder / "out")
        harness.run_cases(self, Path(__file__).with_name("keeper_cases.lua"), package=folder / "out/package",
                          data=folder / "data", KEEPER_LUA=str(SAMPLE / "NetFiles/Lua/Keeper.lua"))


if __name__ == "__main__":
    unittest.main()
