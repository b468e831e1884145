"""Runs clang-tidy over the sources as they are written, without the hooks and the precompiled header.

tidy.py JOBS [part of a path]
"""

import json
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build/release"


def sources(part):
    for entry in json.loads((BUILD / "compile_commands.json").read_text()):
        source = Path(entry["file"].replace(str(BUILD / "generated"), str(ROOT / "src")))
        if source.is_relative_to(ROOT / "src") and source.exists() and part in str(source):
            flags = re.sub(r" (-include-pch|-o|-c) \S+", "", entry["command"])
            yield source, shlex.split(flags)[1:]


def check(job):
    source, flags = job
    result = subprocess.run(["clang-tidy-16", "--quiet", source, "--", *flags], capture_output=True, text=True)
    print(result.stdout, end="", flush=True)
    return result.returncode != 0


if __name__ == "__main__":
    with ThreadPoolExecutor(int(sys.argv[1])) as pool:
        sys.exit(any(list(pool.map(check, sources(sys.argv[2] if len(sys.argv) > 2 else "")))))
