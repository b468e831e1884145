// The wire-level parts of "pb": `pack` and `unpack`, and the modules "pb.buffer", "pb.slice", "pb.conv" and "pb.io".
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/File.h"
#include "core/Format.h"
#include "lua/Modules.h"
#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbTables.h"
#include "lua/modules/internal/PbWire.h"

namespace lua::modules {
namespace {

constexpr const char* kBufferType = "pb.Buffer";
constexpr const char* kSliceType = "pb.Slice";

/// An integer argument: a Lua integer, a real with an integral value, or text as `encode` takes it.
uint64_t CheckBits(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        if (const auto value = ParseInteger<int64_t>(ToView(L, index)))
            return static_cast<uint64_t>(*value);
        if (const auto value = ParseInteger<uint64_t>(ToView(L, index)))
            return *value;
        throw BadModuleArgument(index, "integer format error");
    }
    return static_cast<uint64_t>(CheckInteger(L, index));
}

} // namespace

void PackValues(lua_State* L, std::string& out, std::string_view format, int first) {
    int argument = first;
    for (const char code : format) {
        if (code == ' ')
            continue;
        const int index = argument++;
        switch (code) {
        case 'v':
        case 'U':
        case 'I':
            PutVarint(out, CheckBits(L, index));
            break;
        case 'i':
            // A negative int32 takes ten bytes, as the format has it.
            PutVarint(out, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(CheckBits(L, index)))));
            break;
        case 'u':
            PutVarint(out, static_cast<uint32_t>(CheckBits(L, index)));
            break;
        case 'b':
            PutVarint(out, lua_toboolean(L, index) ? 1 : 0);
            break;
        case 'j':
            PutVarint(out, ZigZag32(static_cast<int32_t>(CheckBits(L, index))));
            break;
        case 'J':
            PutVarint(out, ZigZag64(static_cast<int64_t>(CheckBits(L, index))));
            break;
        case 'd':
        case 'x':
        case 'y':
            PutFixed(out, CheckBits(L, index), 4);
            break;
        case 'q':
        case 'X':
        case 'Y':
            PutFixed(out, CheckBits(L, index), 8);
            break;
        case 'f':
            PutFixed(out, std::bit_cast<uint32_t>(static_cast<float>(CheckNumber(L, index))), 4);
            break;
        case 'F':
            PutFixed(out, std::bit_cast<uint64_t>(static_cast<double>(CheckNumber(L, index))), 8);
            break;
        case 's': {
            const std::string_view bytes = CheckView(L, index);
            PutVarint(out, bytes.size());
            out.append(bytes);
            break;
        }
        case 'c':
            out.append(CheckView(L, index));
            break;
        default:
            throw FormatError("invalid formater: '" + std::string(1, code) + "'");
        }
    }
}

int UnpackValues(lua_State* L, std::string_view data, size_t& position, std::string_view format, int first) {
    int pushed = 0;
    int argument = first;
    const auto fail = [&](const char* what) {
        throw FormatError(text::Format("invalid {0} value at offset {1}", what, position + 1));
    };
    const auto varint = [&]() -> std::optional<uint64_t> {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (position >= data.size())
                return shift == 0 ? std::nullopt : (fail("varint"), std::nullopt);
            const auto byte = static_cast<uint8_t>(data[position++]);
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        fail("varint");
        return std::nullopt;
    };
    const auto fixed = [&](int bytes) -> std::optional<uint64_t> {
        if (position >= data.size())
            return std::nullopt;
        if (data.size() - position < static_cast<size_t>(bytes))
            fail(bytes == 4 ? "fixed32" : "fixed64");
        uint64_t value = 0;
        for (int index = 0; index < bytes; ++index)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(data[position + index])) << (8 * index);
        position += static_cast<size_t>(bytes);
        return value;
    };
    CheckStack(L, static_cast<int>(format.size()) + 2, "too many values");
    for (const char code : format) {
        if (code == ' ')
            continue;
        std::optional<uint64_t> value;
        switch (code) {
        case '@':
            lua_pushinteger(L, static_cast<lua_Integer>(position + 1));
            ++pushed;
            continue;
        case '*':
        case '+': {
            const lua_Integer moved = CheckInteger(L, argument++);
            const lua_Integer target = code == '*' ? moved - 1 : static_cast<lua_Integer>(position) + moved;
            position = static_cast<size_t>(std::clamp<lua_Integer>(target, 0, static_cast<lua_Integer>(data.size())));
            continue;
        }
        case 's':
        case 'c': {
            if (position >= data.size())
                return pushed;
            const std::optional<uint64_t> length =
                code == 's' ? varint() : std::optional(static_cast<uint64_t>(CheckInteger(L, argument++)));
            if (!length || *length > data.size() - position)
                fail(code == 's' ? "bytes" : "count");
            PushView(L, data.substr(position, *length));
            position += *length;
            ++pushed;
            continue;
        }
        case 'v':
        case 'i':
        case 'u':
        case 'b':
        case 'j':
        case 'J':
        case 'I':
        case 'U':
            value = varint();
            break;
        case 'd':
        case 'x':
        case 'y':
        case 'f':
            value = fixed(4);
            break;
        case 'q':
        case 'X':
        case 'Y':
        case 'F':
            value = fixed(8);
            break;
        default:
            throw FormatError("invalid formater: '" + std::string(1, code) + "'");
        }
        if (!value)
            return pushed;
        switch (code) {
        case 'i':
            lua_pushinteger(L, static_cast<int32_t>(*value));
            break;
        case 'u':
        case 'x':
            lua_pushinteger(L, static_cast<uint32_t>(*value));
            break;
        case 'y':
            lua_pushinteger(L, static_cast<int32_t>(static_cast<uint32_t>(*value)));
            break;
        case 'b':
            lua_pushboolean(L, *value != 0);
            break;
        case 'j':
            lua_pushinteger(L, UnZigZag32(static_cast<uint32_t>(*value)));
            break;
        case 'J':
            lua_pushinteger(L, UnZigZag64(*value));
            break;
        case 'f':
            lua_pushnumber(L, std::bit_cast<float>(static_cast<uint32_t>(*value)));
            break;
        case 'F':
            lua_pushnumber(L, std::bit_cast<double>(*value));
            break;
        default:
            lua_pushinteger(L, static_cast<lua_Integer>(*value));
            break;
        }
        ++pushed;
    }
    return pushed;
}

namespace {

// pb.buffer

std::string& CheckBuffer(lua_State* L, int index) {
    return *static_cast<std::string*>(CheckUserdata(L, index, kBufferType));
}

int DeleteBuffer(lua_State* L) {
    std::string& buffer = CheckBuffer(L, 1);
    std::string().swap(buffer);
    return 0;
}

/// Leaves an empty buffer behind, since a script can call `__gc` itself, or keep the buffer alive from another
/// finalizer, and use it again.
int FinalizeBuffer(lua_State* L) {
    std::string().swap(CheckBuffer(L, 1));
    return 0;
}

/// Empties the buffer and appends the strings given after it.
int ResetBuffer(lua_State* L) {
    std::string& buffer = CheckBuffer(L, 1);
    buffer.clear();
    for (int index = 2; index <= lua_gettop(L); ++index)
        buffer.append(CheckView(L, index));
    lua_settop(L, 1);
    return 1;
}

int NewBuffer(lua_State* L) {
    const int arguments = lua_gettop(L);
    new (lua_newuserdata(L, sizeof(std::string))) std::string();
    luaL_setmetatable(L, kBufferType);
    lua_insert(L, 1);
    lua_settop(L, arguments + 1);
    return ResetBuffer(L);
}

int PackBuffer(lua_State* L) {
    std::string& buffer = CheckBuffer(L, 1);
    PackValues(L, buffer, CheckView(L, 2), 3);
    lua_settop(L, 1);
    return 1;
}

/// The bytes from `i` to `j`, counted as `string.sub` counts them.
std::string_view Range(lua_State* L, std::string_view bytes, int first) {
    const auto size = static_cast<lua_Integer>(bytes.size());
    lua_Integer from = OptInteger(L, first, 1);
    lua_Integer to = OptInteger(L, first + 1, -1);
    from = from < 0 ? std::max<lua_Integer>(size + from + 1, 1) : std::max<lua_Integer>(from, 1);
    to = to < 0 ? size + to + 1 : std::min(to, size);
    return from > to ? std::string_view()
                     : bytes.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

} // namespace

std::string HexOf(std::string_view bytes) {
    std::string text;
    for (const char character : bytes) {
        if (!text.empty())
            text += ' ';
        const auto byte = static_cast<uint8_t>(character);
        text += "0123456789ABCDEF"[byte >> 4];
        text += "0123456789ABCDEF"[byte & 15];
    }
    return text;
}

namespace {

int BufferResult(lua_State* L) {
    PushView(L, Range(L, CheckBuffer(L, 1), 2));
    return 1;
}

int BufferHex(lua_State* L) {
    PushView(L, HexOf(Range(L, CheckBuffer(L, 1), 2)));
    return 1;
}

int BufferLength(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(CheckBuffer(L, 1).size()));
    return 1;
}

// pb.slice

/// A view of bytes that the slice's user value keeps alive, with the levels that `enter` opened.
struct Slice {
    struct Level {
        size_t start = 0;
        size_t end = 0;
        size_t position = 0;
    };

    std::string_view data;
    std::vector<Level> levels;
};

Slice& CheckSlice(lua_State* L, int index) {
    return *static_cast<Slice*>(CheckUserdata(L, index, kSliceType));
}

/// Leaves an empty slice behind, as a finalized buffer does.
int FinalizeSlice(lua_State* L) {
    CheckSlice(L, 1) = Slice();
    return 0;
}

std::string_view LevelBytes(Slice& slice);

/// A string, or the bytes of a buffer or of a slice's current level.
std::string_view BytesAt(lua_State* L, int index) {
    if (auto* buffer = static_cast<std::string*>(luaL_testudata(L, index, kBufferType)))
        return *buffer;
    if (auto* slice = static_cast<Slice*>(luaL_testudata(L, index, kSliceType)))
        return LevelBytes(*slice);
    return CheckView(L, index);
}

/// Views a string, or the bytes of a buffer or of another slice's current level, from `i` to `j`.
int ResetSlice(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    slice.levels.clear();
    slice.data = {};
    if (lua_isnoneornil(L, 2)) {
        lua_pushnil(L);
        lua_setuservalue(L, 1);
        lua_settop(L, 1);
        return 1;
    }
    std::string_view whole = BytesAt(L, 2);
    // A buffer's bytes can move, so the slice keeps a copy of them as a string.
    lua_pushlstring(L, whole.data(), whole.size());
    whole = ToView(L, -1);
    lua_setuservalue(L, 1);
    const std::string_view part = Range(L, whole, 3);
    slice.data = whole;
    const size_t start = part.empty() ? 0 : static_cast<size_t>(part.data() - whole.data());
    slice.levels.push_back({start, start + part.size(), start});
    lua_settop(L, 1);
    return 1;
}

int NewSlice(lua_State* L) {
    const int arguments = lua_gettop(L);
    new (lua_newuserdata(L, sizeof(Slice))) Slice();
    luaL_setmetatable(L, kSliceType);
    lua_insert(L, 1);
    lua_settop(L, arguments + 1);
    return ResetSlice(L);
}

int DeleteSlice(lua_State* L) {
    lua_settop(L, 1);
    return ResetSlice(L);
}

Slice::Level& Current(Slice& slice) {
    if (slice.levels.empty())
        throw StateError("the slice is empty");
    return slice.levels.back();
}

int UnpackSlice(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    Slice::Level& level = Current(slice);
    const std::string_view view = slice.data.substr(0, level.end);
    size_t position = level.position;
    const int pushed = UnpackValues(L, view, position, CheckView(L, 2), 3);
    level.position = std::max(position, level.start);
    return pushed;
}

/// The count of levels; with a level's number, its position, start and end, each counted from 1.
int SliceLevel(lua_State* L) {
    const Slice& slice = CheckSlice(L, 1);
    if (lua_isnoneornil(L, 2)) {
        lua_pushinteger(L, static_cast<lua_Integer>(slice.levels.size()));
        return 1;
    }
    lua_Integer number = CheckInteger(L, 2);
    if (number < 0)
        number += static_cast<lua_Integer>(slice.levels.size()) + 1;
    if (number < 1 || number > static_cast<lua_Integer>(slice.levels.size()))
        return 0;
    const Slice::Level& level = slice.levels[static_cast<size_t>(number - 1)];
    lua_pushinteger(L, static_cast<lua_Integer>(level.position + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(level.start + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(level.end));
    return 3;
}

/// Enters the length-delimited value at the position, or the bytes from `i` to `j` of the current level.
int EnterSlice(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    Slice::Level& level = Current(slice);
    Slice::Level inner;
    if (lua_isnoneornil(L, 2)) {
        size_t position = level.position;
        lua_settop(L, 1);
        const int pushed = UnpackValues(L, slice.data.substr(0, level.end), position, "v", 2);
        if (pushed == 0)
            throw FormatError("bytes wanted but end of slice reached");
        const auto length = static_cast<uint64_t>(lua_tointeger(L, -1));
        if (length > level.end - position)
            throw FormatError(text::Format("invalid bytes value at offset {0}", level.position + 1));
        inner = {position, position + static_cast<size_t>(length), position};
        level.position = inner.end;
    } else {
        const std::string_view part = Range(L, slice.data.substr(level.start, level.end - level.start), 2);
        const size_t start = part.empty() ? level.start : static_cast<size_t>(part.data() - slice.data.data());
        inner = {start, start + part.size(), start};
    }
    slice.levels.push_back(inner);
    lua_settop(L, 1);
    return 1;
}

/// Leaves `n` levels (1), keeping the outermost, and gives the slice and the count left.
int LeaveSlice(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    const lua_Integer count = OptInteger(L, 2, 1);
    for (lua_Integer step = 0; step < count && slice.levels.size() > 1; ++step)
        slice.levels.pop_back();
    lua_settop(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(slice.levels.size()));
    return 2;
}

std::string_view LevelBytes(Slice& slice) {
    if (slice.levels.empty())
        return {};
    const Slice::Level& level = Current(slice);
    return slice.data.substr(level.start, level.end - level.start);
}

int SliceResult(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    PushView(L, Range(L, LevelBytes(slice), 2));
    return 1;
}

int SliceHex(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    PushView(L, HexOf(Range(L, LevelBytes(slice), 2)));
    return 1;
}

int SliceLength(lua_State* L) {
    Slice& slice = CheckSlice(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(LevelBytes(slice).size()));
    return 1;
}

// pb.unsafe

/// The strings whose addresses stay good at once: a weak table never lets go of a string, so these are held.
constexpr size_t kPinnedStrings = 32;

/// The addresses that `touserdata` gave out to the strings that it holds, a ring whose next slot is the oldest. Its
/// user value maps each address that it gave out to the owner of the bytes there, holding buffers and slices weakly.
struct Handouts {
    std::array<const void*, kPinnedStrings> strings{};
    size_t next = 0;
};

constexpr char kHandoutsKey = 0;

/// Pushes the table of owners by address.
Handouts& PushOwners(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kHandoutsKey) == LUA_TNIL) {
        lua_pop(L, 1);
        new (lua_newuserdata(L, sizeof(Handouts))) Handouts();
        lua_newtable(L);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_setuservalue(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kHandoutsKey);
    }
    auto& handouts = *static_cast<Handouts*>(lua_touserdata(L, -1));
    lua_getuservalue(L, -1);
    lua_remove(L, -2);
    return handouts;
}

/// Holds a string among the latest, letting go of the oldest, in the table of owners at `owners`.
void PinString(lua_State* L, Handouts& handouts, const void* address, int owners) {
    for (const void*& held : handouts.strings) {
        if (held == address)
            held = nullptr;
    }
    if (const void* oldest = handouts.strings[handouts.next]) {
        // Unless a slice now owns the same interned bytes.
        if (lua_rawgetp(L, owners, oldest) == LUA_TSTRING) {
            lua_pushnil(L);
            lua_rawsetp(L, owners, oldest);
        }
        lua_pop(L, 1);
    }
    handouts.strings[handouts.next] = address;
    handouts.next = (handouts.next + 1) % kPinnedStrings;
}

} // namespace

int ToUserdata(lua_State* L) {
    lua_settop(L, 1);
    std::string_view bytes;
    if (auto* buffer = static_cast<std::string*>(luaL_testudata(L, 1, kBufferType)))
        bytes = *buffer;
    else if (auto* slice = static_cast<Slice*>(luaL_testudata(L, 1, kSliceType))) {
        const Slice::Level& level = Current(*slice);
        bytes = slice->data.substr(level.start, level.end - level.start);
    } else if (lua_type(L, 1) == LUA_TSTRING)
        bytes = ToView(L, 1);
    else
        ThrowTypeError(L, 1, "string, pb.Buffer or pb.Slice");
    Handouts& handouts = PushOwners(L);
    if (lua_type(L, 1) == LUA_TSTRING)
        PinString(L, handouts, bytes.data(), 2);
    lua_pushvalue(L, 1);
    lua_rawsetp(L, 2, bytes.data());
    lua_pushlightuserdata(L, const_cast<char*>(bytes.data()));
    lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()));
    return 2;
}

std::string_view CheckAddressed(lua_State* L, int index, const char* function) {
    if (lua_type(L, index) != LUA_TLIGHTUSERDATA)
        ThrowTypeError(L, index, "light userdata");
    const lua_Integer length = CheckInteger(L, index + 1);
    if (length < 0)
        throw BadModuleArgument(index + 1, "the length is negative");
    const void* address = lua_touserdata(L, index);
    PushOwners(L);
    lua_rawgetp(L, -1, address);
    lua_remove(L, -2);
    const auto gone = [&] {
        return StateError(text::Format(
            "{0}: the address is not one that pb.unsafe.touserdata gave out, or its memory is gone", function));
    };
    std::string_view bytes;
    if (auto* buffer = static_cast<std::string*>(luaL_testudata(L, -1, kBufferType)))
        bytes = *buffer;
    else if (auto* slice = static_cast<Slice*>(luaL_testudata(L, -1, kSliceType)))
        bytes = slice->data;
    else if (lua_type(L, -1) == LUA_TSTRING)
        bytes = ToView(L, -1);
    else
        throw gone();
    // A buffer's bytes move as it grows; a slice's change with `reset`. Addresses compare as numbers, since they may
    // belong to different objects.
    const auto at = reinterpret_cast<uintptr_t>(address);
    const auto start = reinterpret_cast<uintptr_t>(bytes.data());
    if (at < start || at - start > bytes.size())
        throw gone();
    const size_t offset = at - start;
    if (static_cast<uint64_t>(length) > bytes.size() - offset)
        throw RangeError(text::Format("{0}: the memory at the address holds {1} bytes, fewer than {2}", function,
                                      bytes.size() - offset, length));
    return bytes.substr(offset, static_cast<size_t>(length));
}

int SliceAt(lua_State* L) {
    lua_settop(L, 2);
    const std::string_view bytes = CheckAddressed(L, 1, "pb.unsafe.slice");
    // The slice keeps the string that holds the bytes: the owner itself, the string of a slice, or a copy of a
    // buffer's bytes, which can move. Its positions count from the address.
    const bool copied = luaL_testudata(L, 3, kBufferType) != nullptr;
    if (copied)
        PushView(L, bytes);
    else if (lua_type(L, 3) == LUA_TSTRING)
        lua_pushvalue(L, 3);
    else
        lua_getuservalue(L, 3);
    auto* slice = new (lua_newuserdata(L, sizeof(Slice))) Slice();
    luaL_setmetatable(L, kSliceType);
    slice->data = copied ? ToView(L, 4) : bytes;
    slice->levels.push_back({0, bytes.size(), 0});
    lua_insert(L, 4);
    lua_setuservalue(L, 4);
    return 1;
}

namespace {

/// Calling the module makes one, as `new` does.
template <lua_CFunction Create>
int CallModule(lua_State* L) {
    lua_remove(L, 1);
    return Create(L);
}

/// A module table whose functions are also the methods of `type`.
template <lua_CFunction Create>
int OpenClass(lua_State* L, const char* type, const luaL_Reg* functions, lua_CFunction finalize, lua_CFunction length) {
    lua_newtable(L);
    luaL_setfuncs(L, functions, 0);
    if (luaL_newmetatable(L, type)) {
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, finalize);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, length);
        lua_setfield(L, -2, "__len");
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &Guarded<CallModule<Create>>);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    return 1;
}

// pb.conv

/// The low 32 bits, unsigned: what an int32 is on the wire here, and a uint32 both ways.
int Low32Bits(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<uint32_t>(CheckBits(L, 1))));
    return 1;
}
int DecodeInt32(lua_State* L) {
    lua_pushinteger(L, static_cast<int32_t>(static_cast<uint32_t>(CheckBits(L, 1))));
    return 1;
}
int EncodeSint32(lua_State* L) {
    lua_pushinteger(L, ZigZag32(static_cast<int32_t>(CheckBits(L, 1))));
    return 1;
}
int DecodeSint32(lua_State* L) {
    lua_pushinteger(L, UnZigZag32(static_cast<uint32_t>(CheckBits(L, 1))));
    return 1;
}
int EncodeSint64(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(ZigZag64(static_cast<int64_t>(CheckBits(L, 1)))));
    return 1;
}
int DecodeSint64(lua_State* L) {
    lua_pushinteger(L, UnZigZag64(CheckBits(L, 1)));
    return 1;
}
int EncodeFloat(lua_State* L) {
    lua_pushinteger(L, std::bit_cast<uint32_t>(static_cast<float>(CheckNumber(L, 1))));
    return 1;
}
int DecodeFloat(lua_State* L) {
    lua_pushnumber(L, std::bit_cast<float>(static_cast<uint32_t>(CheckBits(L, 1))));
    return 1;
}
int EncodeDouble(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(std::bit_cast<uint64_t>(static_cast<double>(CheckNumber(L, 1)))));
    return 1;
}
int DecodeDouble(lua_State* L) {
    lua_pushnumber(L, std::bit_cast<double>(CheckBits(L, 1)));
    return 1;
}

// pb.io

/// A whole file as bytes, or the standard input without a path; nil and a message when it cannot be read.
int IoRead(lua_State* L) {
    std::string bytes;
    if (lua_isnoneornil(L, 1)) {
        char chunk[4096];
        for (size_t count; (count = std::fread(chunk, 1, sizeof(chunk), stdin)) > 0;)
            bytes.append(chunk, count);
    } else {
        const std::string path(CheckView(L, 1));
        const std::optional<Bytes> content = file::TryReadBytes(path);
        if (!content) {
            lua_pushnil(L);
            lua_pushfstring(L, "%s: cannot read the file", path.c_str());
            return 2;
        }
        bytes.assign(AsText(*content));
    }
    PushView(L, bytes);
    return 1;
}

std::string Joined(lua_State* L, int first) {
    std::string bytes;
    for (int index = first; index <= lua_gettop(L); ++index)
        bytes.append(CheckView(L, index));
    return bytes;
}

int IoWrite(lua_State* L) {
    const std::string bytes = Joined(L, 1);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    lua_pushboolean(L, written);
    return 1;
}

/// Writes the strings after the path into the file; true, or nil and a message.
int IoDump(lua_State* L) {
    const std::string path(CheckView(L, 1));
    try {
        file::WriteAtomically(path, Joined(L, 2));
    } catch (const Error& error) {
        lua_pushnil(L);
        lua_pushstring(L, error.what());
        return 2;
    }
    lua_pushboolean(L, true);
    return 1;
}

int OpenBuffer(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"new", &Guarded<NewBuffer>},       {"delete", &Guarded<DeleteBuffer>},
        {"reset", &Guarded<ResetBuffer>},   {"pack", &Guarded<PackBuffer>},
        {"result", &Guarded<BufferResult>}, {"tohex", &Guarded<BufferHex>},
        {"len", &Guarded<BufferLength>},    {nullptr, nullptr},
    };
    return OpenClass<NewBuffer>(L, kBufferType, kFunctions, &FinalizeBuffer, &Guarded<BufferLength>);
}

int OpenSlice(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"new", &Guarded<NewSlice>},
        {"delete", &Guarded<DeleteSlice>},
        {"reset", &Guarded<ResetSlice>},
        {"unpack", &Guarded<UnpackSlice>},
        {"level", &Guarded<SliceLevel>},
        {"enter", &Guarded<EnterSlice>},
        {"leave", &Guarded<LeaveSlice>},
        {"result", &Guarded<SliceResult>},
        {"tohex", &Guarded<SliceHex>},
        {"len", &Guarded<SliceLength>},
        {nullptr, nullptr},
    };
    return OpenClass<NewSlice>(L, kSliceType, kFunctions, &FinalizeSlice, &Guarded<SliceLength>);
}

int OpenConv(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"encode_int32", &Guarded<Low32Bits>},
        {"decode_int32", &Guarded<DecodeInt32>},
        {"encode_uint32", &Guarded<Low32Bits>},
        {"decode_uint32", &Guarded<Low32Bits>},
        {"encode_sint32", &Guarded<EncodeSint32>},
        {"decode_sint32", &Guarded<DecodeSint32>},
        {"encode_sint64", &Guarded<EncodeSint64>},
        {"decode_sint64", &Guarded<DecodeSint64>},
        {"encode_float", &Guarded<EncodeFloat>},
        {"decode_float", &Guarded<DecodeFloat>},
        {"encode_double", &Guarded<EncodeDouble>},
        {"decode_double", &Guarded<DecodeDouble>},
        {nullptr, nullptr},
    };
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}

int OpenIo(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"read", &Guarded<IoRead>},
        {"write", &Guarded<IoWrite>},
        {"dump", &Guarded<IoDump>},
        {nullptr, nullptr},
    };
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}

} // namespace

std::string_view BytesInRange(lua_State* L, int index) {
    return Range(L, BytesAt(L, index), index + 1);
}

} // namespace lua::modules

int lua::OpenPbBuffer(lua_State* L) {
    return modules::OpenBuffer(L);
}

int lua::OpenPbSlice(lua_State* L) {
    return modules::OpenSlice(L);
}

int lua::OpenPbConv(lua_State* L) {
    return modules::OpenConv(L);
}

int lua::OpenPbIo(lua_State* L) {
    return modules::OpenIo(L);
}
