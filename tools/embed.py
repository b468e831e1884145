"""Writes the C++ file that builds files into the executable: embed.py OUTPUT NAME=FILE..."""

import sys
from pathlib import Path


def literal(data):
    text = "".join(chr(byte) if 32 <= byte < 127 and byte not in b'"\\?' else f"\\{byte:03o}" for byte in data)
    return f'std::string_view("{text}", {len(data)})'


def main():
    lines = ['#include "core/Embedded.h"']
    for number, argument in enumerate(sys.argv[2:]):
        name, _, path = argument.partition("=")
        lines.append(f'static const embedded::File kFile{number}("{name}", {literal(Path(path).read_bytes())});')
    Path(sys.argv[1]).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
