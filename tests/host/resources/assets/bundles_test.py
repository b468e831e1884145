"""Packs three asset folders, of which only the indexes go into the package, and runs bundles_cases.lua with the
rest on a server."""

import json
import unittest
from pathlib import Path

import harness
import servers

CONTENT = {
    "Assets/NetRes/Texts/hello.txt": "hello\n",
    "Assets/NetRes/Texts/other.txt": "other\n",
    "Assets/NetRes/More/x.txt": "x\n",
    "Assets/NetRes/Bad/y.txt": "y\n",
}


class Bundles(unittest.TestCase):
    def test_cases(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", CONTENT), folder / "out", urls=(server.url + "/",))
        config = json.loads((folder / "out/server/api/basic/open/resource.json").read_text())
        harness.run_cases(self, Path(__file__).with_name("bundles_cases.lua"), package=folder / "out/package",
                          data=folder / "data", SERVER_CONFIG=json.dumps(config))
        self.assertEqual(server.count("/AssetBundles/Android/assets/netres/texts.ab"), 1)


if __name__ == "__main__":
    unittest.main()
