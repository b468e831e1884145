"""The packer's command line, its mistakes, and what a second run changes."""

import gzip
import os
import shutil
import stat
import struct
import unittest
import zipfile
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
    "Assets/NetRes/Story/Intro.timeline": {"$type": "Engine.TimelineAsset", "tracks": [
        {"$type": "Engine.SignalTrack", "$name": "Signals",
         "markers": [{"$type": "Engine.SignalMarker", "time": 1, "signal": "NextPart"}]}]},
    "Assets/NetRes/Units.hd/tank.txt": "hd\n",
    "Assets/NetRes/Units.sd/tank.txt": "sd\n",
    "Resources/Rocks/pebble.txt": "pebble\n",
    "Pack.json": {"version": 4, "commit": "c0ffee", "date": "2024-05-01",
                  "rules": {"NetFiles/data": {"loadType": 1}, "Assets/NetRes/Units.hd": {"inPackage": True}}},
}


def shapes_gltf():
    """A model of two meshes: "Ground", a floor of 20 x 20 round the origin facing up, and "Block", a cube 1 across."""
    ground = [(-10, 0, -10), (-10, 0, 10), (10, 0, 10), (10, 0, -10)]
    cube = [(x - 0.5, y - 0.5, z - 0.5) for x in (0, 1) for y in (0, 1) for z in (0, 1)]
    ground_faces = [0, 1, 2, 0, 2, 3]
    cube_faces = [0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3]
    data = b"".join(struct.pack("<3f", *point) for point in ground + cube)
    data += struct.pack(f"<{len(ground_faces)}H", *ground_faces) + struct.pack(f"<{len(cube_faces)}H", *cube_faces)
    points, indices = 12 * (len(ground) + len(cube)), 2 * (len(ground_faces) + len(cube_faces))
    model = {
        "asset": {"version": "2.0"},
        "buffers": [{"uri": "shapes.bin", "byteLength": len(data)}],
        "bufferViews": [{"buffer": 0, "byteLength": points}, {"buffer": 0, "byteOffset": points, "byteLength": indices}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-10, 0, -10], "max": [10, 0, 10]},
            {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 8, "type": "VEC3",
             "min": [-0.5] * 3, "max": [0.5] * 3},
            {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"},
            {"bufferView": 1, "byteOffset": 12, "componentType": 5123, "count": 36, "type": "SCALAR"}],
        "meshes": [{"name": "Ground", "primitives": [{"attributes": {"POSITION": 0}, "indices": 2}]},
                   {"name": "Block", "primitives": [{"attributes": {"POSITION": 1}, "indices": 3}]}],
        "nodes": [{"mesh": 0}, {"mesh": 1}]}
    return model, data


def marked(name, mesh, area=0, **placement):
    return {"name": name, **placement, "components": [
        {"$type": "Engine.MeshFilter", "sharedMesh": {"$asset": f"Assets/NetRes/Yard/shapes.gltf#{mesh}"}},
        {"$type": "Engine.NavMeshSource", "area": area}]}


# A yard whose scene marks its floor and a wall across it for the navigation bake.
YARD = {
    **CONTENT,
    "Assets/NetRes/Yard/shapes.gltf": shapes_gltf()[0],
    "Assets/NetRes/Yard/shapes.bin": shapes_gltf()[1],
    "Assets/NetRes/Yard/Yard.scene": {"objects": [
        marked("Ground", "Ground"),
        marked("Wall", "Block", 1, position=[-3, 1, 0], scale=[14, 2, 1]),
        {"name": "Bake", "components": [{"$type": "Engine.NavMeshBakeSettings", "settings": {"agentRadius": 0.4}}]}]},
    "Assets/NetRes/Yard/Plain.scene": {"objects": [{"name": "Nothing marked"}]},
}

WALK_SCRIPT = """
local t = require "testing"
local packed = require "packed"
local Engine = CS.Engine
local V = Engine.Vector3

t.case("a character walks the baked path round the wall", function()
    local instance = Engine.NavMesh.AddNavMeshData(packed.Load("Assets/NetRes/Yard/Yard.navmesh", Engine.NavMeshData))
    t.equal(CS.Tessik.Assets.ContainsAsset("Assets/NetRes/Yard/Plain.navmesh"), false)
    t.equal(instance.valid, true)

    local path = Engine.NavMeshPath()
    t.equal(Engine.NavMesh.CalculatePath(V(0, 0, -5), V(0, 0, 5), Engine.NavMesh.AllAreas, path), true)
    t.equal(path.status, Engine.NavMeshPathStatus.PathComplete)

    local walker = Engine.SceneObject("walker").transform
    walker.position = V(0, 0, -5)
    local follower = CS.NavMeshFollower(walker, 0.5, -1, CS.NavMeshFollower.DefaultPathCornerCount)
    local furthestEast = -100
    for _ = 1, 60 do
        t.equal(follower:SampleTargetXYZMoveTowards(0, 0, 5, 0.5, false), true)
        if math.abs(walker.position.z) < 0.6 then furthestEast = math.max(furthestEast, walker.position.x) end
        coroutine.yield()
    end
    t.equal(furthestEast > 4, true, "round the wall's end at x = 4")
    t.near(V.Distance(walker.position, V(0, 0, 5)), 0.5, 0.05)
    instance:Remove()
    t.equal(instance.valid, false)
end)

t.run()
"""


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
            "Assets/NetRes/Bad/Intro.timeline": {"$type": "Engine.TimelineAsset", "tracks": [
                {"$type": "Engine.SignalTrack", "clips": [{"asset": {"$type": "Engine.ActivationClip"}}]}]},
        })
        result = harness.pack(self.content, self.out, check=False)
        self.assertEqual(result.returncode, 1, result.stdout)
        for file, field in (("Wrong.mat", "_BaseColor"), ("Unknown.mat", "colour"),
                            ("Level.scene", "objects[0].children[0].active"), ("Rock.prefab", "none.gltf"),
                            ("Shape.gltf", "POSITION"), ("Broken.shader", ":3:"), ("cut.png", "PNG"),
                            ("Intro.timeline", "tracks[0].clips[0]")):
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

    def test_a_scene_that_marks_meshes_gets_navigation_data_that_the_player_walks(self):
        content = harness.write_files(self.folder / "yard", YARD)
        harness.pack(content, self.out)
        with zipfile.ZipFile(self.out / "package/AssetBundles/Android/assets/netres/yard.ab") as bundle:
            names = bundle.namelist()
        self.assertIn("Assets/NetRes/Yard/Yard.navmesh", names)
        self.assertNotIn("Assets/NetRes/Yard/Plain.navmesh", names)
        script = harness.write_files(self.folder, {"walk_test.lua": WALK_SCRIPT}) / "walk_test.lua"
        harness.run_cases(self, script, package=self.out / "package", data=self.folder / "data")

    def test_a_bake_that_fails_names_its_scene(self):
        content = harness.write_files(self.folder / "yard", YARD)
        harness.write_files(content, {"Assets/NetRes/Yard/Yard.scene": {"objects": [
            marked("Ground", "Ground"),
            {"name": "Bake", "components": [{"$type": "Engine.NavMeshBakeSettings", "settings": {"cellSize": 0}}]}]}})
        result = harness.pack(content, self.out, check=False)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("Yard.scene", result.stdout)
        self.assertIn("sizes must be positive", result.stdout)

    def test_without_a_server_every_file_is_in_the_package(self):
        harness.pack(self.content, self.out)
        store = self.out / "package/AssetBundles/NetFiles"
        self.assertTrue((store / "data/a.txt").is_file())
        self.assertTrue((store / "Lua").is_file())
        self.assertFalse((self.out / "server").exists())


if __name__ == "__main__":
    unittest.main()
