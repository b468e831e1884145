"""What tests that start the player share. CTest sets MORVANE_BUILD to the build folder."""

import json
import os
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path

SUPPORT = Path(__file__).resolve().parent
ROOT = SUPPORT.parent.parent
BUILD = Path(os.environ.get("MORVANE_BUILD", ROOT / "build/release")).resolve()
PLAYER = BUILD / "morvane"
PACKER = BUILD / "morvane-pack"
# Set when the programs run under an emulator, which stretches every real-time deadline by TIME_SCALE.
EMULATED = os.environ.get("MORVANE_EMULATED") == "1"
TIME_SCALE = float(os.environ.get("MORVANE_TIME_SCALE", "1"))


def seconds(real):
    """A deadline of `real` seconds on the machine the programs were built for."""
    return real * TIME_SCALE


def scratch(test):
    """A folder that is removed when the unittest case `test` ends."""
    folder = tempfile.TemporaryDirectory(prefix="morvane-")
    test.addCleanup(folder.cleanup)
    return Path(folder.name)


def png(width, height, rgba=(255, 255, 255, 255)):
    """A PNG file of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def write_files(folder, files):
    """Fills `folder` from a dict of paths to bytes, text, or values that are written as JSON."""
    for name, value in files.items():
        path = Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        text = value if isinstance(value, (str, bytes)) else json.dumps(value)
        path.write_bytes(text.encode() if isinstance(text, str) else text)
    return Path(folder)


def pack(content, output, *options, urls=(), check=True):
    """Packs `content` into output/package, with the key output/key.pem. With `urls` it also writes output/server,
    which is to be served at each of them. The result's `stdout` holds all the packer's output."""
    output = Path(output)
    command = [PACKER, "--content", content, "--package", output / "package", "--key", output / "key.pem", *options]
    if urls:
        command += ["--server", output / "server", "--url", *urls]
    result = subprocess.run([str(word) for word in command], timeout=seconds(240), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    if check and result.returncode != 0:
        raise AssertionError(f"packing {content} failed:\n{result.stdout}")
    return result


def player_environment(**variables):
    """The environment in which a script can `require "testing"`."""
    return {**os.environ, "LUA_PATH": f"{SUPPORT}/?.lua", "LUA_CPATH": "", **variables}


def run_player(package, data, *options, timeout=240, **variables):
    """Runs the player to its end. The result's `stdout` holds all its output."""
    command = [PLAYER, "--package", package, "--data", data, *options]
    return subprocess.run([str(word) for word in command], env=player_environment(**variables), timeout=seconds(timeout),
                          cwd=Path(data).parent, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, errors="replace")


def graphics_work(folder):
    """Whether the player can render headless here; otherwise the caller runs it without graphics. Under an emulator
    the software rasteriser takes minutes a scene, so there the answer is no."""
    if EMULATED:
        return False
    (Path(folder) / "package").mkdir(parents=True)
    result = run_player(Path(folder) / "package", Path(folder) / "data", "--headless", "--no-boot", "--frames", "2",
                        timeout=120)
    return result.returncode == 0


def run_cases(test, script, package=None, data=None, **variables):
    """Runs a file of Lua cases (see testing.lua) without graphics, and fails `test` unless they all pass.
    The script reads `variables` with `os.getenv`. Gives the player's output."""
    result = run_player(package or scratch(test), data or scratch(test) / "data", "--no-graphics", "--no-boot",
                        "--fixed-dt", "0.02", "--script", script, **variables)
    test.assertTrue(result.returncode == 0 and "all cases passed" in result.stdout, result.stdout)
    return result.stdout
