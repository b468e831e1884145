"""C++ types by their canonical spelling: which can be bound, and what Lua calls them."""

import re

INTEGERS = {"char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
            "unsigned long", "long long", "unsigned long long", "char16_t", "char32_t"}
KEYWORDS = {word for name in INTEGERS for word in name.split()} | {"const", "void", "bool", "float", "double", "true",
                                                                   "false"}
SIMPLE = {"bool": "boolean", "float": "number", "double": "number", "std::basic_string<char>": "string",
          "std::basic_string_view<char>": "string", "std::vector<unsigned char>": "string",
          "std::span<const unsigned char>": "string", "Variant": "any", "Type": "table?", "Routine": "function?",
          **dict.fromkeys(INTEGERS, "integer")}
BUILT_IN_CLASSES = {"LuaTable": "table", "LuaFunction": "function", "Callable": "function", "RefCounted": "any",
                    "Collection": "any", "IndexedCollection": "any", "KeyedCollection": "any"}
COLLECTIONS = {"Sequence", "Array2D", "Map", "HashSet"}


class Unbindable(Exception):
    pass


def split_list(text):
    items, depth, start = [], 0, 0
    for index, char in enumerate(text):
        depth += (char in "<(") - (char in ">)")
        if char == "," and depth == 0:
            items.append(text[start:index].strip())
            start = index + 1
    return [item for item in (*items, text[start:].strip()) if item]


def split_template(spelling):
    """"Map<int, float>" gives ("Map", ["int", "float"]); a plain name gives no arguments."""
    match = re.fullmatch(r"([\w:]+)<(.*)>", spelling)
    return (match.group(1), split_list(match.group(2))) if match else (spelling, [])


def split_function(spelling):
    depth = 0
    for index, char in enumerate(spelling):
        depth += (char == "<") - (char == ">")
        if char == "(" and depth == 0:
            return spelling[:index].strip(), split_list(spelling[index + 1:spelling.rindex(")")])
    raise Unbindable(spelling)


def bare(spelling):
    """Without reference and top-level const."""
    spelling = re.sub(r"\s*&$|(?<=\*)const$", "", spelling.strip())
    return spelling if spelling.endswith("*") else spelling.removeprefix("const ")


def absolute(spelling):
    """Every name from the global namespace, so that no member or local can hide it."""
    return re.sub(r"(?<![\w:])[A-Za-z_]\w*", lambda word: word[0] if word[0] in KEYWORDS else "::" + word[0], spelling)


def lua_type(spelling, describe_named):
    """The type as LuaLS writes it. `describe_named(name, by_ref)` answers for classes, structs and enumerations."""

    def of(inner):
        return lua_type(inner, describe_named)

    value = bare(spelling)
    if value in SIMPLE:
        return SIMPLE[value]
    name, arguments = split_template(value)
    if name in ("Ref", "Weak"):
        target = arguments[0]
        return (BUILT_IN_CLASSES.get(target) or describe_named(target, True)) + "?"
    if name == "std::optional":
        return of(arguments[0]).rstrip("?") + "?"
    if name in ("std::vector", "Sequence", "Array2D", "HashSet"):
        return {"Array2D": "Array2D", "HashSet": "HashSet"}.get(name, "List") + f"<{of(arguments[0])}>"
    if name == "Map":
        return f"Map<{of(arguments[0])}, {of(arguments[1])}>"
    if name == "Delegate":
        result, parameters = split_function(arguments[0])
        names = ", ".join(f"arg{index + 1}: {of(parameter)}" for index, parameter in enumerate(parameters))
        return f"(fun({names}){'' if result == 'void' else ': ' + of(result)})?"
    if value in BUILT_IN_CLASSES:
        return BUILT_IN_CLASSES[value]
    if not re.fullmatch(r"[\w:]+", name) or name.startswith("std::"):
        raise Unbindable(f"Lua cannot hold '{value}'")
    return describe_named(value, spelling.rstrip().endswith("&"))
