"""Packs a small game, serves its stores through two mirrors, and runs update_cases.lua against them."""

import unittest
from pathlib import Path

import harness
import servers

CONTENT = {
    "Pack.json": {"version": 3, "rules": {
        "NetFiles/data/raw.txt": {"loadType": 0},
        "NetFiles/data/gz.txt": {"loadType": 2},
        "NetFiles/data/sig.txt": {"loadType": 3},
        "NetFiles/data/pkg": {"loadType": 11, "step": 2},
        "NetFiles/data/rawpkg": {"loadType": 10},
        "NetFiles/data/sigitems": {"loadType": 13},
    }},
    "Player.json": {"cipherKey": "a key for tests"},
    "NetFiles/Lua/Main.lua": "return 1\n",
    "NetFiles/Lua/UI/Panel.lua": "return 2\n",
    "NetFiles/data/raw.txt": "plain\n",
    "NetFiles/data/gz.txt": "zipped\n",
    "NetFiles/data/def.txt": "default\n",
    "NetFiles/data/sig.txt": "signed\n",
    "NetFiles/data/pkg/a.txt": "in a package\n",
    "NetFiles/data/pkg/b.txt": "b\n",
    "NetFiles/data/rawpkg/c.txt": "raw entry\n",
    "NetFiles/data/sigitems/d.txt": "signed entry\n",
    "Assets/NetRes/Texts/hello.txt": "hello\n",
}


class Update(unittest.TestCase):
    def test_two_mirrors(self):
        folder = harness.scratch(self)
        broken = servers.HttpServer(self)
        broken.fallback = servers.respond(b"down", 503)
        working = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", CONTENT), folder / "out",
                     urls=(broken.url + "/a/", working.url + "/b/"))
        (folder / "out/server/b").mkdir()
        for child in list((folder / "out/server").iterdir()):
            if child.name != "b":
                child.rename(folder / "out/server/b" / child.name)
        harness.run_cases(self, Path(__file__).with_name("update_cases.lua"), package=folder / "out/package",
                          data=folder / "data", SERVER_CONFIG=str(folder / "out/server/b/api/basic/open/resource.json"))
        self.assertTrue(any(route.startswith("/a/") for _, route in broken.requests))
        self.assertEqual(working.count("/b/AssetBundles/NetFiles/Lua"), 1)


if __name__ == "__main__":
    unittest.main()
