"""Times the real player's boot against a loopback server: the frames of a download, and the start that fetches
nothing. Prints the figures."""

import re
import subprocess
import sys
import time
import unittest
from pathlib import Path

import boot_test
import harness
import servers

HERE = Path(__file__).parent


def fade_in_to_main(folder, fetched):
    """Boots to StartGame without graphics, frames unthrottled, and gives the seconds from the logo's fade-in mark
    (the boot's next step, logged once the mark is passed) to StartCreateMain, read as the log lines arrive."""
    command = [harness.PLAYER, "--package", folder / "out/package", "--data", folder / "data", "--no-graphics",
               "--fixed-dt", "0.02", "--script", HERE / "boot_cases.lua"]
    player = subprocess.Popen([str(word) for word in command], cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
                              env=harness.player_environment(ADAPTER="CS_SdkCn", FETCHED=fetched))
    marks, lines = {}, []
    with player.stderr:
        for line in player.stderr:
            lines.append(line)
            for mark in ("Boot:BeginInitOwnSDK", "Boot:StartCreateMain"):
                if mark in line:
                    marks.setdefault(mark, time.monotonic())
    passed = player.wait(timeout=600) == 0 and any("all cases passed" in line for line in lines)
    assert passed and len(marks) == 2, "".join(lines)
    return marks["Boot:StartCreateMain"] - marks["Boot:BeginInitOwnSDK"]


def native_floor():
    """The bare inflate, parse and stat of two stores of 20000 entries, in seconds, when the benchmarks are built."""
    bench = harness.BUILD / "morvane-bench"
    if not bench.exists():
        return None
    output = subprocess.run([bench, "BootCheckFloor"], stdout=subprocess.PIPE, text=True, timeout=600).stdout
    match = re.search(r"entries \(ms\) *\| *([\d.]+) ms", output)
    return float(match.group(1)) / 1000 if match else None


class BootSpeed(unittest.TestCase):
    def test_a_start_that_fetches_nothing_from_stores_of_20000_entries(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        files = boot_test.content()
        for index in range(20000):
            files[f"NetFiles/data/d{index}.txt"] = f"{index}\n"
            files[f"Assets/NetRes/Texts/t{index}.txt"] = f"{index}\n"
        harness.pack(harness.write_files(folder / "content", files), folder / "out", urls=[server.url + "/"])
        fade_in_to_main(folder, "yes")
        fetched = len(boot_test.store_requests(server))
        best = min(fade_in_to_main(folder, "no") for _ in range(5))
        self.assertEqual(len(boot_test.store_requests(server)), fetched, "a start fetched store files")
        floor = native_floor()
        ratio = f", {best / floor:.2f}x a native floor of {floor * 1000:.1f} ms" if floor else ""
        print(f"\nfade-in mark to StartCreateMain, 2 x 20000 entries, nothing to fetch: {best * 1000:.1f} ms{ratio}",
              file=sys.stderr)

    def test_the_frames_of_a_download_of_many_files(self):
        folder = harness.scratch(self)
        server = servers.HttpServer(self, root=folder / "out/server")
        files = boot_test.content()
        for index in range(2000):
            files[f"NetFiles/data/d{index}.txt"] = f"data {index}\n" * 50
        harness.pack(harness.write_files(folder / "content", files), folder / "out", urls=[server.url + "/"])
        mode = "--headless" if harness.graphics_work(folder / "probe") else "--no-graphics"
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
