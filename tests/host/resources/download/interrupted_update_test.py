"""Kills the player at random moments of an update, and demands that each restart completes it soundly."""

import hashlib
import os
import random
import subprocess
import time
import unittest
from pathlib import Path

import harness
import servers

FILE_COUNT = 30


def entries(manifest):
    """URL to MD5, from a manifest text."""
    lines = [line.split("\t") for line in manifest.decode().split("\r\n")[1:] if line]
    return {fields[1]: fields[2] for fields in lines if len(fields) >= 5}


class InterruptedUpdate(unittest.TestCase):
    def test_kills(self):
        folder = harness.scratch(self)
        rng = random.Random(7)
        content = {f"NetFiles/data/file{index}.bin": rng.randbytes(48000 + index) for index in range(FILE_COUNT)}
        content["Pack.json"] = {"rules": {"NetFiles/data": {"loadType": 0}}}
        server = servers.HttpServer(self, root=folder / "out/server")
        harness.pack(harness.write_files(folder / "content", content), folder / "out", urls=(server.url + "/",))
        store = folder / "out/server/AssetBundles/NetFiles"
        served = {path.relative_to(store).as_posix(): path.read_bytes() for path in store.rglob("*")
                  if path.is_file() and path.name != "Manifest"}
        digests = {url: hashlib.md5(data).hexdigest() for url, data in served.items()}
        # Slow enough that a kill lands in the middle.
        for url, data in served.items():
            server.routes[f"/AssetBundles/NetFiles/{url}"] = servers.trickled(data, 8192, 0.01)

        script = Path(__file__).with_name("interrupted_update_cases.lua")
        config = str(folder / "out/server/api/basic/open/resource.json")
        command = [str(harness.PLAYER), "--package", str(folder / "out/package"), "--no-graphics", "--no-boot",
                   "--fixed-dt", "0.02", "--script", str(script)]
        for round in range(10):
            data = folder / f"data{round}"
            killed = subprocess.Popen(command + ["--data", str(data)], env=harness.player_environment(
                SERVER_CONFIG=config), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, 0.6))
            killed.kill()
            killed.wait()
            local = data / "AssetBundles/NetFiles"
            manifest = local / "Manifest.txt"
            recorded = entries(manifest.read_bytes()) if manifest.exists() else {}
            for url, md5 in recorded.items():
                path = local / url
                if md5 == digests.get(url) and path.exists():
                    self.assertEqual(hashlib.md5(path.read_bytes()).hexdigest(), md5, f"round {round}: {url}")

            result = harness.run_player(folder / "out/package", data, "--no-graphics", "--no-boot", "--fixed-dt",
                                        "0.02", "--script", script, SERVER_CONFIG=config)
            self.assertIn("all cases passed", result.stdout, result.stdout)
            self.assertEqual(entries(manifest.read_bytes()), digests, f"round {round}")
            for url, data_bytes in served.items():
                self.assertEqual((local / url).read_bytes(), data_bytes, f"round {round}: {url}")
            leftovers = [name for name in os.listdir(local) if name.endswith(".unfinished")]
            self.assertEqual(leftovers, [], f"round {round}")


if __name__ == "__main__":
    unittest.main()
