"""Checks that includes point downward, that no folders include each other, that Lua's header stays in its folder,
and that each third-party library's headers appear in the one folder that wraps it."""

import graphlib
import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"
MAY_INCLUDE = {"core": set(), "lua": {"core"}, "engine": {"core"}, "host": {"core", "lua", "engine"},
               "player": {"core", "lua", "engine", "host"}, "pack": {"core", "lua", "engine", "host"}}

# The operating system's own headers, which any folder may use; the C++ library's have neither a dot nor a slash.
SYSTEM_HEADERS = re.compile(r"(sys|arpa|net|netinet)/.*|(dlfcn|fcntl|unistd|netdb|ifaddrs|link|spawn)\.h")
# Header names that belong to one library under another name.
LIBRARY_OF = {"btBulletCollisionCommon.h": "Bullet", "btBulletDynamicsCommon.h": "Bullet", "LinearMath": "Bullet",
              "BulletCollision": "Bullet", "lua.hpp": "Lua",
              **{name: "Recast" for name in ("Recast.h", "DetourAlloc.h", "DetourNavMesh.h", "DetourNavMeshBuilder.h",
                                             "DetourNavMeshQuery.h")}}
# Folders of the host that stack: the first lies below the second, so it never reaches it through its includes.
BELOW = [("host/resources/files", "host/services/config"), ("host/ui/dialogs", "host/resources/download")]
# Each program reads its own command line.
SHARED_BY_PROGRAMS = {"CLI"}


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


def library_of(included):
    """The third-party library that a bracketed include belongs to, or None for the system's and the C++ library's."""
    if SYSTEM_HEADERS.fullmatch(included) or not re.search(r"[./]", included):
        return None
    name = included.partition("/")[0]
    return LIBRARY_OF.get(name, name)


def wrapping_problems(users):
    """One line for each library whose headers more than one folder includes."""
    problems = []
    for library, modules in sorted(users.items()):
        if library == "Lua" or len(modules) < 2:
            continue
        if library in SHARED_BY_PROGRAMS and all(module in ("player", "pack") for module in modules):
            continue
        places = ", ".join(f"src/{modules[module]}" for module in sorted(modules))
        problems.append(f"the headers of {library} belong in one folder, not in {places}")
    return problems


def reaches(graph, start, goal):
    """The chain of folders by which `start` includes `goal`, directly or through others, or None."""
    seen, paths = {start}, [[start]]
    while paths:
        path = paths.pop()
        for used in graph.get(path[-1], {}):
            if used.startswith(goal) and (used == goal or used[len(goal)] == "/"):
                return [*path, used]
            if used not in seen:
                seen.add(used)
                paths.append([*path, used])
    return None


def main():
    problems, graph, users = [], {}, {}
    for file in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        path = file.relative_to(SOURCES)
        for bracket, included in re.findall(r'^#include (["<])(.*)[">]', file.read_text(), re.MULTILINE):
            if bracket == '"':
                if problem := check_include(path, included):
                    problems.append(f"src/{path}: {problem}")
                if module_of(included) != module_of(path):
                    graph.setdefault(module_of(path), {})[module_of(included)] = path
                continue
            if library := library_of(included):
                users.setdefault(library, {}).setdefault(module_of(path), path)
            if included == "lua.hpp" and path.parts[0] != "lua":
                problems.append(f"src/{path}: only src/lua includes <{included}>")
            elif file.suffix == ".h" and "internal" not in path.parts and re.search(r"[./]", included):
                problems.append(f"src/{path}: the third-party header <{included}> belongs in a .cpp file")
    problems += wrapping_problems(users)
    for lower, upper in BELOW:
        for folder in [folder for folder in graph if folder == lower or folder.startswith(lower + "/")]:
            if chain := reaches(graph, folder, upper):
                steps = "; ".join(f"src/{graph[user][used]} includes {used}" for user, used in zip(chain, chain[1:]))
                problems.append(f"{lower} lies below {upper}: {steps}")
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
