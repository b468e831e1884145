"""Serves the server configuration, the base patch script and remote manifests on loopback, and runs the boot's
steps against them."""

import gzip
import unittest
from pathlib import Path

import harness
import servers


API = "/api/basic/open/resource.json"


class BootSteps(unittest.TestCase):
    def test_base_patch_script(self):
        folder = harness.scratch(self)
        store = folder / "store"
        store.mkdir()
        server = servers.HttpServer(self, root=store)
        package = harness.write_files(folder / "package", {"Player.json": {"cipherKey": "a key for tests"}})
        harness.run_cases(self, Path(__file__).with_name("base_patch_cases.lua"), package=package,
                          data=folder / "data", SERVER=server.url, STORE=str(store))
        self.assertEqual(server.count("/cfg1/BaseHotfix/BaseHotfix.lua"), 1)

    def test_gateways_and_hand_over(self):
        folder = harness.scratch(self)
        dead = [servers.HttpServer(self) for _ in range(2)]
        dead[0].fallback = servers.respond(b"down", 503)
        dead[1].fallback = servers.respond(b"not a configuration")
        server = servers.HttpServer(self, root=folder / "store")
        harness.write_files(folder / "store", {
            "api/basic/open/resource.json": {"latestVersion": "1", "lowestVersion": "1",
                                             "latestCfgUrl": server.url + "/cfg/", "lowestCfgUrl": server.url + "/cfg/"}})
        package = harness.write_files(folder / "package", {"Player.json": {"cipherKey": "a key for tests"}})
        harness.run_cases(self, Path(__file__).with_name("gateway_cases.lua"), package=package,
                          data=folder / "data", DEAD1=dead[0].url, DEAD2=dead[1].url, SERVER=server.url,
                          STORE=str(folder / "store"))
        for gateway in (*dead, server):
            self.assertEqual(gateway.count(API), 2)

    def test_remote_manifests(self):
        folder = harness.scratch(self)
        head_only = gzip.compress(servers.manifest_text({}))
        escaping = servers.manifest_text({"../../outside.txt": b"x"})
        harness.write_files(folder / "store", {
            "good/res/Manifest": head_only, "good/cfg/Manifest": head_only,
            "plain/res/Manifest": servers.manifest_text({}), "plain/cfg/Manifest": head_only,
            "escape/res/Manifest": head_only, "escape/cfg/Manifest": gzip.compress(escaping),
            "broken/res/Manifest": head_only, "broken/cfg/Manifest": gzip.compress(b"commit\tdate\t1\t1\r\nnot a line\r\n"),
        })
        server = servers.HttpServer(self, root=folder / "store")
        package = harness.write_files(folder / "package", {"Player.json": {"cipherKey": "a key for tests"}})
        harness.run_cases(self, Path(__file__).with_name("resource_check_cases.lua"), package=package,
                          data=folder / "data", SERVER=server.url)


if __name__ == "__main__":
    unittest.main()
