#include <climits>
#include <cstdio>

#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"

namespace lua::modules {
namespace {

using Field = protobuf::FieldDescriptor;
using protobuf::Message;
using protobuf::Reflection;

bool IsProto3(const protobuf::Descriptor& type) {
    return type.file()->syntax() == protobuf::FileDescriptor::SYNTAX_PROTO3;
}

PbDefaults EffectiveDefaults(const protobuf::Descriptor& type, PbOptions options) {
    if (options.defaults == PbDefaults::Auto)
        return IsProto3(type) ? PbDefaults::Copy : PbDefaults::None;
    return options.defaults;
}

void PushEnum(lua_State* L, const protobuf::EnumDescriptor& type, int number, PbOptions options) {
    const protobuf::EnumValueDescriptor* member = type.FindValueByNumber(number);
    if (member && options.enumAsName)
        PushView(L, member->name());
    else
        lua_pushinteger(L, number);
}

/// A 64-bit value outside what 32 bits hold becomes "#" and its decimal or hexadecimal digits where scripts ask.
void PushInteger64(lua_State* L, uint64_t bits, bool isUnsigned, PbOptions options) {
    const auto value = static_cast<int64_t>(bits);
    const bool fits = isUnsigned ? bits >> 32 == 0 : value >= INT_MIN && value <= static_cast<int64_t>(UINT_MAX);
    if (options.int64 == PbInt64::Number || fits)
        return lua_pushinteger(L, static_cast<lua_Integer>(bits));
    const bool negative = !isUnsigned && value < 0;
    const uint64_t magnitude = negative ? 0 - bits : bits;
    char digits[32];
    const char* format = options.int64 == PbInt64::String ? "#%s%llu" : "#%s0x%llX";
    std::snprintf(digits, sizeof(digits), format, negative ? "-" : "", static_cast<unsigned long long>(magnitude));
    lua_pushstring(L, digits);
}

/// `index` counts only for a repeated field.
void PushValue(lua_State* L, const Message& message, const Field& field, int index, const PbContext& context) {
    const Reflection& access = *message.GetReflection();
    const auto get = [&](auto single, auto repeated) {
        return field.is_repeated() ? (access.*repeated)(message, &field, index) : (access.*single)(message, &field);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
        return lua_pushinteger(L, get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32));
    case Field::CPPTYPE_UINT32:
        return lua_pushinteger(L, get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32));
    case Field::CPPTYPE_INT64:
        return PushInteger64(L, static_cast<uint64_t>(get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64)), false,
                             context.options);
    case Field::CPPTYPE_UINT64:
        return PushInteger64(L, get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64), true, context.options);
    case Field::CPPTYPE_FLOAT:
        return lua_pushnumber(L, get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE:
        return lua_pushnumber(L, get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL:
        return lua_pushboolean(L, get(&Reflection::GetBool, &Reflection::GetRepeatedBool));
    case Field::CPPTYPE_ENUM:
        return PushEnum(L, *field.enum_type(), get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue),
                        context.options);
    case Field::CPPTYPE_STRING:
        return PushView(L, get(&Reflection::GetString, &Reflection::GetRepeatedString));
    case Field::CPPTYPE_MESSAGE:
        return PushMessage(L,
                           field.is_repeated() ? access.GetRepeatedMessage(message, &field, index)
                                               : access.GetMessage(message, &field),
                           context);
    }
}

void PushRepeated(lua_State* L, const Message& message, const Field& field, const PbContext& context) {
    const int count = message.GetReflection()->FieldSize(message, &field);
    lua_createtable(L, field.is_map() ? 0 : count, field.is_map() ? count : 0);
    for (int index = 0; index < count; ++index) {
        if (field.is_map()) {
            const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, index);
            PushValue(L, entry, *field.message_type()->map_key(), 0, context);
            PushValue(L, entry, *field.message_type()->map_value(), 0, context);
            lua_rawset(L, -3);
        } else {
            PushValue(L, message, field, index, context);
            lua_rawseti(L, -2, index + 1);
        }
    }
}

/// Leaves the field's value on the stack and gives true, or gives false and leaves nothing.
bool PushField(lua_State* L, const Message& message, const Field& field, const PbContext& context) {
    const Reflection& access = *message.GetReflection();
    if (field.is_repeated()) {
        if (access.FieldSize(message, &field) == 0 && !context.options.defaultArrays)
            return false;
        PushRepeated(L, message, field, context);
        return true;
    }
    if (access.HasField(message, &field)) {
        PushValue(L, message, field, 0, context);
        return true;
    }
    // Only the scalars of the absent message, so that a type that holds itself ends.
    if (field.cpp_type() == Field::CPPTYPE_MESSAGE && context.options.defaultMessages) {
        lua_newtable(L);
        PushDefaults(L, *field.message_type(), context);
        for (lua_pushnil(L); lua_next(L, -2);) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -5);
        }
        lua_pop(L, 1);
        return true;
    }
    return false;
}

/// Calls the type's decode hook, which may give a value in the table's place.
void RunHook(lua_State* L, const protobuf::Descriptor& type, const PbContext& context) {
    lua_getfield(L, context.tables, "hooks");
    if (lua_getfield(L, -1, DottedName(type.full_name()).c_str()) != LUA_TFUNCTION) {
        lua_pop(L, 2);
        return;
    }
    lua_remove(L, -2);
    lua_pushvalue(L, -2);
    Call(L, 1, 1);
    if (lua_isnil(L, -1))
        lua_pop(L, 1);
    else
        lua_remove(L, -2);
}

/// A metatable that gives the type's defaults, made once for each state.
void PushDefaultsMetatable(lua_State* L, const protobuf::Descriptor& type, const PbContext& context) {
    const std::string name = DottedName(type.full_name());
    lua_getfield(L, context.tables, "metatables");
    if (lua_getfield(L, -1, name.c_str()) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        PushDefaults(L, type, context);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, name.c_str());
    }
    lua_remove(L, -2);
}

} // namespace

std::string DottedName(const std::string& fullName) {
    return "." + fullName;
}

void PushMessage(lua_State* L, const Message& message, const PbContext& context, int targetIndex) {
    const protobuf::Descriptor& type = *message.GetDescriptor();
    CheckStack(L, 8, "message nesting");
    if (targetIndex)
        lua_pushvalue(L, targetIndex);
    else
        lua_createtable(L, 0, type.field_count());
    const PbDefaults defaults = EffectiveDefaults(type, context.options);
    if (defaults == PbDefaults::Copy) {
        PushDefaults(L, type, context);
        // Each step leaves the key for the next.
        for (lua_pushnil(L); lua_next(L, -2);) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -5);
        }
        lua_pop(L, 1);
    }
    for (int index = 0; index < type.field_count(); ++index) {
        const Field& field = *type.field(index);
        if (!PushField(L, message, field, context))
            continue;
        lua_setfield(L, -2, field.name().c_str());
        if (const protobuf::OneofDescriptor* choice = field.real_containing_oneof()) {
            PushView(L, field.name());
            lua_setfield(L, -2, choice->name().c_str());
        }
    }
    if (type.extension_range_count() > 0) {
        std::vector<const Field*> present;
        message.GetReflection()->ListFields(message, &present);
        for (const Field* field : present) {
            if (field->is_extension() && PushField(L, message, *field, context))
                lua_setfield(L, -2, field->name().c_str());
        }
    }
    if (defaults == PbDefaults::Metatable) {
        PushDefaultsMetatable(L, type, context);
        lua_setmetatable(L, -2);
    }
    if (context.options.hooks)
        RunHook(L, type, context);
}

void PushDefaults(lua_State* L, const protobuf::Descriptor& type, const PbContext& context) {
    // By the descriptor, which lives as long as the cache: a load or a clear starts a new one.
    lua_getfield(L, context.tables, "cache");
    if (lua_rawgetp(L, -1, &type) == LUA_TTABLE) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    PushNamedDefaults(L, type, context);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, &type);
    lua_remove(L, -2);
}

void PushNamedDefaults(lua_State* L, const protobuf::Descriptor& type, const PbContext& context) {
    const std::string name = DottedName(type.full_name());
    lua_getfield(L, context.tables, "defaults");
    if (lua_getfield(L, -1, name.c_str()) == LUA_TTABLE) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, type.field_count());
    for (int index = 0; index < type.field_count(); ++index) {
        const Field& field = *type.field(index);
        if (field.is_repeated() || field.cpp_type() == Field::CPPTYPE_MESSAGE || field.real_containing_oneof())
            continue;
        switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            lua_pushinteger(L, field.default_value_int32());
            break;
        case Field::CPPTYPE_UINT32:
            lua_pushinteger(L, field.default_value_uint32());
            break;
        case Field::CPPTYPE_INT64:
            PushInteger64(L, static_cast<uint64_t>(field.default_value_int64()), false, context.options);
            break;
        case Field::CPPTYPE_UINT64:
            PushInteger64(L, field.default_value_uint64(), true, context.options);
            break;
        case Field::CPPTYPE_FLOAT:
            lua_pushnumber(L, field.default_value_float());
            break;
        case Field::CPPTYPE_DOUBLE:
            lua_pushnumber(L, field.default_value_double());
            break;
        case Field::CPPTYPE_BOOL:
            lua_pushboolean(L, field.default_value_bool());
            break;
        case Field::CPPTYPE_ENUM:
            PushEnum(L, *field.enum_type(), field.default_value_enum()->number(), context.options);
            break;
        default:
            PushView(L, field.default_value_string());
            break;
        }
        lua_setfield(L, -2, field.name().c_str());
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, name.c_str());
    lua_remove(L, -2);
}

} // namespace lua::modules
