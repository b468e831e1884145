"""Checks that includes point downward, that no folders include each other, and that Lua's header stays in its folder."""

import graphlib
import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"
MAY_INCLUDE = {"core": set(), "lua": {"core"}, "engine": {"core"}, "host": {"core", "lua", "engine"},
               "player": {"core", "lua", "engine", "host"}, "pack": {"core", "lua", "engine", "host"}}


def module_of(path):
    return str(Path(path).parent).partition("/internal")[0]


def check_include(path, included):
    """What is wrong with one include of a project header, or None."""
    layer, other = path.parts[0], included.partition("/")[0]
    if other != layer and other not in MAY_INCLUDE[layer]:
        return f"{layer} must not include {included}"
    if "/internal/" in included and not f"{module_of(path)}/".startswith(f"{module_of(included)}/"):
        return f"{included} is internal to its folder"
    return None


def main():
    problems, graph = [], {}
    for file in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        path = file.relative_to(SOURCES)
        for bracket, included in re.findall(r'^#include (["<])(.*)[">]', file.read_text(), re.MULTILINE):
            if bracket == '"':
                if problem := check_include(path, included):
                    problems.append(f"src/{path}: {problem}")
                if module_of(included) != module_of(path):
                    graph.setdefault(module_of(path), {})[module_of(included)] = path
            elif included == "lua.hpp" and path.parts[0] != "lua":
                problems.append(f"src/{path}: only src/lua includes <{included}>")
            elif file.suffix == ".h" and "internal" not in path.parts and re.search(r"[./]", included):
                problems.append(f"src/{path}: the third-party header <{included}> belongs in a .cpp file")
    try:
        graphlib.TopologicalSorter(graph).prepare()
    except graphlib.CycleError as error:
        circle = error.args[1]
        steps = (f"src/{graph[user][used]} includes {used}" for used, user in zip(circle, circle[1:]))
        problems.append("folders include each other in a circle: " + "; ".join(steps))
    print("\n".join(problems) or "The includes keep the layers.")
    return bool(problems)


if __name__ == "__main__":
    sys.exit(main())
