"""What a module's headers export."""

import re
from dataclasses import dataclass, field

from clang.cindex import CursorKind

import typenames
from source import RECORDS, BindError, is_public, kind, markers, qualified_name, scopes

OPERATORS = {("+", 1): "__add", ("-", 1): "__sub", ("*", 1): "__mul", ("/", 1): "__div", ("%", 1): "__mod",
             ("-", 0): "__unm", ("==", 1): "__eq", ("<", 1): "__lt", ("<=", 1): "__le"}
NOT_STORED = re.compile(r"\b(Delegate|Routine|Variant|Type|LuaTable|LuaFunction|Callable)\b(?!::)")
HOLDS_REFERENCES = re.compile(r"\b(Ref<|Delegate<|Routine\b|Variant\b|LuaMethod\b|std::function<)")


@dataclass
class Parameter:
    name: str
    type: str
    direction: str  # "in", "out" or "inout"
    has_default: bool
    lua: str = "any"

    @property
    def is_varargs(self):
        return typenames.bare(self.type) == "VarArgs"


@dataclass
class Operation:
    cursor: object
    name: str  # As scripts name it in CS.Patch.
    role: str  # "Method", "Getter", "Setter", "Constructor" or "Operator"
    owner: str  # The C++ class that declares it.
    result: str
    parameters: list
    markers: dict
    static: bool
    public: bool
    hooked: bool = False
    lua_result: str = "any"


@dataclass
class Field:
    cursor: object
    name: str
    type: str
    static: bool
    public: bool
    readonly: bool
    serialized: bool
    markers: dict
    lua: str = "any"


@dataclass
class Class:
    cursor: object
    cpp: str
    name: str  # The path under CS.
    kind: str  # A TypeInfo::Kind
    markers: dict
    base: str = ""
    base_name: str = ""
    generic: bool = False
    component: bool = False
    declares_constructor: bool = False
    operations: list = field(default_factory=list)
    fields: list = field(default_factory=list)
    dropped: list = field(default_factory=list)
    virtuals: list = field(default_factory=list)
    conversions: list = field(default_factory=list)
    members: list = field(default_factory=list)


class Substitution:
    """Spells the members of a class template for one list of arguments."""

    def __init__(self, template=None, arguments=()):
        self.values = {}
        self.pack = None
        kinds = (CursorKind.TEMPLATE_TYPE_PARAMETER, CursorKind.TEMPLATE_NON_TYPE_PARAMETER)
        parameters = [child for child in template.get_children() if kind(child) in kinds] if template else []
        for index, parameter in enumerate(parameters):
            pattern = rf"\b(?:type-parameter-0-{index}|{parameter.spelling})\b"
            if any(token.spelling == "..." for token in parameter.get_tokens()):
                self.pack = (pattern, arguments[index:])
            elif index < len(arguments):
                self.values[pattern] = arguments[index]

    def spell(self, clang_type):
        return self.expand(clang_type.get_canonical().spelling)[0]

    def expand(self, spelling):
        """One type, or as many as a pack has."""
        if self.pack:
            pattern, arguments = self.pack
            if spelling.endswith("..."):
                return [self._collapse(re.sub(pattern, argument, spelling[:-3])) for argument in arguments]
            spelling = re.sub(rf"(, )?((?:const )?{pattern}(?: &)?)\.\.\.", self._expand_in_list, spelling)
        for pattern, argument in self.values.items():
            spelling = re.sub(pattern, argument, spelling)
        return [self._collapse(spelling)]

    def _expand_in_list(self, match):
        items = self.expand(match[2] + "...")
        return (match[1] or "") + ", ".join(items) if items else ""

    @staticmethod
    def _collapse(spelling):
        return spelling.replace("const const ", "const ").replace("& &", "&")


def is_operator(cursor):
    return re.match(r"operator\b", cursor.spelling) is not None


def is_deleted(unit, cursor):
    return re.search(rb"=\s*delete$", unit.source_of(cursor)) is not None


def is_virtual(cursor):
    """In a template with a dependent base, only `override` shows that an operation is virtual."""
    return cursor.is_virtual_method() or any(kind(child) == CursorKind.CXX_OVERRIDE_ATTR
                                             for child in cursor.get_children())


def is_copy_or_move(cursor):
    return kind(cursor) == CursorKind.CONSTRUCTOR and (cursor.is_copy_constructor() or cursor.is_move_constructor())


def parameters_of(cursor):
    children = [child for child in cursor.get_children() if kind(child) == CursorKind.PARM_DECL]
    # A result such as Delegate<float(float)> has parameters of its own, which stand before the name.
    return [child for child in children if child.location.offset >= cursor.location.offset]


def direction_of(parameter):
    return {"Out": "out", "InOut": "inout"}.get(parameter.type.spelling.partition("<")[0], "in")


def script_name(cursor):
    """The role of an operation, and its name in CS.Patch."""
    marks = markers(cursor)
    name = marks.get("name", cursor.spelling)
    if kind(cursor) == CursorKind.CONSTRUCTOR:
        return "Constructor", "new"
    if "property" not in marks:
        return "Method", name
    if parameters_of(cursor):
        return "Setter", "set_" + name.removeprefix("set_")
    return "Getter", "get_" + name.removeprefix("get_")


class Reader:
    """Reads the classes that a module's headers define."""

    def __init__(self, unit, headers):
        self.unit = unit
        self.headers = set(headers)
        self.classes = []
        self.extra_headers = set()
        self.errors = []
        self._described = {}
        self._visit(unit.declarations)

    def _visit(self, cursors):
        for cursor in cursors:
            if self.unit.path_of(cursor) not in self.headers:
                continue
            if kind(cursor) == CursorKind.NAMESPACE:
                self._visit(cursor.get_children())
            elif kind(cursor) == CursorKind.TYPE_ALIAS_DECL:
                self._attempt(self._read_alias, cursor)
            elif kind(cursor) in (*RECORDS, CursorKind.ENUM_DECL) and cursor.is_definition():
                if self.unit.is_exported(cursor) and "<" not in cursor.type.spelling:
                    self._attempt(self._read_type, cursor)

    def _attempt(self, read, cursor, *arguments):
        """Goes on after a mistake, so that one run reports them all."""
        try:
            read(cursor, *arguments)
        except typenames.Unbindable as error:
            advice = "see docs/writing-classes.md, or mark it NATIVE_ONLY"
            self.errors.append(str(BindError(cursor, f"cannot bind '{cursor.spelling}': {error}; {advice}")))

    def _path_under_cs(self, cursor, path=None):
        chain = scopes(cursor)
        names = [scope.spelling if kind(scope) == CursorKind.NAMESPACE else markers(scope).get("name", scope.spelling)
                 for scope in chain]
        layer = (path or self.unit.path_of(cursor)).split("/")[0]
        in_engine = layer in ("engine", "core") and kind(chain[0]) != CursorKind.NAMESPACE
        return ".".join(["Engine"] * in_engine + names)

    def _resolve(self, spelling):
        """The definition of a class, or of its template, and how to spell its members."""
        name, arguments = typenames.split_template(spelling)
        cursor = self.unit.find(name)
        is_template = cursor is not None and kind(cursor) == CursorKind.CLASS_TEMPLATE
        return cursor, Substitution(cursor, arguments) if is_template else Substitution()

    def _bases(self, spelling):
        cursor, substitution = self._resolve(spelling)
        children = cursor.get_children() if cursor is not None else []
        return [substitution.spell(child.type) for child in children if kind(child) == CursorKind.CXX_BASE_SPECIFIER]

    def _lineage(self, spelling):
        """The class and its first bases, up to the root."""
        bases = self._bases(spelling)
        return [spelling, *(self._lineage(bases[0]) if bases else [])]

    def _kind_of(self, spelling):
        lineage = self._lineage(spelling)
        if lineage[-1] == "RefCounted":
            return "Class"
        if any(self._lineage(base)[-1] == "RefCounted" for name in lineage for base in self._bases(name)):
            raise typenames.Unbindable("the base that derives from RefCounted must come first")
        cursors = [cursor for name in lineage if (cursor := self._resolve(name)[0]) is not None]
        members = [child for cursor in cursors for child in cursor.get_children()]
        if any(kind(child) in (CursorKind.CXX_METHOD, CursorKind.DESTRUCTOR) and child.is_virtual_method()
               for child in members):
            return "Interface"
        instance = (CursorKind.FIELD_DECL, CursorKind.CXX_METHOD)
        return "Struct" if any(kind(child) in instance and not child.is_static_method() for child in members) \
            else "Static"

    def _describe_named(self, spelling, by_reference):
        if spelling not in self._described:
            self._described[spelling] = self._look_up(spelling)
        name, type_kind = self._described[spelling]
        if type_kind in ("Class", "Interface") and not by_reference:
            raise typenames.Unbindable(f"'{spelling}' is shared, so it goes by reference or in a Ref")
        return name

    def _look_up(self, spelling):
        cursor = self._resolve(spelling)[0]
        if cursor is None or not self.unit.is_exported(cursor):
            raise typenames.Unbindable(f"'{spelling}' is not exported")
        if kind(cursor) == CursorKind.ENUM_DECL:
            return self._path_under_cs(cursor), "Enum"
        if cursor.is_definition():
            return self._path_under_cs(cursor), self._kind_of(spelling)
        header = self.unit.header_defining(qualified_name(cursor))
        if header and "/internal/" not in header:
            self.extra_headers.add(header)
        return self._path_under_cs(cursor, header), None

    def _lua_type(self, spelling):
        return typenames.lua_type(spelling, self._describe_named)

    def _read_alias(self, cursor):
        spelling = cursor.underlying_typedef_type.get_canonical().spelling
        name = typenames.split_template(spelling)[0]
        template = self.unit.find(name)
        if template is None or kind(template) != CursorKind.CLASS_TEMPLATE or not self.unit.is_exported(cursor):
            return
        if name in typenames.COLLECTIONS:
            self._lua_type(spelling)
            self.classes.append(Class(cursor, spelling, self._path_under_cs(cursor), "Collection", {}))
        elif not self.unit.path_of(template).startswith("core/"):
            self._read_class(cursor, spelling).generic = True

    def _read_type(self, cursor):
        spelling = qualified_name(cursor)
        if kind(cursor) == CursorKind.ENUM_DECL:
            members = [(markers(child).get("name", child.spelling), child.enum_value)
                       for child in cursor.get_children() if kind(child) == CursorKind.ENUM_CONSTANT_DECL]
            self.classes.append(Class(cursor, spelling, self._path_under_cs(cursor), "Enum", {}, members=members))
        elif not self._lineage(spelling)[-1].startswith("std::"):
            self._read_class(cursor, spelling)
            self._visit(child for child in cursor.get_children() if kind(child) != CursorKind.TYPE_ALIAS_DECL)

    def _read_class(self, cursor, spelling):
        lineage = self._lineage(spelling)
        result = Class(cursor, spelling, self._path_under_cs(cursor), self._kind_of(spelling),
                       markers(self._resolve(spelling)[0]), component="Component" in lineage)
        self._read_members(result, spelling)
        for base in lineage[1:]:
            definition = self._resolve(base)[0]
            if definition is None or self.unit.path_of(definition).count("/") == 1 and \
                    self.unit.path_of(definition).startswith("core/"):
                break
            if kind(definition) == CursorKind.CLASS_TEMPLATE or not self.unit.is_exported(definition):
                self._read_members(result, base)
            else:
                result.base, result.base_name = base, self._path_under_cs(definition)
                break
        self.classes.append(result)
        return result

    def _read_members(self, result, owner):
        """Adds the members that `owner` declares: the class itself, or a base without a type of its own."""
        cursor, substitution = self._resolve(owner)
        exported = self.unit.is_exported(cursor)
        for member in cursor.get_children():
            member_kind = kind(member)
            if member_kind == CursorKind.CXX_METHOD and is_virtual(member):
                result.virtuals.append(member.spelling)
            if member_kind == CursorKind.FIELD_DECL:
                spelling = substitution.spell(member.type)
                if HOLDS_REFERENCES.search(spelling) and not re.search(r"^const |[*&\]]$", spelling):
                    result.dropped.append(f"{typenames.absolute(owner)}::{member.spelling}")
            if member_kind == CursorKind.CONSTRUCTOR:
                if owner != result.cpp:
                    continue
                result.declares_constructor = True
            read = self._READERS.get(member_kind)
            marks = markers(member)
            if read and exported and "native_only" not in marks and "no_patch" not in marks:
                self._attempt(read.__get__(self), member, result, owner, substitution)
            elif exported and "native_only" in marks and member_kind in (CursorKind.CXX_METHOD, CursorKind.CONSTRUCTOR):
                self._refuse_needless_native_only(member, substitution)

    def _refuse_needless_native_only(self, cursor, substitution):
        """A host operation gets a patch hook unless Lua cannot hold what it takes and gives, or says why not."""
        if not self.unit.path_of(cursor).startswith("host/") or is_operator(cursor) or is_copy_or_move(cursor) or \
                cursor.is_pure_virtual_method() or is_deleted(self.unit, cursor):
            return
        try:
            self._read_parameters(cursor, substitution)
            result = substitution.spell(cursor.result_type)
            if kind(cursor) == CursorKind.CXX_METHOD and result != "void":
                self._lua_type(result)
        except typenames.Unbindable:
            return
        self.errors.append(str(BindError(cursor, (
            f"'{cursor.spelling}' is NATIVE_ONLY, but Lua can hold its types, so scripts may patch it; drop the marker, "
            f"or say why it has no hook with NO_PATCH(\"...\")"))))

    def _read_field(self, cursor, result, _owner, substitution):
        marks, public = markers(cursor), is_public(cursor)
        if not public and "serialized" not in marks:
            return
        spelling = substitution.spell(cursor.type)
        static = kind(cursor) == CursorKind.VAR_DECL
        constant = spelling.startswith("const ") and not spelling.endswith("*") or spelling.endswith("*const")
        is_text_constant = static and re.fullmatch(r"const char(\[\d*\]| \*const)", spelling)
        lua = "string" if is_text_constant else self._lua_type(spelling)
        if spelling.endswith("&") or not constant and re.match(r"std::(basic_string_view|span)", spelling):
            raise typenames.Unbindable("a field cannot be a reference or a view")
        if public and not constant and spelling.startswith("std::vector<") and spelling not in typenames.SIMPLE:
            raise typenames.Unbindable("a script would change only a copy of a std::vector, so use List or Array")
        readonly = constant or "readonly" in marks
        serialized = "serialized" in marks or not (readonly or "not_serialized" in marks or NOT_STORED.search(spelling))
        result.fields.append(Field(cursor, marks.get("name", cursor.spelling), typenames.bare(spelling), static, public,
                                   readonly, serialized, marks, lua))

    def _read_conversion(self, cursor, result, _owner, substitution):
        target = substitution.spell(cursor.result_type)
        if is_public(cursor) and result.kind == "Struct" and b"explicit" not in self.unit.source_of(cursor):
            self._lua_type(target)
            result.conversions.append(target)

    def _refuse_template(self, cursor, *_):
        if is_public(cursor) and not is_operator(cursor):
            raise typenames.Unbindable("it is a template")

    def _read_operation(self, cursor, result, owner, substitution):
        in_host = self.unit.path_of(cursor).startswith("host/")
        if not (is_public(cursor) or in_host) or is_copy_or_move(cursor) or is_deleted(self.unit, cursor):
            return
        role, name = script_name(cursor)
        if is_operator(cursor):
            role, name = "Operator", OPERATORS.get((cursor.spelling[len("operator"):], len(parameters_of(cursor))))
            if not name or not is_public(cursor):
                return
        operation = Operation(cursor, name, role, owner, substitution.spell(cursor.result_type),
                              self._read_parameters(cursor, substitution), markers(cursor), cursor.is_static_method(),
                              is_public(cursor))
        if operation.result != "void":
            operation.lua_result = self._lua_type(operation.result)
        if "extension" in operation.markers and not (operation.static and operation.parameters):
            raise typenames.Unbindable("an EXTENSION is static and has a first argument")
        operation.hooked = in_host and self._has_hook(operation)
        result.operations.append(operation)

    def _read_parameters(self, cursor, substitution):
        parameters = []
        for declaration in parameters_of(cursor):
            for spelling in substitution.expand(declaration.type.get_canonical().spelling):
                parameter = Parameter(declaration.spelling or f"arg{len(parameters) + 1}", spelling,
                                      direction_of(declaration), b"=" in self.unit.source_of(declaration))
                if not parameter.is_varargs:
                    parameter.lua = self._lua_type(spelling)
                    self._check_reference(parameter)
                parameters.append(parameter)
        return parameters

    def _check_reference(self, parameter):
        if parameter.direction != "in" or not parameter.type.endswith("&") or parameter.type.startswith("const "):
            return
        value = typenames.bare(parameter.type)
        if value not in typenames.BUILT_IN_CLASSES and self._described.get(value, (0, ""))[1] not in (
                "Class", "Interface", None):
            raise typenames.Unbindable(f"'{parameter.name}' must be const, Out or InOut")

    def _has_hook(self, operation):
        cursor = operation.cursor
        if operation.role == "Operator" or cursor.is_pure_virtual_method() or cursor.is_default_method():
            return False
        if kind(cursor.semantic_parent) == CursorKind.CLASS_TEMPLATE:
            if operation.role == "Constructor":
                return False
            hook = rf'PATCH_HOOK\([^"]*"{operation.name}"'.encode()
            if not re.search(hook, self.unit.text_of(cursor)):
                raise typenames.Unbindable(f'its body needs a PATCH_HOOK named "{operation.name}"')
            return True
        if not re.match(rb"\s*(\{|:)", self.unit.text_of(cursor)[cursor.extent.end.offset:][:200]) and \
                not self.unit.source_of(cursor).endswith(b"}"):
            return True
        if operation.role == "Constructor" and b"constexpr" in self.unit.source_of(cursor):
            return False
        raise typenames.Unbindable("define it in the .cpp file, where it gets its patch hook")

    _READERS = {CursorKind.FIELD_DECL: _read_field, CursorKind.VAR_DECL: _read_field,
                CursorKind.CXX_METHOD: _read_operation, CursorKind.CONSTRUCTOR: _read_operation,
                CursorKind.CONVERSION_FUNCTION: _read_conversion, CursorKind.FUNCTION_TEMPLATE: _refuse_template}
