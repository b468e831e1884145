/*
 * Checks and converts what a script passed to a thunk, and reports an unsuitable argument as a
 * `BadArgument` that carries its stack position.
 */
#include "lua/internal/Binding.h"

namespace lua {

Variant CheckArgument(lua_State* L, int index, const ValueType& type) {
    try {
        return ToVariant(L, index, type);
    } catch (const Error& error) {
        throw BadArgument(index, error.what());
    }
}

void* CheckInstance(lua_State* L, int index, const TypeInfo& type, bool allowDestroyed) {
    const Proxy* proxy = ToProxy(L, index);
    if (!proxy || !proxy->type->IsA(type))
        throw BadArgument(index, (std::string(type.name) + " expected, got " + DescribeValue(L, index)).c_str());
    // `allowDestroyed` admits an object that is no longer usable, but never one without an
    // address.
    if (!proxy->address || (!allowDestroyed && !proxy->IsUsable()))
        throw BadArgument(index, (std::string("the ") + proxy->type->name + " has been destroyed").c_str());
    return proxy->address;
}

std::string_view CheckText(lua_State* L, int index, const ValueType& type) {
    if (lua_isnoneornil(L, index))
        return "";
    if (lua_type(L, index) != LUA_TSTRING) {
        // The stack keeps the text for the length of the call.
        PushVariant(L, CheckArgument(L, index, type));
        lua_replace(L, index);
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

VarArgs RestOfArguments(lua_State* L, int first) {
    VarArgs arguments;
    // Nils in between are kept, so positions match what the script passed.
    for (int index = first; index <= lua_gettop(L); ++index)
        arguments.push_back(CheckArgument(L, index, valueTypeOf<Variant>));
    return arguments;
}

bool EndsBefore(lua_State* L, int index) {
    // With index 3, `(a, b, nil)` gives true and `(a, b, nil, 4)` gives false; with nothing passed
    // from there on, the loop does not run.
    for (int top = lua_gettop(L); top >= index; --top) {
        if (!lua_isnil(L, top))
            return false;
    }
    return true;
}

} // namespace lua
