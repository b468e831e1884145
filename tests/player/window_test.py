"""The player in a window, on a virtual display: what the window shows."""

import shutil
import struct
import subprocess
import unittest

import harness

SCRIPT = """
local Engine = CS.Engine
local eye = Engine.SceneObject("eye")
eye.transform.position = {x = 0, y = 0, z = -4}
local camera = eye:AddComponent(Engine.Camera)
camera.clearFlags = Engine.CameraClearFlags.SolidColor
camera.backgroundColor = {r = 0.2, g = 0.3, b = 0.45, a = 1}
local quad = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
local material = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
material.color = {r = 1, g = 0.5, b = 0.25, a = 1}
quad:GetComponent(Engine.MeshRenderer).sharedMaterial = material
for _ = 1, 5 do coroutine.yield() end
assert(os.execute("xwd -root -silent -out " .. arg_capture))
"""


def root_pixels(path):
    """The colours of a capture of the whole display, as (r, g, b) tuples."""
    data = path.read_bytes()
    fields = struct.unpack(">25I", data[:100])
    header, width, height, order, line, colours = fields[0], fields[4], fields[5], fields[7], fields[12], fields[19]
    pixels = data[header + colours * 12:]
    size = fields[11] // 8
    found = []
    for y in range(height):
        row = pixels[y * line:y * line + width * size]
        for x in range(0, len(row), size):
            blue, green, red = (row[x], row[x + 1], row[x + 2]) if order == 0 else (row[x + size - 1], row[x + size - 2],
                                                                                     row[x + size - 3])
            found.append((red, green, blue))
    return found


class Window(unittest.TestCase):
    @unittest.skipUnless(shutil.which("xvfb-run") and shutil.which("xwd"), "needs xvfb-run and xwd")
    def test_the_window_shows_the_colours_of_the_screen(self):
        folder = harness.scratch(self)
        (folder / "package").mkdir()
        capture = folder / "root.xwd"
        (folder / "run.lua").write_text(f"local arg_capture = {str(capture)!r}\n" + SCRIPT)
        command = ["xvfb-run", "-a", "-s", "-screen 0 640x480x24", str(harness.PLAYER), "--package",
                   str(folder / "package"), "--data", str(folder / "data"), "--no-boot", "--screen", "320x240",
                   "--script", str(folder / "run.lua")]
        result = subprocess.run(command, env=harness.player_environment(), timeout=120, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        self.assertEqual(result.returncode, 0, result.stdout)
        pixels = root_pixels(capture)

        def count(colour):
            return sum(1 for pixel in pixels if all(abs(a - b) <= 3 for a, b in zip(pixel, colour)))

        # The colours as they were given, which are sRGB: not their linear values, which would show darker.
        self.assertGreater(count((51, 77, 115)), 320 * 240 // 2, "the background")
        self.assertGreater(count((255, 128, 64)), 1000, "the quad")
        self.assertEqual(count((8, 19, 44)), 0, "the background's linear value")


if __name__ == "__main__":
    unittest.main()
