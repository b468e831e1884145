#include <bit>
#include <climits>
#include <cstdio>
#include <google/protobuf/wire_format.h>

#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"
#include "lua/modules/internal/PbWire.h"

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

/// Copies the type's defaults into the table at the top of the stack.
void CopyDefaults(lua_State* L, const protobuf::Descriptor& type, const PbContext& context) {
    PushDefaults(L, type, context);
    // Each step leaves the key for the next.
    for (lua_pushnil(L); lua_next(L, -2);) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -5);
    }
    lua_pop(L, 1);
}

/// For a message field that is not on the wire, pushes the table of its defaults and gives true where the options
/// ask for it.
bool PushAbsentMessage(lua_State* L, const Field& field, const PbContext& context) {
    if (field.cpp_type() != Field::CPPTYPE_MESSAGE || !context.options.defaultMessages)
        return false;
    // Only the scalars of the absent message, so that a type that holds itself ends.
    lua_newtable(L);
    CopyDefaults(L, *field.message_type(), context);
    return true;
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
    return PushAbsentMessage(L, field, context);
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

/// Reads the wire straight into tables, for the forms that messages commonly take. It gives up on anything else (a
/// field that the type does not know, a field, message or oneof given twice, a map's entry without its key or value,
/// an unknown member of an enumeration, an extension, a group, damaged bytes, deep nesting); the caller then reads the
/// bytes into a library message, which answers for every case.
class Reader {
public:
    struct GiveUp {};

    Reader(lua_State* state, const PbContext& context) : L(state), m_context(context) {}

    /// Pushes the message's table.
    void ReadMessage(const protobuf::Descriptor& type, const char* at, const char* end, int depth) {
        if (depth > kMaxReadDepth || type.extension_range_count() > 0)
            throw GiveUp();
        CheckStack(L, 8, "message nesting");
        lua_createtable(L, 0, type.field_count());
        const PbDefaults defaults = EffectiveDefaults(type, m_context.options);
        if (defaults == PbDefaults::Copy)
            CopyDefaults(L, type, m_context);
        const size_t seen = m_seen.size();
        m_seen.resize(seen + static_cast<size_t>(type.field_count()));
        while (at != end) {
            const uint64_t tag = ReadVarint(at, end);
            const Field* field = tag >> 32 ? nullptr : type.FindFieldByNumber(static_cast<int>(tag >> 3));
            if (!field)
                throw GiveUp();
            const auto wire = static_cast<WireType>(tag & 7);
            const size_t index = seen + static_cast<size_t>(field->index());
            if (field->is_repeated()) {
                ReadRepeated(*field, wire, at, end, depth, index);
                continue;
            }
            if (m_seen[index])
                throw GiveUp();
            const protobuf::OneofDescriptor* choice = field->real_containing_oneof();
            for (int member = 0; choice && member < choice->field_count(); ++member) {
                if (m_seen[seen + static_cast<size_t>(choice->field(member)->index())])
                    throw GiveUp();
            }
            m_seen[index] = true;
            // A field without presence is not set by its zero value.
            if (ReadValue(*field, wire, at, end, depth) && !field->has_presence()) {
                lua_pop(L, 1);
                continue;
            }
            lua_setfield(L, -2, field->name().c_str());
            if (choice) {
                PushView(L, field->name());
                lua_setfield(L, -2, choice->name().c_str());
            }
        }
        for (int index = 0; index < type.field_count(); ++index) {
            const Field& field = *type.field(index);
            if (m_seen[seen + static_cast<size_t>(index)])
                continue;
            if (field.is_repeated() && m_context.options.defaultArrays)
                lua_newtable(L);
            else if (field.is_repeated() || !PushAbsentMessage(L, field, m_context))
                continue;
            lua_setfield(L, -2, field.name().c_str());
        }
        m_seen.resize(seen);
        if (defaults == PbDefaults::Metatable) {
            PushDefaultsMetatable(L, type, m_context);
            lua_setmetatable(L, -2);
        }
    }

private:
    using WireType = protobuf::internal::WireFormatLite::WireType;

    /// Below the depth at which the library stops.
    static constexpr int kMaxReadDepth = 90;

    /// Appends to the field's table, which `m_seen[seen]` tells is already in the message's.
    void ReadRepeated(const Field& field, WireType wire, const char*& at, const char* end, int depth, size_t seen) {
        const std::string& name = field.name();
        const bool made = m_seen[seen];
        if (made)
            lua_getfield(L, -1, name.c_str());
        else
            lua_newtable(L);
        if (field.is_map()) {
            ReadEntry(field, wire, at, end, depth);
        } else if (wire == WireType::WIRETYPE_LENGTH_DELIMITED && field.is_packable()) {
            const char* const last = ReadLength(at, end);
            auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
            while (at != last) {
                ReadScalar(field, protobuf::internal::WireFormat::WireTypeForFieldType(field.type()), at, last);
                lua_rawseti(L, -2, ++count);
            }
            if (count == 0) {
                // No values: the field stays absent.
                lua_pop(L, 1);
                return;
            }
        } else {
            ReadValue(field, wire, at, end, depth);
            lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
        }
        if (made) {
            lua_pop(L, 1);
            return;
        }
        m_seen[seen] = true;
        lua_setfield(L, -2, name.c_str());
    }

    /// An entry with its key and then its value, each once.
    void ReadEntry(const Field& field, WireType wire, const char*& at, const char* end, int depth) {
        if (wire != WireType::WIRETYPE_LENGTH_DELIMITED)
            throw GiveUp();
        const char* const last = ReadLength(at, end);
        const protobuf::Descriptor& entry = *field.message_type();
        for (const Field* part : {entry.map_key(), entry.map_value()}) {
            if (at == last || static_cast<uint8_t>(*at) >> 3 != part->number())
                throw GiveUp();
            const uint64_t tag = ReadVarint(at, last);
            ReadValue(*part, static_cast<WireType>(tag & 7), at, last, depth + 1);
        }
        if (at != last)
            throw GiveUp();
        lua_rawset(L, -3);
    }

    /// Pushes one value, and gives whether it was the zero of its type. A message is never zero.
    bool ReadValue(const Field& field, WireType wire, const char*& at, const char* end, int depth) {
        if (field.type() == Field::TYPE_GROUP)
            throw GiveUp();
        if (field.type() != Field::TYPE_MESSAGE)
            return ReadScalar(field, wire, at, end);
        if (wire != WireType::WIRETYPE_LENGTH_DELIMITED)
            throw GiveUp();
        const char* const last = ReadLength(at, end);
        ReadMessage(*field.message_type(), at, last, depth + 1);
        at = last;
        return false;
    }

    bool ReadScalar(const Field& field, WireType wire, const char*& at, const char* end) {
        if (wire != protobuf::internal::WireFormat::WireTypeForFieldType(field.type()))
            throw GiveUp();
        const PbOptions options = m_context.options;
        switch (field.type()) {
        case Field::TYPE_INT32:
        case Field::TYPE_UINT32:
        case Field::TYPE_SINT32: {
            const auto bits = static_cast<uint32_t>(ReadVarint(at, end));
            if (field.type() == Field::TYPE_INT32)
                lua_pushinteger(L, static_cast<int32_t>(bits));
            else if (field.type() == Field::TYPE_UINT32)
                lua_pushinteger(L, bits);
            else
                lua_pushinteger(L, UnZigZag32(bits));
            return bits == 0;
        }
        case Field::TYPE_SFIXED32:
        case Field::TYPE_FIXED32: {
            const auto bits = static_cast<uint32_t>(ReadFixed(at, end, 4));
            if (field.type() == Field::TYPE_SFIXED32)
                lua_pushinteger(L, static_cast<int32_t>(bits));
            else
                lua_pushinteger(L, bits);
            return bits == 0;
        }
        case Field::TYPE_INT64:
        case Field::TYPE_UINT64:
        case Field::TYPE_SINT64:
        case Field::TYPE_SFIXED64:
        case Field::TYPE_FIXED64: {
            const bool isVarint = wire == WireType::WIRETYPE_VARINT;
            uint64_t bits = isVarint ? ReadVarint(at, end) : ReadFixed(at, end, 8);
            if (field.type() == Field::TYPE_SINT64)
                bits = static_cast<uint64_t>(UnZigZag64(bits));
            const bool isUnsigned = field.type() == Field::TYPE_UINT64 || field.type() == Field::TYPE_FIXED64;
            PushInteger64(L, bits, isUnsigned, options);
            return bits == 0;
        }
        case Field::TYPE_FLOAT: {
            const auto bits = static_cast<uint32_t>(ReadFixed(at, end, 4));
            lua_pushnumber(L, std::bit_cast<float>(bits));
            return bits == 0;
        }
        case Field::TYPE_DOUBLE: {
            const uint64_t bits = ReadFixed(at, end, 8);
            lua_pushnumber(L, std::bit_cast<double>(bits));
            return bits == 0;
        }
        case Field::TYPE_BOOL: {
            const bool value = ReadVarint(at, end) != 0;
            lua_pushboolean(L, value);
            return !value;
        }
        case Field::TYPE_ENUM: {
            const auto number = static_cast<int32_t>(ReadVarint(at, end));
            if (!field.enum_type()->FindValueByNumber(number))
                throw GiveUp();
            PushEnum(L, *field.enum_type(), number, options);
            return number == 0;
        }
        default: {
            const char* const last = ReadLength(at, end);
            const auto size = static_cast<size_t>(last - at);
            if (field.type() == Field::TYPE_STRING &&
                field.file()->syntax() == protobuf::FileDescriptor::SYNTAX_PROTO3 &&
                !protobuf::internal::IsStructurallyValidUTF8(at, static_cast<int>(size)))
                throw GiveUp();
            lua_pushlstring(L, at, size);
            at = last;
            return size == 0;
        }
        }
    }

    static uint64_t ReadVarint(const char*& at, const char* end) {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == end)
                throw GiveUp();
            const auto byte = static_cast<uint8_t>(*at++);
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) {
                if (shift == 63 && byte > 1)
                    throw GiveUp();
                return value;
            }
        }
        throw GiveUp();
    }

    static uint64_t ReadFixed(const char*& at, const char* end, int bytes) {
        if (end - at < bytes)
            throw GiveUp();
        uint64_t value = 0;
        for (int index = 0; index < bytes; ++index)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(at[index])) << (8 * index);
        at += bytes;
        return value;
    }

    /// Reads a length, and gives where the bytes that it counts end.
    static const char* ReadLength(const char*& at, const char* end) {
        const uint64_t length = ReadVarint(at, end);
        if (length > static_cast<uint64_t>(end - at))
            throw GiveUp();
        return at + length;
    }

    lua_State* L;
    const PbContext& m_context;
    /// For each field of the messages being read, innermost last, whether it was read, or its table made.
    std::vector<bool> m_seen;
};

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
    if (defaults == PbDefaults::Copy)
        CopyDefaults(L, type, context);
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

bool TryPushMessage(lua_State* L, const protobuf::Descriptor& type, std::string_view data, const PbContext& context) {
    const int top = lua_gettop(L);
    try {
        Reader(L, context).ReadMessage(type, data.data(), data.data() + data.size(), 0);
        return true;
    } catch (const Reader::GiveUp&) {
        lua_settop(L, top);
        return false;
    }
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
