"""Boots a packed game in the real player against loopback servers, from the first scene to the scripts' StartGame."""

import json
import shutil
import unittest
from pathlib import Path

import harness
import servers

API = "/api/basic/open/resource.json"

MAIN = """local Main = {}
Main.__index = Main
function Main:StartGame() started = (started or 0) + 1 end
return setmetatable(Main, {__call = function(class) return setmetatable({}, class) end})
"""


def content(**player):
    return {
        "Pack.json": {"version": 1},
        "Player.json": {"cipherKey": "a key for tests", **player},
        "NetFiles/Lua/Main.lua.txt": MAIN,
        "NetFiles/data/a.txt": "a\n",
        "Assets/NetRes/Texts/hello.txt": "hello\n",
    }


STORE_FILES = ("/AssetBundles/Android/", "/AssetBundles/NetFiles/")


def store_requests(server):
    return [route for _, route in server.requests
            if route.startswith(STORE_FILES) and not route.endswith(("/Manifest", "/BaseHotfix.lua"))]


class Boot(unittest.TestCase):
    def play(self, folder, adapter="CS_SdkCn", cases="boot_cases.lua", **variables):
        result = harness.run_player(folder / "out/package", folder / "data", "--no-graphics", "--fixed-dt", "0.02",
                                    "--script", Path(__file__).with_name(cases), timeout=600,
                                    ADAPTER=adapter, **variables)
        self.assertTrue(result.returncode == 0 and "all cases passed" in result.stdout, result.stdout)
        return result.stdout

    def test_first_install_through_dead_gateways_then_a_warm_start(self):
        folder = harness.scratch(self)
        # Each serves the stores; the first two gateways fail the configuration request.
        gateways = [servers.HttpServer(self, root=folder / "out/server") for _ in range(3)]
        for server in gateways[:2]:
            server.routes[API] = servers.respond(b"down", 503)
        harness.pack(harness.write_files(folder / "content", content()), folder / "out",
                     urls=[server.url + "/" for server in gateways])
        self.play(folder)
        for server in gateways[:2]:
            self.assertEqual(server.count(API), gateways[2].count(API))
        fetched = sum(len(store_requests(server)) for server in gateways)
        self.assertGreater(fetched, 0)

        self.play(folder, FETCHED="no")
        self.assertEqual(sum(len(store_requests(server)) for server in gateways), fetched)

    def test_an_update_fetches_only_what_changed(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", content()), folder / "out", urls=[server.url + "/"])
        self.play(folder)
        # The next version changes one data file; the same key signs it.
        update = content()
        update["Pack.json"] = {"version": 2}
        update["NetFiles/data/a.txt"] = "a, changed\n"
        (folder / "next").mkdir()
        shutil.copy(folder / "out/key.pem", folder / "next/key.pem")
        harness.pack(harness.write_files(folder / "content2", update), folder / "next", urls=[server.url + "/"])
        shutil.rmtree(folder / "out/server")
        shutil.copytree(folder / "next/server", folder / "out/server")
        before = len(store_requests(server))
        self.play(folder)
        self.assertEqual(store_requests(server)[before:], ["/AssetBundles/NetFiles/data/a.txt"])

    def test_each_location_reaches_the_game(self):
        for location, adapter in (("JP", "CS_SdkJp"), ("TW", "CS_SdkTw"), ("KR", "CS_SdkKr"), ("EN", "CS_SdkEn")):
            with self.subTest(location):
                folder = harness.scratch(self)
                server = servers.HttpServer(self, root=folder / "out/server")
                harness.pack(harness.write_files(folder / "content", content(location=location)), folder / "out",
                             urls=[server.url + "/"])
                self.play(folder, adapter)

    def test_dead_gateways_then_retry(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        # The first configuration request fails; the network error dialog's retry asks again.
        server.routes[API] = servers.in_turn(servers.respond(b"down", 503), server.serve_file)
        harness.pack(harness.write_files(folder / "content", content()), folder / "out", urls=[server.url + "/"])
        output = self.play(folder)
        self.assertIn("failed.status:503", output)
        self.assertGreaterEqual(server.count(API), 2)

    def test_a_tampered_script_package_never_runs_and_is_repaired(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", content()), folder / "out", urls=[server.url + "/"])
        self.play(folder)
        scripts = folder / "data/AssetBundles/NetFiles/Lua"
        original = scripts.read_bytes()
        tampered = bytearray(original)
        tampered[len(tampered) // 2] ^= 0xFF
        scripts.write_bytes(bytes(tampered))
        before = server.count("/AssetBundles/NetFiles/Lua")
        output = self.play(folder)
        self.assertIn("invalid signature", output)
        self.assertEqual(scripts.read_bytes(), original)
        self.assertEqual(server.count("/AssetBundles/NetFiles/Lua"), before + 1)

    def test_a_package_without_its_configuration_is_refused(self):
        folder = harness.scratch(self)
        (folder / "package").mkdir()
        result = harness.run_player(folder / "package", folder / "data", "--no-graphics", "--frames", "3")
        self.assertEqual(result.returncode, 2, result.stdout)
        self.assertEqual([line for line in result.stdout.splitlines() if "Config.txt" in line],
                         [f"morvane: cannot read '{folder / 'package/Config.txt'}'"])

    def test_a_package_that_must_be_updated(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", content()), folder / "out", urls=[server.url + "/"])
        config_file = folder / "out/server" / API.lstrip("/")
        config = json.loads(config_file.read_text())
        config.update(latestVersion="99", forceUpgrade=True, shopUrl="https://store.example/game")
        config_file.write_text(json.dumps(config))
        self.play(folder, cases="update_required_cases.lua")


if __name__ == "__main__":
    unittest.main()
