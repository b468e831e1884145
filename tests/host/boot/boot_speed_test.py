"""Times the real player's boot against a loopback server: the frames of a download, and the start that fetches
nothing. Prints the figures."""

import re
import sys
import unittest
from pathlib import Path

import boot_test
import harness
import servers

HERE = Path(__file__).parent


def graphics_work(folder):
    """Whether the player can render headless here; otherwise it runs without graphics."""
    (folder / "package").mkdir(parents=True)
    result = harness.run_player(folder / "package", folder / "data", "--headless", "--no-boot", "--frames", "2",
                                timeout=120)
    return result.returncode == 0


class BootSpeed(unittest.TestCase):
    def test_the_frames_of_a_download_of_many_files(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        files = boot_test.content()
        for index in range(2000):
            files[f"NetFiles/data/d{index}.txt"] = f"data {index}\n" * 50
        harness.pack(harness.write_files(folder / "content", files), folder / "out", urls=[server.url + "/"])
        mode = "--headless" if graphics_work(folder / "probe") else "--no-graphics"
        result = harness.run_player(folder / "out/package", folder / "data", mode, "--fixed-dt", "0.02",
                                    "--script", HERE / "download_frames_cases.lua", timeout=600, ADAPTER="CS_SdkCn")
        self.assertTrue(result.returncode == 0 and "all cases passed" in result.stdout, result.stdout)
        match = re.search(r"^\[info\] (frames \d+, worst .* during the download (\d+) frames, worst ([\d.]+) ms.*)$",
                          result.stdout, re.MULTILINE)
        self.assertIsNotNone(match, result.stdout)
        self.assertGreater(int(match.group(2)), 0, "no frame showed the download panel")
        print(f"\nboot {mode}, 2000 files: {match.group(1)}", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
