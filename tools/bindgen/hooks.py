"""Makes the copy of a host source that is compiled: each operation gets its patch hook, and no line moves."""

import re

from clang.cindex import CursorKind

import model
from source import BindError, kind, line_directive, markers, qualified_name
from typenames import absolute

# Brackets, words and the tokens that may hide brackets.
TOKEN = re.compile(rb"""//[^\n]*|/\*.*?\*/|(?:u8|[uUL])?R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\])*"|"""
                   rb"""\d[\w']*|'(?:\\.|[^'\\])*'|\w+|\S""", re.DOTALL)


def tokens(text, start):
    return (match for match in TOKEN.finditer(text, start) if match[0][:2] not in (b"//", b"/*"))


def find_body(text, start):
    """The offsets just inside the braces of the body after the declarator that ends at `start`, or None."""
    depth, opened, previous, in_initializers = 0, None, b"", False
    for token in tokens(text, start):
        word = token[0]
        if depth == 0:
            if word == b";":
                return None
            in_initializers |= word == b":"
            if word == b"{" and (not in_initializers or previous in (b")", b"}")):
                opened = token.end()
        depth += (word in (b"(", b"{")) - (word in (b")", b"}"))
        if opened and depth == 0:
            return opened, token.start()
        previous = word
    return None


def definitions(cursors, path):
    for cursor in cursors:
        if cursor.location.file.name != path:
            continue
        if kind(cursor) == CursorKind.NAMESPACE:
            yield from definitions(cursor.get_children(), path)
        elif kind(cursor) in (CursorKind.CXX_METHOD, CursorKind.CONSTRUCTOR):
            yield cursor


def needs_hook(unit, cursor):
    return not (model.is_operator(cursor) or model.is_copy_or_move(cursor) or cursor.is_default_method() or
                "native_only" in markers(cursor.canonical)) and unit.is_exported(cursor.semantic_parent) and \
        kind(cursor.semantic_parent) != CursorKind.CLASS_TEMPLATE


def insertions(cursor, text):
    """The (offset, text) pairs that hook one definition."""
    body = find_body(text, cursor.extent.end.offset)
    if not body:
        raise BindError(cursor, f"cannot find the body of '{cursor.spelling}'; a macro must not write it")
    edits, names, arguments = [], [], [] if cursor.is_static_method() else ["this"]
    for index, (parameter, declared) in enumerate(zip(model.parameters_of(cursor),
                                                      model.parameters_of(cursor.canonical))):
        name = parameter.spelling or f"unnamed{index}_"
        if not parameter.spelling:
            edits.append((parameter.extent.end.offset, " " + name))
        names.append(name)
        wrapper = {"out": "::patch::AsOut({})", "inout": "::patch::AsInOut({})"}.get(model.direction_of(declared), "{}")
        arguments.append(wrapper.format(name))

    role, name = model.script_name(cursor.canonical)
    slot = f'::patch::slot<::{qualified_name(cursor.semantic_parent)}, "{name}">'
    test = f"if (::Callable* const replacement_ = PATCH_REPLACEMENT(({slot})))"
    passed = ", ".join(arguments)
    if role == "Constructor":
        declared = ", ".join(f"[[maybe_unused]] decltype({name}) {name}" for name in names)
        signature = f"void({', '.join(f'decltype({name})' for name in names)})"
        forwarded = ", ".join(f"std::forward<decltype({name})>({name})" for name in names)
        return [*edits, (body[0], f" const auto body_ = [&]({declared}) -> void {{"),
                (body[1], f"}}; {test} ::patch::RunConstructor<{signature}>({slot}, *replacement_, body_, {passed}); "
                          f"else body_({forwarded}); ")]

    result = absolute(cursor.result_type.get_canonical().spelling)
    hook = f" {test} return ::patch::Run<{result}>({', '.join(['*replacement_', *arguments])});"
    words = (token[0] for token in tokens(text[:body[1]], body[0]))
    if result == "::Routine" and any(word in (b"co_yield", b"co_await", b"co_return") for word in words):
        # The hook must run at the call, but a coroutine's body begins only with its first step.
        captures, owner = ("=", "") if cursor.is_static_method() else ("=, this", ", ::patch::OwnerOf(this)")
        return [*edits, (body[0], f"{hook} return ::Routine::From([{captures}]() mutable -> ::Routine {{"),
                (body[1], f"}}{owner}); ")]
    return [*edits, (body[0], hook)]


def write(unit, path):
    with open(path, "rb") as file:
        text = file.read()
    edits = [edit for cursor in definitions(unit.declarations, path) if needs_hook(unit, cursor)
             for edit in insertions(cursor, text)]
    pieces, done = [f'#include "core/Patch.h"\n{line_directive(path, 1)}\n'.encode()], 0
    for offset, inserted in sorted(edits, key=lambda edit: edit[0]):
        pieces += [text[done:offset], inserted.encode()]
        done = offset
    return b"".join([*pieces, text[done:]])
