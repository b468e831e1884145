#pragma once

#include <exception>
#include <lua.hpp>
#include <string>
#include <string_view>

#include "core/Error.h"

namespace lua::modules {

// A Lua error unwinds the C++ objects of a module function only where the Lua library is built as C++, as the one
// linked here is; built as C, its errors are long jumps that pass over their destructors. So that the modules hold
// either way, these functions never raise a Lua error inside C++ code: they throw, and `Guarded` raises the Lua
// error once every C++ scope has closed.

/// A bad argument, raised as `luaL_argerror` raises it.
struct BadModuleArgument : Error {
    BadModuleArgument(int stackIndex, const std::string& reason) : Error(reason), index(stackIndex) {}
    int index;
};

/// A Lua error raised by Lua code that a module function called; its value waits in the registry.
struct PendingLuaError : std::exception {
    const char* what() const noexcept override { return "a Lua error"; }
};

inline const char kPendingErrorKey = 0;

/// `Function` as a `lua_CFunction`: its C++ errors leave as Lua errors.
template <int (*Function)(lua_State*)>
int Guarded(lua_State* L) {
    int argument = 0;
    try {
        return Function(L);
    } catch (const PendingLuaError&) {
        argument = -1;
    } catch (const BadModuleArgument& error) {
        lua_settop(L, 0);
        lua_pushstring(L, error.what());
        argument = error.index;
    } catch (const std::exception& error) {
        lua_settop(L, 0);
        luaL_where(L, 1);
        lua_pushstring(L, error.what());
    }
    if (argument < 0) {
        lua_settop(L, 0);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingErrorKey);
        lua_pushnil(L);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kPendingErrorKey);
        return lua_error(L);
    }
    if (argument > 0)
        return luaL_argerror(L, argument, lua_tostring(L, 1));
    lua_concat(L, 2);
    return lua_error(L);
}

/// Throws the error that `luaL_typeerror` raises.
[[noreturn]] inline void ThrowTypeError(lua_State* L, int index, const char* expected) {
    const char* got = nullptr;
    if (luaL_getmetafield(L, index, "__name") == LUA_TSTRING)
        got = lua_tostring(L, -1);
    else if (lua_type(L, index) == LUA_TLIGHTUSERDATA)
        got = "light userdata";
    else
        got = luaL_typename(L, index);
    std::string reason = std::string(expected) + " expected, got " + got;
    throw BadModuleArgument(index, reason);
}

// What `luaL_check...` and `luaL_opt...` do, throwing.

inline void CheckType(lua_State* L, int index, int type) {
    if (lua_type(L, index) != type)
        ThrowTypeError(L, index, lua_typename(L, type));
}

inline void CheckAny(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNONE)
        throw BadModuleArgument(index, "value expected");
}

inline lua_Integer CheckInteger(lua_State* L, int index) {
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (!isInteger) {
        if (lua_isnumber(L, index))
            throw BadModuleArgument(index, "number has no integer representation");
        ThrowTypeError(L, index, "number");
    }
    return value;
}

inline lua_Integer OptInteger(lua_State* L, int index, lua_Integer fallback) {
    return lua_isnoneornil(L, index) ? fallback : CheckInteger(L, index);
}

inline lua_Number CheckNumber(lua_State* L, int index) {
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(L, index, &isNumber);
    if (!isNumber)
        ThrowTypeError(L, index, "number");
    return value;
}

inline void* CheckUserdata(lua_State* L, int index, const char* type) {
    void* const data = luaL_testudata(L, index, type);
    if (!data)
        ThrowTypeError(L, index, type);
    return data;
}

/// Room for `slots` more values on the stack.
inline void CheckStack(lua_State* L, int slots, const char* what) {
    if (!lua_checkstack(L, slots))
        throw StateError(std::string("stack overflow (") + what + ")");
}

/// `lua_call`, throwing `PendingLuaError` when the function raises an error.
inline void Call(lua_State* L, int arguments, int results) {
    if (lua_pcall(L, arguments, results, 0) != LUA_OK) {
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kPendingErrorKey);
        throw PendingLuaError();
    }
}

/// `lua_getfield` on a table of a script's: one with a metatable may run an `__index` function that fails.
inline int GetField(lua_State* L, int index, const char* name) {
    if (!lua_getmetatable(L, index))
        return lua_getfield(L, index, name);
    lua_pop(L, 1);
    index = lua_absindex(L, index);
    CheckStack(L, 3, "table field");
    lua_pushcfunction(L, [](lua_State* L) {
        lua_gettable(L, 1);
        return 1;
    });
    lua_pushvalue(L, index);
    lua_pushstring(L, name);
    Call(L, 2, 1);
    return lua_type(L, -1);
}

/// The value at `index` must be a string or a number.
inline std::string_view ToView(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

inline std::string_view CheckView(lua_State* L, int index) {
    if (!lua_isstring(L, index))
        ThrowTypeError(L, index, "string");
    return ToView(L, index);
}

inline int CheckOption(lua_State* L, int index, const char* const names[]) {
    const std::string_view name = CheckView(L, index);
    for (int choice = 0; names[choice]; ++choice)
        if (name == names[choice])
            return choice;
    throw BadModuleArgument(index, "invalid option '" + std::string(name) + "'");
}

inline void PushView(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

/// Tables can be shared, so a few of them can stand for any number of values: an encoder stops at this many.
inline constexpr size_t kMaxEncodedValues = 1 << 24;

} // namespace lua::modules
