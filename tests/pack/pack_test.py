"""The packer's command line, its mistakes, and what a second run changes."""

import gzip
import os
import shutil
import stat
import struct
import unittest
from pathlib import Path

import harness

CONTENT = {
    "NetFiles/Lua/Main.lua": "return 1\n",
    "NetFiles/data/a.txt": "a\n",
    "NetFiles/data/b.txt": "b\n",
    "Assets/NetRes/Texts/hello.txt": "hello\n",
}


# Assets of several kinds in folders that use each other, with variants, scripts and data files.
ASSETS = {
    **CONTENT,
    "Assets/NetRes/Textures/stone.png": harness.png(4, 2, (200, 100, 50, 255)),
    "Assets/NetRes/Textures/stone.png.import": {"filterMode": 0},
    "Assets/NetRes/Materials/Stone.mat": {"shader": "Morvane/Lit",
                                          "textures": {"_BaseMap": "Assets/NetRes/Textures/stone.png"}},
    "Assets/NetRes/Models/tri.gltf": {
        "asset": {"version": "2.0"},
        "buffers": [{"uri": "tri.bin", "byteLength": 36}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "materials": [{"extras": {"material": "Assets/NetRes/Materials/Stone.mat"}}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
        "nodes": [{"mesh": 0}]},
    "Assets/NetRes/Models/tri.bin": struct.pack("<9f", 0, 0, 0, 0, 1, 0, 1, 0, 0),
    "Assets/NetRes/Templates/Rock.prefab": {"components": [
        {"$type": "Engine.MeshFilter", "sharedMesh": {"$asset": "Assets/NetRes/Models/tri.gltf"}}]},
    "Assets/NetRes/Scenes/Quarry.scene": {"objects": [{"name": "Quarry"}]},
    "Assets/NetRes/Units.hd/tank.txt": "hd\n",
    "Assets/NetRes/Units.sd/tank.txt": "sd\n",
    "Resources/Rocks/pebble.txt": "pebble\n",
    "Pack.json": {"version": 4, "commit": "c0ffee", "date": "2024-05-01",
                  "rules": {"NetFiles/data": {"loadType": 1}, "Assets/NetRes/Units.hd": {"inPackage": True}}},
}


def every_file(folder):
    """Each file below `folder` by its relative path, with its bytes."""
    return {path.relative_to(folder).as_posix(): path.read_bytes() for path in sorted(folder.rglob("*"))
            if path.is_file()}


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

    def test_the_same_content_gives_the_same_bytes(self):
        content = harness.write_files(self.folder / "assets", ASSETS)
        first, second, third = self.folder / "first", self.folder / "second", self.folder / "third"
        harness.pack(content, first, urls=("http://127.0.0.1:1/",))
        for output in (second, third):
            output.mkdir()
            shutil.copyfile(first / "key.pem", output / "key.pem")
        harness.pack(content, second, urls=("http://127.0.0.1:1/",))
        expected = every_file(first)
        self.assertGreater(len([path for path in expected if path.endswith(".ab")]), 6)
        self.assertEqual(every_file(second), expected)

        # A copy made in the other order, with other modification times, lies elsewhere and lists in another order.
        copy = self.folder / "copy"
        for path in sorted(content.rglob("*"), reverse=True):
            target = copy / path.relative_to(content)
            if path.is_file():
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(path, target)
                os.utime(target, (1e9, 1e9 + len(str(path))))
        harness.pack(copy, third, urls=("http://127.0.0.1:1/",))
        self.assertEqual(every_file(third), expected)

    def test_a_mistake_in_an_asset_names_the_file_and_the_field(self):
        harness.write_files(self.content, {
            "Assets/NetRes/Bad/Wrong.mat": {"shader": "Morvane/Lit", "colors": {"_BaseColor": "red"}},
            "Assets/NetRes/Bad/Unknown.mat": {"shader": "Morvane/Lit", "colour": [1, 0, 0, 1]},
            "Assets/NetRes/Bad/Level.scene": {"objects": [{"name": "Level", "children": [{"active": 3}]}]},
            "Assets/NetRes/Bad/Rock.prefab": {"components": [
                {"$type": "Engine.MeshFilter", "sharedMesh": {"$asset": "Assets/NetRes/Bad/none.gltf"}}]},
            "Assets/NetRes/Bad/Shape.gltf": {"asset": {"version": "2.0"}, "meshes": [{"primitives": [
                {"attributes": {"POSITION": 7}}]}]},
            "Assets/NetRes/Bad/Broken.shader": "#shader Bad/Broken\n#pass\n#cull sideways\n",
            "Assets/NetRes/Bad/cut.png": harness.png(4, 4)[:40],
        })
        result = harness.pack(self.content, self.out, check=False)
        self.assertEqual(result.returncode, 1, result.stdout)
        for file, field in (("Wrong.mat", "_BaseColor"), ("Unknown.mat", "colour"),
                            ("Level.scene", "objects[0].children[0].active"), ("Rock.prefab", "none.gltf"),
                            ("Shape.gltf", "POSITION"), ("Broken.shader", ":3:"), ("cut.png", "PNG")):
            line = next((line for line in result.stdout.splitlines() if "Assets/NetRes/Bad/" + file in line), "")
            self.assertIn(field, line, f"{file}:\n{result.stdout}")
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
