#include <algorithm>
#include <charconv>
#include <climits>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format.h>

#include "core/Format.h"
#include "core/Number.h"
#include "core/Text.h"
#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"

namespace lua::modules {
namespace {

using Field = protobuf::FieldDescriptor;
using protobuf::Message;
using protobuf::Reflection;

/// As deep as the library reads.
constexpr int kMaxDepth = 100;
constexpr size_t kMaxTextSize = size_t{1} << 28;

/// Every operation works on the value at the top of the stack, and leaves it there.
class Filler {
public:
    Filler(lua_State* state, const PbContext& context, PbZeroFields& zeros)
        : L(state), m_context(context), m_zeros(zeros) {}

    void Fill(Message& message, int depth) {
        const protobuf::Descriptor& type = *message.GetDescriptor();
        if (depth > kMaxDepth)
            throw CastError(text::Format("{0}: tables are nested too deep, or in a circle", type.full_name()));
        CheckStack(L, 8, "message nesting");
        if (m_context.options.encodeHooks)
            RunHook(type);
        if (!lua_istable(L, -1))
            throw CastError(text::Format("{0}: table expected, got {1}", type.full_name(), luaL_typename(L, -1)));
        for (int index = 0; index < type.field_count(); ++index)
            FillNamed(message, *type.field(index), depth);
        if (type.extension_range_count() == 0)
            return;
        std::vector<const Field*> extensions;
        type.file()->pool()->FindAllExtensions(&type, &extensions);
        for (const Field* extension : extensions)
            FillNamed(message, *extension, depth);
    }

private:
    void FillNamed(Message& message, const Field& field, int depth) {
        if (GetField(L, -1, field.name().c_str()) != LUA_TNIL)
            FillField(message, field, depth);
        lua_pop(L, 1);
    }

    /// The type's encode hook gives the value to encode in place of the one on the stack.
    void RunHook(const protobuf::Descriptor& type) {
        lua_getfield(L, m_context.tables, "encodeHooks");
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
            lua_replace(L, -2);
    }

    void FillField(Message& message, const Field& field, int depth) {
        if (!field.is_repeated()) {
            const protobuf::OneofDescriptor* choice = field.real_containing_oneof();
            if (choice && message.GetReflection()->HasOneof(message, choice))
                throw CastError(text::Format("{0}: more than one of its fields is set", choice->full_name()));
            return PutValue(message, field, depth);
        }
        Require(lua_istable(L, -1), field, "table");
        if (field.is_map())
            return FillMap(message, field, depth);
        const size_t length = lua_rawlen(L, -1);
        for (size_t index = 1; index <= length; ++index) {
            lua_rawgeti(L, -1, static_cast<lua_Integer>(index));
            PutValue(message, field, depth);
            lua_pop(L, 1);
        }
    }

    void FillMap(Message& message, const Field& field, int depth) {
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 2)) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            PutValue(entry, *field.message_type()->map_value(), depth + 1);
            lua_pushvalue(L, -2);
            PutValue(entry, *field.message_type()->map_key(), depth + 1);
        }
    }

    /// Sets a single field, or appends to a repeated one.
    void PutValue(Message& message, const Field& field, int depth) {
        SetValue(message, field, depth);
        if (m_context.options.encodeDefaults && !field.is_repeated() && !field.has_presence() &&
            !field.containing_type()->options().map_entry() && !message.GetReflection()->HasField(message, &field))
            m_zeros.emplace_back(&message, &field);
    }

    void SetValue(Message& message, const Field& field, int depth) {
        if (++m_values > kMaxEncodedValues)
            throw CastError("too many values to encode");
        const Reflection& access = *message.GetReflection();
        const auto put = [&](auto set, auto add, auto value) {
            (access.*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
        };
        switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32:
            return put(&Reflection::SetInt32, &Reflection::AddInt32, ToInteger<int32_t>(field));
        case Field::CPPTYPE_UINT32:
            return put(&Reflection::SetUInt32, &Reflection::AddUInt32, ToInteger<uint32_t>(field));
        case Field::CPPTYPE_INT64:
            return put(&Reflection::SetInt64, &Reflection::AddInt64, ToInteger<int64_t>(field));
        case Field::CPPTYPE_UINT64:
            return put(&Reflection::SetUInt64, &Reflection::AddUInt64, ToInteger<uint64_t>(field));
        case Field::CPPTYPE_FLOAT:
            return put(&Reflection::SetFloat, &Reflection::AddFloat, static_cast<float>(ToNumber(field)));
        case Field::CPPTYPE_DOUBLE:
            return put(&Reflection::SetDouble, &Reflection::AddDouble, ToNumber(field));
        case Field::CPPTYPE_BOOL:
            Require(lua_isboolean(L, -1), field, "boolean");
            return put(&Reflection::SetBool, &Reflection::AddBool, lua_toboolean(L, -1) != 0);
        case Field::CPPTYPE_ENUM:
            return put(&Reflection::SetEnumValue, &Reflection::AddEnumValue, ToEnum(field));
        case Field::CPPTYPE_STRING:
            return put(&Reflection::SetString, &Reflection::AddString, ToText(field));
        case Field::CPPTYPE_MESSAGE:
            Require(lua_istable(L, -1) || m_context.options.encodeHooks, field, "table");
            return Fill(field.is_repeated() ? *access.AddMessage(&message, &field)
                                            : *access.MutableMessage(&message, &field),
                        depth + 1);
        }
    }

    /// An unsigned 64-bit field takes the bits of a Lua integer.
    template <class T>
    T ToInteger(const Field& field) {
        if (lua_type(L, -1) == LUA_TSTRING) {
            const std::optional<T> value = ParseInteger<T>(ToView(L, -1));
            Require(value.has_value(), field, field.type_name());
            return *value;
        }
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, -1, &isInteger);
        Require(isInteger && (sizeof(T) == 8 || std::in_range<T>(value)), field, field.type_name());
        return static_cast<T>(value);
    }

    double ToNumber(const Field& field) {
        Require(lua_isnumber(L, -1), field, "number");
        return lua_tonumber(L, -1);
    }

    int ToEnum(const Field& field) {
        const protobuf::EnumDescriptor& type = *field.enum_type();
        if (lua_type(L, -1) == LUA_TSTRING) {
            const protobuf::EnumValueDescriptor* member = type.FindValueByName(std::string(ToView(L, -1)));
            if (member)
                return member->number();
            // A number given as decimal text.
            const std::optional<int32_t> number = number::TryParse<int32_t>(ToView(L, -1));
            Require(number && (IsProto3(field) || type.FindValueByNumber(*number)), field, type.full_name());
            return *number;
        }
        const auto value = ToInteger<int32_t>(field);
        Require(IsProto3(field) || type.FindValueByNumber(value), field, type.full_name());
        return value;
    }

    std::string ToText(const Field& field) {
        Require(lua_isstring(L, -1), field, "string");
        const std::string_view value = ToView(L, -1);
        if (field.type() == Field::TYPE_STRING && IsProto3(field) && !text::IsValidUtf8(value))
            throw CastError(text::Format("{0}: the text is not UTF-8", field.full_name()));
        if ((m_textSize += value.size()) > kMaxTextSize)
            throw CastError("the message would be larger than 256 MiB");
        return std::string(value);
    }

    static bool IsProto3(const Field& field) {
        return field.file()->syntax() == protobuf::FileDescriptor::SYNTAX_PROTO3;
    }

    void Require(bool fits, const Field& field, std::string_view expected) {
        if (fits)
            return;
        const std::string_view actual = lua_isstring(L, -1) ? ToView(L, -1).substr(0, 40) : luaL_typename(L, -1);
        throw CastError(text::Format("{0}: {1} expected, got {2}", field.full_name(), expected, actual));
    }

    lua_State* L;
    const PbContext& m_context;
    PbZeroFields& m_zeros;
    size_t m_values = 0;
    size_t m_textSize = 0;
};

} // namespace

void FillMessage(lua_State* L, int tableIndex, Message& message, const PbContext& context, PbZeroFields& zeros) {
    lua_pushvalue(L, tableIndex);
    Filler(L, context, zeros).Fill(message, 0);
    lua_pop(L, 1);
}

namespace {

using protobuf::internal::WireFormat;
using protobuf::internal::WireFormatLite;

/// The zero of the field's type on the wire.
void WriteZero(const Field& field, protobuf::io::CodedOutputStream& output) {
    const WireFormatLite::WireType wire =
        WireFormatLite::WireTypeForFieldType(static_cast<WireFormatLite::FieldType>(field.type()));
    output.WriteTag(WireFormatLite::MakeTag(field.number(), wire));
    switch (wire) {
    case WireFormatLite::WIRETYPE_FIXED32:
        output.WriteLittleEndian32(0);
        break;
    case WireFormatLite::WIRETYPE_FIXED64:
        output.WriteLittleEndian64(0);
        break;
    default:
        // A varint of 0, or a length of 0.
        output.WriteVarint32(0);
        break;
    }
}

void Write(const Message& message, const PbZeroFields& zeros, protobuf::io::CodedOutputStream& output) {
    const Reflection& access = *message.GetReflection();
    std::vector<const Field*> fields;
    access.ListFields(message, &fields);
    for (const auto& [owner, field] : zeros) {
        if (owner == &message)
            fields.push_back(field);
    }
    std::ranges::sort(fields, {}, &Field::number);
    for (const Field* field : fields) {
        if (!field->is_repeated() && !access.HasField(message, field)) {
            WriteZero(*field, output);
        } else if (field->type() == Field::TYPE_MESSAGE && !field->is_map()) {
            const int count = field->is_repeated() ? access.FieldSize(message, field) : 1;
            for (int index = 0; index < count; ++index) {
                const Message& inner = field->is_repeated() ? access.GetRepeatedMessage(message, field, index)
                                                            : access.GetMessage(message, field);
                const std::string bytes = Serialize(inner, zeros);
                output.WriteTag(WireFormatLite::MakeTag(field->number(), WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
                output.WriteVarint32(static_cast<uint32_t>(bytes.size()));
                output.WriteString(bytes);
            }
        } else {
            WireFormat::SerializeFieldWithCachedSizes(field, message, &output);
        }
    }
}

} // namespace

std::string Serialize(const Message& message, const PbZeroFields& zeros) {
    // The zeros add at most 11 bytes each to what the sizes count.
    if (!zeros.empty() && message.ByteSizeLong() + zeros.size() * 11 > INT_MAX)
        throw RangeError("pb: the message is too large");
    std::string bytes;
    {
        protobuf::io::StringOutputStream stream(&bytes);
        protobuf::io::CodedOutputStream output(&stream);
        output.SetSerializationDeterministic(true);
        if (!zeros.empty())
            Write(message, zeros, output);
        else if (!message.SerializePartialToCodedStream(&output))
            throw RangeError("pb: the message is too large");
    }
    return bytes;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative || text.starts_with('+') ? 1 : 0);
    if (!digits.starts_with("0x") && !digits.starts_with("0X"))
        return number::TryParse<T>(text);
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data() + 2, digits.data() + digits.size(), magnitude, 16);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.size() == 2)
        return std::nullopt;
    const uint64_t bits = negative ? 0 - magnitude : magnitude;
    if constexpr (std::is_signed_v<T>) {
        const auto value = static_cast<int64_t>(bits);
        if ((negative && value > 0) || !std::in_range<T>(value))
            return std::nullopt;
        return static_cast<T>(value);
    } else {
        if (negative || !std::in_range<T>(magnitude))
            return std::nullopt;
        return static_cast<T>(magnitude);
    }
}

template std::optional<int32_t> ParseInteger(std::string_view);
template std::optional<int64_t> ParseInteger(std::string_view);
template std::optional<uint32_t> ParseInteger(std::string_view);
template std::optional<uint64_t> ParseInteger(std::string_view);

} // namespace lua::modules
