"""Runs one *_test.lua in the player, with a scratch data folder. testing.lua describes the header comments."""

import re
import shlex
import sys
import tempfile
from pathlib import Path

import harness


def header(script, key):
    match = re.search(rf"^-- {key}: (.*)$", script.read_text(), re.MULTILINE)
    return match and match.group(1).strip()


def player_options(script):
    options = shlex.split(header(script, "options") or "")
    if "--headless" not in options and "--no-graphics" not in options:
        options.append("--no-graphics")
    if "--fixed-dt" not in options:
        options += ["--fixed-dt", "0.02"]
    return [*options, "--no-boot", "--script", script]


def package_folder(script, scratch):
    if folder := header(script, "package"):
        return script.parent / folder
    if folder := header(script, "content"):
        harness.pack(script.parent / folder, scratch)
    (scratch / "package").mkdir(exist_ok=True)
    return scratch / "package"


def main():
    script = Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory(prefix="morvane-") as folder:
        scratch = Path(folder)
        result = harness.run_player(package_folder(script, scratch), scratch / "data", *player_options(script),
                                    timeout=900)
    print(result.stdout)
    return 0 if result.returncode == 0 and "all cases passed" in result.stdout else 1


if __name__ == "__main__":
    sys.exit(main())
