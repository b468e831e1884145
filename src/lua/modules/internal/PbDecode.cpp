#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"

namespace lua::modules {
namespace {

using Field = protobuf::FieldDescriptor;
using protobuf::Message;
using protobuf::Reflection;

void PushEnum(lua_State* L, const Field& field, int number, PbOptions options) {
    const protobuf::EnumValueDescriptor* member = field.enum_type()->FindValueByNumber(number);
    if (member && options.enumAsName)
        PushView(L, member->name());
    else
        lua_pushinteger(L, number);
}

/// `index` counts only for a repeated field.
void PushValue(lua_State* L, const Message& message, const Field& field, int index, PbOptions options) {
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
        return lua_pushinteger(L, get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64));
    case Field::CPPTYPE_UINT64:
        return lua_pushinteger(L,
                               static_cast<lua_Integer>(get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64)));
    case Field::CPPTYPE_FLOAT:
        return lua_pushnumber(L, get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE:
        return lua_pushnumber(L, get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL:
        return lua_pushboolean(L, get(&Reflection::GetBool, &Reflection::GetRepeatedBool));
    case Field::CPPTYPE_ENUM:
        return PushEnum(L, field, get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue), options);
    case Field::CPPTYPE_STRING:
        return PushView(L, get(&Reflection::GetString, &Reflection::GetRepeatedString));
    case Field::CPPTYPE_MESSAGE:
        return PushMessage(L,
                           field.is_repeated() ? access.GetRepeatedMessage(message, &field, index)
                                               : access.GetMessage(message, &field),
                           options);
    }
}

void PushRepeated(lua_State* L, const Message& message, const Field& field, PbOptions options) {
    const int count = message.GetReflection()->FieldSize(message, &field);
    lua_createtable(L, field.is_map() ? 0 : count, field.is_map() ? count : 0);
    for (int index = 0; index < count; ++index) {
        if (field.is_map()) {
            const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, index);
            PushValue(L, entry, *field.message_type()->map_key(), 0, options);
            PushValue(L, entry, *field.message_type()->map_value(), 0, options);
            lua_rawset(L, -3);
        } else {
            PushValue(L, message, field, index, options);
            lua_rawseti(L, -2, index + 1);
        }
    }
}

bool IsShown(const Message& message, const Field& field, PbOptions options) {
    const Reflection& access = *message.GetReflection();
    if (field.is_repeated())
        return options.defaults || access.FieldSize(message, &field) > 0;
    const bool hasDefault = !field.has_presence() || (field.has_default_value() && !field.containing_oneof());
    return (options.defaults && hasDefault) || access.HasField(message, &field);
}

} // namespace

void PushMessage(lua_State* L, const Message& message, PbOptions options) {
    const protobuf::Descriptor& type = *message.GetDescriptor();
    luaL_checkstack(L, 6, "message nesting");
    lua_createtable(L, 0, type.field_count());
    for (int index = 0; index < type.field_count(); ++index) {
        const Field& field = *type.field(index);
        if (!IsShown(message, field, options))
            continue;
        field.is_repeated() ? PushRepeated(L, message, field, options) : PushValue(L, message, field, 0, options);
        lua_setfield(L, -2, field.name().c_str());
    }
}

} // namespace lua::modules
