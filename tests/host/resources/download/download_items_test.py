"""Serves download_items_cases.lua through two mirrors that misbehave on purpose."""

import hashlib
import json
import unittest
from pathlib import Path

import harness
import servers

GOOD = bytes(range(256)) * 40
SLOW = b"s" * 120


def routes_of(prefix, table):
    return {f"/{prefix}/cfg/{name}": route for name, route in table.items()}


class DownloadItems(unittest.TestCase):
    def test_cases(self):
        folder = harness.scratch(self)
        first = servers.HttpServer(self)
        second = servers.HttpServer(self)
        first.fallback = servers.respond(b"down", 503)
        wrong = bytes(len(GOOD))
        first.routes = routes_of("one", {
            "good.bin": servers.respond(wrong),
            "long.bin": servers.respond(GOOD + b"more"),
            "slow.bin": servers.respond(wrong * 4),
            "stall.bin": servers.stalled(GOOD, 10),
        })
        second.routes = routes_of("two", {
            "good.bin": servers.respond(GOOD),
            "good2.bin": servers.respond(GOOD),
            "long.bin": servers.endless,
            "slow.bin": servers.trickled(SLOW, 1, harness.seconds(0.04)),
            "stall.bin": servers.stalled(GOOD, 10),
            "plain.txt": servers.respond(b"in memory"),
        })
        paths = [first.url + "/one/", second.url + "/two/"]
        config = {f"{age}{kind}": value for age in ("latest", "lowest") for kind, value in (
            ("Version", "1"), ("ResUrl", paths[0] + "res/"), ("CfgUrl", paths[0] + "cfg/"))}
        config["resourcePath"] = json.dumps(paths)
        package = harness.write_files(folder / "package", {"Config.txt": {"PackageVersion": "1"}})
        harness.run_cases(self, Path(__file__).with_name("download_items_cases.lua"), package=package,
                          SERVER_CONFIG=json.dumps(config), GOOD_MD5=hashlib.md5(GOOD).hexdigest(),
                          SLOW_MD5=hashlib.md5(SLOW).hexdigest(), GOOD_SIZE=str(len(GOOD)))


if __name__ == "__main__":
    unittest.main()
