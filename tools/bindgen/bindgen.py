"""Generates, from plain C++, what makes a class scriptable and patchable. See docs/writing-classes.md.

bindings: the Lua thunks, type information and API reference of one module's headers.
hooks:    the copy of one host source in which every operation has its patch hook.
"""

import argparse
from pathlib import Path

import hooks
import model
import reference
import thunks
from source import BindError, Unit, write_if_changed


def generate_bindings(options, flags):
    headers = sorted(str(Path(header).relative_to(options.root)) for header in options.inputs)
    text = "".join(f'#include "{header}"\n' for header in headers)
    unit = Unit("module.cpp", options.root, options.pch, flags, text)
    reader = model.Reader(unit, headers)
    if reader.errors:
        raise SystemExit("\n".join(dict.fromkeys(reader.errors)))
    write_if_changed(options.output, thunks.write(reader.classes, headers + sorted(reader.extra_headers)))
    write_if_changed(options.reference, reference.write(reader.classes))
    return unit


def generate_hooks(options, flags):
    unit = Unit(options.inputs[0], options.root, options.pch, flags)
    write_if_changed(options.output, hooks.write(unit, options.inputs[0]))
    return unit


def main():
    commands = {"bindings": generate_bindings, "hooks": generate_hooks}
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=commands)
    parser.add_argument("inputs", nargs="+", help="absolute paths")
    parser.add_argument("--root", required=True, help="the src folder")
    parser.add_argument("--pch", required=True, help="the standard library, precompiled")
    parser.add_argument("--output", required=True, help="the C++ file to write; its dependencies go to OUTPUT.d")
    parser.add_argument("--reference", help="the LuaLS file to write")
    options, flags = parser.parse_known_args()
    try:
        commands[options.command](options, flags).write_depfile(options.output + ".d", options.output)
    except BindError as error:
        raise SystemExit(str(error)) from None


if __name__ == "__main__":
    main()
