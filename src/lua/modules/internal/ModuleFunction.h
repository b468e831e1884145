#pragma once

#include <exception>
#include <lua.hpp>
#include <string_view>

namespace lua::modules {

/// `Function` as a `lua_CFunction`: its C++ errors leave as Lua errors.
template <int (*Function)(lua_State*)>
int Guarded(lua_State* L) {
    try {
        return Function(L);
    } catch (const std::exception& error) {
        lua_settop(L, 0);
        luaL_where(L, 1);
        lua_pushstring(L, error.what());
    }
    lua_concat(L, 2);
    return lua_error(L);
}

/// The value at `index` must be a string or a number.
inline std::string_view ToView(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

inline std::string_view CheckView(lua_State* L, int index) {
    luaL_checkstring(L, index);
    return ToView(L, index);
}

inline void PushView(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

/// Tables can be shared, so a few of them can stand for any number of values: an encoder stops at this many.
inline constexpr size_t kMaxEncodedValues = 1 << 24;

} // namespace lua::modules
