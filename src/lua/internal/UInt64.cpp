// An unsigned 64-bit number is the Lua integer with the same bits.
#include <lua.hpp>

#include <charconv>
#include <cstdint>
#include <string>

#include "lua/Modules.h"

namespace lua {
namespace {

uint64_t Check(lua_State* L, int index) {
    // The integer -1 is read as 18446744073709551615.
    return static_cast<uint64_t>(luaL_checkinteger(L, index));
}

int Return(lua_State* L, uint64_t value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return 1;
}

uint64_t CheckDivisor(lua_State* L) {
    // Checked before the operators run, because dividing integers by zero is undefined in C++.
    luaL_argcheck(L, Check(L, 2) != 0, 2, "division by zero");
    return Check(L, 2);
}

int ToString(lua_State* L) {
    lua_pushstring(L, std::to_string(Check(L, 1)).c_str());
    return 1;
}

int Parse(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    // Both tests are needed: "12x" converts but stops before the x, and 18446744073709551616 is
    // out of range. `from_chars` also takes no sign or leading space. Results above the signed
    // maximum reach Lua as negative integers.
    luaL_argcheck(L, error == std::errc() && end == text + length, 1, "not an unsigned 64-bit decimal number");
    return Return(L, value);
}

int Compare(lua_State* L) {
    // Compares without sign, so -1 against 1 gives 1, where Lua's own `<` would put -1 first.
    lua_pushinteger(L, Check(L, 1) < Check(L, 2) ? -1 : Check(L, 1) > Check(L, 2) ? 1 : 0);
    return 1;
}

} // namespace

int OpenUInt64(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"tostring", &ToString},
        {"parse", &Parse},
        {"compare", &Compare},
        {"divide", [](lua_State* L) { return Return(L, Check(L, 1) / CheckDivisor(L)); }},
        {"remainder", [](lua_State* L) { return Return(L, Check(L, 1) % CheckDivisor(L)); }},
        {},
    };
    luaL_newlib(L, kFunctions);
    return 1;
}

} // namespace lua
