#pragma once

#include "lua/internal/Proxy.h"

/// Conversion between Lua values and variants. Only `luaL_error` and `Error`s leave these functions.
namespace lua {

void PushVariant(lua_State* L, const Variant& value);

/// The value as it is: a table becomes a `LuaTable`, a function a `LuaFunction`, a class table a `Type`.
Variant ToVariant(lua_State* L, int index);

/// The value as a `type`, which `Variant::As` then accepts. A table becomes a struct or a collection where the
/// type asks for one. Throws `CastError`, or `NullError` for a destroyed object where one is required.
Variant ToVariant(lua_State* L, int index, const ValueType& type);

/// How well the value suits `type` when an overload is chosen: 0 not at all, more is better.
int Suitability(lua_State* L, int index, const ValueType& type);

/// The value's type, as messages show it.
std::string DescribeValue(lua_State* L, int index);

} // namespace lua
