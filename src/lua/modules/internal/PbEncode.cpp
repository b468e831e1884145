#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/wire_format.h>

#include "core/Format.h"
#include "core/Number.h"
#include "core/Text.h"
#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"
#include "lua/modules/internal/PbWire.h"

namespace lua::modules {
namespace {

using Field = protobuf::FieldDescriptor;
using WireType = protobuf::internal::WireFormatLite::WireType;

/// As deep as the library reads.
constexpr int kMaxDepth = 100;
constexpr size_t kMaxTextSize = size_t{1} << 28;

/// Writes messages straight from their tables. Every operation works on the value at the top of the stack, and
/// leaves it there.
class Writer {
public:
    Writer(lua_State* state, const PbContext& context, std::string& out) : L(state), m_context(context), m_out(out) {}

    /// The fields of the message, without its tag or length, in the order of their numbers.
    void WriteMessage(const protobuf::Descriptor& type, int depth) {
        if (depth > kMaxDepth)
            throw CastError(text::Format("{0}: tables are nested too deep, or in a circle", type.full_name()));
        CheckStack(L, 8, "message nesting");
        if (m_context.options.encodeHooks)
            RunHook(type);
        if (!lua_istable(L, -1))
            throw CastError(text::Format("{0}: table expected, got {1}", type.full_name(), luaL_typename(L, -1)));
        const size_t segments = m_segments.size();
        const size_t choices = m_choices.size();
        for (int index = 0; index < type.field_count(); ++index)
            WriteNamed(*type.field(index), depth);
        if (type.extension_range_count() > 0) {
            std::vector<const Field*> extensions;
            type.file()->pool()->FindAllExtensions(&type, &extensions);
            for (const Field* extension : extensions)
                WriteNamed(*extension, depth);
        }
        Order(segments);
        m_choices.resize(choices);
    }

private:
    /// The bytes that one field wrote.
    struct Segment {
        int number;
        size_t begin;
        size_t end;
    };

    void WriteNamed(const Field& field, int depth) {
        if (GetField(L, -1, field.name().c_str()) != LUA_TNIL) {
            const size_t begin = m_out.size();
            WriteField(field, depth);
            if (m_out.size() != begin)
                m_segments.push_back({field.number(), begin, m_out.size()});
        }
        lua_pop(L, 1);
    }

    /// Puts the segments from `first` on in the order of their numbers, and drops them.
    void Order(size_t first) {
        const auto begin = m_segments.begin() + static_cast<ptrdiff_t>(first);
        if (!std::ranges::is_sorted(begin, m_segments.end(), {}, &Segment::number)) {
            const std::string written = m_out.substr(begin->begin);
            const size_t start = begin->begin;
            std::ranges::stable_sort(begin, m_segments.end(), {}, &Segment::number);
            m_out.resize(start);
            for (auto segment = begin; segment != m_segments.end(); ++segment)
                m_out.append(written, segment->begin - start, segment->end - segment->begin);
        }
        m_segments.resize(first);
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

    void WriteField(const Field& field, int depth) {
        if (!field.is_repeated()) {
            if (const protobuf::OneofDescriptor* choice = field.real_containing_oneof()) {
                if (std::ranges::find(m_choices, choice) != m_choices.end())
                    throw CastError(text::Format("{0}: more than one of its fields is set", choice->full_name()));
                m_choices.push_back(choice);
            }
            return WriteValue(field, depth);
        }
        Require(lua_istable(L, -1), field, "table");
        if (field.is_map())
            return WriteMap(field, depth);
        const size_t length = lua_rawlen(L, -1);
        if (field.is_packed()) {
            if (length == 0)
                return;
            WriteTag(field, WireType::WIRETYPE_LENGTH_DELIMITED);
            return WriteDelimited([&] {
                for (size_t index = 1; index <= length; ++index) {
                    lua_rawgeti(L, -1, static_cast<lua_Integer>(index));
                    CountValue();
                    WriteScalar(field);
                    lua_pop(L, 1);
                }
            });
        }
        for (size_t index = 1; index <= length; ++index) {
            lua_rawgeti(L, -1, static_cast<lua_Integer>(index));
            WriteValue(field, depth);
            lua_pop(L, 1);
        }
    }

    /// The bytes of a map's entry, and its key as the library orders keys.
    struct Entry {
        uint64_t number;
        std::string text;
        size_t begin;
        size_t end;
    };

    /// The entries in the order of their keys, each with its key and then its value. Keys that convert to the same
    /// value, such as 1 and "1", are all written, in the order of the table.
    void WriteMap(const Field& field, int depth) {
        const protobuf::Descriptor& type = *field.message_type();
        const Field& keyField = *type.map_key();
        const bool isSigned =
            keyField.cpp_type() == Field::CPPTYPE_INT32 || keyField.cpp_type() == Field::CPPTYPE_INT64;
        std::vector<Entry> entries;
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 2)) {
            Entry& entry = entries.emplace_back(Entry{0, {}, m_out.size(), 0});
            WriteTag(field, WireType::WIRETYPE_LENGTH_DELIMITED);
            WriteDelimited([&] {
                // The value is read before the key, as the library reads them; the key then moves to the front.
                const size_t value = m_out.size();
                WriteValue(*type.map_value(), depth + 1);
                const size_t key = m_out.size();
                lua_pushvalue(L, -2);
                WriteValue(keyField, depth + 1);
                std::rotate(m_out.begin() + static_cast<ptrdiff_t>(value), m_out.begin() + static_cast<ptrdiff_t>(key),
                            m_out.end());
                if (keyField.cpp_type() == Field::CPPTYPE_STRING)
                    entry.text = ToView(L, -1);
                else if (keyField.cpp_type() == Field::CPPTYPE_BOOL)
                    entry.number = lua_toboolean(L, -1);
                else if (isSigned)
                    entry.number = static_cast<uint64_t>(ToInteger<int64_t>(keyField));
                else
                    entry.number = ToInteger<uint64_t>(keyField);
            });
            entry.end = m_out.size();
        }
        const auto before = [&](const Entry& left, const Entry& right) {
            if (keyField.cpp_type() == Field::CPPTYPE_STRING)
                return left.text < right.text;
            return isSigned ? static_cast<int64_t>(left.number) < static_cast<int64_t>(right.number)
                            : left.number < right.number;
        };
        if (std::ranges::is_sorted(entries, before))
            return;
        const size_t start = entries.front().begin;
        const std::string written = m_out.substr(start);
        std::ranges::stable_sort(entries, before);
        m_out.resize(start);
        for (const Entry& entry : entries)
            m_out.append(written, entry.begin - start, entry.end - entry.begin);
    }

    /// One value with its tag. A field without presence is left out at its zero value, unless the options ask
    /// for it; the key and the value of a map's entry are always written.
    void WriteValue(const Field& field, int depth) {
        CountValue();
        if (field.cpp_type() == Field::CPPTYPE_MESSAGE) {
            Require(lua_istable(L, -1) || m_context.options.encodeHooks, field, "table");
            if (field.type() == Field::TYPE_GROUP) {
                WriteTag(field, WireType::WIRETYPE_START_GROUP);
                WriteMessage(*field.message_type(), depth + 1);
                return WriteTag(field, WireType::WIRETYPE_END_GROUP);
            }
            WriteTag(field, WireType::WIRETYPE_LENGTH_DELIMITED);
            return WriteDelimited([&] { WriteMessage(*field.message_type(), depth + 1); });
        }
        const size_t begin = m_out.size();
        WriteTag(field, protobuf::internal::WireFormat::WireTypeForFieldType(field.type()));
        const bool zero = WriteScalar(field);
        if (zero && !m_context.options.encodeDefaults && !field.is_repeated() && !field.has_presence() &&
            !field.containing_type()->options().map_entry())
            m_out.resize(begin);
    }

    void CountValue() {
        if (++m_values > kMaxEncodedValues)
            throw CastError("too many values to encode");
    }

    void WriteTag(const Field& field, WireType wire) {
        PutVarint(m_out, protobuf::internal::WireFormatLite::MakeTag(field.number(), wire));
    }

    /// A length, then what `write` appends.
    template <class Write>
    void WriteDelimited(const Write& write) {
        const size_t at = m_out.size();
        m_out += '\0';
        write();
        const size_t length = m_out.size() - at - 1;
        if (length < 0x80) {
            m_out[at] = static_cast<char>(length);
            return;
        }
        std::string prefix;
        PutVarint(prefix, length);
        m_out.replace(at, 1, prefix);
    }

    /// The value alone, as the field's type stores it. Gives whether it was the zero of its type, bit for bit.
    bool WriteScalar(const Field& field) {
        switch (field.type()) {
        case Field::TYPE_INT32:
        case Field::TYPE_SINT32:
        case Field::TYPE_SFIXED32:
            return WriteInteger<int32_t>(field);
        case Field::TYPE_UINT32:
        case Field::TYPE_FIXED32:
            return WriteInteger<uint32_t>(field);
        case Field::TYPE_INT64:
        case Field::TYPE_SINT64:
        case Field::TYPE_SFIXED64:
            return WriteInteger<int64_t>(field);
        case Field::TYPE_UINT64:
        case Field::TYPE_FIXED64:
            return WriteInteger<uint64_t>(field);
        case Field::TYPE_FLOAT: {
            const auto bits = std::bit_cast<uint32_t>(static_cast<float>(ToNumber(field)));
            PutFixed(m_out, bits, 4);
            return bits == 0;
        }
        case Field::TYPE_DOUBLE: {
            const auto bits = std::bit_cast<uint64_t>(ToNumber(field));
            PutFixed(m_out, bits, 8);
            return bits == 0;
        }
        case Field::TYPE_BOOL:
            Require(lua_isboolean(L, -1), field, "boolean");
            m_out += lua_toboolean(L, -1) ? '\1' : '\0';
            return !lua_toboolean(L, -1);
        case Field::TYPE_ENUM: {
            const int value = ToEnum(field);
            PutVarint(m_out, static_cast<uint64_t>(static_cast<int64_t>(value)));
            return value == 0;
        }
        default: {
            const std::string_view value = ToText(field);
            PutVarint(m_out, value.size());
            m_out += value;
            return value.empty();
        }
        }
    }

    /// As a varint, zigzagged or not, or in fixed bytes, as the field's type stores it.
    template <class T>
    bool WriteInteger(const Field& field) {
        const T value = ToInteger<T>(field);
        // A negative value takes all 64 bits, as a varint.
        const auto bits =
            static_cast<uint64_t>(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, T>>(value));
        switch (field.type()) {
        case Field::TYPE_SINT32:
            PutVarint(m_out, ZigZag32(static_cast<int32_t>(value)));
            break;
        case Field::TYPE_SINT64:
            PutVarint(m_out, ZigZag64(static_cast<int64_t>(value)));
            break;
        case Field::TYPE_SFIXED32:
        case Field::TYPE_FIXED32:
            PutFixed(m_out, bits, 4);
            break;
        case Field::TYPE_SFIXED64:
        case Field::TYPE_FIXED64:
            PutFixed(m_out, bits, 8);
            break;
        default:
            PutVarint(m_out, bits);
            break;
        }
        return value == 0;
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

    std::string_view ToText(const Field& field) {
        Require(lua_isstring(L, -1), field, "string");
        const std::string_view value = ToView(L, -1);
        if (field.type() == Field::TYPE_STRING && IsProto3(field) && !text::IsValidUtf8(value))
            throw CastError(text::Format("{0}: the text is not UTF-8", field.full_name()));
        if ((m_textSize += value.size()) > kMaxTextSize)
            throw CastError("the message would be larger than 256 MiB");
        return value;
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
    std::string& m_out;
    /// Of the messages being written, innermost last.
    std::vector<Segment> m_segments;
    /// The oneofs that the messages being written have set.
    std::vector<const protobuf::OneofDescriptor*> m_choices;
    size_t m_values = 0;
    size_t m_textSize = 0;
};

} // namespace

std::string EncodeMessage(lua_State* L, int tableIndex, const protobuf::Descriptor& type, const PbContext& context) {
    std::string bytes;
    lua_pushvalue(L, tableIndex);
    Writer(L, context, bytes).WriteMessage(type, 0);
    lua_pop(L, 1);
    if (bytes.size() > INT_MAX)
        throw RangeError("pb: the message is too large");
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
