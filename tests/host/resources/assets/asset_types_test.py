"""Packs assets of every kind, in folders that use each other, and runs asset_types_cases.lua on the package."""

import json
import struct
import unittest
from pathlib import Path

import harness

SHADER = """#shader Test/Tinted
#property _BaseColor color 1 1 1 1
#property _BaseMap texture white
#include "Core.glsl"
#pass
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
"""

# One triangle whose positions lie beside it, with the material of another folder.
MODEL = {
    "asset": {"version": "2.0"},
    "buffers": [{"uri": "tri.bin", "byteLength": 36}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "materials": [{"extras": {"material": "Assets/NetRes/Materials/Stone.mat"}}],
    "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "nodes": [{"name": "tri", "mesh": 0}],
    "scenes": [{"nodes": [0]}],
}

MESH = {"$type": "Engine.MeshFilter", "sharedMesh": {"$asset": "Assets/NetRes/Models/tri.gltf"}}

CONTENT = {
    "Assets/NetRes/Texts/note.txt": "note\n",
    "Assets/NetRes/Texts/other.txt": "other\n",
    "Assets/NetRes/Textures/stone.png": harness.png(4, 2, (200, 100, 50, 255)),
    "Assets/NetRes/Shaders/Tinted.shader": SHADER,
    "Assets/NetRes/Materials/Stone.mat": {"shader": "Assets/NetRes/Shaders/Tinted.shader",
                                          "colors": {"_BaseColor": [0.5, 0.25, 1, 1]},
                                          "textures": {"_BaseMap": "Assets/NetRes/Textures/stone.png"}},
    "Assets/NetRes/Models/tri.gltf": MODEL,
    "Assets/NetRes/Models/tri.bin": struct.pack("<9f", 0, 0, 0, 0, 1, 0, 1, 0, 0),
    "Assets/NetRes/Templates/Rock.prefab": {"name": "Rock", "components": [MESH]},
    "Assets/NetRes/Data/Tuft.asset": {"$type": "Engine.GrassPrototype", "quadCount": 3,
                                      "prototypeTexture": {"$asset": "Assets/NetRes/Textures/stone.png"}},
    "Assets/NetRes/Scenes/Quarry.scene": {"objects": [{"name": "Quarry", "components": [MESH]}]},
    "Assets/NetRes/Units.hd/tank.txt": "hd\n",
    "Assets/NetRes/Units.sd/tank.txt": "sd\n",
    "Resources/Rocks/pebble.txt": "pebble\n",
    "Resources/Rocks/Stone.mat": {"shader": "Morvane/Unlit", "textures": {"_BaseMap": "pebble.png"}},
    "Resources/Rocks/pebble.png": harness.png(2, 2, (0, 255, 0, 255)),
}


class AssetTypes(unittest.TestCase):
    def test_cases(self):
        # The bundles begin at the start of their files, and then after other bytes.
        for offset in (0, 100):
            with self.subTest(offset=offset):
                folder = harness.scratch(self)
                content = {**CONTENT, "Pack.json": {"bundleOffset": offset}}
                harness.pack(harness.write_files(folder / "content", content), folder / "out")
                harness.run_cases(self, Path(__file__).with_name("asset_types_cases.lua"),
                                  package=folder / "out/package", data=folder / "data", BUNDLE_OFFSET=str(offset))


if __name__ == "__main__":
    unittest.main()
