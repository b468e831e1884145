"""Writes a module's Lua thunks and type information as C++."""

from model import is_virtual
from source import line_directive
from typenames import absolute, bare


def value_type(spelling):
    return f"&valueTypeOf<{absolute(bare(spelling))}>"


def flags(prefix, conditions):
    return " | ".join(f"{prefix}::{name}" for name, holds in conditions.items() if holds) or "0"


def located(cursor, code):
    """The compiler reports a mistake in `code` at the declaration that it was made from."""
    return f"{line_directive(cursor.location.file.name, cursor.location.line)}\n{code}"


def slot_of(operation):
    return f'patch::slot<{absolute(operation.owner)}, "{operation.name}">'


def has_self(operation):
    return not operation.static and operation.role != "Constructor"


def call_statement(operation, arguments):
    """Makes the call, pushes its results and returns their number."""
    listed = ", ".join(arguments)
    if operation.role == "Constructor":
        return f"return lua::Construct<Self>({', '.join(['L', *arguments])});"
    cursor = operation.cursor
    exact = f"{absolute(operation.owner)}::{cursor.spelling}({listed})"
    if operation.static:
        call = exact
    elif not is_virtual(cursor):
        call = f"self.{exact}"
    else:
        call = f"static_cast<{absolute(operation.owner)}&>(self).{cursor.spelling}({listed})"
        if operation.hooked:
            call = f"({slot_of(operation)}.IsBuiltinRequested() ? self.{exact} : {call})"
    statements = [f"{call};" if operation.result == "void" else f"lua::Push(L, {call});"]
    outputs = [index for index, parameter in enumerate(operation.parameters[:len(arguments)])
               if parameter.direction != "in"]
    statements += [f"lua::Push(L, a{index});" for index in outputs]
    return f"{' '.join(statements)} return {len(outputs) + (operation.result != 'void')};"


def thunk_body(operation):
    statements, arguments = [], []
    position = 1
    if has_self(operation):
        husk = ", true" if "allow_destroyed" in operation.markers else ""
        statements.append(f"Self& self = lua::Self<Self>(L{husk});")
        position += 1
    for index, parameter in enumerate(operation.parameters):
        value = absolute(bare(parameter.type))
        if parameter.has_default:
            statements.append(f"if (lua::EndsBefore(L, {position})) {{ {call_statement(operation, arguments)} }}")
        if parameter.direction == "out":
            statements.append(f"{value} a{index}{{}};")
        else:
            statements.append(f"auto&& a{index} = lua::Argument<{value}>(L, {position});")
            position += 1
        arguments.append(f"a{index}" if parameter.type.endswith("&") else f"std::move(a{index})")
    return " ".join([*statements, call_statement(operation, arguments)])


class ClassWriter:
    def __init__(self, exported):
        self.exported = exported
        self.lines = [f"using Self = {absolute(exported.cpp)};"]
        self.overloads = []

    def write(self):
        exported = self.exported
        settings = [f'.name = "{exported.name}"', f".kind = TypeInfo::Kind::{exported.kind}"]
        marks = {"Cloneable": "cloneable" in exported.markers, "Serializable": "serializable" in exported.markers,
                 "Generic": exported.generic}
        settings.append(f".flags = {flags('TypeInfo', marks)}")
        settings.append(f".callOrder = {exported.markers.get('call_order', 0)}")
        if exported.base:
            settings.append(f".base = &typeInfoOf<{absolute(exported.base)}>")
        settings += self._table("fields", "FieldInfo", self._field_infos())
        settings += self._table("virtuals", "const char*", [f'"{name}"' for name in dict.fromkeys(exported.virtuals)])
        settings += self._table("members", "EnumMember", [f'{{"{name}", {value}}}' for name, value in exported.members])
        settings += self._table("conversions", "Conversion", [
            f"lua::ConversionOf<Self, {absolute(target)}>()" for target in exported.conversions])
        if exported.kind == "Class":
            settings += self._class_settings()
        self._add_operations()
        if self.overloads:
            self._table("overloads", "lua::Overload", self.overloads)
            self.lines.append("constexpr lua::ClassBinding binding = {overloads};")
            settings.append(".binding = &binding")
        register = f"const bool registered = lua::Register{exported.kind}<Self>({{{', '.join(settings)}}});"
        return "\n".join([*self.lines, located(exported.cursor, register)])

    def _table(self, name, element, rows):
        if not rows:
            return []
        self.lines += [f"{element} const {name}[] = {{", *(f"{row}," for row in rows), "};"]
        return [f".{name} = {name}"]

    def _constructible_without_arguments(self):
        return not self.exported.declares_constructor or any(
            operation.role == "Constructor" and operation.public and all(p.has_default for p in operation.parameters)
            for operation in self.exported.operations)

    def _class_settings(self):
        settings = [".create = lua::kCreate<Self>"] if self._constructible_without_arguments() else []
        if self.exported.dropped:
            resets = " ".join(f"lua::Drop(static_cast<Self&>(object).{name});" for name in self.exported.dropped)
            self.lines.append(located(self.exported.cursor, f"void DropReferences(RefCounted& object) {{ {resets} }}"))
            settings.append(".dropReferences = &DropReferences")
        return settings

    def _field_infos(self):
        rows = []
        for field in self.exported.fields:
            if not field.static:
                marks = {"Public": field.public, "ReadOnly": field.readonly, "Serialized": field.serialized,
                         "AllowDestroyed": "allow_destroyed" in field.markers}
                rows.append((field.cursor, f'"{field.name}", {value_type(field.type)}, {flags("FieldInfo", marks)}, '
                                           f"offsetof(Self, {field.cursor.spelling})"))
        operations = {operation.name: operation for operation in self.exported.operations}
        for getter in self.exported.operations:
            setter = operations.get("set_" + getter.name[4:]) if getter.role == "Getter" and not getter.static else None
            serialized = "serialized" in getter.markers
            if setter and (serialized or self.exported.kind == "Struct" and setter.public):
                marks = flags("FieldInfo", {"Public": getter.public, "Serialized": serialized})
                this = "static_cast<Self*>(object)->"
                stored = absolute(bare(setter.parameters[0].type))
                rows.append((getter.cursor, (
                    f'"{getter.name[4:]}", {value_type(getter.result)}, {marks}, 0, '
                    f"[](void* object) {{ return Variant({this}{getter.cursor.spelling}()); }}, "
                    f"[](void* object, const Variant& value) {{ "
                    f"{this}{setter.cursor.spelling}(value.As<{stored}>()); }}")))
        rows.sort(key=lambda row: (row[0].location.file.name, row[0].location.offset))
        return [located(cursor, f"{{{row}}}") for cursor, row in rows]

    def _add(self, cursor, name, role, body, parameters=(), required=None, marks=None, slot="nullptr"):
        """`parameters` are the (name, type) pairs that a script passes."""
        number = len(self.overloads)
        if body:
            self.lines.append(located(cursor, f"int Thunk{number}([[maybe_unused]] lua_State* L) {{ {body} }}"))
        if parameters:
            rows = ", ".join(f'{{"{label}", {value_type(spelling)}}}' for label, spelling in parameters)
            self.lines.append(located(cursor, f"constexpr lua::Parameter parameters{number}[] = {{{rows}}};"))
        self.overloads.append(
            f'{{"{name}", lua::Role::{role}, {flags("lua::Overload", marks or {})}, '
            f'{len(parameters) if required is None else required}, {f"parameters{number}" if parameters else "{}"}, '
            f'{f"&Thunk{number}" if body else "nullptr"}, {slot}, {f"&lua::Direct<&Thunk{number}>" if body else "nullptr"}}}')

    def _add_operations(self):
        exported = self.exported
        for operation in exported.operations:
            self._add_operation(operation)
        for field in exported.fields:
            if field.static and field.public:
                self._add_static_field(field)
        constructible = exported.kind == "Struct" or exported.kind == "Class" and not exported.component
        if constructible and not exported.declares_constructor:
            self._add(exported.cursor, "new", "Constructor", "return lua::Construct<Self>(L);")
        if exported.kind == "Struct":
            self._add(exported.cursor, "new", "Constructor",
                      "lua::Push(L, lua::Argument<Self>(L, 1)); return 1;", [("other", exported.cpp)])

    def _add_operation(self, operation):
        passed = [p for p in operation.parameters if p.direction != "out" and not p.is_varargs]
        parameters = [("self", self.exported.cpp)] * has_self(operation) + [(p.name, p.type) for p in passed]
        required = len(parameters) - sum(p.has_default for p in passed)
        hidden = not operation.public or operation.role == "Constructor" and self.exported.component
        marks = {"HasSelf": has_self(operation), "Hidden": hidden, "Extension": "extension" in operation.markers,
                 "TakesRest": any(p.is_varargs for p in operation.parameters)}
        body = None if hidden and operation.role == "Constructor" else thunk_body(operation)
        self._add(operation.cursor, operation.name, operation.role, body, parameters, required, marks,
                  "&" + slot_of(operation) if operation.hooked else "nullptr")

    def _add_static_field(self, field):
        member = f"Self::{field.cursor.spelling}"
        self._add(field.cursor, "get_" + field.name, "Getter", f"lua::Push(L, {member}); return 1;")
        if not field.readonly:
            self._add(field.cursor, "set_" + field.name, "Setter",
                      f"{member} = lua::Argument<{absolute(field.type)}>(L, 1); return 0;", [("value", field.type)])


def write(classes, headers):
    lines = ["// Generated by tools/bindgen.", '#include "lua/internal/Binding.h"']
    lines += [f'#include "{header}"' for header in headers]
    for number, exported in enumerate(classes):
        lines += [f"namespace {{ namespace class{number} {{", ClassWriter(exported).write(), "} }"]
    return "\n".join(lines) + "\n"
