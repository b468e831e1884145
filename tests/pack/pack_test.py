"""The packer's command line, its mistakes, and what a second run changes."""

import gzip
import stat
import unittest

import harness

CONTENT = {
    "NetFiles/Lua/Main.lua": "return 1\n",
    "NetFiles/data/a.txt": "a\n",
    "NetFiles/data/b.txt": "b\n",
    "Assets/NetRes/Texts/hello.txt": "hello\n",
}


def manifest_lines(path):
    return [line.split("\t") for line in gzip.decompress(path.read_bytes()).decode().split("\r\n") if line]


class Pack(unittest.TestCase):
    def setUp(self):
        self.folder = harness.scratch(self)
        self.content = harness.write_files(self.folder / "content", CONTENT)
        self.out = self.folder / "out"

    def test_the_key_is_made_once_and_kept_private(self):
        harness.pack(self.content, self.out, urls=("http://127.0.0.1:1/",))
        key = self.out / "key.pem"
        self.assertEqual(stat.S_IMODE(key.stat().st_mode) & 0o077, 0)
        first = key.read_bytes()
        harness.pack(self.content, self.out, urls=("http://127.0.0.1:1/",))
        self.assertEqual(key.read_bytes(), first)

    def test_a_second_run_rewrites_only_what_changed_and_removes_what_went(self):
        harness.pack(self.content, self.out, urls=("http://127.0.0.1:1/",))
        store = self.out / "server/AssetBundles/NetFiles"
        kept = (store / "data/a.txt").stat().st_mtime_ns
        (self.content / "NetFiles/data/b.txt").unlink()
        (self.content / "NetFiles/data/c.txt").write_text("c\n")
        harness.pack(self.content, self.out, urls=("http://127.0.0.1:1/",))
        self.assertEqual((store / "data/a.txt").stat().st_mtime_ns, kept)
        self.assertFalse((store / "data/b.txt").exists())
        urls = [line[1] for line in manifest_lines(store / "Manifest")[1:]]
        self.assertEqual(sorted(urls), ["Lua", "config.cfg", "data/a.txt", "data/c.txt"])
        head = manifest_lines(store / "Manifest")[0]
        self.assertEqual(head[2:], ["1", "4"])

    def test_mistakes_are_all_reported_and_nothing_is_written(self):
        harness.write_files(self.content, {
            "NetFiles/Lua/Broken.lua": "return (",
            "NetFiles/config.cfg": "taken",
            "Pack.json": {"rules": {"NetFiles/missing": {"loadType": 1}}},
        })
        result = harness.pack(self.content, self.out, urls=("http://127.0.0.1:1/",), check=False)
        self.assertEqual(result.returncode, 1, result.stdout)
        for part in ("Broken.lua", "config.cfg", "NetFiles/missing"):
            self.assertIn(part, result.stdout)
        self.assertFalse((self.out / "package").exists())

    def test_bad_command_lines(self):
        for urls, expected in ((("ftp://host/",), "http or https"), ((), None)):
            command = ["--server", str(self.out / "server")] if not urls else []
            result = harness.pack(self.content, self.out, *command, urls=urls, check=False)
            self.assertEqual(result.returncode, 2, result.stdout)
            if expected:
                self.assertIn(expected, result.stdout)

    def test_without_a_server_every_file_is_in_the_package(self):
        harness.pack(self.content, self.out)
        store = self.out / "package/AssetBundles/NetFiles"
        self.assertTrue((store / "data/a.txt").is_file())
        self.assertTrue((store / "Lua").is_file())
        self.assertFalse((self.out / "server").exists())


if __name__ == "__main__":
    unittest.main()
