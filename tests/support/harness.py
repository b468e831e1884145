"""What tests that start the player share. CTest sets MORVANE_BUILD to the build folder."""

import os
import subprocess
import tempfile
from pathlib import Path

SUPPORT = Path(__file__).resolve().parent
ROOT = SUPPORT.parent.parent
BUILD = Path(os.environ.get("MORVANE_BUILD", ROOT / "build/release")).resolve()
PLAYER = BUILD / "morvane"
PACKER = BUILD / "morvane-pack"


def scratch(test):
    """A folder that is removed when the unittest case `test` ends."""
    folder = tempfile.TemporaryDirectory(prefix="morvane-")
    test.addCleanup(folder.cleanup)
    return Path(folder.name)


def player_environment(**variables):
    """The environment in which a script can `require "testing"`."""
    return {**os.environ, "LUA_PATH": f"{SUPPORT}/?.lua", "LUA_CPATH": "", **variables}


def run_player(package, data, *options, timeout=240, **variables):
    """Runs the player to its end. The result's `stdout` holds all its output."""
    command = [PLAYER, "--package", package, "--data", data, *options]
    return subprocess.run([str(word) for word in command], env=player_environment(**variables), timeout=timeout,
                          cwd=Path(data).parent, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, errors="replace")
