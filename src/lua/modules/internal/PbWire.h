#pragma once

#include <string>
#include <string_view>

struct lua_State;

/// Values in the wire format by a format of one letter each, as `pb.pack` and `pb.unpack` take them.
namespace lua::modules {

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

} // namespace lua::modules
