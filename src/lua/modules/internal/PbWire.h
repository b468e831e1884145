#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

/// Values in the wire format by a format of one letter each, as `pb.pack` and `pb.unpack` take them.
namespace lua::modules {

inline uint32_t ZigZag32(int32_t value) {
    return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
}

inline uint64_t ZigZag64(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

inline int32_t UnZigZag32(uint32_t value) {
    return static_cast<int32_t>((value >> 1) ^ (0 - (value & 1)));
}

inline int64_t UnZigZag64(uint64_t value) {
    return static_cast<int64_t>((value >> 1) ^ (0 - (value & 1)));
}

inline void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>(value | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

/// Little-endian, as the fixed-size types are.
inline void PutFixed(std::string& out, uint64_t value, int bytes) {
    for (int index = 0; index < bytes; ++index)
        out += static_cast<char>(value >> (8 * index));
}

/// Appends the values from stack index `first` on. Raises a Lua error for a letter it does not know.
void PackValues(lua_State* L, std::string& out, std::string_view format, int first);

/// Reads from `position`, and moves it past what it read; pushes the values and gives their count, which is short
/// when the data ends where a value would begin. Arguments of `*`, `+` and `c` come from stack index `first` on.
int UnpackValues(lua_State* L, std::string_view data, size_t& position, std::string_view format, int first);

/// The bytes of the string, buffer or slice (its current level) at `index`, from the `i` and `j` after it, counted
/// as `string.sub` counts them.
std::string_view BytesInRange(lua_State* L, int index);

/// Two hexadecimal digits a byte, separated by spaces.
std::string HexOf(std::string_view bytes);

// pb.unsafe

/// `touserdata(x)`: the address of the bytes of a string, a buffer or a slice's current level, as a light userdata,
/// and their count. The module remembers what it gave out.
int ToUserdata(lua_State* L);

/// `slice(address, length)`: a slice of those bytes, which keeps their memory alive.
int SliceAt(lua_State* L);

/// The `length` bytes, at stack index `index + 1`, from the address at `index`, which must lie in the current bytes
/// of the buffer, slice or string that `touserdata` gave the address for; pushes that owner, which keeps them alive
/// while nothing changes it. Otherwise throws, naming `function`, without reading at the address.
std::string_view CheckAddressed(lua_State* L, int index, const char* function);

} // namespace lua::modules
