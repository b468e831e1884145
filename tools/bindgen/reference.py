"""Writes a module's API reference as LuaLS annotations."""

import re

from typenames import bare

LUA_KEYWORDS = {"and", "end", "function", "in", "local", "nil", "not", "or", "repeat", "then", "until", "elseif"}
METAMETHODS = {"__add", "__sub", "__mul", "__div", "__mod", "__unm"}


def comment(cursor):
    lines = (cursor.raw_comment or "").splitlines()
    return [re.sub(r"^\s*/// ?", "", line) for line in lines]


def parameter_name(parameter):
    return "..." if parameter.is_varargs else parameter.name + "_" * (parameter.name in LUA_KEYWORDS)


def inputs(operation):
    return [parameter for parameter in operation.parameters if parameter.direction != "out"]


def field_lines(exported):
    names = {operation.name for operation in exported.operations if operation.public}
    rows = [(field.name, field.lua, field.readonly, field.cursor) for field in exported.fields if field.public]
    rows += [(getter.name[4:], getter.lua_result, "set_" + getter.name[4:] not in names, getter.cursor)
             for getter in exported.operations if getter.role == "Getter" and getter.public]
    return [" ".join([f"---@field {name} {lua}", *["(read-only)"] * readonly, *comment(cursor)])
            for name, lua, readonly, cursor in rows]


def function_lines(operation, holder, parameters, separator):
    lines = [f"---{line}" for line in comment(operation.cursor)]
    lines += [f"---@param {parameter_name(p)}{'?' * p.has_default} {p.lua}" for p in parameters]
    if operation.result != "void":
        lines.append(f"---@return {operation.lua_result}")
    lines += [f"---@return {p.lua} {parameter_name(p)}" for p in operation.parameters if p.direction != "in"]
    names = ", ".join(parameter_name(parameter) for parameter in parameters)
    return [*lines, f"function {holder}{separator}{operation.name}({names}) end", ""]


def enum_lines(exported):
    members = [f'    ["{name}"] = {value},' for name, value in exported.members]
    return [f"---@enum {exported.name}", f"CS.{exported.name} = {{", *members, "}", ""]


def class_lines(exported):
    public = [operation for operation in exported.operations if operation.public]
    lines = [f"---@class {exported.name}" + (f" : {exported.base_name}" if exported.base else ""),
             *field_lines(exported)]
    if exported.kind in ("Class", "Struct", "Collection") and not (exported.component or exported.declares_constructor):
        lines.append(f"---@overload fun(): {exported.name}")
    for operation in public:
        if operation.role == "Constructor" and not exported.component:
            listed = ", ".join(f"{parameter_name(p)}{'?' * p.has_default}: {p.lua}" for p in inputs(operation))
            lines.append(f"---@overload fun({listed}): {exported.name}")
        elif operation.name in METAMETHODS:
            operand = "".join(f"({parameter.lua})" for parameter in operation.parameters)
            lines.append(f"---@operator {operation.name[2:]}{operand}: {operation.lua_result}")
    lines += [f"CS.{exported.name} = {{}}", ""]
    for operation in public:
        if operation.role == "Method":
            parameters = inputs(operation)
            lines += function_lines(operation, f"CS.{exported.name}", parameters, "." if operation.static else ":")
            if "extension" in operation.markers and re.fullmatch(r"[A-Z][\w.]*\??", parameters[0].lua):
                lines += function_lines(operation, "CS." + bare(parameters[0].lua.rstrip("?")), parameters[1:], ":")
    return lines


def write(classes):
    lines = ["---@meta", ""]
    for exported in classes:
        lines += [f"---{line}" for line in comment(exported.cursor)]
        lines += enum_lines(exported) if exported.kind == "Enum" else class_lines(exported)
    return "\n".join(lines)
