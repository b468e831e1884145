"""Parsing with libclang, and the questions that the rest of the generator asks of its cursors."""

import os
import re
from pathlib import Path

from clang import cindex
from clang.cindex import AccessSpecifier, CursorKind

RECORDS = (CursorKind.CLASS_DECL, CursorKind.STRUCT_DECL)
SCOPES = (*RECORDS, CursorKind.CLASS_TEMPLATE, CursorKind.NAMESPACE)
NAMED_TYPES = (*RECORDS, CursorKind.CLASS_TEMPLATE, CursorKind.ENUM_DECL)


class BindError(Exception):
    """Reads like a compiler's message, so that editors can jump to it."""

    def __init__(self, cursor, message):
        super().__init__(f"{cursor.location.file}:{cursor.location.line}: error: {message}")


def kind(cursor):
    try:
        return cursor.kind
    except ValueError:  # Newer than the Python bindings, such as a concept.
        return None


def markers(cursor):
    """The markers of core/Markers.h on a declaration, as a map from name to value."""
    texts = (child.spelling for child in cursor.get_children() if kind(child) == CursorKind.ANNOTATE_ATTR)
    return dict(text.partition("=")[::2] for text in texts)


def is_public(cursor):
    return cursor.access_specifier not in (AccessSpecifier.PRIVATE, AccessSpecifier.PROTECTED)


def scopes(cursor):
    """The cursor and its enclosing classes and namespaces, outermost first."""
    chain = []
    while cursor is not None and kind(cursor) != CursorKind.TRANSLATION_UNIT:
        chain.insert(0, cursor)
        cursor = cursor.semantic_parent
    return chain


def qualified_name(cursor):
    return "::".join(scope.spelling for scope in scopes(cursor))


class Unit:
    """One parsed file. Function bodies are skipped, and the standard library comes precompiled."""

    def __init__(self, path, root, pch, flags, text=None):
        self.root = Path(root).resolve()
        self._prefix = f"{self.root}/"
        self._texts = {}
        self._members = {}
        arguments = ["-xc++", "-std=c++20", "-DMORVANE_BINDGEN", "-w", f"-I{self.root}", "-include-pch", pch, *flags]
        self.unit = cindex.Index.create(excludeDecls=True).parse(
            str(path), arguments, [(str(path), text)] if text else None,
            cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
        errors = [entry.format() for entry in self.unit.diagnostics if entry.severity >= cindex.Diagnostic.Error]
        if errors:
            raise SystemExit("\n".join(errors[:10]))
        self.declarations = [cursor for cursor in self.unit.cursor.get_children() if self.path_of(cursor)]

    def path_of(self, cursor):
        """The declaration's file under src/; None for one outside it."""
        file = cursor.location.file
        return file.name[len(self._prefix):] if file and file.name.startswith(self._prefix) else None

    def text_of(self, cursor):
        """The declaration's whole file, as bytes."""
        name = cursor.location.file.name
        if name not in self._texts:
            self._texts[name] = Path(name).read_bytes()
        return self._texts[name]

    def source_of(self, cursor):
        return self.text_of(cursor)[cursor.extent.start.offset:cursor.extent.end.offset]

    def find(self, name):
        """The class, class template or enumeration with the qualified name: its definition, when that was seen."""
        scope, _, last = name.rpartition("::")
        found = [cursor for cursor in self._members_of(scope).get(last, []) if kind(cursor) in NAMED_TYPES]
        return next((cursor for cursor in found if cursor.is_definition()), found[0] if found else None)

    def _members_of(self, scope):
        if scope not in self._members:
            outer, _, last = scope.rpartition("::")
            holders = self._members_of(outer).get(last, []) if scope else []
            cursors = [child for holder in holders for child in holder.get_children()] if scope else self.declarations
            self._members[scope] = {}
            for cursor in cursors:
                if kind(cursor) in (*SCOPES, CursorKind.ENUM_DECL):
                    self._members[scope].setdefault(cursor.spelling, []).append(cursor)
        return self._members[scope]

    def is_exported(self, cursor):
        path = self.path_of(cursor)
        if not path or not path.endswith(".h") or "/internal/" in path:
            return False
        return all((scope.spelling[:1].isupper() or kind(scope) == CursorKind.ENUM_DECL and scope.is_scoped_enum()) and
                   is_public(scope) and
                   (kind(scope) == CursorKind.NAMESPACE or "native_only" not in markers(scope))
                   for scope in scopes(cursor))

    def header_defining(self, name):
        """Where a class that was only declared ahead is defined; None when no header does."""
        *outer, last = name.split("::")
        definition = re.compile(rf"^(class|struct) ([A-Z_]+(\(.*?\))? )*{last}\b[^;]*?{{", re.MULTILINE)
        for header in sorted(self.root.rglob("*.h"), key=lambda path: (path.stem != last, path)):
            text = header.read_text()
            if definition.search(text) and all(re.search(rf"^namespace .*\b{scope}\b", text, re.MULTILINE)
                                               for scope in outer):
                return str(header.relative_to(self.root))
        return None

    def write_depfile(self, path, output):
        files = {include.include.name for include in self.unit.get_includes()}
        names = sorted(name.replace(" ", "\\ ") for name in files if name.startswith(self._prefix))
        Path(path).write_text(f"{output}: {' '.join(names)}\n")


def write_if_changed(path, content):
    path = Path(path)
    content = content if isinstance(content, bytes) else content.encode()
    if not path.exists() or path.read_bytes() != content:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


def line_directive(file, line):
    """Relative to the build folder, so that the compiler cache serves every checkout."""
    return f'#line {line} "{os.path.relpath(file)}"'
